// Field bindings of a dialog: one helper per kind of field, so a dialog
// lists its fields instead of wiring each control by hand.
//
// A spinner is an edit box with a small vertical scroll bar beside it. Every
// spinner of the editor steps the same way (`Spinners::step`): the upper
// arrow (line up) adds one step, the lower arrow (line down) takes one away,
// the value stays within the bar's range, and any other scroll code moves
// nothing but still runs the field's follow-up. The value is then written
// back into the edit box, whose change notification reaches the dialog.
//
// An up-down field is an edit box with the up-down control made after it:
// the control steps by itself and writes its position into the box, so the
// field only gives its range and starting value at each set-up.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/buttons.hpp"
#include "platform/dialog.hpp"
#include "platform/edit_box.hpp"
#include "platform/list_box.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/up_down.hpp"

namespace dialogs {

struct SpinField {
    int edit_id = 0;
    int bar_id = 0;
    // The bar's range, in values (scaled by `scale` on the bar); asked at
    // each set-up, so it may follow the open campaign.
    std::function<std::pair<std::int32_t, std::int32_t>()> range;
    // 1: whole values shown with "%d"; 100: hundredths on the bar, shown
    // with "%g".
    int scale = 1;
    // The value the field starts from at set-up, and where a step puts it.
    std::function<double()> get;
    std::function<void(double)> set;
    // Runs after every scroll message of the bar, a step or not.
    std::function<void()> follow_up;
    // Typed text that reads as a whole number within the range moves the bar
    // (and goes to `set`); other text leaves both as they were.
    bool typed_text_moves_bar = false;
    // Bar positions one arrow click moves, never past the range's ends.
    int step = 1;
};

struct UpDownField {
    int edit_id = 0;
    int up_down_id = 0;
    // Asked at each set-up, in the order the fields were added.
    std::function<std::pair<std::int32_t, std::int32_t>()> range;
    std::function<std::int32_t()> get;
};

// What a few spinners do beyond the common field.
struct SpinOptions {
    // When set, the scale of the object on display, in place of the field's
    // `scale`: a bar that holds a whole number for one kind of object and
    // hundredths for another.
    std::function<int()> scale_for_object;
    // The field's `range` gives the bar's own positions rather than values
    // (a bound in hundredths that need not be a whole value).
    bool range_on_bar = false;
    // Digits after the point of the text a step writes on a scaled bar; below
    // 0, the "%g" form of the set-up.
    int step_decimals = -1;
};

class Spinners {
public:
    void add(SpinField field, SpinOptions options = {}) {
        fields_.push_back(std::move(field));
        options_.push_back(std::move(options));
    }
    void add(UpDownField field) { up_downs_.push_back(std::move(field)); }
    // A rule over every field's arrows: whether the code may move the bar of
    // field `field` (its index) now; a refused step moves and stores nothing.
    void guard_steps(std::function<bool(std::size_t field, int code)> allowed) { step_allowed_ = std::move(allowed); }
    const std::vector<SpinField>& fields() const { return fields_; }
    const std::vector<UpDownField>& up_downs() const { return up_downs_; }

    // Range, page 1, position from the getter (clamped by the bar), and the
    // value written into the edit box; then each up-down field's range and
    // position (which the control writes into its box).
    void fill(platform::Dialog& dialog) const;
    // The step rule, for the field whose bar sent the code; false when the
    // bar belongs to no field.
    bool step(platform::Dialog& dialog, platform::ScrollBar& bar, int code) const;
    // An edit box's change: the typed value moves the bar when the field
    // asks for it and the value is a whole number within the range; false
    // when the edit belongs to no field.
    bool typed(platform::Dialog& dialog, platform::Control& edit) const;

    // The field's range asked again and set on its bar (a range that follows
    // another field's value), and the position the bar keeps written into
    // the edit box.
    void refresh_range(platform::Dialog& dialog, int bar_id) const;

    // The text of a bar position for a field's scale.
    static std::string text_of(const SpinField& field, int position);
    // A whole 32-bit number and nothing else (an optional sign, digits), or
    // none.
    static std::optional<std::int32_t> whole_number(const std::string& text);

private:
    // The field of a bar, or -1.
    int index_of_bar(int bar_id) const;
    int scale_of(std::size_t i) const;
    std::string text_at(std::size_t i, int position) const;
    std::string stepped_text(std::size_t i, int position) const;
    void set_range(platform::ScrollBar& bar, std::size_t i) const;

    std::vector<SpinField> fields_;
    std::vector<UpDownField> up_downs_;
    std::vector<SpinOptions> options_;
    std::function<bool(std::size_t, int)> step_allowed_;
};

// A check box shows a boolean of the campaign; a click writes it.
struct CheckField {
    int id = 0;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// A list whose rows stand for ids, in row order (rows 0 to 5 for countries 1
// to 6, rows 6 on for 8 to 65, for instance).
class IdList {
public:
    IdList() = default;
    explicit IdList(std::vector<std::int32_t> ids) : ids_(std::move(ids)) {}
    // The countries a designer may give land to: majors 1 to 6, minors 8 to
    // 65.
    static IdList owner_countries();

    // Empties the list and inserts one row per id at the end, with its name.
    void fill(platform::ListBox& list, const std::function<std::string(std::int32_t)>& name) const;
    // The row of an id's first occurrence, or -1.
    int row_of(std::int32_t id) const;
    // The id of a row, or none for a row outside the list (no selection).
    std::optional<std::int32_t> id_of(int row) const;
    const std::vector<std::int32_t>& ids() const { return ids_; }
    bool empty() const { return ids_.empty(); }
    void clear() { ids_.clear(); }
    void add(std::int32_t id) { ids_.push_back(id); }

private:
    std::vector<std::int32_t> ids_;
};

}  // namespace dialogs
