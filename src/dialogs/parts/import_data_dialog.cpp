#include "dialogs/parts/import_data_dialog.hpp"

#include <array>
#include <exception>
#include <optional>
#include <filesystem>
#include <system_error>
#include <vector>

#include "campaign_files/door_checks.hpp"
#include "dialogs/parts/part_import.hpp"
#include "model/journal.hpp"
#include "support/files.hpp"
#include "texts/command_ids.hpp"

namespace dialogs {

namespace {

// Error icon and an OK button.
constexpr std::uint32_t error_style = 0x10;
// Select-all's second pass ticks the boxes from this one to the last.
constexpr int second_pass_first_box = 7;


}  // namespace

IMPORT_DATA_DIALOG::IMPORT_DATA_DIALOG(platform::Window* parent, DialogContext& context)
    : ImportExportForm(parent, context, "import_data_dialog", "#IMPORT=") {
    on_notify(select_all_id, [this](int) { select_all(); });
    // Reads the ticked files before anything changes; a part that can not be
    // taken has shown its own message.
    add_rule({[this] { return ticked_parts_readable(); }, "", 0, {}});
}

void IMPORT_DATA_DIALOG::fill() {
    ImportExportForm::fill();
    old_center_position_ = campaign()->center_position();
    import_path_ = transfer().import_export_path();
    roots_.clear();
    verify_integrity_of_import_data();
}

void IMPORT_DATA_DIALOG::verify_integrity_of_import_data() {
    guarded("verify_integrity_of_import_data", [&] {
        std::error_code ignored;
        const std::filesystem::path folder = support::host_path(import_path_);
        if (!std::filesystem::exists(folder, ignored)) std::filesystem::create_directories(folder, ignored);
        const std::array<bool, part_count> offered = available_parts(import_path_);
        for (int n : availability_order)
            if (!offered[static_cast<std::size_t>(n - 1)]) mark_unavailable(n);
    });
}

IMPORT_DATA_DIALOG::Fit IMPORT_DATA_DIALOG::examine(int n, std::int32_t& width, std::int32_t& height) const {
    const model::Ref<model::Object> root = read_part(import_path_, campaign_part(n));
    const auto size = root ? map_size(*root) : std::nullopt;
    if (!size) return Fit::unreadable;
    width = size->first;
    height = size->second;
    return width == context().map.map_width() && height == context().map.map_height() ? Fit::same_size
                                                                                         : Fit::other_size;
}

void IMPORT_DATA_DIALOG::size_message(std::int32_t width, std::int32_t height) {
    const std::string message = text("#ERROR=") + ":  " + text("#IMPORT_EXPORT_ERROR_PART_1=") + " [" +
                                std::to_string(width) + "," + std::to_string(height) + "] " +
                                text("#IMPORT_EXPORT_ERROR_PART_2=") + " [" +
                                std::to_string(context().map.map_width()) + "," +
                                std::to_string(context().map.map_height()) + "].  " +
                                text("#IMPORT_EXPORT_ERROR_PART_3=") + "\t";
    message_box().show(this, message, text("#EDITOR_TITLE="), error_style);
}

void IMPORT_DATA_DIALOG::refuse_map_box(int n, Fit fit, std::int32_t width, std::int32_t height, bool show_message) {
    if (fit == Fit::other_size && show_message) size_message(width, height);
    box(n).set_checked(false);
    // A file no longer readable is no longer offered, as at set-up.
    if (fit == Fit::unreadable) mark_unavailable(n);
    else box(n).enable(false);
}

void IMPORT_DATA_DIALOG::select_all() {
    std::int32_t width = 0, height = 0;
    for (int n : map_examination_order) {
        if (!box(n).enabled()) continue;
        box(n).set_checked(true);
        const Fit fit = examine(n, width, height);
        // Only the tile map's refusal is told here.
        if (fit != Fit::same_size) refuse_map_box(n, fit, width, height, n == 1);
    }
    for (int n = second_pass_first_box; n <= part_count; ++n)
        if (box(n).enabled()) box(n).set_checked(true);
}

void IMPORT_DATA_DIALOG::examine_ticked_map_boxes() {
    std::int32_t width = 0, height = 0;
    for (int n : map_examination_order) {
        if (!ticked(n)) continue;
        const Fit fit = examine(n, width, height);
        if (fit != Fit::same_size) refuse_map_box(n, fit, width, height, true);
    }
}

void IMPORT_DATA_DIALOG::after_notify(platform::Control&, int) { examine_ticked_map_boxes(); }

void IMPORT_DATA_DIALOG::prepare_ok() {
    change_cursor_to_wait();
    roots_.clear();
}

bool IMPORT_DATA_DIALOG::ticked_parts_readable() {
    for (int n : availability_order) {
        if (!ticked(n)) continue;
        const CampaignPart& part = campaign_part(n);
        model::Ref<model::Object> root = read_part(import_path_, part);
        if (!root) {
            refuse_part(n, "");
            return false;
        }
        if (part.is_map()) {
            const auto size = map_size(*root);
            if (!size || size->first != context().map.map_width() || size->second != context().map.map_height()) {
                change_cursor_to_default();
                refuse_map_box(n, Fit::other_size, size ? size->first : 0, size ? size->second : 0, true);
                return false;
            }
        }
        roots_.emplace(n, std::move(root));
    }
    return parts_pass_the_door();
}

// A value that later code would take for an index, an id, a date, a position
// or a record that is not there refuses the part, naming the field. The parts
// are measured against the campaign as it will be after the import: its map
// size, and the weather zones imported with them or else its own (so zones
// imported alone must still name every zone the weather map holds).
bool IMPORT_DATA_DIALOG::parts_pass_the_door() {
    constexpr int weather_map_box = 6, weather_zones_box = 22;
    const auto zones = roots_.find(weather_zones_box);
    const campaign_files::DoorBounds bounds =
        import_bounds(*campaign(), context().map.map_width(), context().map.map_height(),
                      zones == roots_.end() ? nullptr : zones->second.get());
    for (int n : availability_order) {
        const auto root = roots_.find(n);
        if (root == roots_.end()) continue;
        if (const std::optional<campaign_files::DoorFault> fault = part_door_fault(
                campaign_part(n), *root->second, bounds, *campaign(), roots_.count(weather_map_box) != 0)) {
            refuse_part(n, fault->text + ".  ");
            return false;
        }
    }
    return true;
}

void IMPORT_DATA_DIALOG::part_failure_box(int n, const std::string& detail) {
    change_cursor_to_default();
    message_box().show(this,
                       text("#ERROR=") + ":  " + box(n).text() + ":  " + detail + text("#IMPORT_EXPORT_ERROR_PART_3=") +
                           "\t",
                       text("#EDITOR_TITLE="), error_style);
}

void IMPORT_DATA_DIALOG::refuse_part(int n, const std::string& detail) {
    part_failure_box(n, detail);
    box(n).set_checked(false);
    mark_unavailable(n);
}

void IMPORT_DATA_DIALOG::apply() {
    if (!roots_.empty()) {
        PartImport::Settings settings;
        settings.map_width = context().map.map_width();
        settings.map_height = context().map.map_height();
        settings.three_d_units = context().menus.is_checked(texts::command::three_d_units);
        PartTransfer& window = transfer();
        settings.follow_edited_layer = [&window] { window.follow_edited_layer(); };
        PartImport import(game(), std::move(settings), std::move(roots_));
        // A part whose content still makes a step fail is reported with the
        // part's failure box, and the campaign goes back to what it was
        // before the import: a file never ends the editor.
        const model::JournalState before = model::JournalState::keep(*campaign());
        try {
            import.run();
        } catch (const std::exception& failure) {
            before.restore();
            window.follow_edited_layer();
            roots_.clear();
            part_failure_box(import.current_box(), std::string(failure.what()) + ".  ");
            return;
        }
    }
    roots_.clear();
    change_cursor_to_default();
}

}  // namespace dialogs
