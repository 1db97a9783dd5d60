// The status bar laid out on the Qt backend, in the font it really shows its
// texts in: at the window's starting width every text that a part may show
// fits in that part whole, the names of the id tables included, and so do
// the texts over a unit of every type and country, as the window composes
// them for the names a new campaign gives its units.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editing/qt_window_fixture.hpp"
#include "editing/window_drawing.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/ids.hpp"
#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "model/records/unit_build_struct.hpp"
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
    }
    for (const std::string& s : surfaces) p.parts[2].push_back(t("#TYPE=") + ": " + s);

    // The controller, or the cost or style of what lies there or of the brush.
    for (const std::string& c : countries) p.parts[3].push_back(t("#CONTROLLER=") + ":  " + c);
    p.parts[3].push_back(t("#MOVEMENT_COST=") + ": " + t("#MOVEMENT_COSTS_TEXT_6="));
    p.parts[3].push_back(t("#MOVEMENT_COST=") + ": +99");
    return p;
}

// The most a designer can give a unit in the editor's dialogs: the highest
// maximum experience of the combat table (held in hundredths, so its widest
// text has two decimals), the highest maximum entrenchment of the terrain
// table and the best HQ rating of the unit build dialog.
constexpr float widest_experience = 4.99f;
constexpr std::int32_t most_entrenchment = 8;
constexpr std::int32_t best_hq_rating = 10;

// The unit types a move onto the water puts aboard a transport: the land
// forces but the rockets, and the partisans.
bool boards_transports(std::int32_t type) { return (type >= 0 && type <= 10 && type != 9) || type == 19; }

// The unit's type name and countries (part 2) and its name and values
// (part 3), as the window writes them with the pointer over the unit: for
// every unit type, every country and, for a unit of a minor or the neutral
// country, every controller it can have (its parent, a major, or none); and
// for every name the country's lists give the type, on the unit itself and
// on the transport it boards.
void add_unit_texts(editing::EditorMainWindow& window, PartTexts& p) {
    model::CAMPAIGN& c = *window.campaign();
    const std::int32_t x = 3, y = 3;
    window.on_menu_command(cmd::edit_unit_layer);
    const auto& prototypes = window.unit_sprite_data_list();
    ASSERT_TRUE(prototypes);
    const auto shown = [&](const model::Ref<model::UNIT>& u) {
        c.unit_map()->put_at(u, x, y);
        return window.drawing()->map_position_texts(x, y);
    };
    const auto type_name = [&](std::int32_t type) {
        return window.texts().localized_text(texts::unit_type_name_keys.at(static_cast<std::size_t>(type)));
    };
    // The names a country's lists give units of the type.
    const auto names_of = [&](const model::COUNTRY& k, std::int32_t type) {
        std::vector<std::string> out;
        const auto& build = k.unit_build_info();
        if (!build) return out;
        if (type == 0 && build->hq_list())
            for (const auto& hq : build->hq_list()->items()) out.push_back(model::E::decoded_string(hq->name()));
        if (type != 0 && build->name_array() && build->name_array()->valid_index(type))
            for (const auto& n : build->name_array()->item(type)->items()) out.push_back(model::E::decoded_string(n->text()));
        return out;
    };

    const auto prototype_of = [&](std::int32_t type) {
        for (std::int32_t i = 1; i <= prototypes->count(); ++i)
            if (auto u = model::ref_cast<model::UNIT>(prototypes->i_th(i)); u && u->id() == type)
                return model::ref_cast<model::UNIT>(model::deep_copy(u));
        return model::Ref<model::UNIT>();
    };
    std::vector<model::Ref<model::UNIT>> transports;
    for (std::int32_t type : {20, 21})
        if (auto t = prototype_of(type)) {
            t->set_experience(widest_experience);
            transports.push_back(t);
        }
    ASSERT_EQ(transports.size(), 2u);

    // The units stand on the map only while they are looked at: the edit is
    // taken back, so the campaign closes unchanged.
    window.commands().document().begin_edit();

    std::int32_t types_seen = 0;
    for (std::int32_t type = 0; type < static_cast<std::int32_t>(texts::unit_type_name_keys.size()); ++type) {
        const model::Ref<model::UNIT> unit = prototype_of(type);
        if (!unit) continue;
        ++types_seen;
        auto* land = dynamic_cast<model::LAND_UNIT*>(unit.get());
        unit->set_experience(widest_experience);
        if (land) {
            land->set_entrenchment(most_entrenchment);
            land->set_hq_rating(best_hq_rating);
        }
        for (std::int32_t k = 1; k <= 65; ++k) {
            const bool major = k <= 6;
            unit->set_country_id(k);
            for (std::int32_t controller = 0; controller <= 7; ++controller) {
                if (major && controller != k) continue;
                unit->set_control_id(controller);
                p.parts[2].push_back(shown(unit)[2]);
            }
            unit->set_control_id(k);
            for (const std::string& name : names_of(*c.country_array()->item(k), type)) {
                unit->set_name(name);
                p.parts[3].push_back(shown(unit)[3]);
                // Aboard a transport the unit's name is followed by its type.
                if (!boards_transports(type)) continue;
                for (const auto& transport : transports) {
                    transport->set_country_id(k);
                    transport->set_control_id(k);
                    transport->set_name(name + " " + type_name(type));
                    p.parts[3].push_back(shown(transport)[3]);
                }
            }
        }
    }
    EXPECT_EQ(types_seen, static_cast<std::int32_t>(texts::unit_type_name_keys.size()));
    window.commands().document().abort_edit();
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
            PartTexts texts = every_part_text(*window);
            add_unit_texts(*window, texts);
            for (int part = 0; part < 4; ++part) {
                const int room = bar.part_rect(part).width();
                for (const std::string& text : std::set<std::string>(texts.parts[part].begin(), texts.parts[part].end())) {
                    const int needs = platform::qt::caption_room(platform::ControlKind::status_bar, text, room).width;
                    if (needs > room)
                        cut.push_back("part " + std::to_string(part) + " (" + std::to_string(room) + " px): \"" + text +
                                      "\" needs " + std::to_string(needs));
                }
            }
            looked = true;
            // The campaign is as New made it, but Save keeps the state of the
            // last tick that found the window focused: closing asks either
            // whether to save (No) or whether to exit (Yes).
            editing_test::answer_when_shown([save_question_text = window->texts().localized_text("#SAVE_FILE_BEFORE_EXITING=")] {
                const std::optional<std::string> asked = platform::qt::message_box_text();
                if (!asked) return false;
                const bool save_question = asked->find(save_question_text) != std::string::npos;
                return platform::qt::answer_message_box(save_question ? platform::answer::no : platform::answer::yes);
            });
            window->user_close();
        });
    });
    app.make();

    ASSERT_TRUE(looked);
    for (const std::string& c : cut) ADD_FAILURE() << c;
}

}  // namespace
