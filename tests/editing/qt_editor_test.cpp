// The editor as the program runs it, on the Qt backend off screen: a new
// campaign is made, edited and saved through the real boxes and choosers,
// opened again, and the file holds the campaign as it was saved; keys
// pressed on the window run the commands their menu labels show.
#include <functional>
#include <optional>

#include "campaign_files/script_files.hpp"
#include "document/edit_repairs.hpp"
#include "editing/editor_main_window.hpp"
#include "editing/fake_viewer.hpp"
#include "editing/map_fixture.hpp"
#include "editing/qt_window_fixture.hpp"
#include "editing/settled_edit.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"
#include "platform/process.hpp"
#include "platform/qt/qt_backend.hpp"
#include "platform/system.hpp"
#include "shell/application.hpp"
#include "shell/main_window_fixture.hpp"
#include "store/files.hpp"

using namespace model;
using editing_test::answer_when_shown;
using editing_test::command_with_file;
namespace cmd = texts::command;

namespace {

TILE& tile00(editing_test::QtEditorWindow& w) { return static_cast<TILE&>(*w.campaign()->tile_map()->item_at(0, 0)); }

class QtEditor : public editing_test::QtWindowTest {
protected:
    // From the event loop of `app.make()`: New, then an edit of tile (0, 0)
    // between an undo and a redo point; `then` runs after it.
    void new_campaign_and_edit(std::function<void()> then) {
        platform::qt::post([this, then = std::move(then)] {
            ASSERT_TRUE(window->runable());
            // New ends in the map size dialog, left as it was.
            editing_test::leave_map_size_unchanged(*window);
            window->on_menu_command(cmd::new_campaign);
            platform::qt::post([this, then] {
                window->commands().document().begin_edit();
                editing_test::give_tile00(*window, 4);
                window->commands().document().commit_edit();
                then();
            });
        });
    }

    // A tool-bar button clicked where it lies.
    void choose(int command) { ASSERT_TRUE(platform::qt::click_tool_bar_button(*window, command)) << command; }
    // Picks palette entry n: the palette scrolled to it, then its row clicked.
    void pick(std::int32_t n) {
        for (std::int32_t i = 1; i < n; ++i) window->scroll_bar().user_line_down();
        const platform::Rect palette = window->sprite_array_box_rectangle();
        platform::qt::click_at(*window, {palette.left + 20, palette.top + 20});
    }
    // The small map with its capitals laid on the new campaign, as the
    // repairs leave it.
    void lay_small_map() {
        editing_test::lay_small_map(*window);
        editing_test::give_capitals(*window);
        document::run_repairs(campaign_files::EditKind::map_reshaped, window->commands().game(),
                             window->main_menu().is_checked(cmd::three_d_units));
    }

};

}  // namespace

TEST_F(QtEditor, NewEditSaveAndReopenGiveTheSavedFile) {
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/Offscreen.cgn";

    Ref<CAMPAIGN> saved;
    bool reopened = false;
    new_campaign_and_edit([&] {
        command_with_file(*window, cmd::save, file);
        ASSERT_FALSE(window->commands().unsaved_changes());
        saved = deep_copy(window->campaign());
        platform::qt::post([&] {
            window->on_menu_command(cmd::undo);  // nothing to undo after a save
            command_with_file(*window, cmd::open, file);
            reopened = true;
            EXPECT_TRUE(deep_equal(window->campaign(), saved));
            EXPECT_EQ(tile00(*window).country_id(), 4);
            // Closing asks whether to exit.
            editing_test::close_answering(*window, platform::answer::yes);
        });
    });
    app.make();

    ASSERT_TRUE(reopened);
    ASSERT_TRUE(saved);
    auto stored = ref_cast<CAMPAIGN>(store::retrieve(file));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(deep_equal(stored, saved));
    EXPECT_EQ(static_cast<TILE&>(*stored->tile_map()->item_at(0, 0)).country_id(), 4);
}

TEST_F(QtEditor, CtrlZCtrlYAndF1PressedAsKeysRunUndoRedoAndHelp) {
    FakeViewer viewer;
    bool pressed = false;
    std::string viewer_arguments;
    new_campaign_and_edit([&] {
        // The keys go to the window as the window system's do; Qt hands them
        // to whatever has the focus in it.
        platform::qt::press_key(*window, 'Z', true);
        EXPECT_EQ(tile00(*window).country_id(), 0) << "Ctrl+Z undid the edit";
        // The timer's next tick finds the window focused and brings the
        // commands up to date: Undo greyed at undo point 0 though the history
        // holds the edit, Redo enabled.
        ASSERT_TRUE(window->has_focus());
        window->after_focused_tick([&] {
            for (const auto& [id, enabled] : {std::pair{cmd::undo, false}, std::pair{cmd::redo, true}}) {
                EXPECT_EQ(window->main_menu().is_enabled(id), enabled) << id;
                EXPECT_EQ(window->tool_bar().is_button_enabled(id), enabled) << id;
            }
            platform::qt::press_key(*window, 'Y', true);
            EXPECT_EQ(tile00(*window).country_id(), 4) << "Ctrl+Y redid it";
            platform::qt::press_key(*window, platform::virtual_key::f1);
            viewer_arguments = viewer.arguments();
            platform::qt::press_key(*window, platform::virtual_key::escape);
            EXPECT_TRUE(platform::qt::shown_minimized(*window));
            pressed = true;
            // Closing asks whether to save the edit first: no.
            editing_test::close_answering(*window, platform::answer::no);
        });
    });
    app.make();

    ASSERT_TRUE(pressed);
    EXPECT_EQ(viewer_arguments, program.path() + "editor_help.html\n") << "F1 started the help viewer";
    EXPECT_FALSE(window->exists());
}

// A help viewer that starts but ends at once with a failure is told in the
// box of a viewer that cannot start, naming it and its status; the wheel over
// the palette's bar, and over the palette's sprites, scrolls the palette as
// its arrows do; over the map it leaves the palette where it is.
TEST_F(QtEditor, AViewerThatFailsAtOnceIsToldAndTheWheelScrollsThePalette) {
    FakeViewer viewer(3);
    bool done = false;
    int first_shown = 0;
    std::vector<int> after_wheels;
    std::optional<std::string> box;
    new_campaign_and_edit([&] {
        const auto centre = [](const platform::Rect& r) {
            return platform::Point{r.left + r.width() / 2, r.top + r.height() / 2};
        };
        first_shown = window->scroll_bar().position();
        platform::qt::turn_wheel(*window, centre(window->scroll_bar().rect()), -2);
        after_wheels.push_back(window->scroll_bar().position());
        platform::qt::turn_wheel(*window, centre(window->sprite_array_box_rectangle()), -3);
        after_wheels.push_back(window->scroll_bar().position());
        platform::qt::turn_wheel(*window, centre(window->sprite_array_box_rectangle()), 1);
        after_wheels.push_back(window->scroll_bar().position());
        platform::qt::turn_wheel(*window, centre(window->map_rect()), -1);
        after_wheels.push_back(window->scroll_bar().position());

        answer_when_shown([&] {
            box = platform::qt::message_box_text();
            return box && platform::qt::answer_message_box(platform::answer::ok);
        });
        platform::qt::press_key(*window, platform::virtual_key::f1);
        // The report comes from the event loop once the viewer has ended;
        // the test waits for that end rather than for a time.
        platform::wait_for_started_programs();
        done = true;
        close_without_saving(*window);
    });
    app.make();

    ASSERT_TRUE(done);
    // Towards the user: entries on; away: entries back.
    EXPECT_EQ(after_wheels, (std::vector<int>{first_shown + 2, first_shown + 5, first_shown + 4, first_shown + 4}));
    ASSERT_TRUE(box);
    EXPECT_NE(box->find("The help cannot be shown: no program opened "), std::string::npos) << *box;
    EXPECT_NE(box->find("(xdg-open ended with status 3)"), std::string::npos) << *box;
    EXPECT_EQ(platform::started_programs_running(), 0u);
}

// A campaign opened through the chooser, its scripts changed behind the
// editor's back: Save loads a changed valid script, and a broken one brings
// the question, whose three answers store nothing, show the scripts, or store
// the campaign without the broken kind's plans.
TEST_F(QtEditor, SaveLoadsChangedScriptsAndAsksAboutBrokenOnes) {
    using campaign_files::testing::set_time;
    const std::string title = "Scripted";
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn";
    const std::string ai = test_text("#CAMPAIGNS=") + "/_" + title + "/Scripts/AI/";
    const auto stored = [&] { return ref_cast<CAMPAIGN>(store::retrieve(file)); };
    const auto answer_box = [](int answer) {
        answer_when_shown([answer] { return platform::qt::answer_message_box(answer); });
    };
    std::vector<std::string> steps;

    new_campaign_and_edit([&] {
        // The fixture: a campaign with a city that garrison plans may name,
        // saved with the scripts of the templates.
        auto city = make_ref<RESOURCE>();
        city->set_id(4);
        window->campaign()->resource_map()->put_at(city, 2, 2);
        command_with_file(*window, cmd::save, file);
        ASSERT_FALSE(window->commands().unsaved_changes());
        platform::qt::post([&] {
            command_with_file(*window, cmd::open, file);
            ASSERT_EQ(window->commands().file_name(), file);

            // A new garrison plan: loaded and stored.
            program.folder.write(ai + "garrison.txt", campaign_files::testing::garrison_plan("Hold the Rhine"));
            set_time(program.folder, ai + "garrison.txt", 1'600'000'000);
            window->on_menu_command(cmd::save);
            ASSERT_EQ(window->campaign()->master_garrison_event_list()->count(), 1);
            EXPECT_EQ(window->campaign()->master_garrison_event_list()->i_th(1)->name(), " Hold the Rhine");
            EXPECT_EQ(stored()->master_garrison_event_list()->count(), 1);
            steps.push_back("loaded");

            // Broken offensive plans.
            program.folder.write(ai + "offensive.txt", campaign_files::testing::unmatched_brace);
            set_time(program.folder, ai + "offensive.txt", 1'600'000'100);
            const std::string before = program.folder.read(test_text("#CAMPAIGNS=") + "/" + title + ".cgn");
            answer_box(platform::answer::cancel);
            window->on_menu_command(cmd::save);
            EXPECT_EQ(program.folder.read(test_text("#CAMPAIGNS=") + "/" + title + ".cgn"), before)
                << "Cancel stores nothing";
            steps.push_back("cancel");

            // No: the AI scripts' dialog, left with Escape.
            answer_when_shown([this] {
                if (!platform::qt::answer_message_box(platform::answer::no)) return false;
                answer_when_shown([this] {
                    platform::ModalDialog& d = window->ai_script_dialog();
                    if (!d.exists() || !platform::qt::window_state(d).shown) return false;
                    platform::qt::press_key(d, platform::virtual_key::escape);
                    return true;
                });
                return true;
            });
            window->on_menu_command(cmd::save);
            EXPECT_EQ(program.folder.read(test_text("#CAMPAIGNS=") + "/" + title + ".cgn"), before)
                << "No stores nothing";
            steps.push_back("no");

            answer_box(platform::answer::yes);
            window->on_menu_command(cmd::save);
            const Ref<CAMPAIGN> saved = stored();
            EXPECT_EQ(saved->master_offensive_event_list()->count(), 0);
            EXPECT_EQ(saved->ai_script_stamp_array()->item(2), 0);
            EXPECT_EQ(saved->master_garrison_event_list()->count(), 1) << "the other kinds keep theirs";
            steps.push_back("yes");

            platform::qt::post([&] {
                // The reopened file holds the garrison plan.
                command_with_file(*window, cmd::open, file);
                EXPECT_EQ(window->campaign()->master_garrison_event_list()->count(), 1);
                steps.push_back("reopened");
                editing_test::close_answering(*window, platform::answer::yes);
            });
        });
    });
    app.make();

    EXPECT_EQ(steps, (std::vector<std::string>{"loaded", "cancel", "no", "yes", "reopened"}));
}

namespace {

// The maps a click may change, for the checks after each click.
bool same_campaign(const Ref<CAMPAIGN>& a, const Ref<CAMPAIGN>& b) { return deep_equal(a, b); }

}  // namespace

TEST_F(QtEditor, ClicksPlaceRemoveAndSelectEveryKindWithUndoByKeys) {
    const std::string small = program.path() + test_text("#CAMPAIGNS=") + "/Small.cgn";
    using platform::qt::answer_message_box;
    const auto box = [](int answer) { answer_when_shown([answer] { return answer_message_box(answer); }); };
    bool done = false;
    Ref<CAMPAIGN> saved;

    const auto click = [&](std::int32_t x, std::int32_t y) {
        platform::qt::click_at(*window, editing_test::tile_point(*window, x, y));
    };
    const auto object_at = [&](const Ref<editing::ObjectMap>& map, std::int32_t x, std::int32_t y) {
        return map->item_at(x, y);
    };
    // One click edit checked, then undone and redone by the keys.
    const auto edit = [&](const char* name, const std::function<void()>& act, const std::function<bool()>& check) {
        SCOPED_TRACE(name);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        act();
        EXPECT_TRUE(check());
        const Ref<CAMPAIGN> after = deep_copy(window->campaign());
        EXPECT_FALSE(same_campaign(before, after));
        platform::qt::press_key(*window, 'Z', true);
        EXPECT_TRUE(same_campaign(window->campaign(), before)) << "Ctrl+Z";
        platform::qt::press_key(*window, 'Y', true);
        EXPECT_TRUE(same_campaign(window->campaign(), after)) << "Ctrl+Y";
    };

    platform::qt::post([&] {
        // The small map, saved and opened as a campaign file.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            lay_small_map();
            command_with_file(*window, cmd::save_as, small);
            command_with_file(*window, cmd::open, small);
            ASSERT_EQ(window->file_name(), small);
            CAMPAIGN& c = *window->campaign();
            const auto tile_index = [&](std::int32_t x, std::int32_t y) { return c.tile_map()->item_at(x, y)->index(); };

            // Draw mode, each layer by its tool-bar button and a palette row.
            choose(cmd::edit_tile_layer);
            std::int32_t land = 1;
            while (window->tile_sprite_data_list()->i_th(land)->type_id() != 1) ++land;
            edit("land tile at sea", [&] { pick(land); click(7, 7); },
                 [&] { return tile_index(7, 7) == window->tile_sprite_data_list()->i_th(land)->index(); });
            const auto placed = [&](int layer, std::int32_t n, std::int32_t x, std::int32_t y) {
                choose(layer);
                pick(n);
                click(x, y);
                const auto& o = object_at(window->current_map(), x, y);
                return o && o->index() == window->current_sprite_data_list()->i_th(n)->index();
            };
            edit("river", [] {}, [&] { return placed(cmd::edit_river_layer, 1, 2, 2); });
            edit("terrain", [] {}, [&] { return placed(cmd::edit_terrain_layer, 1, 5, 1); });
            edit("road", [] {}, [&] { return placed(cmd::edit_road_layer, 1, 3, 3); });
            edit("rail", [] {}, [&] { return placed(cmd::edit_rail_layer, 1, 3, 3); });
            edit("symbol", [] {}, [&] { return placed(cmd::edit_symbol_layer, 1, 5, 5); });
            // A resource of each kind; the palette's rows 1 to 8 are port,
            // oil, mine, village, city, capital, fortification and fortress.
            struct Place {
                std::int32_t n, x, y;
            };
            for (const Place& p : {Place{1, 4, 2}, Place{2, 0, 4}, Place{3, 3, 5}, Place{4, 2, 2}, Place{5, 3, 3},
                                   Place{7, 5, 1}, Place{8, 8, 6}})
                edit("resource", [] {}, [&] { return placed(cmd::edit_resource_layer, p.n, p.x, p.y); });
            // Capitals on neutral land, and a second one of country 4, are
            // refused with their warnings.
            choose(cmd::edit_resource_layer);
            pick(6);
            for (const auto& [x, y] : {std::pair{2, 6}, std::pair{3, 3}}) {
                const Ref<CAMPAIGN> before = deep_copy(window->campaign());
                box(platform::answer::ok);
                click(x, y);
                EXPECT_TRUE(same_campaign(before, window->campaign())) << "no capital at " << x << ", " << y;
            }

            // A unit, prepared as the add-unit dialog prepares it.
            box(platform::answer::ok);
            choose(cmd::edit_unit_layer);
            const Ref<UNIT> corps = editing_test::prepared_unit(*window, 1, 4, "2nd Corps");
            edit("unit", [&] { window->set_last_sprite_selected(corps); click(2, 2); },
                 [&] { return c.unit_map()->item_at(2, 2).get() == corps.get(); });

            // Remove mode: each kind taken off again.
            choose(cmd::remove_items);
            const auto removed = [&](int layer, std::int32_t x, std::int32_t y) {
                choose(layer);
                click(x, y);
                return !object_at(window->current_map(), x, y);
            };
            edit("unit removed", [] {}, [&] { return removed(cmd::edit_unit_layer, 2, 2); });
            edit("river removed", [] {}, [&] { return removed(cmd::edit_river_layer, 2, 2); });
            edit("terrain removed", [] {}, [&] { return removed(cmd::edit_terrain_layer, 5, 1); });
            edit("road removed", [] {}, [&] { return removed(cmd::edit_road_layer, 3, 3); });
            edit("rail removed", [] {}, [&] { return removed(cmd::edit_rail_layer, 3, 3); });
            edit("symbol removed", [] {}, [&] { return removed(cmd::edit_symbol_layer, 5, 5); });
            edit("resource removed", [] {}, [&] { return removed(cmd::edit_resource_layer, 2, 2); });
            box(platform::answer::no);
            choose(cmd::edit_resource_layer);
            click(7, 3);
            EXPECT_TRUE(c.resource_map()->item_at(7, 3)) << "No keeps the capital";
            box(platform::answer::yes);
            edit("capital removed", [] {}, [&] { return removed(cmd::edit_resource_layer, 7, 3); });
            EXPECT_TRUE(editing_test::country(c, 4).capitals_list()->is_empty());
            edit("land tile removed", [] {}, [&] {
                choose(cmd::edit_tile_layer);
                click(6, 4);
                return tile_index(6, 4) == window->tile_sprite_data_list()->last()->index();
            });

            // Country 4 takes a new capital, in draw mode again.
            choose(cmd::remove_items);
            edit("capital", [] {}, [&] { return placed(cmd::edit_resource_layer, 6, 5, 1); });
            EXPECT_EQ(editing_test::country(c, 4).capitals_list()->count(), 1);

            // Yes given on the box with the button let go there: the window
            // hears the press alone. Ctrl+Z, the pointer not moved, still
            // closes the removal first, so that Ctrl+Y brings it back.
            choose(cmd::remove_items);
            box(platform::answer::yes);
            platform::qt::press_at(*window, editing_test::tile_point(*window, 5, 1));
            EXPECT_FALSE(c.resource_map()->item_at(5, 1)) << "Yes removes the capital";
            platform::qt::press_key(*window, 'Z', true);
            EXPECT_TRUE(c.resource_map()->item_at(5, 1)) << "Ctrl+Z";
            EXPECT_TRUE(window->commands().history().can_redo());
            platform::qt::press_key(*window, 'Y', true);
            EXPECT_FALSE(c.resource_map()->item_at(5, 1)) << "Ctrl+Y";
            platform::qt::press_key(*window, 'Z', true);
            EXPECT_TRUE(c.resource_map()->item_at(5, 1));
            choose(cmd::remove_items);

            EXPECT_TRUE(window->held_at_press) << "the button is down while its press is handled";
            EXPECT_FALSE(window->held_at_release);
            EXPECT_FALSE(window->left_button_down());

            // Select mode: two tiles of one owner.
            choose(cmd::edit_tile_layer);
            choose(cmd::select_items);
            click(2, 2);
            click(3, 3);
            click(2, 6);  // another owner
            ASSERT_EQ(window->selection_list()->count(), 2);
            EXPECT_EQ(window->selection_list()->last()->x(), 3);
            // A double click is two clicks: (2, 2) off, then on again at the end.
            platform::qt::click_at(*window, editing_test::tile_point(*window, 2, 2), true);
            ASSERT_EQ(window->selection_list()->count(), 2);
            EXPECT_EQ(window->selection_list()->last()->x(), 2);

            // Saved and opened again: the campaign as it was saved.
            window->on_menu_command(cmd::save);
            saved = deep_copy(window->campaign());
            command_with_file(*window, cmd::open, small);
            EXPECT_TRUE(deep_equal(window->campaign(), saved));
            done = true;
            editing_test::close_answering(*window, platform::answer::yes);
        });
    });
    app.make();

    ASSERT_TRUE(done);
    EXPECT_TRUE(deep_equal(store::retrieve(small), saved));
}

TEST_F(QtEditor, DragsPaintSelectAndRemoveAndThePointerShowsWhatAClickWouldDo) {
    using platform::qt::answer_message_box;
    using editing_test::tile_point;
    bool done = false;

    const auto points = [&](std::initializer_list<std::pair<std::int32_t, std::int32_t>> tiles) {
        std::vector<platform::Point> through;
        for (const auto& [x, y] : tiles) through.push_back(tile_point(*window, x, y));
        return through;
    };
    const auto drag = [&](std::initializer_list<std::pair<std::int32_t, std::int32_t>> tiles) {
        platform::qt::drag_through(*window, points(tiles));
    };

    platform::qt::post([&] {
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            lay_small_map();
            window->drawing()->draw_map_layers_on_map_surface();
            CAMPAIGN& c = *window->campaign();

            // 1. A land tile dragged across five sea tiles; one Ctrl+Z takes
            // all five back.
            choose(cmd::edit_tile_layer);
            std::int32_t land = 1;
            while (window->tile_sprite_data_list()->i_th(land)->type_id() != 1) ++land;
            pick(land);
            const Ref<CAMPAIGN> before = deep_copy(window->campaign());
            drag({{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}});
            for (std::int32_t x = 1; x <= 5; ++x)
                EXPECT_EQ(c.tile_map()->item_at(x, 7)->index(), window->tile_sprite_data_list()->i_th(land)->index())
                    << "tile " << x << ", 7";
            EXPECT_FALSE(window->left_button_down()) << "the release ended the stroke";
            platform::qt::press_key(*window, 'Z', true);
            EXPECT_TRUE(deep_equal(window->campaign(), before)) << "one Ctrl+Z undid the whole stroke";
            CAMPAIGN& now = *window->campaign();

            // 2. A road along land, over a sea tile that stays bare.
            choose(cmd::edit_road_layer);
            pick(1);
            drag({{2, 2}, {3, 2}, {4, 2}});
            EXPECT_TRUE(now.road_map()->item_at(2, 2));
            EXPECT_FALSE(now.road_map()->item_at(3, 2)) << "the sea takes no road";
            EXPECT_TRUE(now.road_map()->item_at(4, 2));

            // 3. Selecting by dragging over two owners: the first owner's
            // tiles only.
            choose(cmd::edit_tile_layer);
            choose(cmd::select_items);
            drag({{2, 2}, {6, 4}, {3, 3}, {2, 6}});
            ASSERT_EQ(window->selection_list()->count(), 2);
            EXPECT_EQ(window->selection_list()->first()->x(), 2);
            EXPECT_EQ(window->selection_list()->last()->x(), 3);

            // 4. Units removed by a drag; a drag over a capital asks, on
            // screen, before it goes.
            choose(cmd::remove_items);
            choose(cmd::edit_unit_layer);
            drag({{2, 2}, {3, 5}, {5, 5}});
            EXPECT_FALSE(now.unit_map()->item_at(3, 5));
            choose(cmd::edit_resource_layer);
            answer_when_shown([] { return answer_message_box(platform::answer::yes); });
            drag({{5, 5}, {7, 3}, {6, 6}});
            EXPECT_FALSE(now.resource_map()->item_at(7, 3)) << "Yes removed the capital";
            EXPECT_TRUE(now.resource_map()->item_at(6, 4)) << "the drag did not cross minor 9's";

            // 5. Hovering: over the sea a road is refused, over land it is
            // not; the status bar names the tile.
            choose(cmd::draw);
            choose(cmd::edit_road_layer);
            pick(1);
            platform::qt::move_to(*window, tile_point(*window, 5, 5));
            EXPECT_EQ(window->status_bar().part_text(1).substr(0, 6), "(5, 5)");
            EXPECT_EQ(platform::qt::shown_cursor(*window), platform::qt::ShownCursor::no);
            platform::qt::move_to(*window, tile_point(*window, 3, 3));
            EXPECT_EQ(window->status_bar().part_text(1).substr(0, 6), "(3, 3)");
            EXPECT_EQ(platform::qt::shown_cursor(*window), platform::qt::ShownCursor::drawn);

            // 6. The screen's pointer over the palette beside the map: the
            // status bar tells the brush under it, on every palette layer,
            // until the pointer goes back over the map.
            const std::string brush = window->texts().localized_text("#BRUSH=") + ": ";
            const std::string hint = window->texts().localized_text("#LEFT_OR_RIGHT_CLICK_TO_SELECT_BRUSH=");
            const platform::Rect palette = window->sprite_array_box_rectangle();
            for (int layer : {cmd::edit_road_layer, cmd::edit_river_layer, cmd::edit_terrain_layer,
                              cmd::edit_symbol_layer, cmd::edit_tile_layer}) {
                choose(layer);
                platform::qt::move_pointer_to(*window, tile_point(*window, 3, 3));
                EXPECT_EQ(window->status_bar().part_text(1).substr(0, 6), "(3, 3)") << layer;
                platform::qt::move_pointer_to(*window, {palette.left + 30, palette.top + 20});
                for (int i = 0; i < 5; ++i) platform::qt::process_events();
                EXPECT_EQ(window->status_bar().part_text(0).substr(0, hint.size()), hint) << layer;
                EXPECT_EQ(window->status_bar().part_text(1).substr(0, brush.size()), brush) << layer;
            }
            platform::qt::move_pointer_to(*window, tile_point(*window, 3, 3));
            EXPECT_EQ(window->status_bar().part_text(1).substr(0, 6), "(3, 3)");
            done = true;
            editing_test::close_answering(*window, platform::answer::no);
        });
    });
    app.make();

    ASSERT_TRUE(done);
}

// A rule table dialog as the program shows it: the up arrow of a real spinner
// clicked, Escape pressed; the change stays and is marked when the dialog
// opens again, and the map edit made before it can no longer be undone.
TEST_F(QtEditor, RuleTableDialogsKeepTheirChangesAndEmptyTheHistory) {
    struct Run {
        int command;
        const char* accessor;
        int bar, label;
    };
    // Value 1 of the combat data, and the tank defence of clear ground.
    const Run runs[] = {{cmd::edit_combat_data, "combat_dialog", 1440, 1403},
                        {cmd::edit_terrain_data, "terrain_dialog", 1720, 1703}};
    std::vector<std::string> labels;
    std::vector<std::string> steps;
    const auto value = [&](int command) -> double {
        if (command == cmd::edit_combat_data) return window->campaign()->combat_list()->i_th(1);
        return window->campaign()->terrain_defence_list()->i_th(1)->tdb();
    };
    // Shows the dialog of the command and runs `inside` once it is on screen.
    const auto show = [&](const Run& run, std::function<void(platform::Dialog&)> inside) {
        platform::Dialog& dialog = window->dialog_registry().dialog(run.accessor);
        platform::qt::post([&dialog, inside] { inside(dialog); });
        window->on_menu_command(run.command);
    };
    new_campaign_and_edit([&] {
        for (const Run& run : runs) {
            if (&run != &runs[0]) {
                window->commands().document().begin_edit();
                editing_test::give_tile00(*window, 4);
                window->commands().document().commit_edit();
            }
            const double before = value(run.command);
            show(run, [&](platform::Dialog& d) {
                const platform::qt::WindowState state = platform::qt::window_state(d);
                for (const auto& w : state.widgets)
                    if (w.id == run.bar)
                        platform::qt::click_at(d, {w.geometry.left + w.geometry.width() / 2, w.geometry.top + 2});
                platform::qt::press_key(d, platform::virtual_key::escape);
            });
            const double step = run.command == cmd::edit_combat_data ? 0.05 : 1.0;
            EXPECT_NEAR(value(run.command), before + step, 1e-6) << run.accessor;
            show(run, [&](platform::Dialog& d) {
                for (const auto& w : platform::qt::window_state(d).widgets)
                    if (w.id == run.label) labels.push_back(w.text);
                platform::qt::press_key(d, platform::virtual_key::escape);
            });
            // The history was emptied before the dialog: Ctrl+Z changes nothing.
            platform::qt::press_key(*window, 'Z', true);
            EXPECT_EQ(tile00(*window).country_id(), 4) << run.accessor;
            EXPECT_NEAR(value(run.command), before + step, 1e-6) << run.accessor;
            steps.push_back(run.accessor);
        }
        close_without_saving(*window);
    });
    app.make();

    EXPECT_EQ(steps, (std::vector<std::string>{"combat_dialog", "terrain_dialog"}));
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].back(), '*');
    EXPECT_EQ(labels[1].back(), '*');
}
