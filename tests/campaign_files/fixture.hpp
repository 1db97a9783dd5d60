// A program folder for one test with the services the campaign-file routines
// take from the main window: texts, an error log that records its lines and
// boxes, and a host that answers message boxes and choosers as the test says.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "campaign_files/context.hpp"
#include "shell/application_text.hpp"
#include "shell/error_log.hpp"
#include "shell/temp_folder.hpp"
#include "support/fake_error_log_host.hpp"

namespace campaign_files::testing {

using test_support::Box;

class FakeHost : public CampaignFilesHost {
public:
    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override {
        boxes.push_back({text, caption, style});
        if (answers.empty()) return box::no;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void set_status_text(const std::string& text) override { status.push_back(text); }
    std::optional<std::string> save_file_name(const SaveFileRequest& request) override {
        requests.push_back(request);
        return chosen_file;
    }
    void change_cursot_to_wait() override { cursor.push_back("wait"); }
    void change_cursor_to_default() override { cursor.push_back("arrow"); }
    void delay(std::int32_t milliseconds) override { delays.push_back(milliseconds); }

    std::deque<int> answers;  // message box answers, in order; No when none is left
    std::vector<Box> boxes;
    std::vector<std::string> status;
    std::vector<SaveFileRequest> requests;
    std::optional<std::string> chosen_file;
    std::vector<std::string> cursor;
    std::vector<std::int32_t> delays;
};

// The error log's boxes are kept apart from the routines' own.
using test_support::FakeLogHost;

// The texts the routines use, in a localization.txt of the program folder.
inline const char* test_localization =
    "#EDITOR_TITLE= Test Editor\r\n"
    "#CAMPAIGNS= Campaigns\r\n"
    "#WARNING= Warning\r\n"
    "#NO_CUSTOMIZATION= The campaign's own bitmaps and texts are not used.\r\n"
    "#CAMPAIGN_SUBDIRECTORY_OVERWRITE_WARNING= The campaign folder exists. Overwrite its files?\r\n"
    "#EXPORT_MAP_POSITIONS= Export map positions\r\n"
    "#UNTITLED= Untitled\r\n";

class ProgramFolder {
public:
    ProgramFolder() : log_host(temp.folder()), log(log_host), folders(temp.folder(), "Campaigns") {
        temp.write("localization.txt", test_localization);
        texts.load_localization_text(temp.file("localization.txt"));
    }

    CampaignFilesContext context() { return {host, texts, log, folders}; }

    // The lines written to the error log.
    std::string error_log() const { return temp.read("ERROR/errorlog.txt"); }

    TempFolder temp;
    FakeHost host;
    FakeLogHost log_host;
    shell::APPLICATION_TEXT texts;
    shell::ErrorLog log;
    CampaignFolders folders;
};

}  // namespace campaign_files::testing
