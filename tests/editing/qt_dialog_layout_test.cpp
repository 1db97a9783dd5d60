// Every dialog template laid out on the Qt backend, in the font it really
// shows: each label (static text, check box, radio button, group box and
// push button caption) fits in its rectangle, wrapped as a static text wraps.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "every_dialog_template.hpp"
#include "editing/qt_window_fixture.hpp"
#include "platform/backend.hpp"
#include "dialogs/rule_tables/movement_cost_dialog.hpp"
#include "platform/qt/qt_backend.hpp"
#include "shell/main_window_fixture.hpp"

namespace {

using editing_test::every_template;
using platform::ControlKind;
using platform::DialogTemplate;

bool has_caption(ControlKind kind) {
    return kind == ControlKind::static_text || kind == ControlKind::check_box || kind == ControlKind::radio_button ||
           kind == ControlKind::group_box || kind == ControlKind::push_button;
}

class QtDialogLayout : public editing_test::QtApplicationTest {};

TEST_F(QtDialogLayout, EveryLabelOfEveryTemplateFitsInTheFontReallyUsed) {
    // The units follow the font the backend shows the dialogs in.
    const platform::Size units = platform::backend().dialog_base_units();
    EXPECT_EQ(DialogTemplate{}.base_units(), units);
    const platform::Size letter = platform::qt::caption_room(ControlKind::static_text, "x", 1000);
    EXPECT_EQ(units.height, letter.height) << "eight vertical units are one line of the font";

    int checked = 0;
    for (const DialogTemplate& t : every_template()) {
        for (const platform::ControlTemplate& c : t.controls) {
            if (!has_caption(c.kind) || c.caption.empty()) continue;
            const platform::Rect r = t.to_pixels(c.x, c.y, c.width, c.height);
            // Labels and boxes may carry a mark at their end ("*": a value
            // changed from its default, a part that is not available).
            const bool marked = (c.kind == ControlKind::static_text || c.kind == ControlKind::check_box) &&
                                std::any_of(c.caption.begin(), c.caption.end(), [](unsigned char ch) { return std::isalpha(ch) != 0; });
            const platform::Size room = platform::qt::caption_room(c.kind, c.caption + (marked ? "*" : ""), r.width());
            ++checked;
            EXPECT_LE(room.width, r.width()) << "template " << t.resource_id << ", " << platform::kind_name(c.kind)
                                             << " " << c.id << " \"" << c.caption << "\" is cut on the right";
            if (c.kind == ControlKind::static_text) {
                EXPECT_LE(room.height, r.height()) << "template " << t.resource_id << ", static text " << c.id << " \""
                                                   << c.caption << "\" loses a line";
            }
        }
    }
    EXPECT_GT(checked, 500) << "every template's labels were looked at";
}

// The boxes of Movement Costs show every value whole: a cost below zero is
// a word ("Impassable"), whose first letters a narrow box scrolls out of
// sight.
TEST_F(QtDialogLayout, EveryValueOfTheMovementCostBoxesIsShownWhole) {
    const DialogTemplate t = dialogs::MOVEMENT_COST_DIALOG::dialog_template_136();
    const std::string shown[] = {test_text("#MOVEMENT_COSTS_TEXT_6="), "+ 8", "0", "100"};
    int boxes = 0;
    for (const platform::ControlTemplate& c : t.controls) {
        if (c.kind != ControlKind::edit) continue;
        ++boxes;
        const platform::Rect r = t.to_pixels(c.x, c.y, c.width, c.height);
        for (const std::string& text : shown)
            EXPECT_LE(platform::qt::caption_room(ControlKind::edit, text, r.width()).width, r.width())
                << "box " << c.id << " cuts \"" << text << "\"";
    }
    EXPECT_EQ(boxes, dialogs::MOVEMENT_COST_DIALOG::value_count);
}

// A group box's title stands clear of every other control: nothing reaches
// into the line it is written on, nor comes within two pixels of it (a
// closed combo box counted at the height it shows, not with its list).
TEST_F(QtDialogLayout, NothingTouchesTheTitleOfAGroupBox) {
    constexpr int clearance = 2;
    int titles = 0;
    for (const DialogTemplate& t : every_template()) {
        for (const platform::ControlTemplate& g : t.controls) {
            if (g.kind != ControlKind::group_box || g.caption.empty()) continue;
            ++titles;
            const platform::Rect frame = t.to_pixels(g.x, g.y, g.width, g.height);
            const platform::Size room = platform::qt::caption_room(g.kind, g.caption, frame.width());
            const platform::Rect title = platform::Rect::from_size(frame.left, frame.top - clearance,
                                                                   room.width, room.height + 2 * clearance);
            for (const platform::ControlTemplate& c : t.controls) {
                if (&c == &g || (c.style & platform::control_style::hidden) != 0) continue;
                platform::Rect r = t.to_pixels(c.x, c.y, c.width, c.height);
                if (c.kind == ControlKind::combo_box)
                    r = platform::Rect::from_size(r.left, r.top, r.width(),
                                                  std::min(r.height(), platform::qt::closed_combo_height));
                // Another group's frame may share the line; its own title is
                // checked in its turn.
                if (c.kind == ControlKind::group_box && r.top != title.top + clearance) continue;
                const bool apart = r.right <= title.left || r.left >= title.right || r.bottom <= title.top ||
                                   r.top >= title.bottom;
                EXPECT_TRUE(apart) << "template " << t.resource_id << ": " << platform::kind_name(c.kind) << " "
                                   << c.id << " touches the title \"" << g.caption << "\"";
            }
        }
    }
    EXPECT_GT(titles, 50) << "every template's group titles were looked at";
}

}  // namespace
