// The engine's failure log: the line format of the engine's own entries in
// the program's error log, the clock that stamps them and the sink that
// receives them.
//
// The engine does not know how the program keeps its error log file; it builds
// its line and hands it to a sink. The default sink appends to
// "ERROR\errorlog.txt" under the program's folder, creating the folder when it
// is missing and opening and closing the file for every line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A local date and time of day, as the clock gives it.
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;  // 0 to 23
    int minute = 0;
    int second = 0;
};

using Clock = std::function<LocalTime()>;
using LogSink = std::function<void(const std::string& line)>;

LocalTime system_local_time();

// "[mm/dd/yyyy h:mi:ss]\tFAILED(operation):  text" and a line break; the hour
// is on the 12-hour clock without a leading zero or a morning/afternoon mark.
std::string engine_error_log_line(const LocalTime& time, std::string_view operation, std::string_view failure_text);

// A path written with the program's backslashes, as a path of this system.
std::string host_path(std::string_view path);

// Appends each line to execution_path + "ERROR\errorlog.txt". Raises
// std::runtime_error when the folder cannot be made or the file not written.
LogSink error_log_file_sink(std::string execution_path);

}  // namespace engine
