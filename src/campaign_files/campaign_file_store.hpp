// Moving whole object graphs between memory and the editor's binary files:
// campaign files are written here and read back, and the default rule
// tables are read at start-up.
#pragma once

#include <string>

#include "campaign_files/default_tables.hpp"
#include "model/type_info.hpp"
#include "support/error_log_line.hpp"

namespace campaign_files {

// Writes the graph reachable from object into the file in the
// machine-independent stored form, through a temporary file in the same
// folder that replaces the file only when complete. Answers whether the file
// now holds the graph. Otherwise the failure is reported under
// "independent_store" ("File was not writable" for an existing file that may
// not be written), the file on disk is as it was, and the program and the
// open campaign go on.
bool independent_store(support::ErrorReporter& log, const model::Object& object, const std::string& file_name);

// Whether independent_store could replace the file now: the file, when it
// exists, may be written, and its folder takes the temporary file.
bool campaign_file_writable(const std::string& file_name);

// The root of the graph stored in the file, or none on any failure (a file
// the companion check refuses, a missing, unreadable or damaged file).
// Nothing is shown or logged: callers test the root's class and treat a
// wrong one like a failed read.
model::Ref<model::Object> retrieve(const std::string& file_name);

template <class T>
model::Ref<T> retrieve_as(const std::string& file_name) {
    return model::ref_cast<T>(retrieve(file_name));
}

// The nine default tables from the program's "Inf" folder. A table whose
// file cannot be read, or holds no list of the table's kind, stays empty;
// default_table_shortcoming names it. The unit build table searches its
// entries by value.
DefaultTables retrieve_default_tables(const std::string& execution_path);

}  // namespace campaign_files
