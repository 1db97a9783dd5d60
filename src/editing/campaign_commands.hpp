// The commands that replace or write the open campaign (New, Open, Save and
// Save As) and walk its undo history (Undo and Redo).
//
// They work on the document (document/document.hpp), which keeps the open
// campaign's rules engine object (whose `campaign` is the open campaign), its
// file name, its undo history and its last saved state, and through whose
// edit transaction the editing code changes the campaign. What they need
// of the window comes through its roles (questions, view, bars, files). The
// map repairs, the capital query, the value checks, the mirror status and
// the convoy lists are called directly, and Save and Save As check and
// reload the campaign's scripts themselves; `checks()` keeps the script
// dialogs that the No answer of the script question shows.
//
// A save that is refused or fails changes nothing that tells the user the
// campaign was saved: the history, the last saved state and Save's state stay,
// and Save As gives the campaign back its old file name and title. A "save
// first?" answered Yes goes on only when the save completed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editing/campaign_checks.hpp"
#include "document/document.hpp"
#include "editing/window_roles.hpp"
#include "editing/window_script_host.hpp"
#include "engine/game.hpp"
#include "model/records/campaign.hpp"

namespace editing {

// What the script check found.
enum class ScriptCheck { passed, save_wiping_failing_scripts, refused };

class CampaignCommands {
public:
    // The size of a new campaign's map.
    static constexpr std::int32_t new_map_width = 10;
    static constexpr std::int32_t new_map_height = 10;

    CampaignCommands(Prompts& prompts, Viewport& viewport, WindowBars& bars, WindowFiles& files,
                     std::size_t undo_memory_budget = document::UndoHistory::default_memory_budget());
    ~CampaignCommands();

    void new_campaign();
    void open();
    void save();
    // Save's steps from its script check on, as Save runs them once every
    // country with land has a capital. The edit-sequence tests run them on
    // a campaign Save stopped at for a missing capital, so that what Save
    // would have written meets its steps and the door all the same.
    void save_past_capitals();
    void save_as();
    void undo();
    void redo();

    // The window's and the engine's map size follow the open campaign's
    // tile map (after undo, redo or an import brought another size).
    void follow_map_size();
    // The left button went up: an edit it began gets its redo point.
    void on_left_button_up();

    // Whether the open campaign differs from its last saved state (false
    // while none is open).
    bool unsaved_changes();
    // The "save first?" question of commands that replace the campaign:
    // whether the command may go on.
    bool save_prompt();

    bool initialized() const { return initialized_; }
    // The open campaign, its history and its edits.
    document::Document& document() { return document_; }
    engine::GAME* game() const { return document_.game(); }
    model::Ref<model::CAMPAIGN> campaign() const { return document_.campaign(); }
    const std::string& file_name() const { return document_.file_name(); }
    document::UndoHistory& history() { return document_.history(); }
    document::SavedState& saved_state() { return document_.saved_state(); }
    // Where the checks these commands run are registered.
    CampaignChecks& checks() { return checks_; }

    // A file name's part after its last separator.
    static std::string display_name(const std::string& file_name);

    // Whether the three-dimensional unit counters are shown.
    bool three_d_units();

    // The window's script host on the open campaign.
    WindowScriptHost script_host();

private:
    std::string campaigns_folder() const;
    void make_game(const model::Ref<model::CAMPAIGN>& campaign);
    // Once a campaign replaced another: the memory kept for objects no
    // longer there goes back to the system.
    void give_back_spare_memory();
    ScriptCheck script_check();
    // The reloads of both families into the campaign folder of the file
    // name, wiping out failing kinds or not; false when one failed (and was
    // reported), which stops the save.
    bool reload_scripts(bool wipe_out_problems);
    void warning(const std::string& text);
    bool refuse_protected(const std::string& file_name);
    // Makes the campaigns folder when it is missing; a folder that cannot be
    // made is reported (the program goes on) and answers false.
    bool campaigns_folder_made();
    // Refuses, with a warning naming the system's reason, a campaign file
    // name whose file or campaign folder the file system could not hold.
    bool refuse_unstorable_name(const std::string& file_name);
    bool refuse_missing_capital();
    // Refuses (with a warning naming the value) a campaign that Open would
    // refuse; stores it otherwise.
    bool store();
    // Runs the steps that finish the campaign for its file; a failure that
    // the campaign's content causes there is reported (the program goes on)
    // and answers false.
    bool finished_for_store(const std::function<void()>& steps);
    // The steps of Open on the campaign read, before the last saved mark is
    // set and after it.
    void opening_checks(engine::GAME& game, bool before_the_mark = false);
    // Those steps on a copy; throws what they throw.
    void opening_checks_on_a_copy(const model::Ref<model::CAMPAIGN>& campaign);

    Prompts& prompts_;
    Viewport& viewport_;
    WindowBars& bars_;
    WindowFiles& files_;
    CampaignChecks checks_;
    bool initialized_ = false;
    document::Document document_;
};

}  // namespace editing
