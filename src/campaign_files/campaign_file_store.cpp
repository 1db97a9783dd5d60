/*
 * Writes object graphs into campaign files and reads them back, checking the file system before
 * the store layer is called. It also loads the default tables. All checks work on the host form of
 * the editor's path. When the store layer fails to write, it reports through a StoreFailure, and
 * its reason and target_existed become a single logged message. Each default table is read on its
 * own, so one unreadable file affects only its own table.
 */
#include "campaign_files/campaign_file_store.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include "support/files.hpp"
#include "store/files.hpp"

namespace campaign_files {

namespace {

// True only when the file exists and access refuses writing. A missing file answers false, so a
// file that has yet to be created passes this check.
bool exists_but_not_writable(const std::string& file_name) {
    const std::string host = support::host_path(file_name);
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && ::access(host.c_str(), W_OK) != 0;
}

}  // namespace

bool campaign_file_writable(const std::string& file_name) {
    if (file_name.empty() || exists_but_not_writable(file_name)) return false;
    std::string folder = support::host_path(file_name);
    const std::size_t slash = folder.find_last_of('/');
    // The folder is the part before the last slash. "camp.cgn" gives ".", "/camp.cgn" gives "/",
    // and "/a/b/camp.cgn" gives "/a/b". The folder needs write and search permission because the
    // write goes through a temporary file beside the target.
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool independent_store(support::ErrorReporter& log, const model::Object& object, const std::string& file_name) {
    // This check runs before the store layer, so an existing read-only file is refused without
    // anything on disk being touched.
    if (exists_but_not_writable(file_name)) {
        log.log_error("independent_store", "File was not writable");
        return false;
    }
    store::StoreFailure failure;
    if (store::independent_store(object, file_name, &failure)) return true;
    // A failure with an existing target logs, for example, "File was not written (<reason>):
    // /a/b/camp.cgn is as it was before".
    log.log_error("independent_store", "File was not written (" + failure.reason + "): " + support::host_path(file_name) +
                                           (failure.target_existed ? " is as it was before" : " was not created"));
    return false;
}

model::Ref<model::Object> retrieve(const std::string& file_name) { return store::retrieve(file_name); }

DefaultTables retrieve_default_tables(const std::string& execution_path) {
    DefaultTables t;
    auto read = [&](auto& table, const char* file) {
        using List = typename std::remove_reference_t<decltype(table)>::element_type;
        table = retrieve_as<List>(execution_path + file);
    };
    read(t.unit_build_list, default_table_files[0]);
    read(t.terrain_defence_list, default_table_files[1]);
    read(t.resource_list, default_table_files[2]);
    read(t.movement_cost_list, default_table_files[3]);
    read(t.combat_target_list, default_table_files[4]);
    read(t.combat_list, default_table_files[5]);
    read(t.damage_list, default_table_files[6]);
    read(t.reinforce_reformation_list, default_table_files[7]);
    read(t.upgrade_list, default_table_files[8]);
    // The by-value comparison is set up only when the unit build table was actually read.
    if (t.unit_build_list) t.unit_build_list->compare_objects();
    return t;
}

}  // namespace campaign_files
