// A fresh folder for one test, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "harkmoor-shell-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder as the editor names folders: ending in a backslash.
    std::string folder() const { return path_.string() + "\\"; }
    // An editor path of a file in the folder ("<folder>\a\b.txt").
    std::string file(const std::string& relative) const { return folder() + relative; }

    // Writes bytes to a file given relative to the folder with slashes or backslashes.
    void write(const std::string& relative, const std::string& bytes) const {
        auto p = host(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }
    std::filesystem::path host(std::string relative) const {
        for (char& c : relative)
            if (c == '\\') c = '/';
        return path_ / relative;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
