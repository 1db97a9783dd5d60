/*
 * Implements the spinner and id-list helpers. A field's bar holds its value multiplied by the
 * field's scale, and fill, step, typed and refresh_range convert between bar positions, stored
 * values and edit text. add grows fields_ and options_ together, so a field's index also selects
 * its options. IdList maps list rows to ids by position.
 */
#include "dialogs/framework/fields.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/codes.hpp"
#include "support/text.hpp"

namespace dialogs {

using platform::ScrollBar;

std::string Spinners::text_of(const SpinField& field, int position) {
    char text[64];
    // Scale 1 prints the position as it is; otherwise the value is printed, so position 250 at
    // scale 100 prints "2.5" through %g.
    if (field.scale == 1) std::snprintf(text, sizeof text, "%d", position);
    else std::snprintf(text, sizeof text, "%g", double(position) / field.scale);
    return text;
}

int Spinners::index_of_bar(int bar_id) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].bar_id == bar_id) return static_cast<int>(i);
    return -1;
}

// scale_for_object is asked at every use, so the scale can change with the object on display.
int Spinners::scale_of(std::size_t i) const {
    return options_[i].scale_for_object ? options_[i].scale_for_object() : fields_[i].scale;
}

std::string Spinners::text_at(std::size_t i, int position) const {
    // A blank field that carries only the scale, since text_of reads nothing else.
    SpinField scaled;
    scaled.scale = scale_of(i);
    return text_of(scaled, position);
}

std::string Spinners::stepped_text(std::size_t i, int position) const {
    const int scale = scale_of(i);
    // Fixed decimals apply only to scaled bars with step_decimals set. For example, position 250
    // at scale 100 with 2 decimals gives "2.50", where set-up showed "2.5".
    if (scale == 1 || options_[i].step_decimals < 0) return text_at(i, position);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", options_[i].step_decimals, double(position) / scale);
    return text;
}

void Spinners::set_range(ScrollBar& bar, std::size_t i) const {
    const SpinField& f = fields_[i];
    // With range_on_bar the pair is used as bar positions directly; otherwise it is in values and
    // scaled, so range 0..5 at scale 100 sets the bar to 0..500. A field without a range gets
    // 0..0.
    const int scale = options_[i].range_on_bar ? 1 : scale_of(i);
    const auto [low, high] = f.range ? f.range() : std::pair<std::int32_t, std::int32_t>{0, 0};
    bar.set_range(low * scale, high * scale);
}

std::optional<std::int32_t> Spinners::whole_number(const std::string& text) { return support::whole_number(text); }

void Spinners::fill(platform::Dialog& dialog) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const SpinField& f = fields_[i];
        auto& bar = dialog.control<ScrollBar>(f.bar_id);
        set_range(bar, i);
        bar.set_page(1);
        const double value = f.get ? f.get() : 0.0;
        // The getter's value is scaled and rounded to the nearest position, so 1.234 at scale 100
        // gives 123. The edit text is then read back from the bar, which may have clamped the
        // position.
        bar.set_position(static_cast<int>(std::lround(value * scale_of(i))));
        dialog.control<platform::EditBox>(f.edit_id).set_text(text_at(i, bar.position()));
    }
    for (const UpDownField& f : up_downs_) {
        auto& up_down = dialog.control<platform::UpDown>(f.up_down_id);
        const auto [low, high] = f.range ? f.range() : std::pair<std::int32_t, std::int32_t>{0, 0};
        up_down.set_range(low, high);
        // Up-down values are used unscaled.
        up_down.set_position(f.get ? f.get() : 0);
    }
}

bool Spinners::step(platform::Dialog& dialog, ScrollBar& bar, int code) const {
    const int i = index_of_bar(bar.id());
    if (i < 0) return false;
    const SpinField* f = &fields_[static_cast<std::size_t>(i)];
    // The bar's sense is turned round: its upper arrow raises the value.
    int delta = 0;
    if (code == platform::scroll_code::line_up) delta = 1;
    else if (code == platform::scroll_code::line_down) delta = -1;
    // Codes other than line up and line down, and steps refused by guard_steps, leave the bar, the
    // value and the text unchanged.
    if (delta != 0 && (!step_allowed_ || step_allowed_(static_cast<std::size_t>(i), code))) {
        bar.set_position(bar.position() + delta * f->step);  // the bar clamps
        // set receives the clamped position divided back by the scale, so position 120 at scale
        // 100 stores 1.2.
        if (f->set) f->set(double(bar.position()) / scale_of(static_cast<std::size_t>(i)));
        dialog.control<platform::EditBox>(f->edit_id).set_text(stepped_text(static_cast<std::size_t>(i), bar.position()));
    }
    // follow_up runs for every code a field's bar sends, whether it stepped or not.
    if (f->follow_up) f->follow_up();
    return true;
}

void Spinners::refresh_range(platform::Dialog& dialog, int bar_id) const {
    const int i = index_of_bar(bar_id);
    if (i < 0) return;
    const auto index = static_cast<std::size_t>(i);
    auto& bar = dialog.control<ScrollBar>(bar_id);
    set_range(bar, index);
    dialog.control<platform::EditBox>(fields_[index].edit_id).set_text(text_at(index, bar.position()));
}

bool Spinners::typed(platform::Dialog& dialog, platform::Control& edit) const {
    for (const SpinField& f : fields_) {
        if (f.edit_id != edit.id()) continue;
        // Only unscaled fields that ask for it move the bar; edits of other fields are still
        // reported as handled.
        if (!f.typed_text_moves_bar || f.scale != 1) return true;
        auto& bar = dialog.control<ScrollBar>(f.bar_id);
        if (const std::optional<std::int32_t> v = whole_number(edit.text()))
            if (*v >= bar.minimum() && *v <= bar.maximum()) {
                bar.set_position(*v);
                if (f.set) f.set(*v);
            }
        return true;
    }
    return false;
}

IdList IdList::owner_countries() {
    IdList list;
    // Ids 1 to 65 without 7 give 64 rows, so row 6 holds id 8.
    for (std::int32_t id = 1; id <= 65; ++id)
        if (id != 7) list.add(id);
    return list;
}

void IdList::fill(platform::ListBox& list, const std::function<std::string(std::int32_t)>& name) const {
    list.reset_content();
    // Rows follow the order of ids_, so a selected row maps back to its id through id_of.
    for (std::int32_t id : ids_) list.insert(-1, name(id));
}

int IdList::row_of(std::int32_t id) const {
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id) return static_cast<int>(i);
    return -1;
}

std::optional<std::int32_t> IdList::id_of(int row) const {
    // A negative row, or one past the end, gives none.
    if (row < 0 || static_cast<std::size_t>(row) >= ids_.size()) return std::nullopt;
    return ids_[static_cast<std::size_t>(row)];
}

}  // namespace dialogs
