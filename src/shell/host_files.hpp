// The few file-system services the text files need. Paths reach these
// functions as the editor writes them (with backslashes, as "Inf\build.inf");
// they are turned into host paths only here, where a file is opened, so that
// lists and messages keep the editor's own form.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The host form of an editor path: every backslash becomes a slash.
std::string host_path(std::string_view path);

// The part of a path after its last separator (backslash or slash), or the
// whole path when it has none.
std::string short_file_name(std::string_view path);

// The whole file, byte for byte. Throws Failure when it cannot be read.
std::string read_file_bytes(const std::string& path);

// Replaces the file's contents: the bytes go to a temporary file in the same
// folder, which is renamed over the target only once it is complete, so an
// interrupted write leaves the old file whole. A target that exists but may
// not be written is refused. Throws Failure on any failure, leaving the target
// as it was.
void write_file_replacing(const std::string& path, std::string_view bytes);

// Adds the bytes at the end of the file (created when missing) in one write.
// Throws Failure when the file cannot be opened or written.
void append_to_file(const std::string& path, std::string_view bytes);

}  // namespace shell
