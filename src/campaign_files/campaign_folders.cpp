/*
 * Maps campaign file names to their folders under the program's campaigns folder, and wraps
 * std::filesystem queries on editor paths. Each path is converted through support::host_path
 * first. The queries use error_code overloads, so a failure reads as false, empty or none; only
 * create_folder throws.
 */
#include "campaign_files/campaign_folders.hpp"

#include <sys/stat.h>

#include <filesystem>

#include "support/failure.hpp"
#include "support/files.hpp"

namespace campaign_files {

namespace fs = std::filesystem;

std::string campaign_title(std::string_view file_name) {
    std::string name = support::short_file_name(file_name);
    // "war.cgn" gives "war". A short name of three characters or fewer gives "".
    name.resize(name.size() < 4 ? 0 : name.size() - 4);
    return name;
}

CampaignFolders::CampaignFolders(std::string execution_path, std::string campaigns_folder_name)
    : execution_path_(std::move(execution_path)), campaigns_folder_name_(std::move(campaigns_folder_name)) {
    // The name is checked once here, so every folder built from it later stays under the execution
    // path.
    if (!campaigns_folder_name_accepted(campaigns_folder_name_))
        throw support::Failure("The campaigns folder name \"" + campaigns_folder_name_ +
                             "\" holds a path separator or \"..\"");
}

bool CampaignFolders::campaigns_folder_name_accepted(std::string_view name) {
    // "Campaigns" is accepted; "..\x", "a/b" and "x..y" are refused.
    return name.find_first_of("\\/") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string CampaignFolders::relative_campaign_folder(std::string_view title) const {
    return campaigns_folder_name_ + "\\_" + std::string(title);
}

std::string CampaignFolders::campaign_folder(std::string_view file_name) const {
    // For example, execution path "C:\Game\", name "Campaigns" and file "D:\x\war.cgn" give
    // "C:\Game\Campaigns\_war\".
    return execution_path_ + relative_campaign_folder(campaign_title(file_name)) + "\\";
}

bool folder_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(support::host_path(path), ec);
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(support::host_path(path), ec);
}

void create_folder(const std::string& path) {
    std::error_code ec;
    const fs::path host(support::host_path(path));
    fs::create_directories(host, ec);
    // The is_directory test makes sure a folder is there at the end, whatever create_directories
    // reported.
    if (ec || !fs::is_directory(host))
        throw support::Failure("Cannot create the folder " + host.string() + (ec ? " (" + ec.message() + ")" : ""));
}

std::vector<std::string> folder_entries(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // A listing error ends the loop and keeps the names found so far.
    for (fs::directory_iterator it(support::host_path(path), ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

std::optional<std::int32_t> file_modification_time(const std::string& path) {
    struct stat st {};
    if (::stat(support::host_path(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Going through uint64 to uint32 keeps the low 32 bits, which are then read as signed, so
    // times past 2^31 seconds come out negative.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(st.st_mtime)));
}

}  // namespace campaign_files
