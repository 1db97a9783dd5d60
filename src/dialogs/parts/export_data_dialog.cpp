#include "dialogs/parts/export_data_dialog.hpp"

#include <optional>
#include <vector>

namespace dialogs {

EXPORT_DATA_DIALOG::EXPORT_DATA_DIALOG(platform::Window* parent, DialogContext& context)
    : ImportExportForm(parent, context, "export_data_dialog", "#EXPORT=") {
    // Select-all ticks every box; boxes ticked already stay ticked.
    on_notify(select_all_id, [this](int) {
        for (int n = 1; n <= part_count; ++n) box(n).set_checked(true);
    });
}

void EXPORT_DATA_DIALOG::fill() {
    ImportExportForm::fill();
    export_path_ = transfer().import_export_path();
}

void EXPORT_DATA_DIALOG::apply() {
    change_cursor_to_wait();
    const model::Ref<model::CAMPAIGN> campaign = this->campaign();
    std::vector<int> boxes;
    for (int n : export_order)
        if (ticked(n)) boxes.push_back(n);
    if (std::optional<PartFailure> failure = write_parts(*campaign, export_path_, boxes)) {
        // The map parts are written by OK itself, the others through the
        // dialog's store operation; the log names the one that failed.
        transfer().log_error(class_name() + (campaign_part(failure->box).is_map() ? ": on_ok" : ": store"),
                             failure->reason);
    }
    change_cursor_to_default();
}

}  // namespace dialogs
