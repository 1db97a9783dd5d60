// The error log's file and the parts of its lines that every logger shares.
// The loggers differ in what they write between the stamp and the failure;
// the stamp, the file and the way a line is added are the same for all.
#pragma once

#include <string>

#include "support/local_time.hpp"

namespace support {

// Where a non-fatal failure is reported: a log line and a box, after which
// the program goes on. The main window's error log is the one in use.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void log_error(const std::string& name, const std::string& text) = 0;
};

// "mm/dd/yyyy h:mi:ss": the hour on the 12-hour clock without a leading zero
// or a morning/afternoon mark (hours 0 and 12 show as 12).
std::string log_time_stamp(const LocalTime& time);

// Adds the line (which ends in its line break) to "ERROR\errorlog.txt" under
// the program's folder (`execution_path` ends in a separator), making the
// folder when it is missing and opening and closing the file for each line.
// Throws Failure when the folder cannot be made or the file not written.
void append_error_log_line(const std::string& execution_path, const std::string& line);

}  // namespace support
