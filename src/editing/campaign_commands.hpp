// The commands that replace or write the open campaign (New, Open, Save and
// Save As) and the undo history around its edits (Undo, Redo and the undo
// and redo points of the editing code).
//
// They keep the open campaign's rules engine object (whose `campaign` is the
// open campaign), its file name, its undo history and its last saved state.
// What they need of the window (boxes, choosers, menus, drawing, the
// commands they issue) and of subsystems that are built elsewhere (script
// checks, integrity checks, convoy lists) comes through
// CampaignCommandsHost.
//
// A save that is refused or fails changes nothing that tells the user the
// campaign was saved: the history, the last saved state and Save's state stay,
// and Save As gives the campaign back its old file name and title. A "save
// first?" answered Yes goes on only when the save completed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "campaign_files/context.hpp"
#include "campaign_files/default_tables.hpp"
#include "editing/saved_state.hpp"
#include "editing/undo_history.hpp"
#include "engine/game.hpp"
#include "model/campaign.hpp"
#include "model/game_object.hpp"

namespace editing {

// An open-file or save-file chooser with one filter.
struct FileRequest {
    std::string initial_name;
    std::string filter_name;     // "Campaigns (*.cgn)"
    std::string filter_pattern;  // "*.cgn"
    std::string default_extension;
    std::string initial_folder;
};

// What the script check found.
enum class ScriptCheck { passed, save_wiping_failing_scripts, refused };

class CampaignCommandsHost {
public:
    virtual ~CampaignCommandsHost() = default;

    // ---- The window ----------------------------------------------------------
    virtual int message_box(const std::string& text, const std::string& caption, std::uint32_t style) = 0;
    virtual std::string localized_text(std::string_view key) = 0;
    virtual std::optional<std::string> open_file_name(const FileRequest& request) = 0;
    virtual std::optional<std::string> save_file_name(const FileRequest& request) = 0;
    virtual void change_cursot_to_wait() = 0;
    virtual void change_cursor_to_default() = 0;
    // Runs another command to its end (re-entrant).
    virtual void on_menu_command(int id) = 0;
    // The non-fatal error report: a log line and an error box.
    virtual void log_error(const std::string& name, const std::string& text) = 0;
    // The caption from the file name ("untitled" for an empty one).
    virtual void set_title_text(const std::string& file_name) = 0;
    // The first part of the status bar.
    virtual void set_status_text(const std::string& text) = 0;

    // The program's own bitmaps and texts, then a campaign folder's own, then
    // the sprite-sheet surfaces from them.
    virtual void reset_customizations() = 0;
    virtual void set_customizations(const std::string& campaign_folder) = 0;
    virtual void refresh_surfaces() = 0;
    // The full tool bar, made at the first campaign.
    virtual void set_tool_bar() = 0;
    // Full menu bar, the pressed buttons of scroll lock, draw mode, tile
    // layer and the checked view switches, the status bar's parts, and the
    // check marks of unlocked scrolling and draw mode.
    virtual void set_editing_state() = 0;
    // Map size, view offsets (0, 0), last map position (0, 0), and the game
    // and map rectangles for the size.
    virtual void set_map_size(std::int32_t width, std::int32_t height) = 0;
    virtual void reset_view() = 0;
    // Centres the view on the position without drawing.
    virtual void center_view(const model::MAP_POSITION& position) = 0;
    // Repaints the whole client area.
    virtual void invalidate() = 0;
    virtual void reload_settings() = 0;
    // The mini-map window for the new campaign.
    virtual void update_mini_map_window() = 0;
    // Recomposes all layers and the mini map, and copies the map to the
    // screen.
    virtual void redraw_all() = 0;
    // After undo or redo put another campaign in place: the current map for
    // the checked layer, the map and mini map drawn again, the add-unit
    // dialog's offer taken from the restored campaign.
    virtual void campaign_replaced() = 0;

    // ---- What a new campaign is made from -------------------------------------
    virtual model::Ref<model::GAME_OBJECT> first_tile_prototype() = 0;
    virtual const campaign_files::DefaultTables& default_tables() = 0;
    virtual engine::SpriteDataLists sprite_data_lists() { return {}; }
    virtual campaign_files::CampaignFilesContext files() = 0;

    // ---- Checks and updates built by the campaign files, scripts and
    // convoy parts; until they are, they find nothing and change nothing ----
    // The first country that owns land and has no capital, or 0.
    virtual std::int32_t country_capitals_verified() { return 0; }
    virtual bool ai_script_integrity_verified() { return true; }
    virtual bool event_script_integrity_verified() { return true; }
    virtual void reload_ai_scripts(bool /*wipe_out_problems*/) {}
    virtual void reload_event_scripts(bool /*wipe_out_problems*/) {}
    virtual void show_ai_script_dialog() {}
    virtual void show_event_script_dialog() {}
    virtual void randomize_full_tile_sprite_indexes() {}
    virtual void verify_integrity_of_movement_cost_values() {}
    virtual void verify_integrity_of_tile_map() {}
    virtual void verify_integrity_of_unit_research_values() {}
    virtual void verify_mirror_status_of_unit_map() {}
    virtual void handle_convoy_event_lists() {}
};

class CampaignCommands {
public:
    // The size of a new campaign's map.
    static constexpr std::int32_t new_map_width = 10;
    static constexpr std::int32_t new_map_height = 10;

    explicit CampaignCommands(CampaignCommandsHost& host, std::size_t undo_memory_budget =
                                                                  UndoHistory::default_memory_budget());
    ~CampaignCommands();

    void new_campaign();
    void open();
    void save();
    void save_as();
    void undo();
    void redo();

    // The undo and redo points of the editing code.
    void set_undo_point();
    void set_redo_point();
    // The left button went up: an edit it began gets its redo point.
    void on_left_button_up();

    // Whether the open campaign differs from its last saved state (false
    // while none is open).
    bool unsaved_changes();
    // The "save first?" question of commands that replace the campaign:
    // whether the command may go on.
    bool save_prompt();

    bool initialized() const { return initialized_; }
    engine::GAME* game() const { return game_.get(); }
    model::Ref<model::CAMPAIGN> campaign() const;
    const std::string& file_name() const { return file_name_; }
    UndoHistory& history() { return history_; }
    SavedState& saved_state() { return saved_; }

    // A file name's part after its last separator.
    static std::string display_name(const std::string& file_name);

private:
    std::string campaigns_folder() const;
    void make_game(const model::Ref<model::CAMPAIGN>& campaign);
    ScriptCheck script_check();
    void warning(const std::string& text);
    bool refuse_protected(const std::string& file_name);
    bool refuse_missing_capital();
    void restore(const model::Ref<model::CAMPAIGN>& restored);
    bool store();

    CampaignCommandsHost& host_;
    std::unique_ptr<engine::GAME> game_;
    model::Ref<engine::OPTIONS> options_;
    std::string file_name_;
    bool initialized_ = false;
    UndoHistory history_;
    SavedState saved_;
};

}  // namespace editing
