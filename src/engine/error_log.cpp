/*
 * Raises the engine's failures, formats the engine's error-log lines and makes the sink that
 * appends those lines to the program's log file.
 */
#include "engine/error_log.hpp"

#include "engine/engine_failure.hpp"
#include "support/error_log_line.hpp"

namespace engine {

void fail(const std::string& text) { throw EngineFailure(text); }

std::string engine_error_log_line(const LocalTime& time, std::string_view operation, std::string_view failure_text) {
    // Operation "x" with text "y" gives "[stamp]\tFAILED(x):  y" and a line break, with two spaces
    // after the colon.
    std::string line = "[" + support::log_time_stamp(time) + "]\t";
    line += "FAILED(";
    line += operation;
    line += "):  ";
    line += failure_text;
    line += '\n';
    return line;
}

LogSink error_log_file_sink(std::string execution_path) {
    return [execution_path = std::move(execution_path)](const std::string& line) {
        support::append_error_log_line(execution_path, line);
    };
}

}  // namespace engine
