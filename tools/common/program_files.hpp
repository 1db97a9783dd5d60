// Writing the files of the program folder: text files with the editor's own
// line ends, folders made on the way, and the command-line frame every
// generator shares.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The text with every line feed written as a carriage return and a line feed,
// the line ends of the text files the editor writes itself (its settings
// rewrites keep a file byte for byte only in that form). Carriage returns
// already in the text are kept as they are.
std::string with_editor_line_ends(std::string_view text);

// Writes the bytes to the file, making its folder first; the file is
// replaced only once the new contents are complete.
void write_program_file(const std::filesystem::path& file, std::string_view bytes);

// Writes a text file (line feeds in the text) with the editor's line ends.
void write_program_text(const std::filesystem::path& file, std::string_view text);

// The whole file, byte for byte; throws std::runtime_error naming the file.
std::string read_source_file(const std::filesystem::path& file);

// Runs a generator: the body gets the command-line arguments after the
// program's name; a failure is printed with the program's name and ends the
// program with status 1, and a wrong number of arguments prints the usage.
int run_generator(int argc, char** argv, int argument_count, std::string_view usage,
                  const std::function<void(const std::vector<std::string>&)>& body);

}  // namespace tools
