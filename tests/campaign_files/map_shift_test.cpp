// The map shift and the map resize, checked against a move of one position
// on the staggered grid written here on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "campaign_files/map_layer_shift.hpp"
#include "campaign_files/map_resize.hpp"
#include "campaign_files/map_shift.hpp"
#include "campaign_files/position_list_shift.hpp"
#include "campaign_files/script_checks.hpp"
#include "campaign_files/script_file_shift.hpp"
#include "fixture.hpp"
#include "model/records/country.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/deep.hpp"
#include "model/journal.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/events/plan_event.hpp"
#include "repairs_fixture.hpp"
#include "script_files.hpp"
#include "scripts/frame/campaign_host.hpp"
#include "scripts/frame/engine.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"
#include "support/failure.hpp"
#include "test_tables.hpp"
#include "texts/ai_script_id_constants.hpp"
#include "texts/event_script_id_constants.hpp"

using namespace campaign_files;
using model::Ref;

namespace {

// Tests the map shift and the map resize of a campaign. For the shift, ShiftFixture fills a 12 by
// 10 campaign so that every layer cell, list position and garrison script line tells where it came
// from. It runs the shift and compares every cell, list and script position with reference_move,
// reference_layer and reference_lists, which move one position at a time. Each entry of
// shift_cases runs as its own parameterised test. Two more shift tests cover reloading a rewritten
// script and reporting a missing one. The resize tests use ResizeFixture to check kept and new
// cells, stamps, the centre, the size limits, the engine's maps and set_map_data's rectangle.
constexpr std::int32_t W = 12, H = 10;

using Cell = std::pair<std::int32_t, std::int32_t>;

// Where the tile at (x, y) lies after the shift: on the staggered grid an
// odd number of columns puts a tile of an even column into an odd column,
// drawn half a tile lower, so it climbs one row to stay in place; the tile
// at the top of an even column has no row above and stays.
std::optional<Cell> reference_move(const MapShift& s, std::int32_t x, std::int32_t y) {
    // A zero shift moves nothing, so every cell reports no move and reference_layer leaves each
    // cell holding its own content.
    if (s.shift == 0) return std::nullopt;
    // Rows are not staggered, so a row move keeps the column and needs no parity correction: for
    // "rows down" (shift 2, rows 2 to 5) the tile at (3,4) goes to (3,6).
    if (s.axis == ShiftAxis::y) {
        if (y >= s.low && y <= s.high) return Cell{x, y + s.shift};
        return std::nullopt;
    }
    if (x < s.low || x > s.high) return std::nullopt;
    // Only an odd shift out of an even column climbs: for "odd columns right" (shift 1, columns 3
    // to 6) (4,3) goes to (5,2), while (3,3) goes to (4,3) with its row kept.
    const bool climbs = (s.shift & 1) != 0 && (x & 1) == 0;
    // With no move reported, the top tile is neither cleared nor sent anywhere, so it keeps its
    // content unless another tile moves into it.
    if (climbs && y == 0) return std::nullopt;
    return Cell{x + s.shift, climbs ? y - 1 : y};
}

// What each cell holds after the shift: the cell that moved into it, or,
// when nothing did and it moved out, nothing (-1); else its own content.
std::map<Cell, std::optional<Cell>> reference_layer(const MapShift& s) {
    // Every cell starts with its own content; cells no move touches end that way.
    std::map<Cell, std::optional<Cell>> result;
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) result[{x, y}] = Cell{x, y};
    // All sources are cleared before any destination is written, so a cell that is both left and
    // entered ends with the incoming content, whatever the scan order.
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x)
            if (reference_move(s, x, y)) result[{x, y}] = std::nullopt;
    // For "odd columns right", column 3 ends empty and column 7's own content is replaced by
    // column 6's, although column 7 is outside the band.
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x)
            if (const auto to = reference_move(s, x, y)) result[*to] = Cell{x, y};
    return result;
}

// Packs layer, row and column into one number, so each layer and cell gets its own value while x
// and y stay below 100. The +1 keeps every marker above 0, the value expected in emptied cells.
// Example: layer 52 at (3,4) gives 520000 + 400 + 3 + 1 = 520404.
std::int32_t marker(std::int32_t layer, std::int32_t x, std::int32_t y) { return layer * 10000 + y * 100 + x + 1; }

// A resource whose id is the given marker, handed out as a game object so that it fits any object
// layer.
Ref<model::GAME_OBJECT> piece(std::int32_t id) {
    auto r = model::make_ref<model::RESOURCE>();
    r->set_id(id);
    return r;
}

// One goal line per tile in row-major order, then an activate line at (4,0) with bracketed values
// that the test later expects to find unchanged. (4,0) is the top tile of an even column, so an
// odd column shift that covers it leaves it in place.
std::string position_lines() {
    std::string text = "{\n#NAME= All tiles\n";
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x)
            text += "#GOAL_POSITION= " + std::to_string(x) + "," + std::to_string(y) + "\n";
    return text + "#ACTIVATE_POSITION= 4,0 [0, 3] [2]\n}\n";
}

// Collects the x,y after each line that starts with key, in file order; rfind(key, 0) is a prefix
// test. A line whose numbers do not parse gives (0,0), since x and y start at 0.
std::vector<Cell> read_positions(const std::string& text, const std::string& key) {
    std::vector<Cell> cells;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        int x = 0, y = 0;
        std::sscanf(line.c_str() + key.size(), " %d,%d", &x, &y);
        cells.emplace_back(x, y);
    }
    return cells;
}

// A campaign script host that drops progress messages and returns each localisation key as its own
// text.
class Host : public scripts::CampaignScriptHost {
public:
    explicit Host(Ref<model::CAMPAIGN> campaign) : CampaignScriptHost(std::move(campaign), {}) {}
    void show_progress(std::string_view) override {}
    std::string localized_text(std::string_view key) override { return std::string(key); }
};

// A 12 by 10 campaign saved as Spring.cgn: every moved and unmoved layer
// filled cell by cell with objects and numbers of their own, countries 1
// to 3 with capitals, centres (one capital twice) and initial units, and a
// garrison script naming every tile. Garrison and offensive plans are built.
struct ShiftFixture {
    // Registers the garrison and offensive kinds, then writes the script files before the layers
    // are filled. Object layers get markers 1 to 11 in the order of object_layers(), text,
    // weather, control and fog get 50 to 53, and each cell gets its own plan event.
    ShiftFixture() {
        kinds.add(scripts::garrison_kind());
        kinds.add(scripts::offensive_kind());
        // Every known AI and event script name gets a file with "; none" so that each exists on
        // disk; the garrison file is then overwritten with one goal line per tile.
        for (const auto& name : texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names)
            p.temp.write(folder + "AI/" + std::string(name), "; none\n");
        for (const auto& name : texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names)
            p.temp.write(folder + "Events/" + std::string(name), "; none\n");
        p.temp.write(folder + "AI/garrison.txt", position_lines());
        auto& c = *campaign;
        std::int32_t layer = 0;
        for (auto* m : object_layers()) {
            ++layer;
            for (std::int32_t y = 0; y < H; ++y)
                for (std::int32_t x = 0; x < W; ++x) m->put_at(piece(marker(layer, x, y)), x, y);
        }
        for (std::int32_t y = 0; y < H; ++y)
            for (std::int32_t x = 0; x < W; ++x) {
                auto text = model::make_ref<model::MAP_TEXT>();
                text->set_text(model::STRING_8::make(std::to_string(marker(50, x, y))));
                c.text_map()->put_at(text, x, y);
                c.weather_map()->put_at(marker(51, x, y), x, y);
                c.control_map()->put_at(marker(52, x, y), x, y);
                c.fog_of_war_map()->put_at(marker(53, x, y), x, y);
                c.plan_map()->put_at(model::make_ref<model::PLAN_EVENT>(), x, y);
            }
        // Country id takes the spots at indices id-1, id+1 and so on. Country 1 gets indices 0, 2,
        // 4, 6 and 8, country 2 gets 1, 3, 5, 7 and 9, and country 3 gets 2, 4, 6 and 8, so
        // countries 1 and 3 share four spots.
        const std::vector<Cell> spots = {{0, 0}, {2, 0}, {3, 0}, {4, 5}, {5, 5}, {6, 9}, {7, 8}, {11, 4}, {1, 9}, {8, 3}};
        for (std::int32_t id = 1; id <= 3; ++id) {
            auto& country = *c.country_array()->item(id);
            for (std::size_t i = static_cast<std::size_t>(id - 1); i < spots.size(); i += 2) {
                const auto [x, y] = spots[i];
                country.capitals_list()->extend(model::MAP_POSITION::make(x, y));
                // Industrial centres mirror the column on even rows and supply centres mirror the
                // row: spot (2,0) gives industry (9,0) and supply (2,9).
                country.industrial_centers_list()->extend(model::MAP_POSITION::make(y % 2 ? x : 11 - x, y));
                country.supply_centers_list()->extend(model::MAP_POSITION::make(x, H - 1 - y));
                auto entry = model::make_ref<model::DATA_MAP_ENTRY>();
                entry->set_x(x);
                entry->set_y(y);
                country.initial_units_list()->extend(entry);
                // Each spot gets two initial units, the second a deep copy, so the reference must
                // move every unit on a cell and not only the first.
                country.initial_units_list()->extend(model::deep_copy(entry));
            }
            // Country 1 already holds (0,0) from index 0, so it now names that capital twice, and
            // the reference moves only the first copy.
            country.capitals_list()->extend(model::MAP_POSITION::make(spots[0].first, spots[0].second));
        }
    }

    // The order matters: index + 1 is the layer number in each marker, and the test treats indices
    // 0 to 7 as moved and 8 to 10 as kept.
    std::vector<model::MAP<Ref<model::GAME_OBJECT>>*> object_layers() {
        auto& c = *campaign;
        return {c.tile_map().get(),  c.river_map().get(),    c.terrain_map().get(), c.road_map().get(),
                c.rail_map().get(),  c.resource_map().get(), c.symbol_map().get(),  c.unit_map().get(),
                c.naval_map().get(), c.raider_map().get(),   c.intelligence_map().get()};
    }

    // Every position of the lists, by country and list.
    using Lists = std::map<std::string, std::vector<Cell>>;
    // Keys join the list name and the country id, such as "capitals1"; the model lists are read
    // from index 1 to count().
    Lists lists() const {
        Lists out;
        for (std::int32_t id = 1; id <= 3; ++id) {
            const auto& country = *campaign->country_array()->item(id);
            const std::string n = std::to_string(id);
            auto read = [&](const std::string& name, const auto& list) {
                for (std::int32_t i = 1; i <= list->count(); ++i)
                    out[name + n].emplace_back(list->i_th(i)->x(), list->i_th(i)->y());
            };
            read("capitals", country.capitals_list());
            read("industry", country.industrial_centers_list());
            read("supply", country.supply_centers_list());
            read("units", country.initial_units_list());
        }
        return out;
    }

    std::string garrison_text() { return p.temp.read(folder + "AI/garrison.txt"); }

    // Runs shift_map on the fixture's campaign file, its size and default tile, returning
    // shift_map's result.
    bool shift(const MapShift& s) {
        return shift_map(p.context(), host, ShiftedMap{file, W, H, default_tile}, s, kinds);
    }

    campaign_files::testing::ProgramFolder p;
    const std::string folder = "Campaigns/_Spring/Scripts/";
    const std::string file = "/home/user/maps/Spring.cgn";
    Ref<model::CAMPAIGN> campaign =
        campaign_files::testing::new_test_campaign(campaign_files::testing::small_default_tables(), W, H);
    Host host{campaign};
    scripts::KindRegistry kinds;
    // Id -1 differs from every marker, which are all positive.
    Ref<model::GAME_OBJECT> default_tile = piece(-1);
};

// The reference move of the lists: the cells visited in the walk's order,
// and at each the first capital or centre naming it moves, with every
// initial unit there.
ShiftFixture::Lists reference_lists(ShiftFixture::Lists lists, const MapShift& s) {
    // Walks each band against the shift's direction so that no entry is moved twice. With shift +1
    // over columns 3 to 6, (6,y) goes to (7,y) first, and then (5,y) goes to (6,y), a cell already
    // visited. Rows are walked in ascending order on the x axis, so a climb to y-1 lands on a row
    // already done.
    std::vector<Cell> order;
    auto band = [&](auto&& f) {
        if (s.shift > 0)
            for (std::int32_t i = s.high; i >= s.low; --i) f(i);
        else
            for (std::int32_t i = s.low; i <= s.high; ++i) f(i);
    };
    if (s.axis == ShiftAxis::x)
        for (std::int32_t y = 0; y < H; ++y) band([&](std::int32_t x) { order.emplace_back(x, y); });
    else
        band([&](std::int32_t y) {
            for (std::int32_t x = 0; x < W; ++x) order.emplace_back(x, y);
        });
    // For "rows down to the bottom edge" (shift 3, rows 0 to 6), country 1's first (0,0) capital
    // moves to (0,3), while its appended duplicate stays at (0,0).
    for (const Cell& cell : order) {
        const auto to = reference_move(s, cell.first, cell.second);
        if (!to) continue;
        for (auto& [name, cells] : lists) {
            // Capital and centre lists move one entry per visited cell, while unit lists move
            // every entry on it.
            const bool all = name.rfind("units", 0) == 0;
            for (Cell& c : cells)
                if (c == cell) {
                    c = *to;
                    if (!all) break;
                }
        }
    }
    return lists;
}

struct ShiftCase {
    const char* name;
    MapShift shift;
};

// Each case gives axis, shift and the first and last moved column or row. The cases cover odd and
// even column shifts both ways, bands that touch an edge, and a zero shift.
const ShiftCase shift_cases[] = {
    {"odd columns right", {ShiftAxis::x, 1, 3, 6}},
    {"odd columns left", {ShiftAxis::x, -3, 4, 9}},
    {"even columns right", {ShiftAxis::x, 2, 2, 7}},
    {"even columns left", {ShiftAxis::x, -2, 3, 5}},
    {"odd columns from the left edge", {ShiftAxis::x, 1, 0, 10}},
    {"odd columns to the left edge", {ShiftAxis::x, -1, 1, 11}},
    {"rows down", {ShiftAxis::y, 2, 2, 5}},
    {"rows up from the bottom edge", {ShiftAxis::y, -1, 1, 9}},
    {"rows down to the bottom edge", {ShiftAxis::y, 3, 0, 6}},
    {"nothing", {ShiftAxis::x, 0, 2, 6}},
};

// A test per shift, so that the runner can spread them.
class MapShiftCases : public ::testing::TestWithParam<std::size_t> {};

TEST_P(MapShiftCases, LayersListsAndScriptsFollowTheReferenceMove) {
    {
        // The parameter indexes shift_cases, and the case name goes into every failure message.
        const ShiftCase& c = shift_cases[GetParam()];
        SCOPED_TRACE(c.name);
        ShiftFixture f;
        auto& camp = *f.campaign;
        // Objects, plans and texts are recorded by reference before the shift, so both identity
        // and content can be checked afterwards.
        const auto lists_before = f.lists();
        std::vector<std::vector<Ref<model::GAME_OBJECT>>> objects_before;
        for (auto* m : f.object_layers()) {
            objects_before.emplace_back();
            for (std::int32_t y = 0; y < H; ++y)
                for (std::int32_t x = 0; x < W; ++x) objects_before.back().push_back(m->item_at(x, y));
        }
        std::map<Cell, Ref<model::PLAN_EVENT>> plans_before;
        std::map<Cell, Ref<model::MAP_TEXT>> texts_before;
        for (std::int32_t y = 0; y < H; ++y)
            for (std::int32_t x = 0; x < W; ++x) {
                plans_before[{x, y}] = camp.plan_map()->item_at(x, y);
                texts_before[{x, y}] = camp.text_map()->item_at(x, y);
            }

        f.shift(c.shift);

        const auto expected = reference_layer(c.shift);
        const auto layers = f.object_layers();
        for (std::size_t l = 0; l < layers.size(); ++l) {
            const bool moved = l < 8;  // naval, raider and intelligence stay
            for (std::int32_t y = 0; y < H; ++y)
                for (std::int32_t x = 0; x < W; ++x) {
                    const Ref<model::GAME_OBJECT>& now = layers[l]->item_at(x, y);
                    const auto from = moved ? expected.at({x, y}) : std::optional<Cell>(Cell{x, y});
                    SCOPED_TRACE("layer " + std::to_string(l) + " at " + std::to_string(x) + "," + std::to_string(y));
                    // The tile layer fills an emptied cell with a copy of the default tile, equal
                    // in content but not the same object, while other layers leave it empty.
                    if (!from) {
                        if (l == 0) {
                            EXPECT_TRUE(model::deep_equal(now, f.default_tile) && now != f.default_tile);
                        } else {
                            EXPECT_FALSE(now);
                        }
                        continue;
                    }
                    // The snapshot is row-major, so a tile from (5,2) is at 2 * 12 + 5 = 29.
                    const auto& old = objects_before[l][static_cast<std::size_t>(from->second * W + from->first)];
                    EXPECT_TRUE(model::deep_equal(now, old));
                    // Only a moved object must be a new object; a cell that kept its content may
                    // hold the very same one.
                    if (*from != Cell{x, y}) {
                        EXPECT_NE(now, old) << "a moved object is a copy";
                    }
                }
        }
        for (std::int32_t y = 0; y < H; ++y)
            for (std::int32_t x = 0; x < W; ++x) {
                SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
                const auto from = expected.at({x, y});
                // Weather and control follow the move, with 0 in emptied cells, and fog of war
                // stays as it was. Plan events move as the same objects, while texts are compared
                // only by content.
                EXPECT_EQ(camp.weather_map()->item_at(x, y), from ? marker(51, from->first, from->second) : 0);
                EXPECT_EQ(camp.control_map()->item_at(x, y), from ? marker(52, from->first, from->second) : 0);
                EXPECT_EQ(camp.fog_of_war_map()->item_at(x, y), marker(53, x, y));
                EXPECT_EQ(camp.plan_map()->item_at(x, y), from ? plans_before[*from] : Ref<model::PLAN_EVENT>());
                if (from) {
                    EXPECT_TRUE(model::deep_equal(camp.text_map()->item_at(x, y), texts_before[*from]));
                } else {
                    EXPECT_FALSE(camp.text_map()->item_at(x, y));
                }
            }

        EXPECT_EQ(f.lists(), reference_lists(lists_before, c.shift));

        // Each tile's goal line, in file order, goes to where reference_move sends its cell, and a
        // cell with no move keeps its goal. That includes the top tile of an even column under an
        // odd column shift.
        std::vector<Cell> goals;
        for (std::int32_t y = 0; y < H; ++y)
            for (std::int32_t x = 0; x < W; ++x)
                goals.push_back(reference_move(c.shift, x, y).value_or(Cell{x, y}));
        const std::string text = f.garrison_text();
        EXPECT_EQ(read_positions(text, "#GOAL_POSITION="), goals);
        // "even columns right" (shift 2, columns 2 to 7) sends (4,0) to (6,0), while "odd columns
        // right" leaves it at (4,0).
        EXPECT_EQ(read_positions(text, "#ACTIVATE_POSITION="),
                  std::vector<Cell>{reference_move(c.shift, 4, 0).value_or(Cell{4, 0})});
        // The bracketed values after the position must come through unchanged.
        EXPECT_NE(text.find("[0, 3] [2]"), std::string::npos);
        EXPECT_TRUE(f.p.host.boxes.empty());
    }
}

// Creates one test for each index from 0 to 9.
INSTANTIATE_TEST_SUITE_P(Shifts, MapShiftCases, ::testing::Range(std::size_t(0), std::size(shift_cases)));

// A valid garrison plan on the fixture's map, shifted and reloaded: the
// campaign's plans are those a fresh load of the rewritten file gives, and
// the stamp is the rewritten file's time.
TEST(MapShift, RewrittenKindIsReloadedBeforeTheCampaignIsStored) {
    // Leaves only a resource with id 4 at (2,2) on the object layers and replaces the garrison
    // file with a valid plan.
    ShiftFixture f;
    auto city = model::make_ref<model::RESOURCE>();
    city->set_id(4);
    f.campaign->resource_map()->put_at(city, 2, 2);
    for (auto* m : f.object_layers())
        if (m != f.campaign->resource_map().get())
            for (std::int32_t y = 0; y < H; ++y)
                for (std::int32_t x = 0; x < W; ++x) m->put_at(Ref<model::GAME_OBJECT>(), x, y);
    f.p.temp.write(f.folder + "AI/garrison.txt", campaign_files::testing::garrison_plan("Hold the Rhine"));
    const std::int32_t stamp = *file_modification_time(f.p.temp.folder() + f.folder + "AI/garrison.txt");
    f.campaign->ai_script_stamp_array()->put(stamp, 0);  // loaded in this same second

    // Shifts columns 1 to 8 right by one, an odd shift, so tiles of even columns also climb a row.
    EXPECT_TRUE(f.shift({ShiftAxis::x, 1, 1, 8}));

    const std::string text = f.garrison_text();
    EXPECT_EQ(read_positions(text, "#GOAL_POSITION="), (std::vector<Cell>{{4, 3}}));
    EXPECT_EQ(read_positions(text, "#TACTICAL_CONDITION="), (std::vector<Cell>{{3, 1}}));
    // A separate campaign and host load the rewritten file, and the shifted campaign's garrison
    // events must equal what that load gives.
    auto fresh = campaign_files::testing::new_test_campaign(campaign_files::testing::small_default_tables(), W, H);
    Host fresh_host(fresh);
    scripts::extract_script(scripts::garrison_kind(), fresh_host, f.p.temp.folder() + f.folder + "AI/garrison.txt");
    ASSERT_EQ(f.campaign->master_garrison_event_list()->count(), 1);
    EXPECT_TRUE(model::deep_equal(f.campaign->master_garrison_event_list(), fresh->master_garrison_event_list()));
    // After the shift the stamp is still set, not cleared.
    EXPECT_NE(f.campaign->ai_script_stamp_array()->item(0), 0);
}

// A missing file of a kind with positions is reported once, by name, and
// the other files are still shifted; kinds without positions or not in the
// registry are never opened.
TEST(MapShift, MissingScriptFileIsReportedOnceAndSkipped) {
    // Garrison and fortification files are removed, and offensive gets a goal line for every tile.
    ShiftFixture f;
    std::filesystem::remove(f.p.temp.host(f.folder + "AI/garrison.txt"));
    f.p.temp.write(f.folder + "AI/offensive.txt", position_lines());
    std::filesystem::remove(f.p.temp.host(f.folder + "AI/fortification.txt"));

    // Calls the script shift directly, without the map, moving rows 0 to 5 down one.
    const auto shifted = shift_ai_script_data(f.p.context(), f.file, {ShiftAxis::y, 1, 0, 5}, f.kinds);

    ASSERT_EQ(f.p.host.boxes.size(), 1u);
    // The name is matched with the spaces around it, so only the exact file name passes.
    EXPECT_NE(f.p.host.boxes[0].text.find("  garrison.txt "), std::string::npos);
    EXPECT_EQ(f.p.host.boxes[0].caption, "Test Editor");
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_EQ(shifted[0]->file_name, "offensive.txt");
    // The first goal line, (0,0), lies in the moved rows and goes to (0,1).
    EXPECT_EQ(read_positions(f.p.temp.read(f.folder + "AI/offensive.txt"), "#GOAL_POSITION=")[0], (Cell{0, 1}));
}

// ---- Resize -----------------------------------------------------------------

struct ResizeFixture {
    // Records the tile objects made by campaign_of and fills resource, weather and AI fog with
    // markers 2 to 4. It also gives 11 AI stamps the values 100 + i and 20 event stamps 200 + i,
    // so each kept or reset stamp can be told apart.
    explicit ResizeFixture(std::int32_t w, std::int32_t h) : campaign(repairs_test::campaign_of(w, h)), engine(campaign) {
        auto& c = *campaign;
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                tiles_before.push_back(c.tile_map()->item_at(x, y));
                c.resource_map()->put_at(piece(marker(2, x, y)), x, y);
                c.weather_map()->put_at(marker(3, x, y), x, y);
                c.ai_fog_of_war_map()->put_at(marker(4, x, y), x, y);
            }
        for (std::int32_t i = 0; i <= 10; ++i) c.ai_script_stamp_array()->put(100 + i, i);
        for (std::int32_t i = 0; i <= 19; ++i) c.event_script_stamp_array()->put(200 + i, i);
    }
    // The callback records the new window size; window stays empty when it is never called.
    void resize(std::int32_t w, std::int32_t h) {
        resize_maps(*engine, w, h, default_tile, [&](std::int32_t ww, std::int32_t hh) { window = Cell{ww, hh}; });
    }
    Ref<model::CAMPAIGN> campaign;
    repairs_test::Engine engine;
    // The fixture's tiles, row after row; a resize keeps the objects.
    std::vector<Ref<model::GAME_OBJECT>> tiles_before;
    Ref<model::GAME_OBJECT> default_tile = model::make_ref<model::TILE>();
    std::optional<Cell> window;
};

TEST(MapResize, GrowingKeepsOldCellsFillsNewTilesAndKeepsStamps) {
    ResizeFixture f(40, 30);
    f.resize(50, 35);
    const auto& c = *f.campaign;
    EXPECT_EQ(f.window, (Cell{50, 35}));
    EXPECT_EQ((*f.engine).map_width(), 50);
    EXPECT_EQ((*f.engine).map_height(), 35);
    for (std::int32_t y = 0; y < 35; ++y)
        for (std::int32_t x = 0; x < 50; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const bool old = x < 40 && y < 30;
            const auto& tile = c.tile_map()->item_at(x, y);
            if (old) {
                // Old cells keep the same tile objects, not copies.
                EXPECT_EQ(tile, f.tiles_before[static_cast<std::size_t>(y * 40 + x)]);
                EXPECT_EQ(dynamic_cast<model::RESOURCE*>(c.resource_map()->item_at(x, y).get())->id(), marker(2, x, y));
            } else {
                // A new cell holds a copy of the default tile, not the default tile itself.
                EXPECT_TRUE(model::deep_equal(tile, f.default_tile));
                EXPECT_NE(tile, f.default_tile);
                EXPECT_FALSE(c.resource_map()->item_at(x, y));
            }
            EXPECT_EQ(c.weather_map()->item_at(x, y), old ? marker(3, x, y) : 0);
            EXPECT_EQ(c.ai_fog_of_war_map()->item_at(x, y), old ? marker(4, x, y) : 0);
        }
    EXPECT_NE(c.tile_map()->item_at(45, 32), c.tile_map()->item_at(46, 32)) << "each new cell has its own copy";
    // Growing keeps every AI and event stamp.
    for (std::int32_t i = 0; i <= 10; ++i) EXPECT_EQ(c.ai_script_stamp_array()->item(i), 100 + i);
    for (std::int32_t i = 0; i <= 19; ++i) EXPECT_EQ(c.event_script_stamp_array()->item(i), 200 + i);
}

TEST(MapResize, ShrinkingCutsCellsResetsPositionStampsAndResizesTheEngine) {
    ResizeFixture f(40, 30);
    // Removes one row only, yet every AI stamp is reset.
    f.resize(40, 29);
    const auto& c = *f.campaign;
    for (auto* m : {c.tile_map().get(), c.resource_map().get(), c.naval_map().get()}) {
        EXPECT_EQ(m->width(), 40);
        EXPECT_EQ(m->height(), 29);
    }
    EXPECT_EQ(c.control_map()->height(), 29);
    EXPECT_EQ(c.waypoint_map()->height(), 29);
    // The last kept cell, (39,28), still holds its original tile object.
    EXPECT_EQ(c.tile_map()->item_at(39, 28), f.tiles_before[28 * 40 + 39]);
    EXPECT_EQ((*f.engine).map_height(), 29);
    EXPECT_EQ(f.window, (Cell{40, 29}));
    for (std::int32_t i = 0; i <= 10; ++i) EXPECT_EQ(c.ai_script_stamp_array()->item(i), 0);
    for (std::int32_t i = 0; i <= 19; ++i) {
        // Only event stamps 5, 8, 11, 12 and 14 keep their values after the shrink.
        const bool kept = i == 5 || i == 8 || i == 11 || i == 12 || i == 14;
        EXPECT_EQ(c.event_script_stamp_array()->item(i), kept ? 200 + i : 0) << i;
    }
}

// The map's centre stays on a shrunk map, at the nearest tile of its edge,
// so that the campaign still passes the door; on a grown map it stays put.
TEST(MapResize, TheCentreStaysOnTheMap) {
    struct Case {
        Cell centre, size, after;
    };
    // The centre is clamped to width - 1 and height - 1 where it falls off. (39,29) on 30 by 20
    // gives (29,19), (35,5) gives (29,5), (12,29) on 40 by 25 gives (12,24), and the grown map
    // keeps (39,29).
    for (const Case& k : {Case{{39, 29}, {30, 20}, {29, 19}}, Case{{35, 5}, {30, 20}, {29, 5}},
                          Case{{12, 29}, {40, 25}, {12, 24}}, Case{{39, 29}, {50, 35}, {39, 29}}}) {
        ResizeFixture f(40, 30);
        f.campaign->set_center_position(model::MAP_POSITION::make(k.centre.first, k.centre.second));
        f.resize(k.size.first, k.size.second);
        EXPECT_EQ((Cell{f.campaign->center_position()->x(), f.campaign->center_position()->y()}), k.after);
    }
}

// At the size the maps have, a resize changes nothing of the campaign (the
// journal records no change) nor the engine's maps made for that size, and
// still tells the window; a map left at another size is brought to it, and
// the engine's maps are made again.
TEST(MapResize, TheSameSizeLeavesTheMapsAsTheyAreAndResizesOnlyAMapOfAnotherSize) {
    ResizeFixture f(40, 30);
    // A deep copy and a journal taken before the resize show whether the campaign changed at all.
    const Ref<model::Object> before = model::deep_copy(f.campaign);
    model::ChangeJournal journal;
    journal.track(f.campaign);
    const model::JournalState start = model::JournalState::keep(journal);
    // Held here, a connection map computed again would be a new map.
    const Ref<engine::IntegerMap> connections = (*f.engine).land_connection_map_without_neutral_tiles();
    const Ref<engine::IntegerMap> work_map = (*f.engine).combat_map();
    f.resize(40, 30);
    EXPECT_EQ(journal.held_bytes(), 0u) << "nothing was recorded";
    EXPECT_TRUE(model::deep_equal(before, f.campaign));
    EXPECT_EQ(f.campaign->tile_map()->item_at(39, 29), f.tiles_before[29 * 40 + 39]);
    EXPECT_EQ(f.window, (Cell{40, 30}));
    EXPECT_EQ((*f.engine).map_width(), 40);
    EXPECT_EQ((*f.engine).land_connection_map_without_neutral_tiles(), connections) << "not computed again";
    EXPECT_EQ((*f.engine).combat_map(), work_map) << "not made again";

    // Shrinking only the weather map makes the sizes differ, so the next resize to 40 by 30 must
    // grow it back. (29,19) keeps its marker, (35,25) is new and holds 0, and the engine's maps
    // are made again.
    f.campaign->weather_map()->resize_map(30, 20);
    f.resize(40, 30);
    EXPECT_NE((*f.engine).land_connection_map_without_neutral_tiles(), connections);
    EXPECT_NE((*f.engine).combat_map(), work_map);
    EXPECT_EQ(f.campaign->weather_map()->width(), 40);
    EXPECT_EQ(f.campaign->weather_map()->height(), 30);
    EXPECT_EQ(f.campaign->weather_map()->item_at(29, 19), marker(3, 29, 19));
    EXPECT_EQ(f.campaign->weather_map()->item_at(35, 25), 0);
    journal.track(nullptr);
}

TEST(MapResize, SizesOutsideTheLimitsAreRefusedWithoutChange) {
    // Each refused size lies just outside a limit: a width or height of 9, a width of 513 or a
    // height of 257.
    const Cell refused[] = {{9, 30}, {513, 30}, {40, 9}, {40, 257}};
    for (const Cell& size : refused) {
        ResizeFixture f(40, 30);
        // A refused size throws support::Failure and leaves everything unchanged: the size, an
        // unset window since the callback never runs, and AI stamp 0, still 100.
        EXPECT_THROW(f.resize(size.first, size.second), support::Failure);
        EXPECT_EQ(f.campaign->tile_map()->width(), 40);
        EXPECT_EQ(f.campaign->tile_map()->height(), 30);
        EXPECT_FALSE(f.window);
        EXPECT_EQ(f.campaign->ai_script_stamp_array()->item(0), 100);
    }
    // Each limit itself is taken (one at a time: the largest map whole would
    // only make the test slow).
    ResizeFixture wide(40, 30);
    // A width of 512 and a height of 256 are accepted.
    wide.resize(512, 30);
    EXPECT_EQ(wide.campaign->tile_map()->width(), 512);
    ResizeFixture tall(40, 30);
    tall.resize(40, 256);
    EXPECT_EQ(tall.campaign->tile_map()->height(), 256);
}

TEST(MapResize, SetMapDataFillsOnlyItsRectangleAndNothingForNothing) {
    auto map = model::MAP<Ref<model::GAME_OBJECT>>::make(6, 4);
    set_map_data(*map, 1, 1, 3, 3, Ref<model::GAME_OBJECT>());
    set_map_data(*map, 2, 0, 2, 4, piece(7));
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 6; ++x) EXPECT_FALSE(map->item_at(x, y));
    // (1,1,3,3) fills x 1 to 2 and y 1 to 2, four cells, and leaves the other twenty empty.
    set_map_data(*map, 1, 1, 3, 3, piece(7));
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 6; ++x) EXPECT_EQ(bool(map->item_at(x, y)), x >= 1 && x < 3 && y >= 1 && y < 3);
}

}  // namespace
