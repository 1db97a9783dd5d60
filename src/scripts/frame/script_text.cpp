#include "scripts/frame/script_text.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace scripts {

ScriptText::ScriptText(std::string bytes) : bytes_(std::move(bytes)) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = bytes_.find('\n', start);
        if (lf == std::string::npos) {
            lines_.push_back({start, bytes_.size() - start, 0});
            break;
        }
        const bool cr = lf > start && bytes_[lf - 1] == '\r';
        lines_.push_back({start, lf - start - (cr ? 1 : 0), cr ? std::size_t{2} : std::size_t{1}});
        start = lf + 1;
    }
}

std::string native_path(const std::string& file_name) {
    std::string path = file_name;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string short_name(const std::string& file_name) {
    const std::size_t cut = file_name.find_last_of("\\/");
    return cut == std::string::npos ? file_name : file_name.substr(cut + 1);
}

ScriptText ScriptText::read(const std::string& file_name) {
    const std::string path = native_path(file_name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptFileError("cannot open the script file " + file_name + ": " + std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ScriptFileError("cannot read the script file " + file_name);
    return ScriptText(std::move(bytes));
}

void write_file_replacing(const std::string& file_name, const std::string& bytes) {
    namespace fs = std::filesystem;
    const fs::path target(native_path(file_name));
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw ScriptFileError("cannot write the script file " + file_name + ": " + std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw ScriptFileError("cannot write the script file " + file_name);
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw ScriptFileError("cannot replace the script file " + file_name + ": " + ec.message());
    }
}

}  // namespace scripts
