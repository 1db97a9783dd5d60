/*
 * Runs the editor main window's start-up, close question, menu commands and teardown. make clears
 * runable_ and sets it from start_up, which runs under the "make" guard. start_up checks the
 * support files, localisation texts, settings file and display in that order, and at the first
 * failure it shows an error box and returns false. Only after the display checks pass does it
 * change the display mode, centre and dress the window, read the default tables, tick the view
 * menu entries and start the timer. closeable is shared by the Exit command, and on_destroy
 * restores the display mode before the base class's destruction.
 */
#include "shell/main_window.hpp"

#include <cstdio>

#include "platform/codes.hpp"
#include "model/all_types.hpp"
#include "platform/system.hpp"
#include "texts/command_ids.hpp"
#include "store/files.hpp"
#include "support/files.hpp"

namespace shell {

namespace {

// Display modes the editor accepts as the desktop's: at least this size.
constexpr std::int32_t least_width = 1024;
constexpr std::int32_t least_height = 768;
// least_depth is tested against the desktop's current depth on its own, after the mode list checks
// in check_display.
constexpr std::int32_t least_depth = 16;

// The box styles are icon and button flags joined with a bitwise or; closeable compares the value
// show returns with platform::answer values.
constexpr std::uint32_t error_style = platform::box_style::icon_error;
constexpr std::uint32_t question_yes_no = platform::box_style::icon_question | platform::box_style::yes_no;
constexpr std::uint32_t question_yes_no_cancel =
    platform::box_style::icon_question | platform::box_style::yes_no_cancel;

// The style values editor.ini may hold; others fall back to the first.
std::int32_t style_in_range(std::int32_t value, std::int32_t last) {
    // With last 3, the values 0 to 3 pass unchanged, while 4 or -1 become 0; apply_view_settings
    // adds the result to the first command id of a group.
    return value >= 0 && value <= last ? value : 0;
}

}  // namespace

MAIN_WINDOW::MAIN_WINDOW() = default;

MAIN_WINDOW::~MAIN_WINDOW() = default;

std::uint32_t MAIN_WINDOW::default_style() {
    return platform::window_style::overlapped | platform::window_style::system_menu |
           platform::window_style::minimize_box;
}

std::int32_t MAIN_WINDOW::screen_depth() {
    return platform::screen_bits_per_pixel();
}

// The window itself is passed as the box's owner, and the caption is turned into a std::string for
// show.
void MAIN_WINDOW::error_box(const std::string& text, std::string_view caption) {
    message_box().show(this, text, std::string(caption), error_style);
}

void MAIN_WINDOW::make() {
    // Cleared before the guarded call, so runable_ is true only when start_up itself returned
    // true.
    runable_ = false;
    guarded("make", [&] { runable_ = start_up(); });
}

bool MAIN_WINDOW::start_up() {
    // The frame is made first, because the checks below show their boxes with this window as
    // owner.
    strategy_game_window_make("");
    // initialized_ stays false through start-up; closeable reads it to choose between the save
    // question and the plain exit question.
    initialized_ = false;
    // The desktop size is measured before any change of mode. Windowed mode later sets exactly
    // this size, and check_display compares it with the size remembered in the settings.
    const platform::Size screen = platform::screen_size();
    original_screen_width_ = screen.width;
    original_screen_height_ = screen.height;

    // The drawing library is part of the platform layer here: there is no
    // check of its presence to fail.

    const std::string folder = execution_path();
    // Each check comes before the matching load, and a failed one appends a tab to its error text
    // and ends start-up. The fixed editor_caption is used because the localised texts may not be
    // loaded yet.
    if (!support_files().support_files_verified(folder)) {
        error_box(support_files().last_support_file_error_string() + "\t", editor_caption);
        return false;
    }

    const std::string texts_file = folder + "localization.txt";
    if (!texts_.localization_text_verified(texts_file)) {
        error_box(texts_.last_localization_text_error_string() + "\t", editor_caption);
        return false;
    }
    texts_.load_localization_text(texts_file);

    // A settings file of an older version gains the acceleration switch
    // before it is checked; a file that has the key, whatever its value,
    // is left alone.
    if (!texts::TEXT_DIRECTORY_FILE_SUPPORT::file_has_key("#VIDEO_ACCELERATION=", editor_ini()))
        texts::TEXT_DIRECTORY_FILE_SUPPORT::append_text_to_file("\n\n#VIDEO_ACCELERATION= 0", editor_ini());

    if (!settings_.settings_text_verified(editor_ini())) {
        error_box(settings_.last_settings_text_error_string() + "\t", editor_caption);
        return false;
    }
    settings_.load_settings_text(editor_ini());

    // Besides checking, check_display reads the window size, the full-screen flag and the bit
    // depth from the settings, and the mode change below uses them.
    if (!check_display()) return false;

    // The wait cursor stays on through the mode change and the loading that follows; only the
    // successful end of start_up turns the default cursor back on.
    change_cursot_to_wait();
    set_cooperative_level_and_display_mode();

    // Centred on the screen as it is now, after the change of mode.
    const platform::DisplayMode mode = dd_->display().mode();
    // Example: a 1280x1024 mode and a 1024x768 window give x = 640 - 512 = 128 and y = 512 - 384 =
    // 128.
    const std::int32_t x = mode.width / 2 - main_window_width_ / 2;
    const std::int32_t y = mode.height / 2 - main_window_height_ / 2;
    move_window(platform::Rect::from_size(x, y, main_window_width_, main_window_height_));

    set_title(editor_title());
    set_menu(&first_menu_bar());

    create_scroll_bar();
    create_status_bar();
    create_start_up_tool_bar();
    set_game_rect();

    // On a failed read, start-up stops here with no timer started and the wait cursor still shown.
    if (!read_default_tables()) return false;

    apply_view_settings();
    // The map size is 32 by 32 when initialize_drawing runs.
    map_width_ = 32;
    map_height_ = 32;
    initialize_drawing();

    // Undo and redo hold campaign references, while the selection holds map positions. Of the
    // three lists, only the selection list gets compare_objects.
    undo_list_ = model::LINKED_LIST<model::Ref<model::CAMPAIGN>>::make();
    redo_list_ = model::LINKED_LIST<model::Ref<model::CAMPAIGN>>::make();
    selection_list_ = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>::make();
    selection_list_->compare_objects();

    // The timer starts last, so the editor ticks only after every check and step has succeeded.
    set_timer(editor_timer, editor_timer_period);
    set_file_name("");
    change_cursor_to_default();
    return true;
}

void MAIN_WINDOW::set_cooperative_level_and_display_mode() {
    // Full screen takes the exclusive level and makes the configured window size the display mode.
    // Windowed mode keeps the normal level and sets the desktop size measured in start_up. Both
    // use the configured bit depth.
    if (full_screen_) {
        dd_->set_cooperative_level(item(), platform::DDSCL_FULLSCREEN | platform::DDSCL_ALLOWREBOOT |
                                               platform::DDSCL_EXCLUSIVE);
        dd_->set_display_mode(main_window_width_, main_window_height_, bit_depth_, 0, 0);
    } else {
        dd_->set_cooperative_level(item(), platform::DDSCL_NORMAL);
        dd_->set_display_mode(original_screen_width_, original_screen_height_, bit_depth_, 0, 0);
    }
}

bool MAIN_WINDOW::check_display() {
    // The registration test of the display library answers that it is there.
    last_call_successful_ = true;
    // dd_ is made here, so on_destroy's null test covers a start-up that failed before the display
    // check.
    dd_ = std::make_shared<platform::DirectDraw>(display());
    // The mode list is read once and used by both the desktop test and the configured-mode test.
    const std::vector<platform::DisplayMode> modes = dd_->enumerate_display_modes();

    const std::int32_t depth = screen_depth();
    bool desktop_mode = false;
    // Any mode at least 1024x768 at the desktop's depth will do. For example, with a 32-bit
    // desktop a 1280x1024x32 mode passes, but a 1024x768x16 mode alone does not.
    for (const platform::DisplayMode& m : modes)
        if (m.width >= least_width && m.height >= least_height && m.bits_per_pixel == depth) desktop_mode = true;
    if (!desktop_mode) {
        error_box(localized_text("#ERROR=") + ":  " + localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_1=") +
                      " 1024x768x" + std::to_string(depth) + " (" + localized_text("#DEFAULT=") + ") " +
                      localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_2=") + "\t",
                  localized_text("#QX7_TITLE="));
        return false;
    }

    // A screen whose size changed both ways since the last run: the designer
    // chooses the display mode again, and the new size is remembered.
    if (setting_integer("#ORIGINAL_SCREEN_WIDTH=") != original_screen_width_ &&
        setting_integer("#ORIGINAL_SCREEN_HEIGHT=") != original_screen_height_) {
        video_mode_dialog().activate();
        write_setting("make", "#ORIGINAL_SCREEN_WIDTH=", original_screen_width_);
        write_setting("make", "#ORIGINAL_SCREEN_HEIGHT=", original_screen_height_);
        // Reloading makes the setting_integer reads below see what the dialog and the two writes
        // stored.
        settings_.load_settings_text(editor_ini());
    }

    main_window_width_ = setting_integer("#WINDOW_WIDTH=");
    main_window_height_ = setting_integer("#WINDOW_HEIGHT=");
    // Only the value 1 means full screen; any other value means a window.
    full_screen_ = setting_integer("#FULL_SCREEN=") == 1;
    bit_depth_ = setting_integer("#BIT_DEPTH=");

    // The configured size must be a mode of the screen, also in a window.
    bool configured_mode = false;
    // This test needs width, height and depth to match exactly, unlike the desktop test, which
    // accepts any larger mode.
    for (const platform::DisplayMode& m : modes)
        if (m.width == main_window_width_ && m.height == main_window_height_ && m.bits_per_pixel == bit_depth_)
            configured_mode = true;
    if (!configured_mode) {
        // The message names the configured depth, the one the test failed on.
        error_box(localized_text("#ERROR=") + ":  " + localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_1=") +
                      " " + std::to_string(main_window_width_) + "x" + std::to_string(main_window_height_) + "x" +
                      std::to_string(bit_depth_) + " " + localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_2=") +
                      "\t",
                  localized_text("#EDITOR_TITLE="));
        return false;
    }

    // A desktop shallower than 16 bits fails even when a configured mode matched.
    if (screen_depth() < least_depth) {
        error_box(localized_text("#ERROR=") + ":  " + localized_text("#BITS_PER_PIXEL_ERROR_MESSAGE=") + "\t",
                  localized_text("#EDITOR_TITLE="));
        return false;
    }
    return true;
}

model::Ref<model::Object> MAIN_WINDOW::retrieve(const std::string& file_name) {
    return store::retrieve(file_name);
}

namespace {

// Reads one table into its field: the file must hold a list of the
// table's own element type.
template <class List>
bool read_table(MAIN_WINDOW& window, const std::string& folder, const char* file, model::Ref<List>& field) {
    // The read fails with an empty result, whether retrieve returned none or the cast gave no
    // List.
    field = model::ref_cast<List>(window.retrieve(folder + file));
    return bool(field);
}

}  // namespace

bool MAIN_WINDOW::read_default_tables() {
    // All types are registered before the first retrieve below.
    model::register_all_types();
    const std::string folder = execution_path();
    // A table that cannot be read fails the start-up here, naming its file,
    // rather than the first New or rule dialog that needs it.
    const char* unreadable = nullptr;
    auto read = [&](const char* file, auto& field) {
        // After one read fails, every later call skips its read, so unreadable keeps the first
        // failing file. For example, if terrain.inf fails, resource.inf and all the files after it
        // are not read.
        if (!unreadable && !read_table(*this, folder, file, field)) unreadable = file;
    };
    read("Inf\\build.inf", unit_build_list_);
    // compare_objects is switched on for the build list only when that list was read.
    if (unit_build_list_) unit_build_list_->compare_objects();
    read("Inf\\terrain.inf", terrain_defence_list_);
    read("Inf\\resource.inf", resource_list_);
    read("Inf\\movement.inf", movement_cost_list_);
    read("Inf\\target.inf", combat_target_list_);
    read("Inf\\combat.inf", combat_list_);
    read("Inf\\damage.inf", damage_list_);
    read("Inf\\reinforce.inf", reinforce_reformation_list_);
    read("Inf\\upgrade.inf", upgrade_list_);
    read("Snf\\tile.snf", tile_sprite_data_list_);
    read("Snf\\river.snf", river_sprite_data_list_);
    read("Snf\\terrain.snf", terrain_sprite_data_list_);
    read("Snf\\road.snf", road_sprite_data_list_);
    read("Snf\\rail.snf", rail_sprite_data_list_);
    read("Snf\\resource.snf", resource_sprite_data_list_);
    read("Snf\\symbol.snf", symbol_sprite_data_list_);
    read("Snf\\unit.snf", unit_sprite_data_list_);
    std::optional<std::string> problem;
    if (unreadable) problem = unreadable;
    else problem = unusable_default_table();
    if (problem) {
        // The message names the host form of the failing file's full path, under the fixed
        // caption.
        error_box("Could not read " + support::host_path(folder + *problem) + "\t", editor_caption);
        return false;
    }
    return true;
}

void MAIN_WINDOW::apply_view_settings() {
    platform::Menu& menu = main_menu();
    // Each view switch is ticked only for the value 1.
    menu.check(texts::command::grid, setting_integer("#GRID=") == 1);
    menu.check(texts::command::all_layers, setting_integer("#ALL_LAYERS=") == 1);
    menu.check(texts::command::national_colors, setting_integer("#NATIONAL_COLORS=") == 1);
    menu.check(texts::command::borders, setting_integer("#BORDERS=") == 1);
    // A style outside its range would tick an entry of another group.
    border_style_ = style_in_range(setting_integer("#BORDER_STYLE="), 3);
    // The style is an offset from the first entry of its group: #BORDER_STYLE= 2 ticks
    // red_border_style_1 + 2.
    menu.check(texts::command::red_border_style_1 + border_style_, true);
    // Exactly one of the two unit display entries is ticked: 3D units for the value 1, military
    // units otherwise.
    menu.check(setting_integer("#3D_UNITS=") == 1 ? texts::command::three_d_units : texts::command::military_units, true);
    land_counter_style_ = style_in_range(setting_integer("#LAND_COUNTER_STYLE="), 2);
    menu.check(texts::command::land_counter_full + land_counter_style_, true);
    naval_counter_style_ = style_in_range(setting_integer("#NAVAL_COUNTER_STYLE="), 2);
    menu.check(texts::command::naval_counter_full + naval_counter_style_, true);
    // The flag is kept in video_acceleration_ as well as shown in the menu.
    video_acceleration_ = setting_integer("#VIDEO_ACCELERATION=") == 1;
    menu.check(texts::command::video_acceleration, video_acceleration_);
}

bool MAIN_WINDOW::closeable() {
    bool answer = false;
    guarded("closeable", [&] {
        // The save question appears only after start-up has completed and while Save is enabled in
        // the menu.
        if (initialized_ && main_menu().is_enabled(texts::command::save)) {
            const int choice = message_box().show(this, localized_text("#SAVE_FILE_BEFORE_EXITING=") + "\t",
                                                  localized_text("#EXIT="), question_yes_no_cancel);
            if (choice == platform::answer::yes) {
                // Closing goes on only when the campaign was saved: a refused
                // or failed save keeps the window and the unsaved campaign.
                on_menu_command(texts::command::save);
                answer = !unsaved_changes();
            } else {
                // No closes without saving. Cancel, or any other answer, keeps the window open.
                answer = choice == platform::answer::no;
            }
        } else {
            answer = message_box().show(this, localized_text("#DO_YOU_WANT_TO_EXIT=") + "\t",
                                        localized_text("#EXIT="), question_yes_no) == platform::answer::yes;
        }
    });
    return answer;
}

void MAIN_WINDOW::on_destroy() {
    // The mode is restored only when dd_ exists and its cooperative level test still answers
    // DD_OK.
    if (dd_ && dd_->test_cooperative_level() == platform::DD_OK) {
        dd_->restore_display_mode();
        dd_->set_cooperative_level(item(), platform::DDSCL_NORMAL);
    }
    // The drawing resources are released before the base class's destruction runs.
    release_drawing();
    STRATEGY_GAME_WINDOW::on_destroy();
}

void MAIN_WINDOW::on_menu_command(int id) {
    guarded("on_menu_command", [&] {
        if (id == texts::command::exit) {
            // The window is destroyed only when closeable agrees.
            if (closeable()) destroy();
            return;
        }
        // A command without a registered dialog, or with a non-modal one, does nothing here.
        if (const RegisteredDialog* d = registered_dialog_for_command(id))
            if (d->kind == DialogKind::modal) dialog_registry().modal_dialog(d->accessor).activate();
    });
}

}  // namespace shell
