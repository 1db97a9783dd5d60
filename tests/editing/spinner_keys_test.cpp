// The keys of a value box in every dialog the editor opens, on the program's
// window with a new campaign: Up, Down, Page Up and Page Down in a box with
// a spinner move that box's value and nothing else, within its spinner's
// range. The walk opens every dialog of a command and every dialog another
// dialog opens with a button, and presses the keys where the user's keys
// go (`platform::user_spin_key`, which the Qt backend calls for them).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/campaign/campaign_data_dialog.hpp"
#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/per_country/advanced_research_dialog.hpp"
#include "dialogs/per_country/research_dialog.hpp"
#include "dialogs/script_lists/script_list_dialog.hpp"
#include "dialogs/weather/weather_zone_dialog.hpp"
#include "every_dialog_template.hpp"
#include "model/journal.hpp"
#include "model/records/map_position.hpp"
#include "shell/dialog_registry.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;

namespace {

using platform::Control;
using platform::Dialog;
using platform::EditBox;
using platform::ScrollBar;
using platform::UpDown;

// The buttons that open another dialog, by the template of the dialog that
// holds them.
const std::map<int, std::vector<int>>& opening_buttons() {
    using C = dialogs::COUNTRY_DATA_DIALOG;
    static const std::map<int, std::vector<int>> buttons = {
        {113, {dialogs::CAMPAIGN_DATA_DIALOG::advanced_id}},
        {117,
         {C::unit_build_button, C::cost_button, C::delay_button, C::combat_target_button, C::research_button,
          C::diplomacy_button, C::production_queue_button}},
        {129, {dialogs::WEATHER_ZONE_DIALOG::advanced_id}},
        {131, {dialogs::AI_SCRIPT_DIALOG::script_button4}},
    };
    return buttons;
}
// The research dialogs open the next one from a button too, but their
// templates share no id with the others: found by button id.
const std::vector<int> chained_buttons = {dialogs::RESEARCH_DIALOG::advanced_id,
                                          dialogs::ADVANCED_RESEARCH_DIALOG::upgrades_id};

// Boxes that show parts of one stored value, by template: the day and the
// year of the campaign's start and end dates (each part writes the whole
// date), the column and row of its centre position.
const std::map<int, std::vector<std::set<int>>>& boxes_of_one_value() {
    static const std::map<int, std::vector<std::set<int>>> groups = {
        {113, {{1613, 1614}, {1615, 1616}, {1617, 1618}}},
    };
    return groups;
}

bool one_value(int template_id, int a, int b) {
    const auto it = boxes_of_one_value().find(template_id);
    if (it == boxes_of_one_value().end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::set<int>& g) { return g.count(a) != 0 && g.count(b) != 0; });
}

bool is_spinner(const Control& c) {
    return c.kind() == platform::ControlKind::up_down ||
           (c.kind() == platform::ControlKind::scroll_bar && static_cast<const ScrollBar&>(c).arrows_only());
}

// A spinner's range, low end first, and its position.
struct SpinRange {
    std::int64_t low = 0, high = 0, at = 0;
    bool holds_position() const { return at >= low && at <= high; }
    bool single_value() const { return low == high; }
    std::string text() const {
        return std::to_string(low) + ".." + std::to_string(high) + " at " + std::to_string(at);
    }
};

SpinRange range_of(const Control& spinner) {
    if (const auto* bar = dynamic_cast<const ScrollBar*>(&spinner))
        return {std::min(bar->minimum(), bar->maximum()), std::max(bar->minimum(), bar->maximum()), bar->position()};
    const auto& up_down = static_cast<const UpDown&>(spinner);
    return {std::min(up_down.minimum(), up_down.maximum()), std::max(up_down.minimum(), up_down.maximum()),
            up_down.position()};
}

struct DialogSeen {
    std::string name;  // caption and template
    int spinners = 0;  // spinner controls in the template
    int boxes = 0;     // boxes with a working spinner, keys pressed in
    int moved = 0;     // boxes whose value the keys moved
    int pinned = 0;    // boxes whose spinner's range holds one value
};

class SpinnerWalk {
public:
    explicit SpinnerWalk(const model::ChangeJournal& journal) : journal_(journal) {}

    // Presses the keys in each box of the dialog, opens the dialogs its
    // buttons open (walked the same way), and leaves it.
    void visit(Dialog& d) {
        const std::string name = d.dialog_template().caption + " (" + std::to_string(d.resource_id()) + ")";
        DialogSeen& seen = seen_by_template[d.resource_id()];
        seen.name = name;
        for (const auto& c : d.controls())
            if (is_spinner(*c)) ++seen.spinners;
        // Spinners that no box's keys reach.
        std::set<const Control*> paired;
        for (const auto& c : d.controls())
            if (auto* box = dynamic_cast<EditBox*>(c.get()); box && box->spinner()) paired.insert(box->spinner());
        for (const auto& c : d.controls())
            if (is_spinner(*c) && !paired.count(c.get()))
                faults.push_back(name + ": no box's keys reach spinner " + std::to_string(c->id()));

        std::map<Place, int> writer;  // the box whose keys wrote a place first
        for (const auto& c : d.controls()) {
            auto* box = dynamic_cast<EditBox*>(c.get());
            if (!box || !box->spinner() || !box->takes_user_input() || !box->spinner()->takes_user_input()) continue;
            if (range_of(*box->spinner()).single_value()) {
                // Nothing to move to: the keys may do nothing.
                ++seen.pinned;
                continue;
            }
            ++seen.boxes;
            if (press_keys(d, name, *box, writer)) ++seen.moved;
            else faults.push_back(name + " box " + std::to_string(box->id()) + ": no key moved its value, \"" +
                                  box->text() + "\" " + range_of(*box->spinner()).text());
        }

        for (int button : buttons_of(d))
            if (auto* b = dynamic_cast<platform::PushButton*>(d.find_control(button)); b && b->takes_user_input())
                b->user_click();
        leave(d);
    }

    std::map<int, DialogSeen> seen_by_template;
    std::vector<std::string> faults;

private:
    using Place = std::pair<const model::Object*, std::uint32_t>;

    static std::vector<int> buttons_of(const Dialog& d) {
        std::vector<int> out;
        if (auto it = opening_buttons().find(d.resource_id()); it != opening_buttons().end()) out = it->second;
        for (int id : chained_buttons)
            if (d.find_control(id) && d.find_control(id)->kind() == platform::ControlKind::push_button)
                out.push_back(id);
        return out;
    }

    static void leave(Dialog& d) {
        auto* modal = dynamic_cast<platform::ModalDialog*>(&d);
        if (!modal) return;  // a modeless dialog stays, as the editor keeps it
        d.user_press_escape();
        if (!d.ended()) d.control<platform::PushButton>(platform::answer::ok).user_click();
        if (!d.ended()) modal->terminate(platform::answer::cancel);
    }

    // The four keys in one box; whether any moved its value.
    bool press_keys(Dialog& d, const std::string& name, EditBox& box, std::map<Place, int>& writer) {
        namespace vk = platform::virtual_key;
        const std::string where = name + " box " + std::to_string(box.id());
        bool moved = false;
        for (int key : {vk::up, vk::down, vk::prior, vk::next}) {
            const std::string what = where + " key " + std::to_string(key);
            // The other value boxes (a box without a spinner may show a sum
            // that follows them; what it stands for is checked below).
            std::map<int, std::string> before;
            for (const auto& c : d.controls())
                if (auto* other = dynamic_cast<EditBox*>(c.get()); other && other != &box && other->spinner())
                    before[c->id()] = c->text();
            const std::string own = box.text();
            const model::ChangeJournal::TouchPoint since = journal_.touch_point();

            if (!platform::user_spin_key(box, key)) faults.push_back(what + ": not taken by its spinner");

            if (box.text() != own) moved = true;
            if (!range_of(*box.spinner()).holds_position()) faults.push_back(what + ": the spinner left its range");
            for (const auto& [id, text] : before)
                if (d.control<Control>(id).text() != text)
                    faults.push_back(what + ": box " + std::to_string(id) + " changed from \"" + text + "\" to \"" +
                                     d.control<Control>(id).text() + "\"");
            const bool followed = journal_.touched_since(since, [&](const model::ChangeJournal::Touch& t) {
                const Place place{t.holder, t.map_cell ? ~t.where : t.where};
                const auto [it, first] = writer.emplace(place, box.id());
                if (!first && it->second != box.id() && !one_value(d.resource_id(), it->second, box.id()))
                    faults.push_back(what + ": wrote a place that box " + std::to_string(it->second) + " writes");
            });
            if (!followed) faults.push_back(what + ": the journal lost what the key wrote");
        }
        return moved;
    }

    const model::ChangeJournal& journal_;
};

class SpinnerKeys : public WindowCommandsTest {};

TEST_F(SpinnerKeys, EachKeyInEveryDialogMovesItsOwnBoxAndNothingElse) {
    model::CAMPAIGN& c = *window->campaign();
    session->answer_other_boxes([](const platform::HeadlessBackend::ShownBox& box) {
        // Questions are answered No, so that nothing beyond the key happens.
        namespace style = platform::box_style;
        const int buttons = box.style & style::buttons_mask;
        return buttons == style::yes_no || buttons == style::yes_no_cancel ? platform::answer::no
               : buttons == style::ok_cancel                              ? platform::answer::cancel
                                                                          : platform::answer::ok;
    });
    SpinnerWalk walk(window->commands().document().journal());
    session->script_other_dialogs([&](Dialog& d) { walk.visit(d); });
    const auto guarded = [&](const std::string& what, const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": " << e.what();
        } catch (const ProgramEnded& e) {
            ADD_FAILURE() << what << ": the program ended with " << e.exit_code << "; last box: "
                          << (session->boxes().empty() ? "" : session->boxes().back().text);
        }
    };
    shell::DialogRegistry& registry = window->dialog_registry();

    // The modeless dialogs of the unit and text layers stay beside the map.
    for (const auto& [layer, accessor] : {std::pair{cmd::edit_unit_layer, "add_unit_dialog"},
                                          std::pair{cmd::edit_text_layer, "text_dialog"}}) {
        guarded(accessor, [&] { window->on_menu_command(layer); });
        platform::ModelessDialog& d = registry.modeless_dialog(accessor);
        EXPECT_TRUE(d.exists() && d.visible()) << accessor;
        if (d.exists()) guarded(accessor, [&] { walk.visit(d); });
    }

    // A land unit selected on the unit layer, for the properties and rename
    // dialogs; the selection serves the owner and weather zone dialogs too.
    guarded("unit layer", [&] { window->on_menu_command(cmd::edit_unit_layer); });
    document::Document& document = window->commands().document();
    document.begin_edit();
    auto& tile = static_cast<model::TILE&>(*c.tile_map()->item_at(3, 4));
    tile.set_type_id(1);
    tile.set_country_id(1);
    tile.set_control_id(1);
    c.unit_map()->put_at(model::LAND_UNIT::make(1, 1, 1, 1, 0, 1), 3, 4);
    document.commit_edit();
    // The commands around the dialogs let go of the selection.
    const auto select = [&] {
        if (window->selection_list()->count() == 0) window->selection_list()->extend(model::MAP_POSITION::make(3, 4));
    };

    // Every command's dialog; then, shown as their commands show them, the
    // ones whose command needs what a new campaign lacks (a saved file).
    for (const shell::RegisteredDialog& entry : shell::registered_dialogs())
        if (entry.command != 0)
            guarded(std::string(entry.accessor), [&] {
                select();
                window->on_menu_command(entry.command);
            });
    for (const shell::RegisteredDialog& entry : shell::registered_dialogs()) {
        const bool seen = walk.seen_by_template.count(entry.template_id) != 0;
        if (!seen && entry.command != 0 && entry.kind == shell::DialogKind::modal)
            guarded(std::string(entry.accessor), [&] {
                select();
                registry.remade_modal_dialog(entry.accessor).activate();
            });
    }

    for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
    std::set<int> walked;
    for (const auto& [id, seen] : walk.seen_by_template) {
        std::cout << seen.name << ": " << seen.spinners << " spinners, keys in " << seen.boxes << " boxes, "
                  << seen.moved << " moved, " << seen.pinned << " at a range of one value\n";
        if (seen.spinners == 0) continue;
        walked.insert(id);
        EXPECT_GT(seen.moved, 0) << seen.name << ": no box's keys moved its value";
        EXPECT_EQ(seen.moved, seen.boxes) << seen.name << ": keys that moved nothing";
    }
    // Every dialog whose template holds a spinner was walked: those of the
    // commands and those other dialogs open.
    std::set<int> expected;
    for (const platform::DialogTemplate& t : every_template())
        for (const platform::ControlTemplate& line : t.controls)
            if (line.kind == platform::ControlKind::scroll_bar || line.kind == platform::ControlKind::up_down)
                expected.insert(t.resource_id);
    EXPECT_EQ(walked, expected);
}

}  // namespace
