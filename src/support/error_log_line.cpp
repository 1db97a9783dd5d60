/*
 * Reads the local clock into date and time parts, formats them as the log's stamp, and appends
 * finished lines to the error log file under the program's folder, making that folder first when
 * needed.
 */
#include "support/error_log_line.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "support/failure.hpp"
#include "support/files.hpp"

namespace support {

LocalTime system_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections below.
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

std::string log_time_stamp(const LocalTime& time) {
    // For example, hour 0 gives 12, 12 gives 12 and 13 gives 1.
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d %d:%02d:%02d", static_cast<int>(time.month),
                  static_cast<int>(time.day), static_cast<int>(time.year), hour12, static_cast<int>(time.minute),
                  static_cast<int>(time.second));
    return stamp;
}

void append_error_log_line(const std::string& execution_path, const std::string& line) {
    // The backslash path is turned into the host's form by host_path.
    const std::filesystem::path folder = host_path(execution_path + "ERROR");
    std::error_code error;
    // The error_code overloads do not throw, so a failed check simply leads to an attempt to
    // create the folder.
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) throw Failure("Cannot create " + folder.string() + " (" + error.message() + ")");
    }
    // append_to_file throws Failure when the file cannot be opened or written.
    append_to_file(execution_path + "ERROR\\errorlog.txt", line);
}

}  // namespace support
