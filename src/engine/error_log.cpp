#include "engine/error_log.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/engine_failure.hpp"

namespace engine {

void fail(const std::string& text) { throw EngineFailure(text); }

LocalTime system_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    LocalTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    return t;
}

std::string engine_error_log_line(const LocalTime& time, std::string_view operation, std::string_view failure_text) {
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%02d/%02d/%04d %d:%02d:%02d]\t", time.month, time.day, time.year, hour12,
                  time.minute, time.second);
    std::string line(stamp);
    line += "FAILED(";
    line += operation;
    line += "):  ";
    line += failure_text;
    line += '\n';
    return line;
}

std::string host_path(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

LogSink error_log_file_sink(std::string execution_path) {
    return [execution_path = std::move(execution_path)](const std::string& line) {
        const std::filesystem::path folder = host_path(execution_path + "ERROR");
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            std::filesystem::create_directory(folder, error);
            if (error) throw std::runtime_error("cannot create " + folder.string() + ": " + error.message());
        }
        const std::string file = host_path(execution_path + "ERROR\\errorlog.txt");
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (!out) throw std::runtime_error("cannot open " + file);
        out << line;
        out.close();
        if (!out) throw std::runtime_error("cannot write " + file);
    };
}

}  // namespace engine
