// The status bar laid out on the Qt backend, in the font it really shows its
// texts in: at the window's starting width every text that a part may show
// fits in that part whole, the names of the id tables included.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "editing/qt_window_fixture.hpp"
#include "model/ids.hpp"
#include "model/records/map_object.hpp"
#include "platform/qt/qt_backend.hpp"
#include "texts/command_ids.hpp"
#include "texts/localized_id_names.hpp"

namespace {

namespace cmd = texts::command;

class QtStatusBarLayout : public editing_test::QtWindowTest {};

// The texts each part may show, as the window composes them from its keys.
struct PartTexts {
    std::vector<std::string> parts[4];
};

PartTexts every_part_text(const editing::EditorMainWindow& window) {
    const auto& l = window.texts();
    const auto t = [&](std::string_view key) { return l.localized_text(key); };
    // Hints of several keys are joined as the map's hints join them.
    const auto joined = [&](std::initializer_list<std::string_view> keys) {
        std::string out;
        for (std::string_view k : keys) out += (out.empty() ? "" : ", ") + t(k);
        return out;
    };
    const auto names = [&](const auto& keys) {
        std::vector<std::string> out;
        for (std::string_view k : keys) out.push_back(t(k));
        return out;
    };
    const std::vector<std::string> countries = names(texts::country_name_keys);
    const std::vector<std::string> surfaces = names(texts::surface_type_name_keys);

    PartTexts p;
    // What a click does: over the map in each mode and layer, while an
    // object moves, over the palette, and the commands' own lines.
    p.parts[0] = {
        t("#FOR_HELP="),
        t("#RIGHT_CLICK_FOR_SELECTION_OPTIONS="),
        joined({"#LEFT_CLICK_TO_SELECT=", "#RIGHT_CLICK_FOR_SELECTION_OPTIONS="}),
        joined({"#LEFT_CLICK_TO_UNSELECT=", "#RIGHT_CLICK_FOR_SELECTION_OPTIONS="}),
        joined({"#LEFT_CLICK_TO_REMOVE=", "#RIGHT_CLICK_TO_CANCEL="}),
        t("#RIGHT_CLICK_TO_CANCEL_REMOVE="),
        t("#LEFT_CLICK_TO_DRAW="),
        joined({"#LEFT_CLICK_TO_DRAW=", "#RIGHT_CLICK_TO_SWITCH="}),
        joined({"#LEFT_CLICK_TO_DRAW=", "#RIGHT_CLICK_TO_SWITCH=", "#CYCLE_THROUGH_SPRITES="}),
        joined({"#LEFT_CLICK_TO_DRAW=", "#RIGHT_CLICK_TO_EDIT="}),
        joined({"#LEFT_CLICK_DESTINATION_TILE=", "#RIGHT_CLICK_TO_CANCEL="}),
        t("#RIGHT_CLICK_TO_CANCEL_MOVE="),
        t("#CANCEL_REMOVE_SELECT_BRUSH="),
        t("#CANCEL_SELECT_ENTRY_SELECT_BRUSH="),
        t("#LEFT_OR_RIGHT_CLICK_TO_SELECT_BRUSH="),
        t("#UPDATING="),
        t("#IMPORT_MAP_INDEXES=") + "...",
        t("#EXPORT_MAP_POSITIONS=") + "...",
    };
    // A fortification of the palette names its edges after the hint.
    if (const auto& palette = window.resource_sprite_data_list()) {
        for (std::int32_t i = 1; i <= palette->count(); ++i) {
            const auto* r = dynamic_cast<const model::RESOURCE*>(palette->i_th(i).get());
            if (r && r->id() == 6)
                p.parts[0].push_back(t("#LEFT_OR_RIGHT_CLICK_TO_SELECT_BRUSH=") + " (" +
                                     model::joined_direction_names(r->edge_id() & 0xFF, texts::direction_names(l)) +
                                     ")");
        }
    }

    // The position and its surface, or the brush.
    for (const std::string& s : surfaces) p.parts[1].push_back("(511, 255) " + s);
    for (const auto& table : {surfaces, names(texts::resource_name_keys), names(texts::terrain_name_keys)})
        for (const std::string& s : table) p.parts[1].push_back(t("#BRUSH=") + ": " + s);

    // The owner, or what the edit layer holds there, or the brush's surface.
    // A major's unit names its country; a minor's unit also names its
    // controller, and a unit's own name comes from the campaign: no wording
    // of the texts bounds those.
    for (std::size_t id = 0; id < countries.size(); ++id) {
        const std::string& c = countries[id];
        for (const std::string& a : names(texts::alignment_name_keys))
            p.parts[2].push_back(t("#OWNER=") + ":  " + c + " (" + a + ":100%)");
        for (std::string_view state : {"#ANNEXED=", "#SURRENDERED="})
            p.parts[2].push_back(t("#OWNER=") + ":  " + c + " (" + t(state) + ")");
        for (const auto& table : {names(texts::resource_name_keys), names(texts::terrain_name_keys)})
            for (const std::string& s : table) p.parts[2].push_back(s + " (" + c + ")");
        if (id >= 1 && id <= 6)
            for (const std::string& u : names(texts::unit_type_name_keys)) p.parts[2].push_back(u + " (" + c + ")");
    }
    for (const std::string& s : surfaces) p.parts[2].push_back(t("#TYPE=") + ": " + s);

    // The controller, or the cost or style of what lies there or of the brush.
    for (const std::string& c : countries) p.parts[3].push_back(t("#CONTROLLER=") + ":  " + c);
    p.parts[3].push_back(t("#MOVEMENT_COST=") + ": " + t("#MOVEMENT_COSTS_TEXT_6="));
    p.parts[3].push_back(t("#MOVEMENT_COST=") + ": +99");
    return p;
}

TEST_F(QtStatusBarLayout, EveryTextOfEveryPartFitsAtTheStartingWidth) {
    std::vector<std::string> cut;
    bool looked = false;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            const platform::StatusBar& bar = window->status_bar();
            EXPECT_EQ(window->window_rect().width(), 1024);
            EXPECT_EQ(bar.part_rect(0).right, 1024 / 2 - 30);
            const PartTexts texts = every_part_text(*window);
            for (int part = 0; part < 4; ++part) {
                const int room = bar.part_rect(part).width();
                for (const std::string& text : texts.parts[part]) {
                    const int needs = platform::qt::caption_room(platform::ControlKind::status_bar, text, room).width;
                    if (needs > room)
                        cut.push_back("part " + std::to_string(part) + " (" + std::to_string(room) + " px): \"" + text +
                                      "\" needs " + std::to_string(needs));
                }
            }
            looked = true;
            // Nothing to save: closing asks whether to exit.
            editing_test::close_answering(*window, platform::answer::yes);
        });
    });
    app.make();

    ASSERT_TRUE(looked);
    for (const std::string& c : cut) ADD_FAILURE() << c;
}

}  // namespace
