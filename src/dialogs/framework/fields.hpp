// Field bindings of a dialog: one helper per kind of field, so a dialog
// lists its fields instead of wiring each control by hand.
//
// A spinner is an edit box with a small vertical scroll bar beside it. Every
// spinner of the editor steps the same way (`Spinners::step`): the upper
// arrow (line up) adds one step, the lower arrow (line down) takes one away,
// the value stays within the bar's range, and any other scroll code moves
// nothing but still runs the field's follow-up. The value is then written
// back into the edit box, whose change notification reaches the dialog.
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

class Spinners {
public:
    void add(SpinField field) { fields_.push_back(std::move(field)); }
    const std::vector<SpinField>& fields() const { return fields_; }

    // Range, page 1, position from the getter (clamped by the bar), and the
    // value written into the edit box.
    void fill(platform::Dialog& dialog) const;
    // The step rule, for the field whose bar sent the code; false when the
    // bar belongs to no field.
    bool step(platform::Dialog& dialog, platform::ScrollBar& bar, int code) const;
    // An edit box's change: the typed value moves the bar when the field
    // asks for it and the value is a whole number within the range; false
    // when the edit belongs to no field.
    bool typed(platform::Dialog& dialog, platform::Control& edit) const;

    // The text of a bar position for a field's scale.
    static std::string text_of(const SpinField& field, int position);
    // A whole 32-bit number and nothing else (an optional sign, digits), or
    // none.
    static std::optional<std::int32_t> whole_number(const std::string& text);

private:
    std::vector<SpinField> fields_;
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
