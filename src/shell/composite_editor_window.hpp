// The editor's state on the main window and the parts of its frame: the
// localised texts, the settings of editor.ini and the support-file check;
// the menus, the tool bar, the status bar, the palette's scroll bar, the
// editing cursors, the game and map rectangles and the palette boxes; the
// registry of the dialogs; the default rule tables and sprite data lists read
// at start-up; the title and the bitmap paths.
//
// Menus and dialogs are made at their first use and kept for the whole run;
// the check marks of the full menu bar are where the editor keeps its edit
// layer, edit mode, scroll lock, view switches and styles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/containers/array.hpp"
#include "model/records/campaign.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/records/damage_struct.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"
#include "model/records/reinforce_reformation_struct.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/terrain_struct.hpp"
#include "model/records/unit_build_struct.hpp"
#include "platform/menu.hpp"
#include "platform/rgb_image.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/status_bar.hpp"
#include "platform/tool_bar.hpp"
#include "shell/about_dialog.hpp"
#include "texts/application_settings_text.hpp"
#include "texts/application_support_file_info.hpp"
#include "shell/application_text.hpp"
#include "shell/dialog_registry.hpp"
#include "shell/strategy_game_window.hpp"
#include "texts/title_and_bitmap_path.hpp"
#include "shell/video_mode_dialog.hpp"

namespace shell {

template <class E>
using GameListRef = model::Ref<model::GAME_LIST<E>>;
using SpriteDataList = model::GAME_LIST<model::Ref<model::GAME_OBJECT>>;

class COMPOSITE_EDITOR_WINDOW : public STRATEGY_GAME_WINDOW, public texts::TitleAndBitmapPath {
public:
    // Child control ids.
    static constexpr int tool_bar_id = 1;
    static constexpr int scroll_bar_id = 2;
    static constexpr int status_bar_id = 4;
    // The width of the palette's scroll bar when it is made.
    static constexpr int scroll_bar_width = 20;

    COMPOSITE_EDITOR_WINDOW();
    ~COMPOSITE_EDITOR_WINDOW() override;

    // ---- Texts, settings and support files ---------------------------------

    std::string localized_text(std::string_view key) const override { return texts_.localized_text(key); }
    APPLICATION_TEXT& texts() { return texts_; }
    const APPLICATION_TEXT& texts() const { return texts_; }
    texts::SETTINGS_TEXT& settings() override { return settings_; }
    float setting_value(std::string_view key) const { return settings_.setting_value(key); }
    std::int32_t setting_integer(std::string_view key) const { return settings_.setting_integer(key); }
    texts::APPLICATION_SUPPORT_FILE_INFO& support_files();

    // The program's own bitmaps and texts again, after a campaign brought its
    // own. The editor title keeps the text it was built with.
    void reset_customizations();

    // ---- Menus --------------------------------------------------------------

    platform::Menu& first_menu_bar();
    platform::Menu& first_file_menu();
    platform::Menu& main_menu();
    platform::Menu& file_menu();
    platform::Menu& edit_menu();
    platform::Menu& map_menu();
    platform::Menu& campaign_menu();
    platform::Menu& go_to_menu();
    platform::Menu& view_menu();
    platform::Menu& preferences_menu();
    platform::Menu& help_menu();
    platform::Menu& border_style_menu();
    platform::Menu& red_border_style_menu();
    platform::Menu& black_border_style_menu();
    platform::Menu& unit_style_menu();
    platform::Menu& counter_style_menu();
    platform::Menu& land_counter_style_menu();
    platform::Menu& naval_counter_style_menu();
    platform::Menu& tile_popup_menu();
    platform::Menu& item_popup_menu();
    platform::Menu& unit_popup_menu();
    platform::Menu& weather_popup_menu();
    platform::Menu& hunt_silent_menu();
    platform::Menu& fighter_naval_tactical_mix_menu();
    platform::Menu& auto_intercept_escort_ground_menu();
    platform::Menu& hq_auto_assisted_manual_menu();
    platform::Menu& prepare_menu();

    // ---- Tool bar -----------------------------------------------------------

    // Makes the tool bar with its separator, New and Open and their tips.
    void create_start_up_tool_bar();
    // Completes the tool bar to its 31 entries and 25 tips. Guarded as
    // "set_tool_bar".
    void set_tool_bar();
    platform::ToolBar& tool_bar() const;

    // ---- Status bar, scroll bar, cursors, window class, geometry -----------

    void create_scroll_bar();
    void create_status_bar();
    platform::ScrollBar& scroll_bar() const;
    platform::StatusBar& status_bar() const;
    // Lays out the four parts of the status bar and shows the help prompt.
    void set_status_bar();
    // Sets the range from the current palette and places the scroll bar
    // beside the palette box.
    void set_scroll_bar();
    // Places the scroll bar beside the palette box of the window's layout,
    // keeping its range and position (the layers without a palette keep
    // what the last palette left).
    void place_scroll_bar();
    void change_cursor_to_draw();
    void change_cursor_to_remove();
    void change_cursor_to_select();
    void change_cursor_to_no();
    void set_current_map(const model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>>& map);
    void set_game_rect();
    void set_map_rect();
    // The number of tile columns and rows the game rectangle shows.
    std::int32_t max_visible_horizontal_tiles();
    std::int32_t max_visible_vertical_tiles();
    // The palette boxes at the right edge of the client area.
    platform::Rect current_sprite_box_rectangle() const;
    platform::Rect sprite_array_box_rectangle() const;
    // The window class: its icon and its background colour (grey until the
    // first campaign, then the button face).
    const platform::RgbImage& class_icon() override;
    std::uint32_t background_brush() override;
    static constexpr std::uint32_t start_up_background = platform::rgb(128, 128, 128);
    static constexpr std::uint32_t button_face = platform::rgb(240, 240, 240);

    // ---- Dialogs ------------------------------------------------------------

    DialogRegistry& dialog_registry() { return dialogs_; }
    ABOUT_DIALOG& about_dialog();
    VIDEO_MODE_DIALOG& video_mode_dialog();
    platform::ModalDialog& map_size_dialog();
    platform::ModalDialog& set_owner_controller_dialog();
    platform::ModalDialog& campaign_data_dialog();
    platform::ModalDialog& terrain_dialog();
    platform::ModalDialog& resource_dialog();
    platform::ModalDialog& country_data_dialog();
    platform::ModalDialog& properties_dialog();
    platform::ModalDialog& rename_dialog();
    platform::ModelessDialog& add_unit_dialog();
    platform::ModalDialog& economy_dialog();
    platform::ModalDialog& weather_zone_dialog();
    platform::ModalDialog& select_weather_zone_dialog();
    platform::ModalDialog& ai_script_dialog();
    platform::ModalDialog& event_script_dialog();
    platform::ModalDialog& import_data_dialog();
    platform::ModalDialog& export_data_dialog();
    platform::ModalDialog& select_map_position_dialog();
    platform::ModalDialog& movement_cost_dialog();
    platform::ModalDialog& combat_dialog();
    platform::ModalDialog& naval_damage_dialog();
    platform::ModalDialog& reinforce_reformation_dialog();
    platform::ModalDialog& morale_dialog();
    platform::ModelessDialog& text_dialog();

    // ---- State --------------------------------------------------------------

    bool runable() const override { return runable_; }
    bool initialized() const { return initialized_; }
    // A campaign has been created or opened: the window's background becomes
    // the button face.
    void set_initialized(bool initialized);

    const GameListRef<model::Ref<model::UNIT_BUILD_STRUCT>>& unit_build_list() const { return unit_build_list_; }
    const GameListRef<model::Ref<model::TERRAIN_STRUCT>>& terrain_defence_list() const {
        return terrain_defence_list_;
    }
    const GameListRef<model::Ref<model::RESOURCE_STRUCT>>& resource_list() const { return resource_list_; }
    const GameListRef<std::int32_t>& movement_cost_list() const { return movement_cost_list_; }
    const GameListRef<model::Ref<model::ARRAY<model::Ref<model::COMBAT_TARGET_STRUCT>>>>& combat_target_list()
        const {
        return combat_target_list_;
    }
    const GameListRef<float>& combat_list() const { return combat_list_; }
    const GameListRef<model::Ref<model::DAMAGE_STRUCT>>& damage_list() const { return damage_list_; }
    const GameListRef<model::Ref<model::REINFORCE_REFORMATION_STRUCT>>& reinforce_reformation_list() const {
        return reinforce_reformation_list_;
    }
    const GameListRef<model::Ref<model::ARRAY<std::int32_t>>>& upgrade_list() const { return upgrade_list_; }
    const model::Ref<SpriteDataList>& tile_sprite_data_list() const { return tile_sprite_data_list_; }
    const model::Ref<SpriteDataList>& river_sprite_data_list() const { return river_sprite_data_list_; }
    const model::Ref<SpriteDataList>& terrain_sprite_data_list() const { return terrain_sprite_data_list_; }
    const model::Ref<SpriteDataList>& road_sprite_data_list() const { return road_sprite_data_list_; }
    const model::Ref<SpriteDataList>& rail_sprite_data_list() const { return rail_sprite_data_list_; }
    const model::Ref<SpriteDataList>& resource_sprite_data_list() const { return resource_sprite_data_list_; }
    const model::Ref<SpriteDataList>& symbol_sprite_data_list() const { return symbol_sprite_data_list_; }
    const model::Ref<SpriteDataList>& unit_sprite_data_list() const { return unit_sprite_data_list_; }

    const model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>>& current_map() const { return current_map_; }
    const model::Ref<SpriteDataList>& current_sprite_data_list() const { return current_sprite_data_list_; }
    void set_current_sprite_data_list(const model::Ref<SpriteDataList>& list) { current_sprite_data_list_ = list; }
    const model::Ref<model::GAME_OBJECT>& last_sprite_selected() const { return last_sprite_selected_; }
    void set_last_sprite_selected(const model::Ref<model::GAME_OBJECT>& entry) { last_sprite_selected_ = entry; }
    const model::Ref<model::CAMPAIGN>& last_saved_campaign() const { return last_saved_campaign_; }
    const model::Ref<model::LINKED_LIST<model::Ref<model::CAMPAIGN>>>& undo_list() const { return undo_list_; }
    const model::Ref<model::LINKED_LIST<model::Ref<model::CAMPAIGN>>>& redo_list() const { return redo_list_; }
    const model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>>& selection_list() const {
        return selection_list_;
    }
    const std::string& import_export_path() const { return import_export_path_; }
    bool left_button_down() const { return left_button_down_; }
    bool updating() const { return updating_; }
    bool moving_object() const { return moving_object_; }
    bool video_acceleration() const { return video_acceleration_; }
    std::int32_t undo_point() const { return undo_point_; }
    std::int32_t border_style() const { return border_style_; }
    std::int32_t land_counter_style() const { return land_counter_style_; }
    std::int32_t naval_counter_style() const { return naval_counter_style_; }
    std::int32_t map_width() const { return map_width_; }
    std::int32_t map_height() const { return map_height_; }

protected:
    void set_window_caption(const std::string& caption) override { set_title(caption); }

    APPLICATION_TEXT texts_;
    texts::APPLICATION_SETTINGS_TEXT settings_;

    bool runable_ = false;
    bool initialized_ = false;

    GameListRef<model::Ref<model::UNIT_BUILD_STRUCT>> unit_build_list_;
    GameListRef<model::Ref<model::TERRAIN_STRUCT>> terrain_defence_list_;
    GameListRef<model::Ref<model::RESOURCE_STRUCT>> resource_list_;
    GameListRef<std::int32_t> movement_cost_list_;
    GameListRef<model::Ref<model::ARRAY<model::Ref<model::COMBAT_TARGET_STRUCT>>>> combat_target_list_;
    GameListRef<float> combat_list_;
    GameListRef<model::Ref<model::DAMAGE_STRUCT>> damage_list_;
    GameListRef<model::Ref<model::REINFORCE_REFORMATION_STRUCT>> reinforce_reformation_list_;
    GameListRef<model::Ref<model::ARRAY<std::int32_t>>> upgrade_list_;
    model::Ref<SpriteDataList> tile_sprite_data_list_;
    model::Ref<SpriteDataList> river_sprite_data_list_;
    model::Ref<SpriteDataList> terrain_sprite_data_list_;
    model::Ref<SpriteDataList> road_sprite_data_list_;
    model::Ref<SpriteDataList> rail_sprite_data_list_;
    model::Ref<SpriteDataList> resource_sprite_data_list_;
    model::Ref<SpriteDataList> symbol_sprite_data_list_;
    model::Ref<SpriteDataList> unit_sprite_data_list_;

    model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>> current_map_;
    model::Ref<SpriteDataList> current_sprite_data_list_;
    model::Ref<model::GAME_OBJECT> last_sprite_selected_;
    model::Ref<model::CAMPAIGN> last_saved_campaign_;
    model::Ref<model::LINKED_LIST<model::Ref<model::CAMPAIGN>>> undo_list_;
    model::Ref<model::LINKED_LIST<model::Ref<model::CAMPAIGN>>> redo_list_;
    model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>> selection_list_;
    std::string import_export_path_;
    bool left_button_down_ = false;
    bool updating_ = false;
    bool moving_object_ = false;
    bool video_acceleration_ = false;
    std::int32_t undo_point_ = 0;
    std::int32_t border_style_ = 0;
    std::int32_t land_counter_style_ = 0;
    std::int32_t naval_counter_style_ = 0;
    std::int32_t map_width_ = 0;
    std::int32_t map_height_ = 0;

private:
    class SupportFiles;
    struct Menus;
    // Builds a menu once: `build` fills it at the first call.
    template <class Build>
    platform::Menu& once(std::unique_ptr<platform::Menu>& slot, Build&& build);
    // The label of a sub-menu: its key's text.
    std::string label(std::string_view key) const;
    // The dialogs the shell itself has.
    void provide_shell_dialogs();
    void add_tool_tip(platform::Rect& area, std::string_view key);

    std::unique_ptr<SupportFiles> support_files_;
    std::unique_ptr<Menus> menus_;
    std::optional<platform::RgbImage> class_icon_;
    DialogRegistry dialogs_;
};

}  // namespace shell
