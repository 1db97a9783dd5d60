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

#include "support/local_time.hpp"

namespace engine {

using LocalTime = support::LocalTime;
using Clock = std::function<LocalTime()>;
using LogSink = std::function<void(const std::string& line)>;

// "[mm/dd/yyyy h:mi:ss]\tFAILED(operation):  text" and a line break; the hour
// is on the 12-hour clock without a leading zero or a morning/afternoon mark.
std::string engine_error_log_line(const LocalTime& time, std::string_view operation, std::string_view failure_text);

// Appends each line to execution_path + "ERROR\errorlog.txt". Raises
// support::Failure (a std::runtime_error) when the folder cannot be made or
// the file not written.
LogSink error_log_file_sink(std::string execution_path);

}  // namespace engine
