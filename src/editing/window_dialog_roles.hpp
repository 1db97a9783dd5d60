// What the dialogs take from the window: the open campaign, the selection,
// the map's geometry, the menus' check marks, the edits and files they run.
#pragma once

#include "campaign_files/campaign_file_store.hpp"
#include "campaign_files/script_checks.hpp"
#include "dialogs/framework/dialog_context.hpp"
#include "editing/editor_main_window.hpp"
#include "editing/window_prompts.hpp"
#include "editing/window_viewport.hpp"
#include "editing/window_script_host.hpp"
#include "platform/codes.hpp"
#include "scripts/script_kinds.hpp"
#include "texts/command_ids.hpp"

namespace editing {

// Answers the ten role interfaces the dialog framework asks for by forwarding each call to the
// owning EditorMainWindow, so a dialog reaches the window only through these narrow bases. The
// constructor hands itself to a DialogContext, and context() gives that context out; this object
// must therefore outlive every dialog that holds it. Most members read or write the window's state
// at the moment of the call. The file and script members wrap their work so that a refused write
// or an unfinished check comes back as false. Apart from the window reference and the context, no
// state is kept here.
class EditorMainWindow::DialogRoles : public dialogs::OpenCampaign,
                                      public dialogs::MapSelection,
                                      public dialogs::MenuChecks,
                                      public dialogs::MapEdits,
                                      public dialogs::RuleDefaults,
                                      public dialogs::ToolWindowHost,
                                      public dialogs::PartTransfer,
                                      public dialogs::MapReshaping,
                                      public dialogs::UnitSheets,
                                      public dialogs::ScriptFiles {
public:
    explicit DialogRoles(EditorMainWindow& w)
        : w_(w), context_{*this, *this, *this, *this, this, this, this, this, this, this, this} {}

    dialogs::DialogContext& context() { return context_; }

    // A raw pointer taken from the window's counted reference: the dialog holds no count, so the
    // pointer stays good only while the window keeps that campaign.
    model::CAMPAIGN* campaign() const override { return w_.campaign().get(); }
    engine::GAME* game() const override { return w_.commands_->game(); }
    // Null when the window has no selection list.
    PositionList* selection_list() const override { return w_.selection_list().get(); }
    std::int32_t map_width() const override { return w_.map_width(); }
    std::int32_t map_height() const override { return w_.map_height(); }
    std::int32_t map_offset_x() const override { return w_.map_offset_x(); }
    std::int32_t map_offset_y() const override { return w_.map_offset_y(); }
    std::int32_t max_visible_horizontal_tiles() override { return w_.max_visible_horizontal_tiles(); }
    std::int32_t max_visible_vertical_tiles() override { return w_.max_visible_vertical_tiles(); }
    // The check mark is read from the main menu itself, so it shows whatever was last written
    // there.
    bool is_checked(int command) override { return w_.main_menu().is_checked(command); }
    void set_owner_controller(std::int32_t owner, std::int32_t controller) override {
        w_.map_tool_dialogs_->set_owner_controller(owner, controller);
    }
    void set_weather_map_data(std::int32_t zone) override { w_.map_tool_dialogs_->set_weather_map_data(zone); }
    campaign_files::DefaultTables default_tables() override { return w_.default_tables(); }
    platform::Rect map_rect() const override { return w_.map_rect(); }
    model::Ref<PrototypeList> unit_sprite_data_list() override { return w_.unit_sprite_data_list(); }
    // The object becomes the window's last selected sprite, and the current-sprite box is drawn
    // from it, so the stored choice and the box agree.
    void hold_object(const model::Ref<model::GAME_OBJECT>& object) override {
        w_.set_last_sprite_selected(object);
        w_.viewport_->draw_current_sprite(object.get());
    }
    void center_map_on_map_position(const model::MAP_POSITION& position, bool redraw) override {
        w_.viewport_->center_map_on_map_position(position, redraw);
    }
    // Drops every undo step kept so far; none of them can be undone after this call.
    void empty_history() override { w_.commands_->history().clear(); }
    std::string import_export_path() override { return w_.import_export_path(); }
    void follow_edited_layer() override {
        // Finds the edit layer whose menu item is checked and points the window's current map at
        // that layer's map; nothing changes while no campaign is open or the checked layer has no
        // rules.
        const LayerRules* rules = layer_rules_of(checked_edit_layer(w_.main_menu()));
        if (model::Ref<model::CAMPAIGN> campaign = w_.campaign(); campaign && rules)
            w_.set_current_map(layer_map(*campaign, rules->layer));
    }
    void log_error(const std::string& name, const std::string& text) override { w_.log_error(name, text); }

    bool resize_maps(std::int32_t width, std::int32_t height) override { return w_.map_commands_->resize_maps(width, height); }
    bool campaign_file_writable() override {
        // A refusal is logged under the routine name the store itself uses, then answered as
        // false, so the caller can stop before storing.
        if (campaign_files::campaign_file_writable(w_.commands_->file_name())) return true;
        w_.files_log_.log_error("independent_store", "File was not writable");
        return false;
    }
    bool ai_scripts_verified() override {
        // Both checks go through scripts_verified, each with its own routine name for the log.
        return scripts_verified("ai_script_integrity_verified", campaign_files::ai_script_integrity_verified);
    }
    bool event_scripts_verified() override {
        return scripts_verified("event_script_integrity_verified", campaign_files::event_script_integrity_verified);
    }
    void shift_map(const campaign_files::MapShift& shift) override { w_.map_commands_->shift_map(shift); }
    bool store_campaign() override {
        const model::Ref<model::CAMPAIGN> campaign = w_.campaign();
        if (!campaign) return false;
        // set_c(true) comes before the write and is not undone when the write fails; only a
        // successful write clears the history and marks the document saved, so a failed write
        // leaves the undo steps and the unsaved state as they were.
        campaign->set_c(true);
        if (!campaign_files::independent_store(w_.files_log_, *campaign, w_.commands_->file_name())) return false;
        w_.commands_->history().clear();
        w_.commands_->document().mark_saved();
        return true;
    }
    MiniMap mini_map() override {
        // An empty MiniMap unless the drawing, its mini-map device context and its bitmap all
        // exist; otherwise the context with the bitmap's width and height.
        if (!w_.drawing_ || !w_.drawing_->mini_map_dc() || !w_.drawing_->mini_map_bitmap()) return {};
        return {w_.drawing_->mini_map_dc().get(), w_.drawing_->mini_map_bitmap()->width(),
                w_.drawing_->mini_map_bitmap()->height()};
    }
    bool lost_surfaces() override { return w_.viewport_->lost_surfaces(); }
    void restore_lost_surfaces() override { w_.viewport_->restore_lost_surfaces(); }
    void reset_map_surface_data() override { w_.mini_map_.reset_map_surface_data(); }
    bool cooperative_level_usable() override { return w_.viewport_->cooperative_level_usable(); }
    bool die_error_raised() const override { return w_.die_error_raised(); }
    // The window's drawing serves as the surfaces object; null before the drawing is made.
    render::WindowSurfaces* surfaces() override { return w_.drawing_.get(); }
    void show_three_d_units(bool on) override {
        // The check is written to the menu before the unit surface is made again, so the surface
        // is made while the menu already shows the chosen style.
        w_.main_menu().check(texts::command::three_d_units, on);
        if (w_.drawing_) w_.drawing_->initialize_unit_surface();
    }
    std::unique_ptr<scripts::ScriptHost> script_host() override {
        // Each call wraps the window's script host in a new object that the caller owns.
        return std::make_unique<WindowScriptHost>(w_.commands_->script_host());
    }
    const campaign_files::CampaignFolders& campaign_folders() override { return w_.files_context().folders; }
    std::string campaign_file_name() override { return w_.commands_->file_name(); }
    void clear_progress() override { w_.prompts_->set_status_text(""); }

private:
    // Runs `check` with the window's script host, the campaign folders, the campaign file name and
    // the script kinds inside campaign_files::guarded under `routine`; `passed` starts false and
    // only the check's own result sets it, so false comes back when the check does not finish.
    template <class Check>
    bool scripts_verified(const char* routine, Check check) {
        const campaign_files::CampaignFilesContext files = w_.files_context();
        WindowScriptHost host = w_.commands_->script_host();
        bool passed = false;
        campaign_files::guarded(files.log, routine, [&] {
            passed = check(host, files.folders, w_.commands_->file_name(), scripts::script_kinds());
        });
        return passed;
    }

    EditorMainWindow& w_;
    dialogs::DialogContext context_;
};

}  // namespace editing
