/*
 * Builds the apply dialog's template and fills its two multiple-selection lists from the arrays
 * given to activate_dialog. activate_dialog stores its arguments before calling activate, since
 * setup_dialog reads them when the dialog opens. Setup then ticks the given selections and passes
 * them through notify, which also handles the Select All buttons and list changes by refreshing
 * the two optional selection arrays. Cancel empties both arrays before closing.
 */
#include "shell/apply_dialog.hpp"

namespace shell {

using namespace platform;

DialogTemplate APPLY_DIALOG::dialog_template_146() {
    DialogTemplate t;
    t.resource_id = template_id;
    t.caption = "Apply Current  Data ->";
    t.width = 294;
    t.height = 383;
    t.font_face = "MS Shell Dlg";
    t.font_points = 8;
    // Both lists share this style; only the target list adds a horizontal scroll bar.
    const std::uint32_t list_style = control_style::multiple_selection | control_style::vertical_scroll |
                                     control_style::border;
    t.controls = {
        group_box(4703, "Select Country", 12, 6, 132, 348),
        list_box(4701, 24, 24, 108, 300, list_style),
        push_button(4702, "Select All", 24, 330, 108, 14),
        group_box(4704, "Select Target", 150, 6, 132, 348),
        list_box(4705, 162, 24, 108, 300, list_style | control_style::horizontal_scroll),
        push_button(4706, "Select All", 162, 330, 108, 14),
        push_button(1, "OK", 232, 360, 50, 14, control_style::default_button),
    };
    return t;
}

APPLY_DIALOG::APPLY_DIALOG(Window* parent)
    : MODAL_DIALOG(parent, dialog_template_146()) {}

void APPLY_DIALOG::activate_dialog(MainWindowServices* parent_window, std::vector<std::string> country_array,
                                   std::vector<std::string> target_array, std::int32_t selection_1,
                                   std::int32_t selection_2, std::string title_text) {
    // Stored before guarded runs, because guarded hands parent_window_ to run_guarded.
    parent_window_ = parent_window;
    guarded("activate_dialog", [&] {
        country_array_ = std::move(country_array);
        target_array_ = std::move(target_array);
        selection_1_ = selection_1;
        selection_2_ = selection_2;
        title_text_ = std::move(title_text);
        activate();
    });
}

void APPLY_DIALOG::setup_dialog() {
    guarded("setup_dialog", [&] {
        set_title(title_text_);
        if (parent_window_) {
            apply_static1.set_text(parent_window_->localized_text("#APPLY_DATA_TEXT_2="));
            apply_static2.set_text(parent_window_->localized_text("#APPLY_DATA_TEXT_3="));
            id_ok.set_text(parent_window_->localized_text("#OK="));
            std::string select_all = parent_window_->localized_text("#IMPORT_EXPORT_TEXT_SELECT_ALL=");
            apply_button1.set_text(select_all);
            apply_button2.set_text(select_all);
        }
        center_on_screen(*this);
        set_country_list();
        set_target_list();
        selection_1_array_.reset();
        selection_2_array_.reset();
        // A selection of -1 leaves the list unticked and its array empty until the user acts.
        if (selection_1_ != -1) {
            apply_list1.set_selected(selection_1_, true);
            // Calling notify here copies the preset tick into selection_1_array_, as a click by
            // the user would.
            notify(apply_list1, notification::list_selection_change);
        }
        if (selection_2_ != -1) {
            apply_list2.set_selected(selection_2_, true);
            notify(apply_list2, notification::list_selection_change);
        }
    });
}

void APPLY_DIALOG::set_country_list() {
    guarded("set_country_list", [&] {
        for (const std::string& name : country_array_) apply_list1.add(name);
    });
}

void APPLY_DIALOG::set_target_list() {
    guarded("set_target_list", [&] {
        for (const std::string& name : target_array_) apply_list2.add(name);
    });
}

// With nothing ticked this gives an empty vector, which still engages the optional and so counts
// as a selection of no entries.
std::vector<std::int32_t> APPLY_DIALOG::ticked(const ListBox& list) {
    std::vector<std::int32_t> positions;
    for (int p : list.selected_positions()) positions.push_back(p);
    return positions;
}

void APPLY_DIALOG::notify(Control& control, int) {
    guarded("notify", [&] {
        // For Select All the list is given position -1 and then read back, so the array holds
        // whatever positions the list now reports as ticked.
        if (&control == &apply_button1) {
            apply_list1.set_selected(-1, true);
            selection_1_array_ = ticked(apply_list1);
        } else if (&control == &apply_button2) {
            apply_list2.set_selected(-1, true);
            selection_2_array_ = ticked(apply_list2);
        } else if (&control == &apply_list1) {
            selection_1_array_ = ticked(apply_list1);
        } else if (&control == &apply_list2) {
            selection_2_array_ = ticked(apply_list2);
        }
    });
}

void APPLY_DIALOG::on_cancel() {
    guarded("on_cancel", [&] {
        // Backing out copies nothing: the owners copy only to a selection.
        selection_1_array_.reset();
        selection_2_array_.reset();
        terminate(answer::cancel);
    });
}

}  // namespace shell
