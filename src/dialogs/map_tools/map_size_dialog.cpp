/*
 * The dialog asks for a new map width and height and resizes the campaign's maps to them. The
 * constructor ties each read-only box to its arrow-only scroll bar, reads the map's current size
 * each time the dialog shows, and steps by one within the map limits. `ok_goes_on` decides whether
 * OK goes on: it asks first before a shrink and ends the dialog as Cancel when neither size
 * changed. `apply` then passes the two bar positions to the context's reshaping object.
 */
#include "dialogs/map_tools/map_size_dialog.hpp"

#include "campaign_files/map_resize.hpp"
#include "platform/codes.hpp"
#include "support/failure.hpp"

namespace dialogs {

using namespace platform;

namespace {
// A question: Yes and No, with the exclamation icon.
constexpr int question_style = box_style::yes_no | box_style::icon_exclamation;
}  // namespace

DialogTemplate MAP_SIZE_DIALOG::dialog_template_109() {
    // The size boxes are read-only, so the arrows of the scroll bar beside each box are the only
    // way to change a size.
    const std::uint32_t number_box = control_style::read_only | control_style::border | control_style::right_aligned;
    return form_template(template_id, "Map Size", 196, 29,
                         {edit_box(1201, 12, 6, 30, 12, number_box),
                          scroll_bar(1203, 42, 6, 12, 12),
                          static_text(-1, "x", 60, 7, 12, 8),
                          edit_box(1202, 78, 6, 30, 12, number_box),
                          scroll_bar(1204, 108, 6, 12, 12),
                          push_button(1, "OK", 138, 6, 50, 14, control_style::default_button)});
}

MAP_SIZE_DIALOG::MAP_SIZE_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, {dialog_template_109(), "map_size_dialog", "#MAP_SIZE=", {{1, "#OK="}}}) {
    namespace cf = campaign_files;
    MapSelection& map = context.map;
    // Each showing starts from the map's size; the arrows step by one within
    // the limits of a map.
    spinners().add({1201, 1203, [] { return std::pair{cf::min_map_width, cf::max_map_width}; }, 1,
                    [&map] { return double(map.map_width()); }, {}, {}});
    spinners().add({1202, 1204, [] { return std::pair{cf::min_map_height, cf::max_map_height}; }, 1,
                    [&map] { return double(map.map_height()); }, {}, {}});
}

// The shrink test comes before the no-change test and checks each side on its own: 100×80 to 90×90
// asks the question because the width shrinks, even though the height grows. Any answer but Yes
// returns false.
bool MAP_SIZE_DIALOG::ok_goes_on() {
    const std::int32_t width = map_size_scrollbar1.position(), height = map_size_scrollbar2.position();
    const std::int32_t old_width = context().map.map_width(), old_height = context().map.map_height();
    if (width < old_width || height < old_height) {
        const std::string caption = text("#EDITOR_TITLE=");
        const int answer = message_box().show(this, shell::warning_text(*main_window(), "#MAP_SIZE_WARNING="),
                                              caption, question_style);
        return answer == platform::answer::yes;
    }
    // An unchanged size ends the dialog with Cancel and returns false, so `apply` is not reached
    // and nothing is resized.
    if (width == old_width && height == old_height) {
        terminate(platform::answer::cancel);
        return false;
    }
    return true;
}

void MAP_SIZE_DIALOG::apply() {
    // Resizing needs the context's reshaping object; without it this throws before the cursor
    // changes or any map is touched.
    if (!context().reshaping) throw support::Failure("the map cannot be resized here");
    change_cursor_to_wait();
    context().reshaping->resize_maps(map_size_scrollbar1.position(), map_size_scrollbar2.position());
    change_cursor_to_default();
}

}  // namespace dialogs
