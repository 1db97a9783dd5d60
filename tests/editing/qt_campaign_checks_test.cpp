// The checks of an opened campaign as the program runs them, on the Qt
// backend off screen: a campaign saved with counters facing the wrong way, a
// queued unit whose cost is off and two convoys is opened through the real
// chooser; the facings and the queued cost are repaired, the convoy lists are
// filled and the active route is on screen. Saved and opened again, the
// queued cost stays as the first round of checks left it.
#include "editing/qt_window_fixture.hpp"
#include "engine/numbers.hpp"
#include "model/events/convoy_event.hpp"
#include "model/e.hpp"
#include "model/records/map_object.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/research.hpp"
#include "model/records/unit_build_struct.hpp"
#include "platform/codes.hpp"
#include "platform/qt/qt_backend.hpp"

using namespace model;
namespace cmd = texts::command;

namespace {

using editing_test::QtEditorWindow;
using editing_test::answer_when_shown;
using editing_test::command_with_file;

constexpr std::int32_t west_and_north = 32 | 1;
constexpr std::int32_t east_and_north = 8 | 1;

COUNTRY& country(const Ref<CAMPAIGN>& c, std::int32_t id) { return *c->country_array()->item(id); }

void set_tile(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t owner) {
    auto& t = static_cast<TILE&>(*c->tile_map()->item_at(x, y));
    t.set_type_id(type);
    t.set_country_id(owner);
    t.set_control_id(owner);
}

// A port that is its country's capital, so that the initial strengths that
// saving computes keep it usable.
void port(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y, std::int32_t owner) {
    set_tile(c, x, y, 3, owner);
    country(c, owner).capitals_list()->extend(MAP_POSITION::make(x, y));
    auto r = make_ref<RESOURCE>();
    r->set_type_id(3);
    r->set_index(1);
    r->set_strength(10);
    c->resource_map()->put_at(r, x, y);
}

void convoy(const Ref<CAMPAIGN>& c, std::int32_t from, std::int32_t to, std::int32_t sx, std::int32_t sy,
            std::int32_t dx, std::int32_t dy, std::int32_t trigger) {
    auto e = make_ref<CONVOY_EVENT>();
    e->set_flag(true);
    e->set_country_id(from);
    e->set_transfer_id(to);
    e->set_country_id_trigger(trigger);
    e->set_source_position(MAP_POSITION::make(sx, sy));
    e->set_destination_position(MAP_POSITION::make(dx, dy));
    e->set_list(LINKED_LIST<Ref<Object>>::make());
    c->convoy_event_list()->extend(e);
}

// The faults of the campaign saved: a sea with two pairs of ports, a lone
// corps facing west with no reason to, and a queued corps costing 999.
void fill_with_faults(const Ref<CAMPAIGN>& c) {
    for (std::int32_t y = 0; y < c->tile_map()->height(); ++y)
        for (std::int32_t x = 0; x < c->tile_map()->width(); ++x) set_tile(c, x, y, 2, 0);
    for (std::int32_t id : {1, 2, 3, 4, 6}) {
        country(c, id).set_mobilization(100);
        country(c, id).set_mirrored_units(false);
    }
    country(c, 1).set_alignment(2);
    country(c, 3).set_alignment(2);
    country(c, 2).set_alignment(1);
    country(c, 4).set_alignment(1);
    port(c, 2, 2, 1);
    port(c, 7, 7, 3);
    port(c, 2, 7, 2);
    port(c, 7, 2, 4);
    set_tile(c, 5, 4, 1, 6);
    country(c, 6).capitals_list()->extend(MAP_POSITION::make(5, 4));
    auto corps = LAND_UNIT::make(1, 1, 6, 6, west_and_north, 2);
    c->unit_map()->put_at(corps, 5, 4);
    auto queued = LAND_UNIT::make(1, 1, 6, 6, 0, 2);
    queued->set_cost(999);
    country(c, 6).production_list()->extend(
        PRODUCTION_STRUCT::make(queued, DATE::make(1940, 1, 1), false, MAP_POSITION::make(5, 4)));
}

// The two convoys. They are added once the campaign has its script folder:
// a save loads the convoy events from its convoy script whenever that file
// is newer than its stamp, and the second convoy's trigger is beyond what a
// script may hold.
void add_convoys(const Ref<CAMPAIGN>& c) {
    convoy(c, 1, 3, 2, 2, 7, 7, 0);
    convoy(c, 2, 4, 2, 7, 7, 2, 101);  // waits for a mobilisation never reached
}

const UNIT& corps_on_map(QtEditorWindow& w) { return static_cast<const UNIT&>(*w.campaign()->unit_map()->item_at(5, 4)); }
std::int32_t queued_cost(QtEditorWindow& w) {
    return country(w.campaign(), 6).production_list()->first()->unit()->cost();
}

// What the queued corps (levels 0) costs: its base cost less the
// production-technology reduction.
std::int32_t settled_cost(const Ref<CAMPAIGN>& c) {
    const COUNTRY& k = country(c, 6);
    const std::int32_t base = E::decoded_integer(k.unit_build_info()->cost_array()->item(1));
    const auto& research = *k.research();
    return engine::rounded(1.0 * base) -
           engine::rounded((research.increment_array()->item(16) * base / 100.0) * research.level_array()->item(16));
}

using QtCampaignChecks = editing_test::QtWindowTest;

}  // namespace

TEST_F(QtCampaignChecks, OpenRepairsTheCampaignAndShowsTheConvoyRoutes) {
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/Convoys.cgn";
    bool done = false;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            fill_with_faults(window->campaign());
            command_with_file(*window, cmd::save, file);
            add_convoys(window->campaign());
            window->on_menu_command(cmd::save);
            EXPECT_FALSE(window->commands().unsaved_changes());
            EXPECT_EQ(corps_on_map(*window).edge_id(), west_and_north) << "saving leaves the facings";
            EXPECT_EQ(queued_cost(*window), 999) << "saving leaves the queued costs";
            platform::qt::post([&] {
                command_with_file(*window, cmd::open, file);
                const std::int32_t settled = settled_cost(window->campaign());
                // A failed assertion ends only the checks; the window still closes.
                [&] {
                    EXPECT_EQ(corps_on_map(*window).edge_id(), east_and_north);
                    EXPECT_EQ(queued_cost(*window), settled);
                    engine::GAME& g = *window->commands().game();
                    ASSERT_EQ(g.active_convoy_event_list()->count(), 1);
                    EXPECT_EQ(g.active_convoy_event_list()->first()->country_id(), 1);
                    ASSERT_EQ(g.inactive_convoy_event_list()->count(), 1);
                    EXPECT_EQ(g.inactive_convoy_event_list()->first()->country_id(), 2);

                    // The active route on screen: the middle of each of its inner
                    // steps is drawn in a route colour.
                    platform::qt::process_events();
                    const platform::RgbImage client = platform::qt::grab_client_area(*window);
                    const platform::Rect area = window->map_rect();
                    const auto& route = *g.active_convoy_event_path_list()->first();
                    ASSERT_GE(route.count(), 3);
                    const std::int32_t ox = window->drawing()->map_offset_x(), oy = window->drawing()->map_offset_y();
                    auto centre = [&](const MAP_POSITION& p) {
                        return std::make_pair(area.left + 64 * (p.x() - ox),
                                              area.top + 64 * (p.y() - oy) + (p.x() % 2 ? 32 : 0));
                    };
                    for (std::int32_t i = 2; i < route.count(); ++i) {
                        const auto [x1, y1] = centre(*route.i_th(i - 1));
                        const auto [x2, y2] = centre(*route.i_th(i));
                        const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
                        ASSERT_TRUE(mx >= 0 && my >= 0 && mx < client.width() && my < client.height());
                        bool drawn = false;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const std::uint32_t c = client.pixel(mx + dx, my + dy) & 0xFFFFFF;
                                drawn = drawn || c == 0xFF0000 || c == 0x0000FF;
                            }
                        EXPECT_TRUE(drawn) << "step " << i << " at (" << mx << ", " << my << ")";
                    }

                }();

                // The second round of checks, after a save and an open,
                // leaves the queued cost as it is.
                command_with_file(*window, cmd::save, file);
                platform::qt::post([&, settled] {
                    command_with_file(*window, cmd::open, file);
                    EXPECT_EQ(queued_cost(*window), settled);
                    EXPECT_FALSE(window->commands().unsaved_changes());
                    done = true;
                    editing_test::close_answering(*window, platform::answer::yes);
                });
            });
        });
    });
    app.make();
    ASSERT_TRUE(done);
}
