/*
 * Implements the map shift dialog. It builds two rows of amount, first and last boxes with up-down
 * controls, and each box's notification runs a handler that narrows the ranges of the other
 * controls. Handlers get a `Direction` bundle from `columns()` or `rows()`, so one set of code
 * serves both axes. A Shift asks the user, checks through the context's `MapReshaping` that the
 * file is writable and the scripts verify, then shifts, stores and ends the dialog. The paint,
 * focus and timer handlers redraw the preview and recover lost surfaces, and they stop once
 * `die_error_raised` reports true.
 */
#include "dialogs/map_tools/shift_map_dialog.hpp"

#include "dialogs/framework/surface_recovery.hpp"
#include "platform/codes.hpp"
#include "platform/talv_delay.hpp"
#include "support/failure.hpp"
#include "support/text.hpp"

namespace dialogs {

using namespace platform;
using campaign_files::MapShift;
using campaign_files::ShiftAxis;

namespace {

constexpr int question_style = box_style::yes_no | box_style::icon_exclamation;
constexpr int warning_style = box_style::ok | box_style::icon_exclamation;
// The wait that lets the dialog repaint after the question box.
constexpr std::int32_t repaint_wait_ms = 500;

// Empty when the box holds no whole number; every handler then returns without changing anything.
std::optional<std::int32_t> number_in(const EditBox& box) { return support::whole_number(box.text()); }

}  // namespace

DialogTemplate SHIFT_MAP_DIALOG::dialog_template_110() {
    const std::uint32_t number_box = control_style::read_only | control_style::border | control_style::right_aligned;
    // Builds one direction: amount, first and last boxes, each followed by its up-down control at
    // spin, spin+1 and spin+2, then the Shift button. The x row, for example, pairs boxes
    // 1305-1307 with controls 1311-1313.
    auto row = [&](int y, int amount, int first, int last, int spin, int button, const char* caption) {
        return std::vector<ControlTemplate>{edit_box(amount, 12, y, 36, 12, number_box),
                                            up_down(spin, 48, y, 10, 12),
                                            static_text(-1, "<>", 62, y + 2, 12, 8, control_style::centered),
                                            edit_box(first, 78, y, 36, 12, number_box),
                                            up_down(spin + 1, 114, y, 10, 12),
                                            static_text(-1, "->", 128, y + 2, 12, 8, control_style::centered),
                                            edit_box(last, 144, y, 36, 12, number_box),
                                            up_down(spin + 2, 180, y, 10, 12),
                                            push_button(button, caption, 204, y - 1, 60, 14)};
    };
    std::vector<ControlTemplate> controls{static_text(1303, "Horizontal Shift (x-axis)", 12, 6, 200, 8)};
    for (ControlTemplate& c : row(18, 1305, 1306, 1307, 1311, 1302, "x-Shift")) controls.push_back(std::move(c));
    controls.push_back(static_text(1304, "Vertical Shift (y-axis)", 12, 42, 200, 8));
    for (ControlTemplate& c : row(54, 1308, 1309, 1310, 1314, 1301, "y-Shift")) controls.push_back(std::move(c));
    controls.push_back(push_button(2, "Cancel", 174, 180, 40, 14));
    return form_template(template_id, "Shift Map Contents", 388, 202, std::move(controls));
}

SHIFT_MAP_DIALOG::SHIFT_MAP_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context,
                 {dialog_template_110(),
                  "shift_map_dialog",
                  "#SHIFT_MAP=",
                  {{1303, "#SHIFT_MAP_TEXT_1="},
                   {1304, "#SHIFT_MAP_TEXT_2="},
                   {1302, "#SHIFT_MAP_TEXT_3="},
                   {1301, "#SHIFT_MAP_TEXT_4="},
                   {2, "#CANCEL="}}}) {
    // The lambdas read the map's width and height each time they are called, so the ranges follow
    // the map as it is at that moment.
    MapSelection& map = context.map;
    // Both bands start as the whole map, both amounts at 0. Each position set
    // here writes its box, whose notification runs the rules below.
    const auto none = [] { return std::pair<std::int32_t, std::int32_t>{0, 0}; };
    const auto zero = [] { return std::int32_t{0}; };
    // The amount starts with range 0..0 and position 0. It cannot move until a band is narrowed
    // and `set_amount_range` widens it.
    spinners().add(UpDownField{1305, 1311, none, zero});
    spinners().add(UpDownField{1306, 1312, [&map] { return std::pair{0, map.map_width() - 1}; }, zero});
    // The last box starts at the map's final index, e.g. 99 on a map 100 wide, so the band starts
    // as the whole width.
    spinners().add(UpDownField{1307, 1313, [&map] { return std::pair{0, map.map_width() - 1}; },
                               [&map] { return map.map_width() - 1; }});
    spinners().add(UpDownField{1308, 1314, none, zero});
    spinners().add(UpDownField{1309, 1315, [&map] { return std::pair{0, map.map_height() - 1}; }, zero});
    spinners().add(UpDownField{1310, 1316, [&map] { return std::pair{0, map.map_height() - 1}; },
                               [&map] { return map.map_height() - 1; }});

    // Every notification counts, whatever its code; each rule answers only
    // its own control.
    on_notify(1306, [this](int) { first_changed(columns()); });
    on_notify(1307, [this](int) { last_changed(columns()); });
    on_notify(1305, [this](int) { amount_changed(columns()); });
    on_notify(1309, [this](int) { first_changed(rows()); });
    on_notify(1310, [this](int) { last_changed(rows()); });
    on_notify(1308, [this](int) { amount_changed(rows()); });
    on_notify(1302, [this](int) { shift(columns()); });
    on_notify(1301, [this](int) { shift(rows()); });
}

SHIFT_MAP_DIALOG::~SHIFT_MAP_DIALOG() = default;

// Made anew on each call; it holds references to the dialog's own controls and is only valid while
// the dialog lives.
SHIFT_MAP_DIALOG::Direction SHIFT_MAP_DIALOG::columns() {
    return {ShiftAxis::x,    shift_map_edit1, shift_map_spin1, shift_map_edit2,
            shift_map_spin2, shift_map_edit3, shift_map_spin3, shift_map_x_button};
}

SHIFT_MAP_DIALOG::Direction SHIFT_MAP_DIALOG::rows() {
    return {ShiftAxis::y,    shift_map_edit4, shift_map_spin4, shift_map_edit5,
            shift_map_spin5, shift_map_edit6, shift_map_spin6, shift_map_y_button};
}

SHIFT_MAP_DIALOG::Direction SHIFT_MAP_DIALOG::other(const Direction& d) {
    return d.axis == ShiftAxis::x ? rows() : columns();
}

std::int32_t SHIFT_MAP_DIALOG::size_of(const Direction& d) const {
    return d.axis == ShiftAxis::x ? context().map.map_width() : context().map.map_height();
}

// Both bands start as the whole map, so neither amount can be stepped and neither Shift button is
// enabled.
void SHIFT_MAP_DIALOG::fill() {
    shift_map_spin1.enable(false);
    shift_map_x_button.enable(false);
    shift_map_spin4.enable(false);
    shift_map_y_button.enable(false);
}

// Sets the amount's range so the moved band stays on the map. With n=100, f=10, l=89 the range is
// -10..10. With f=0, l=89 it is 0..10, because a band at the edge can only move away from it. With
// f=10, l=99 it is -10..0.
void SHIFT_MAP_DIALOG::set_amount_range(const Direction& d, std::int32_t f, std::int32_t l) {
    const std::int32_t n = size_of(d);
    if (f == 0 && l == n - 1) {
        d.amount_spin.set_range(0, 0);
        d.amount_spin.enable(false);
    } else if (f != 0) {
        d.amount_spin.set_range(-f, n - 1 - l);
        d.amount_spin.enable(true);
    } else if (l != 0) {
        d.amount_spin.set_range(0, n - 1 - l);
        d.amount_spin.enable(true);
    }
    // A band of the single first column or row leaves the amount's range as
    // it was.
}

// The Shift button is not in this list; `amount_changed` alone enables it.
void SHIFT_MAP_DIALOG::enable_direction(const Direction& d, bool enabled) {
    for (Control* c : {static_cast<Control*>(&d.amount), static_cast<Control*>(&d.amount_spin),
                       static_cast<Control*>(&d.first), static_cast<Control*>(&d.first_spin),
                       static_cast<Control*>(&d.last), static_cast<Control*>(&d.last_spin)})
        c->enable(enabled);
}

// Runs after the first box changes. It widens or narrows the amount's range, pulls back a negative
// amount that would push the band past column or row 0, and makes `last` no smaller than `first`.
void SHIFT_MAP_DIALOG::first_changed(const Direction& d) {
    const std::optional<std::int32_t> f = number_in(d.first), l = number_in(d.last);
    if (!f || !l) return;
    const std::int32_t n = size_of(d);
    set_amount_range(d, *f, *l);
    // E.g. first=3 with amount -5 would move the band to -2; the amount becomes -3.
    if (const std::optional<std::int32_t> s = number_in(d.amount); s && *s < 0 && -*s > *f)
        d.amount.set_text(std::to_string(-*f));
    // The last box may not go below the new first, nor past the map's end.
    d.last_spin.set_range(*f, n - 1);
    if (const std::optional<std::int32_t> f2 = number_in(d.first), l2 = number_in(d.last); f2 && l2 && *l2 < *f2)
        d.last.set_text(d.first.text());
    draw_mini_map_to_screen();
    // The other direction can be set up only while this band is the whole map again.
    enable_direction(other(d), *f == 0 && *l == n - 1);
}

// Mirrors `first_changed` for the band's last column or row. It clamps a positive amount so the
// band cannot pass the map's far edge and keeps `first` no larger than `last`.
void SHIFT_MAP_DIALOG::last_changed(const Direction& d) {
    const std::optional<std::int32_t> f = number_in(d.first), l = number_in(d.last);
    if (!f || !l) return;
    const std::int32_t n = size_of(d);
    set_amount_range(d, *f, *l);
    // E.g. n=100, last=95 with amount 8 would end at 103; the amount becomes 4.
    if (const std::optional<std::int32_t> s = number_in(d.amount); s && *s > 0 && *s > n - 1 - *l)
        d.amount.set_text(std::to_string(n - 1 - *l));
    d.first_spin.set_range(0, *l);
    if (const std::optional<std::int32_t> f2 = number_in(d.first), l2 = number_in(d.last); f2 && l2 && *f2 > *l2)
        d.first.set_text(d.last.text());
    draw_mini_map_to_screen();
    enable_direction(other(d), *f == 0 && *l == n - 1);
}

// An amount that cannot be read counts as 0, so the button stays disabled.
void SHIFT_MAP_DIALOG::amount_changed(const Direction& d) {
    const std::optional<std::int32_t> s = number_in(d.amount);
    d.button.enable(s && *s != 0);
    draw_mini_map_to_screen();
}

std::string SHIFT_MAP_DIALOG::shift_question(const MapShift& s) const {
    const auto n = [](std::int32_t v) { return std::to_string(v); };
    // The first and the last column or row that the moved band covers anew.
    const std::int32_t from = s.shift < 0 ? s.low + s.shift : s.high + 1;
    const std::int32_t to = s.shift < 0 ? s.low - 1 : s.high + s.shift;
    const bool columns = s.axis == ShiftAxis::x;
    const std::string pair = columns ? " (" + n(from) + ", *)  ->  (" + n(to) + ", *) "
                                     : " (*, " + n(from) + ")  ->  (*, " + n(to) + ") ";
    return text("#WARNING=") + ":  " + text("#SHIFT_MAP_WARNING_PART_1=") + pair +
           text(columns ? "#SHIFT_MAP_WARNING_PART_2A=" : "#SHIFT_MAP_WARNING_PART_2B=") + "\t\n\n" +
           text("#COUNTRY_DATA_PROCEED=");
}

void SHIFT_MAP_DIALOG::shift(const Direction& d) {
    // Built from the up-down positions rather than the boxes' text.
    const MapShift s{d.axis, d.amount_spin.position(), d.first_spin.position(), d.last_spin.position()};
    const int answer = message_box().show(this, shift_question(s), text("#EDITOR_TITLE="), question_style);
    // Any answer but Yes leaves the map unchanged and the dialog open.
    if (answer != platform::answer::yes) return;
    MapReshaping* reshaping = context().reshaping;
    // Throws before the cursor or the map is touched.
    if (!reshaping) throw support::Failure("the map cannot be shifted here");

    // The dialog is repainted and given time to draw before the slow checks, so the closed
    // question box leaves no trace over it.
    change_cursor_to_wait();
    show();
    update_window();
    invalidate(true);
    TALV_DELAY::delay(repaint_wait_ms);

    // Nothing changes unless the campaign can be stored afterwards: a shift
    // rewrites the script files at once, and a campaign file left unshifted
    // would no longer match them. The window has said why.
    if (!reshaping->campaign_file_writable()) {
        change_cursor_to_default();
        // Ends with Cancel, and the map stays unshifted.
        terminate(platform::answer::cancel);
        return;
    }
    if (reshaping->ai_scripts_verified() && reshaping->event_scripts_verified()) {
        // Shifts only when both checks pass in this first call.
        reshaping->shift_map(s);
        // A failed store is told by the window and leaves Save enabled.
        reshaping->store_campaign();
        change_cursor_to_default();
    } else {
        // The checks run once more, the event check only after the AI check
        // passes, and the warning follows their second answer.
        const bool failing = !reshaping->ai_scripts_verified() || !reshaping->event_scripts_verified();
        // The cursor is restored before the warning box, so it does not stay busy while the user
        // reads.
        change_cursor_to_default();
        if (failing)
            message_box().show(this, shell::warning_text(*main_window(), "#SHIFT_MAP_ERROR="),
                               text("#EDITOR_TITLE="), warning_style);
    }
    terminate(platform::answer::ok);
}

// Drawing is skipped while hidden or once surfaces are lost; the focus and timer handlers restore
// them and draw again.
void SHIFT_MAP_DIALOG::on_paint() {
    guarded("on_paint", [&] {
        MapReshaping* r = context().reshaping;
        if (!visible() || (r && (r->die_error_raised() || r->lost_surfaces()))) return;
        draw_mini_map_to_screen();
    });
}

// The display may have lost the window's surfaces while another window was
// in front: once it can give them back they are restored with the map's
// pictures, and the dialog drawn again over them. On taking the focus the
// main window, drawn again too, comes up under the dialog.
void SHIFT_MAP_DIALOG::recover_surfaces(bool raise_main_window) {
    // Without a reshaping context there are no surfaces to recover, and nothing is done.
    if (MapReshaping* r = context().reshaping)
        recover_lost_surfaces(*r, {.window = *this,
                                   .wait_cursor = [&] { change_cursor_to_wait(); },
                                   .default_cursor = [&] { change_cursor_to_default(); },
                                   .raise = raise_main_window ? parent() : nullptr});
}

void SHIFT_MAP_DIALOG::on_set_focus() {
    guarded("on_set_focus", [&] {
        MapReshaping* r = context().reshaping;
        if (r && r->die_error_raised()) return;
        // The timer is stopped first so no timer check runs during recovery, then started again at
        // 75 ms.
        kill_timer(surface_timer);
        recover_surfaces(true);
        set_timer(surface_timer, 75);
    });
}

void SHIFT_MAP_DIALOG::on_timer(std::int32_t id) {
    guarded("on_timer", [&] {
        MapReshaping* r = context().reshaping;
        // Other timer ids are ignored, and so are checks while hidden, where there is nothing to
        // draw.
        if (id != surface_timer || !visible() || (r && r->die_error_raised())) return;
        recover_surfaces(false);
    });
}

void SHIFT_MAP_DIALOG::on_destroy() {
    guarded("on_destroy", [&] {
        // The device context and pixel buffer are released here, while the window still exists.
        client_dc_.reset();
        client_pixels_.reset();
    });
}

}  // namespace dialogs
