/*
 * Helpers shared by the generators: text converted to the editor's carriage-return line-feed line
 * ends, files written after their folders are made, whole source files read as bytes, and a
 * main-function frame that checks the argument count and turns exceptions into an exit status.
 * write_program_text chains the line-end conversion into write_program_file, so text files and
 * binary files take the same writing path.
 */
#include "common/program_files.hpp"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/files.hpp"

namespace tools {

std::string with_editor_line_ends(std::string_view text) {
    std::string out;
    // Only a capacity guess of one extra byte per sixteen; the string still grows as needed.
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line feed gets a carriage return only when one does not already precede it, so "a\nb"
        // becomes "a\r\nb" while "a\r\nb" is copied unchanged and a lone carriage return is kept.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

void write_program_file(const std::filesystem::path& file, std::string_view bytes) {
    // A bare file name has no parent path, so no folder is made for it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    support::write_file_replacing(file.string(), bytes);
}

void write_program_text(const std::filesystem::path& file, std::string_view text) {
    write_program_file(file, with_editor_line_ends(text));
}

std::string read_source_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return bytes.str();
}

int run_generator(int argc, char** argv, int argument_count, std::string_view usage,
                  const std::function<void(const std::vector<std::string>&)>& body) {
    const std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "generator";
    // argc counts the program's name, so a generator taking two arguments needs argc of 3; the
    // exit status is 2 for a usage error, 1 for a thrown failure and 0 on success.
    if (argc != argument_count + 1) {
        std::cerr << "usage: " << name << ' ' << usage << '\n';
        return 2;
    }
    try {
        body(std::vector<std::string>(argv + 1, argv + argc));
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << name << ": " << failure.what() << '\n';
        return 1;
    }
}

}  // namespace tools
