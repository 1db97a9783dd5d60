// The export and import dialogs and the import of campaign parts, on a
// 12 by 8 campaign whose part files the tests write themselves.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "campaign_files/campaign_file_store.hpp"
#include "campaign_files/door_checks.hpp"
#include "campaign_files/map_repairs.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "campaign_files/unit_table_integrity.hpp"
#include "campaign_files/test_tables.hpp"
#include "dialogs/parts/campaign_parts.hpp"
#include "dialogs/parts/import_data_dialog.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"
#include "model/records/diplomacy.hpp"
#include "model/records/campaign_data_struct.hpp"
#include "model/records/flags_data_struct.hpp"
#include "model/records/map_text.hpp"
#include "model/records/modifiers_data_struct.hpp"
#include "model/records/research.hpp"
#include "model/records/unit_build_struct.hpp"
#include "model/records/weather.hpp"
#include "model/records/damage_struct.hpp"
#include "model/e.hpp"
#include "shell/temp_folder.hpp"
#include "store/files.hpp"
#include "support/files.hpp"
#include "support/share_work.hpp"

namespace dialogs_test {
namespace {

using dialogs::campaign_part;
using dialogs::CampaignPart;
using platform::CheckBox;
using platform::Dialog;

// The size of every campaign built here. size_text embeds "[12,8]" as the campaign's size, so
// changing W or H also changes every expected size message.
constexpr std::int32_t W = 12, H = 8;
// Control id of the Select All button, pressed through the driver and clicked with user_click.
// BothDialogsLabelTheirControlsFromTheTexts reads the same id, 3331, for its label.
constexpr int select_all = 3331;

// Tests name parts by their box number, starting at 1. campaign_part's table turns that number
// into the id of the part's checkbox in either dialog.
int id_of(int box) { return campaign_part(box).control_id; }

// A campaign with something in every part: land of countries 1 and 2, a
// village, a city, a capital, a fortress and a port, a river, a road, a
// rail, a symbol, a text, a unit, weather zones and countries whose values
// differ from a new campaign's.
Ref<CAMPAIGN> filled_campaign() {
    // Starts from a new test campaign of W by H with the small default tables. Each step below
    // overwrites or adds to it.
    auto c = campaign_files::testing::new_test_campaign(campaign_files::testing::small_default_tables(), W, H);
    // Puts a tile of type 2 with movement cost 1 on every cell first. The later draw calls then
    // only mark land, and no position is left without a tile, which a tile map part may not have.
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) {
            auto t = make_ref<TILE>();
            t->set_type_id(2);
            t->set_movement_cost(1);
            c->tile_map()->put_at(t, x, y);
        }
    // Each string is one row, starting at y = 0, so country 1's cells lie in rows 1 to 3 at x
    // 1..6. The resources at (2,2) to (5,3) lie on this land.
    draw(c, {"~~~~~~~~~~~~", "~LLLLLL~~~~~", "~LLLLLL~~~~~", "~LLLLLL~~~~~"}, 1);
    // The four empty strings leave rows 0 to 3 alone, so country 2's cells lie in rows 4 and 5 at
    // x 7..10, where the resource at (9,4) is placed.
    draw(c, {"", "", "", "", "~~~~~~~LLLL~", "~~~~~~~LLLL~"}, 2);
    // Each resource's position is reused below. (4,2) holds the capital and heads both centre
    // lists, (3,2) and (2,2) are the other centres, and (5,3) is the axis exclusion position.
    place_resource(c, 2, 2, 3);
    place_resource(c, 3, 2, 4);
    place_resource(c, 4, 2, 5);
    place_resource(c, 5, 3, 7);
    place_resource(c, 9, 4, 5);
    // One terrain at (1,1) with id 3. MapPartsFollow... later removes exactly this cell to make
    // the imported terrain map differ.
    auto terrain = make_ref<TERRAIN>();
    terrain->set_id(3);
    terrain->set_type_id(1);
    c->terrain_map()->put_at(terrain, 1, 1);
    // One object on each overlay layer at the same cell (2,1), each with its own id.
    // AStepThatStillFails... relies on the river here still being present after a failed import.
    for (auto [map, id] : {std::pair{c->river_map(), 1}, {c->road_map(), 2}, {c->rail_map(), 3}, {c->symbol_map(), 4}}) {
        auto t = make_ref<TERRAIN>();
        t->set_id(id);
        t->set_type_id(1);
        map->put_at(t, 2, 1);
    }
    // The text object is placed at (3,3), the same cell as the unit, so both layers hold something
    // to export.
    c->text_map()->put_at(MAP_TEXT::make(STRING_8::make("Somme"), FONT::make(STRING_8::make("Sans"), 10, 400, false), 0,
                                         0, KRO_COLOR_REF::make(0), KRO_COLOR_REF::make(0xFFFFFF), false, false, false,
                                         false),
                          3, 3);
    // Zone numbers cycle 0, 1, 2 across the map. For example, cell (2,0) holds (2+0)%3 = 2 and
    // cell (1,0) holds 1, which are the values the weather refusal messages quote.
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) c->weather_map()->put_at((x + y) % 3, x, y);
    // Appends three zones so the zone numbers the weather map uses name zones that exist.
    for (int zone = 0; zone < 3; ++zone) c->weather_zone_list()->extend(WEATHER::make());
    // The only unit at set-up stands at (3,3). The unit checks and the door refusals read it back
    // from this cell.
    place_unit<LAND_UNIT>(c, 3, 3, 1, 1, 1);
    // Countries 1 to 65 each get values derived from their id, so a file's entries can be matched
    // to their country. For example, flags.dat must hold 65 entries with build flags 1 to 65, and
    // chit arrays end at 65.
    for (std::int32_t id = 1; id <= 65; ++id) {
        COUNTRY& k = country(c, id);
        k.set_alignment(id % 3);
        k.set_build_flag(id);
        // Only country 2 has an occupier. CountryValuesPassThroughTheirPlainForm changes it to 5
        // locally and expects the imported 1 back.
        k.set_occupier_id(id == 2 ? 1 : 0);
        k.set_mirrored_units(id % 2 == 0);
        k.set_attachable_minors(id % 5 == 0);
        // mpp = 100 + id, so country 4 reads 104 in modifiers.dat. The export test overrides
        // country 3's value.
        k.set_mpp(100 + id);
        // Since id is at most 65, id % 101 equals id, and every mobilization stays within 0..100.
        k.set_mobilization(id % 101);
        k.set_industrial_modifier(id);
        k.research()->set_max_mpp(id);
        k.diplomacy()->set_max_chits(id % 7);
    }
    // The capital at (4,2) sits on one of the resources placed above, so the capital and centre
    // checks keep it.
    country(c, 1).capitals_list()->extend(at(4, 2));
    // A centre list begins with the country's capital.
    for (const auto& list : {country(c, 1).industrial_centers_list(), country(c, 1).supply_centers_list()})
        list->extend(at(4, 2));
    // After the shared capital, industrial centres add (3,2) and supply centres add (2,2). Both
    // positions are on resources.
    country(c, 1).industrial_centers_list()->extend(at(3, 2));
    country(c, 1).supply_centers_list()->extend(at(2, 2));
    country(c, 1).belligerence_list()->extend(BELLIGERENCE_STRUCT::make(2, 40));
    c->set_description_string(STRING_8::make("Autumn of 1939"));
    c->set_author_string(STRING_8::make("Staff"));
    // The centre (5,4) lies inside the 12 by 8 map. CampaignDataKeepsACentre... resets it to this
    // value and expects x 5 whenever the imported centre falls off the map.
    c->set_center_position(at(5, 4));
    // Scenario and objectives are on. The round trip sets objectives on in its target too, because
    // some centre checks depend on that setting.
    c->set_scenario(true);
    c->set_objectives(true);
    c->set_countdown_start(12);
    // Both exclusion lists point at resource cells, so the import's resource filter keeps them.
    c->axis_exclusion_position_list()->extend(at(5, 3));
    c->allied_exclusion_position_list()->extend(at(3, 2));
    return c;
}

// Runs the repairs an import runs, so that importing the campaign's own
// parts leaves them as they are.
void settle(const Ref<CAMPAIGN>& c) {
    // The checks below take the engine and the list setters take the campaign. They run in the
    // same order as an import, so a settled campaign no longer changes when its own parts come
    // back.
    Engine e(c);
    campaign_files::verify_integrity_of_tile_map(*e, W, H);
    campaign_files::set_capitals_list(*c, W, H);
    campaign_files::set_industrial_centers_list(*c, W, H);
    campaign_files::set_supply_centers_list(*c, W, H);
    // The repairs run as for a drawn tile, with the map size and a false flag.
    campaign_files::run_repairs(campaign_files::EditKind::tile_drawn, *e, {W, H, false});
    campaign_files::verify_integrity_of_unit_cost_values(*e);
    campaign_files::verify_integrity_of_unit_combat_target_info(*e);
    campaign_files::verify_integrity_of_unit_research_values(*e);
    campaign_files::verify_mirror_status_of_unit_map(*e, false);
    campaign_files::verify_integrity_of_unit_build_info(*e);
}

// The window's side of the import and export, answered from fields.
struct FakeTransfer : dialogs::PartTransfer {
    // Returns the field as set by the test. Clearing it stands for no folder chosen, and the
    // export then logs an error and writes nothing.
    std::string import_export_path() override { return path; }
    // Counts calls only. The tests expect 0 when nothing is ticked, 1 after a tile map import, and
    // at least 2 after two map parts.
    void follow_edited_layer() override { ++followed; }
    // Keeps every error as a pair of source and text, such as "export_data_dialog: store" with the
    // failing path in the text.
    void log_error(const std::string& name, const std::string& text) override { errors.emplace_back(name, text); }

    std::string path;
    int followed = 0;
    std::vector<std::pair<std::string, std::string>> errors;
};

// Writes the parts of a campaign into a folder, as the export does.
void write_parts(const Ref<CAMPAIGN>& c, const std::string& folder, std::initializer_list<int> boxes = {}) {
    // An empty list means every box from 1 to part_count. Because ASSERT_EQ sits in a void helper,
    // a failed write leaves only this helper, and the stream adds the failing box to the message.
    std::vector<int> all(boxes);
    if (all.empty())
        for (int n = 1; n <= dialogs::part_count; ++n) all.push_back(n);
    for (int n : all) ASSERT_EQ(dialogs::write_part(*c, folder, campaign_part(n)), std::nullopt) << n;
}

class PartsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so session and headless exist before editor and
    // driver use them. The default argument gives each test its own newly filled campaign.
    explicit PartsTest(Ref<CAMPAIGN> open = filled_campaign()) : editor(std::move(open)), driver(headless, editor.registry) {
        // The dialogs reach the folder path and the error log through the editor's context, so the
        // fake must be in place before any dialog opens.
        editor.context.parts = &transfer;
        transfer.path = folder.path().string();
    }
    // The journal is given an empty track before the members go, as the round trip also does at
    // its end.
    ~PartsTest() override { editor.journal.track({}); }

    Ref<CAMPAIGN> campaign() { return editor.engine.campaign; }
    std::string file(const std::string& name) { return (folder.path() / name).string(); }
    // Writes a graph as a part file of the folder, in the general form.
    void write(const std::string& name, const Object& root) { ASSERT_TRUE(store::general_store(root, file(name))); }
    // Returns the message boxes the headless backend has recorded, with text, caption and style.
    // Tests compare the count before and after a step.
    std::vector<platform::HeadlessBackend::ShownBox> boxes() { return headless.boxes(); }

    // Shows the import dialog, runs `look` on it and closes it with Escape.
    void look_at_import(const std::function<void(Dialog&)>& look) {
        // Queues the look, then Escape, so nothing is imported. The queue must be filled before
        // open runs the dialog.
        driver.then(look).press_escape();
        driver.open(cmd::import_data);
    }
    // Imports the boxes: ticks each and presses OK.
    int import(std::initializer_list<int> ticked) {
        // Ticks are queued by control id before OK. With an empty list OK is pressed with nothing
        // ticked, and the dialog's answer is returned.
        for (int n : ticked) driver.tick(id_of(n));
        driver.press_ok();
        return driver.open(cmd::import_data);
    }

    platform::HeadlessSession session;
    platform::HeadlessBackend& headless = session.backend();
    TempFolder folder;
    FakeTransfer transfer;
    FakeEditor editor;
    DialogDriver driver;
};

// ---- Exported part files and the export dialog ----------------------------------

TEST_F(PartsTest, ExportWritesEveryTickedPartInItsFormAndNothingElse) {
    // Set above the value modifiers.dat keeps; the third entry must read 9999 afterwards.
    country(campaign(), 3).set_mpp(12000);
    // A deep copy taken before the export, so deep_equal can show the export left the campaign as
    // it was.
    const Ref<Object> before = deep_copy_object(campaign().get());
    // Select All ticks every box, and ticking box 35 again unticks it. The export should then
    // write 40 files and no symbol_map.dat.
    driver.press(select_all).tick(id_of(35)).press_ok();
    EXPECT_EQ(driver.open(cmd::export_data), platform::answer::ok);

    EXPECT_TRUE(deep_equal(before.get(), campaign().get()));
    EXPECT_EQ(dialogs::folder_entries(folder.path().string()).size(), 40u);
    EXPECT_FALSE(folder.exists("symbol_map.dat"));
    for (const CampaignPart& p : dialogs::campaign_parts()) {
        if (p.box == 35) continue;
        const std::string bytes = folder.read(std::string(p.file_name));
        ASSERT_FALSE(bytes.empty()) << p.file_name;
        // Map parts and the other parts start with different fixed first bytes, so a part written
        // in the wrong form is caught here.
        EXPECT_EQ(static_cast<int>(bytes[0]), p.is_map() ? 16 : 7) << p.file_name;
        // Every written file must also be accepted by the import's reader for its part.
        EXPECT_TRUE(dialogs::read_part(folder.path().string(), p)) << p.file_name;
    }
    auto flags = campaign_files::retrieve_as<LINKED_LIST<Ref<FLAGS_DATA_STRUCT>>>(file("flags.dat"));
    ASSERT_TRUE(flags);
    ASSERT_EQ(flags->count(), 65);
    EXPECT_EQ(flags->first()->build_flag(), 1);
    EXPECT_EQ(flags->last()->build_flag(), 65);
    auto modifiers = campaign_files::retrieve_as<LINKED_LIST<Ref<MODIFIERS_DATA_STRUCT>>>(file("modifiers.dat"));
    // i_th is 1-based, so entry 3 is country 3, written as 9999 though set to 12000, and entry 4
    // is 100 + 4 = 104.
    EXPECT_EQ(modifiers->i_th(3)->mpp(), 9999);
    EXPECT_EQ(modifiers->i_th(4)->mpp(), 104);
    EXPECT_TRUE(transfer.errors.empty());
}

// The parts written together (their graphs stored on several threads) are
// the files of each part written alone.
TEST_F(PartsTest, PartsWrittenTogetherAreTheFilesOfEachPartWrittenAlone) {
    // The same campaign is written part by part into one folder and all at once into another. The
    // files must match byte for byte, and the folder must hold exactly part_count entries, so no
    // temporary is left behind.
    TempFolder alone;
    write_parts(campaign(), alone.path().string());
    EXPECT_EQ(dialogs::write_parts(*campaign(), folder.path().string(), dialogs::export_order), std::nullopt);
    for (const CampaignPart& p : dialogs::campaign_parts())
        EXPECT_EQ(folder.read(std::string(p.file_name)), alone.read(std::string(p.file_name))) << p.file_name;
    EXPECT_EQ(dialogs::folder_entries(folder.path().string()).size(), std::size_t(dialogs::part_count));
}

TEST_F(PartsTest, ExportWithNothingTickedWritesNothingAndExportingAgainReplacesOnlyTheTickedParts) {
    // OK with nothing ticked still answers ok, but no file appears.
    driver.press_ok();
    EXPECT_EQ(driver.open(cmd::export_data), platform::answer::ok);
    EXPECT_TRUE(dialogs::folder_entries(folder.path().string()).empty());

    // flags.dat (box 7) is prewritten with junk and is replaced. status.dat (box 8) is not ticked,
    // so it keeps its content.
    folder.write("flags.dat", "not a part");
    folder.write("status.dat", "kept");
    driver.tick(id_of(7)).press_ok();
    driver.open(cmd::export_data);
    EXPECT_NE(folder.read("flags.dat"), "not a part");
    EXPECT_EQ(folder.read("status.dat"), "kept");
    // Escape writes nothing.
    driver.tick(id_of(8)).press_escape();
    driver.open(cmd::export_data);
    EXPECT_EQ(folder.read("status.dat"), "kept");
}

TEST_F(PartsTest, AnExportThatCannotWriteIsReportedKeepsWhatItWroteAndChangesNothing) {
    // flags.dat is a folder here: the tile map is written, the flags are not.
    std::filesystem::create_directory(folder.path() / "flags.dat");
    const Ref<Object> before = deep_copy_object(campaign().get());
    // The boxes write in order, so the tile map is written and the failing flags stop the run
    // before status.dat. Exactly one error is logged, under "store".
    driver.tick(id_of(1)).tick(id_of(7)).tick(id_of(8)).press_ok();
    EXPECT_EQ(driver.open(cmd::export_data), platform::answer::ok);
    EXPECT_TRUE(folder.exists("tile_map.dat"));
    EXPECT_FALSE(folder.exists("status.dat"));
    ASSERT_EQ(transfer.errors.size(), 1u);
    EXPECT_EQ(transfer.errors[0].first, "export_data_dialog: store");
    EXPECT_NE(transfer.errors[0].second.find("flags.dat"), std::string::npos);
    EXPECT_TRUE(deep_equal(before.get(), campaign().get()));

    // Without a chosen folder nothing is written anywhere.
    transfer.errors.clear();
    transfer.path.clear();
    driver.tick(id_of(7)).press_ok();
    driver.open(cmd::export_data);
    ASSERT_EQ(transfer.errors.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists("/flags.dat"));
    transfer.path = folder.path().string();

    // A map part that cannot be written is named under OK.
    transfer.errors.clear();
    // A folder named like the river map file blocks box 2. This failure is logged under "on_ok"
    // rather than "store".
    std::filesystem::create_directory(folder.path() / "river_map.dat");
    driver.tick(id_of(2)).press_ok();
    driver.open(cmd::export_data);
    ASSERT_EQ(transfer.errors.size(), 1u);
    EXPECT_EQ(transfer.errors[0].first, "export_data_dialog: on_ok");
}

TEST_F(PartsTest, AnExportWhoseFlushFailsNamesThatPartAndKeepsThePartsBeforeIt) {
    // Writes status.dat first so that its bytes can be compared after the failed run.
    write_parts(campaign(), folder.path().string(), {8});
    const std::string status = folder.read("status.dat");
    // The fault stays armed while this object lives: flushing flags.dat fails with ENOSPC.
    support::InjectedWriteFault fault("flags.dat", ENOSPC, support::InjectedWriteFault::At::flushing);
    // The unit map is made first but comes after the flags in this order.
    const std::vector<int> boxes{1, 7, 5};
    const std::optional<dialogs::PartFailure> failure =
        dialogs::write_parts(*campaign(), folder.path().string(), boxes);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->box, 7);
    // The reason is "Cannot write <part path> (<strerror of the errno>)".
    EXPECT_EQ(failure->reason, "Cannot write " + dialogs::part_path(folder.path().string(), campaign_part(7)) + " (" + std::strerror(ENOSPC) + ")");
    EXPECT_TRUE(folder.exists("tile_map.dat"));
    EXPECT_FALSE(folder.exists("flags.dat"));
    EXPECT_FALSE(folder.exists("unit_map.dat"));
    EXPECT_EQ(folder.read("status.dat"), status);
    // Two entries remain, tile_map.dat and status.dat, which shows the failed flush removed its
    // temporary.
    EXPECT_EQ(dialogs::folder_entries(folder.path().string()).size(), 2u) << "no temporary is left";
}

TEST_F(PartsTest, AnExportReplacesInItsOrderAndFailsAtTheFirstPartInThatOrder) {
    // The unit map is made before the flags; the order given still decides.
    struct Row {
        const char* what;
        std::vector<int> boxes;
        std::vector<const char*> unwritable;
        int failing_box;
        std::vector<const char*> written;
    };
    // For example, with order {5, 7} and flags blocked, unit_map.dat is written before 7 fails.
    // With {5, 7, 1} and the unit map blocked, the run fails at 5, and neither the flags nor the
    // tile map are written.
    const Row rows[] = {
        {"flags first, then the unit map", {7, 5}, {"flags.dat"}, 7, {}},
        {"both unwritable", {7, 5}, {"flags.dat", "unit_map.dat"}, 7, {}},
        {"the unit map first, then flags", {5, 7}, {"flags.dat"}, 7, {"unit_map.dat"}},
        {"the unit map first and unwritable", {5, 7, 1}, {"unit_map.dat"}, 5, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder out;
        for (const char* name : row.unwritable) std::filesystem::create_directory(out.path() / name);
        const std::optional<dialogs::PartFailure> failure =
            dialogs::write_parts(*campaign(), out.path().string(), row.boxes);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->box, row.failing_box);
        std::vector<std::string> files;
        // Only regular files are listed, so the blocking folders themselves are not counted as
        // written.
        for (const std::string& name : dialogs::folder_entries(out.path().string()))
            if (std::filesystem::is_regular_file(out.path() / name)) files.push_back(name);
        EXPECT_EQ(files, std::vector<std::string>(row.written.begin(), row.written.end()));
    }
}

TEST_F(PartsTest, BothDialogsLabelTheirControlsFromTheTexts) {
    // A text entry keyed "#IMPORT_EXPORT_TEXT_39=" labels control 3340. Controls without an entry
    // show their key without the leading '#' and trailing '=', such as "IMPORT_EXPORT_TEXT_5".
    editor.main.texts["#IMPORT_EXPORT_TEXT_39="] = "Arrows";
    write_parts(campaign(), folder.path().string());
    look_at_import([](Dialog& d) {
        EXPECT_EQ(d.title(), "IMPORT");
        EXPECT_EQ(d.control<CheckBox>(3340).text(), "Arrows");
        EXPECT_EQ(d.control<platform::Control>(3331).text(), "IMPORT_EXPORT_TEXT_SELECT_ALL");
        EXPECT_EQ(d.control<platform::Control>(3304).text(), "IMPORT_EXPORT_TEXT_4");
    });
    driver.then([](Dialog& d) {
              EXPECT_EQ(d.title(), "EXPORT");
              EXPECT_EQ(d.control<CheckBox>(3305).text(), "IMPORT_EXPORT_TEXT_5");
              // Control 3304 is the note the import dialog shows when some part is unavailable.
              // The export dialog hides it.
              EXPECT_FALSE(d.control<platform::Control>(3304).visible());
          })
        .press_escape();
    driver.open(cmd::export_data);
}

// ---- The round trip ----------------------------------------------------------------

// Every part of a filled campaign, imported into a campaign that has only
// its tile map (and, for the lists that are filtered against it, its
// resource map), reads back as the exported one.
class PartsRoundTrip : public ::testing::TestWithParam<int> {
protected:
    // Built once for all the per-part instances. The source is settled first, so the import's own
    // repairs leave the imported part equal to what was exported.
    static void SetUpTestSuite() {
        source = filled_campaign();
        settle(source);
        exported = new TempFolder;
        write_parts(source, exported->path().string());
    }
    // Releases the shared folder and campaign after the last instance, so neither outlives the
    // suite.
    static void TearDownTestSuite() {
        delete exported;
        exported = nullptr;
        source = nullptr;
    }
    // The boxes ticked to import a part: the parts whose checks read other
    // parts come with those parts.
    static std::vector<int> ticked(int box) {
        if (box == 11 || box == 12 || box == 38 || box == 36 || box == 37) return {4, 7, box};
        if (box == 6) return {22, 6};
        if (box == 1 || box == 5) return {7, 8, 39, 40, 10, 13, 16, 17, box};
        return {box};
    }
    static inline Ref<CAMPAIGN> source;
    static inline TempFolder* exported = nullptr;
};

TEST_P(PartsRoundTrip, ImportsAsItWasExported) {
    const int box = GetParam();
    // The target shares only a deep copy of the source's tile map, so the import cannot change the
    // source. Objectives are set on as in the source before the target is settled.
    auto target = campaign_files::testing::new_test_campaign(campaign_files::testing::small_default_tables(), W, H);
    target->set_tile_map(deep_copy(source->tile_map()));
    target->set_objectives(true);
    settle(target);
    // Each instance builds its own session, editor, transfer and driver rather than using
    // PartsTest, since the target campaign differs per part.
    platform::HeadlessSession session;
    FakeEditor editor(target);
    FakeTransfer transfer;
    transfer.path = exported->path().string();
    editor.context.parts = &transfer;
    DialogDriver driver(session.backend(), editor.registry);
    for (int n : ticked(box)) driver.tick(id_of(n));
    driver.press_ok();
    ASSERT_EQ(driver.open(cmd::import_data), platform::answer::ok);
    const CampaignPart& part = campaign_part(box);
    // part.build draws the part's graph out of each campaign. Deep equality compares the target's
    // imported part with the source's.
    EXPECT_TRUE(deep_equal(part.build(*source), part.build(*target)));
    editor.journal.track({});
}

// A test per part.
INSTANTIATE_TEST_SUITE_P(EveryPart, PartsRoundTrip, ::testing::Range(1, dialogs::part_count + 1));

// ---- Availability ------------------------------------------------------------------

class Availability : public PartsTest {
protected:
    // Every Availability test starts from a folder holding every part of the fixture's campaign.
    Availability() { write_parts(campaign(), folder.path().string()); }

    // The boxes disabled and marked at set-up, and whether the note shows.
    std::pair<std::vector<int>, bool> unavailable() {
        std::pair<std::vector<int>, bool> out;
        // At set-up no box may be ticked. A box's label ends in '*' exactly when the box is
        // disabled, and the empty-text guard keeps back() from reading an empty label.
        look_at_import([&](Dialog& d) {
            for (const CampaignPart& p : dialogs::campaign_parts()) {
                const auto& b = d.control<CheckBox>(p.control_id);
                EXPECT_FALSE(b.checked());
                const bool marked = !b.text().empty() && b.text().back() == '*';
                EXPECT_EQ(marked, !b.enabled()) << p.box;
                if (!b.enabled()) out.first.push_back(p.box);
            }
            out.second = d.control<platform::Control>(3304).visible();
        });
        // Sorted, so the result can be compared with the rows' ascending lists.
        std::sort(out.first.begin(), out.first.end());
        return out;
    }
    template <class List>
    Ref<List> read(const std::string& name) {
        return campaign_files::retrieve_as<List>(file(name));
    }
};

using IntegerArrays = LINKED_LIST<Ref<ARRAY<std::int32_t>>>;

TEST_F(Availability, ACompleteFolderOffersEveryPartAndASecondShowingForgetsTheFirst) {
    // Without flags.dat, box 7 and the boxes gated on it (8, 11 and 12) are unavailable, and the
    // note shows. After the flags are written back, a new showing offers everything, so nothing
    // carries over from the first showing.
    std::filesystem::remove(folder.path() / "flags.dat");
    EXPECT_EQ(unavailable(), (std::pair<std::vector<int>, bool>{{7, 8, 11, 12}, true}));
    write_parts(campaign(), folder.path().string(), {7});
    EXPECT_EQ(unavailable(), (std::pair<std::vector<int>, bool>{{}, false}));
}

// One file changed in a complete folder, a test each: the parts that read it
// are offered no more.
class AvailabilityRows : public Availability, public ::testing::WithParamInterface<std::size_t> {
protected:
    struct Row {
        const char* what;
        std::function<void()> change;
        std::vector<int> expected;
    };
    // Must equal the number of rows below and the 22 in the instantiation. A mismatch fails the
    // size assertion.
    static constexpr std::size_t row_count = 22;
    std::vector<Row> rows();
};

std::vector<AvailabilityRows::Row> AvailabilityRows::rows() {
    // Replaces the first array with bounds 0..upper. For example, upper 19 gives 20 entries; the
    // delay row with upper 19 is refused, while the row with upper 18 stays offered.
    auto resize_first = [this](const char* name, std::int32_t upper) {
        auto list = read<IntegerArrays>(name);
        list->put_i_th(ARRAY<std::int32_t>::make(0, upper), 1);
        write(name, *list);
    };
    // Drops the last entries until count remain. The tag only carries the list type, since each
    // file holds a different element type.
    auto truncate = [this](const char* name, std::int32_t count, auto tag) {
        using List = typename decltype(tag)::type;
        auto list = read<List>(name);
        while (list->count() > count) list->remove_i_th(list->count());
        write(name, *list);
    };
    struct Ints { using type = LINKED_LIST<std::int32_t>; };
    struct Reals { using type = LINKED_LIST<float>; };
    struct Flags { using type = LINKED_LIST<Ref<FLAGS_DATA_STRUCT>>; };
    // Each row's expected boxes follow from the test's values. For example, build limits of 19 or
    // 21 entries are both refused, movement lists of 21 or 23 entries are both refused, and a
    // flags list of 64 entries takes the flag-gated boxes with it.
    const std::vector<Row> rows{
        {"build data whose first limits hold 19", [=, this] {
             auto list = read<LINKED_LIST<Ref<UNIT_BUILD_STRUCT>>>("build.dat");
             list->first()->set_limit_array(ARRAY<std::int32_t>::make(0, 18));
             write("build.dat", *list);
         }, {13}},
        {"build data whose first limits hold 21", [=, this] {
             auto list = read<LINKED_LIST<Ref<UNIT_BUILD_STRUCT>>>("build.dat");
             list->first()->set_limit_array(ARRAY<std::int32_t>::make(0, 20));
             write("build.dat", *list);
         }, {13}},
        {"delays of 20", [=, this] { resize_first("delay.dat", 19); }, {15}},
        {"delays of 19", [=, this] { resize_first("delay.dat", 18); }, {}},
        {"costs of 19", [=, this] { resize_first("cost.dat", 18); }, {14}},
        {"a short cost array after the first", [=, this] {
             auto list = read<IntegerArrays>("cost.dat");
             // Only entry 30 is cut to 5 entries (bounds 0..4), so the cost check must look past
             // the first array.
             list->put_i_th(ARRAY<std::int32_t>::make(0, 4), 30);
             write("cost.dat", *list);
         }, {14}},
        {"movement costs of 21", [=, this] { truncate("movement.dat", 21, Ints{}); }, {26}},
        {"movement costs of 23", [=, this] {
             auto list = read<LINKED_LIST<std::int32_t>>("movement.dat");
             list->extend(1);
             write("movement.dat", *list);
         }, {26}},
        {"combat data of 17", [=, this] { truncate("combat.dat", 17, Reals{}); }, {27}},
        {"flags of 64 countries", [=, this] { truncate("flags.dat", 64, Flags{}); }, {7, 8, 11, 12}},
        {"no flags at all", [=, this] { truncate("flags.dat", 0, Flags{}); }, {7, 8, 11, 12}},
        {"a capitals list missing", [=, this] {
             auto list = read<LINKED_LIST<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>>("capitals.dat");
             // One country's capital list set to null makes only the capitals part unavailable.
             list->put_i_th(nullptr, 12);
             write("capitals.dat", *list);
         }, {11}},
        {"the tile map under another case", [=, this] {
             // Only the letter case of the name changes. The file name must match exactly, so box
             // 1 is no longer offered.
             std::filesystem::rename(folder.path() / "tile_map.dat", folder.path() / "Tile_map.dat");
         }, {1}},
        {"a campaign file named as the tile map", [=, this] {
             // A whole campaign stored under the tile map's name reads as a graph but is not a
             // tile map.
             ASSERT_TRUE(store::independent_store(*campaign(), file("tile_map.dat")));
         }, {1}},
        {"a damaged economy", [=, this] { folder.write("economy.dat", std::string("\x07garbage", 8)); }, {23}},
        {"an empty economy file", [=, this] { folder.write("economy.dat", ""); }, {23}},
        {"the unit map missing", [=, this] { std::filesystem::remove(folder.path() / "unit_map.dat"); }, {5}},
        {"a unit map of text", [=, this] { folder.write("unit_map.dat", "not a stored graph"); }, {5}},
        {"a tile map cut short", [=, this] {
             // Keeps the first half of the bytes, so the stored graph cannot be read.
             const std::string bytes = folder.read("tile_map.dat");
             folder.write("tile_map.dat", bytes.substr(0, bytes.size() / 2));
         }, {1}},
        {"a tile map with a position without a tile", [=, this] {
             auto map = read<MAP<Ref<GAME_OBJECT>>>("tile_map.dat");
             map->put_at(nullptr, 4, 4);
             ASSERT_TRUE(store::independent_store(*map, file("tile_map.dat")));
         }, {1}},
        {"a unit on the resource layer", [=, this] {
             auto map = read<MAP<Ref<GAME_OBJECT>>>("resource_map.dat");
             map->put_at(LAND_UNIT::make(1, 1, 1, 1, 0, 1), 0, 0);
             ASSERT_TRUE(store::independent_store(*map, file("resource_map.dat")));
         }, {4}},
        {"a unit on the resource layer after its resources", [=, this] {
             auto map = read<MAP<Ref<GAME_OBJECT>>>("resource_map.dat");
             // (10,6) comes after every resource in row order, which is the case where the unit is
             // placed after its resources. It must still be found.
             map->put_at(LAND_UNIT::make(1, 1, 1, 1, 0, 1), 10, 6);
             ASSERT_TRUE(store::independent_store(*map, file("resource_map.dat")));
         }, {4}},
    };
    return rows;
}

TEST_P(AvailabilityRows, FilesThatAreNotThePartMakeItUnavailable) {
    // The fixture's folder holds every part, as written by export.
    const std::vector<Row> table = rows();
    ASSERT_EQ(table.size(), row_count);
    const Row& row = table[GetParam()];
    SCOPED_TRACE(row.what);
    row.change();
    EXPECT_EQ(unavailable(), (std::pair<std::vector<int>, bool>{row.expected, !row.expected.empty()}));
}

INSTANTIATE_TEST_SUITE_P(Rows, AvailabilityRows, ::testing::Range(std::size_t(0), std::size_t(22)));

// Which parts a folder offers, read one file after another in the dialog's
// order: what the check answered before it read files side by side.
std::array<bool, dialogs::part_count> one_by_one(const std::string& folder) {
    // The reference answer: parts are checked one at a time in availability_order. A part counts
    // only if its exact file name is in the folder and the part reads back.
    std::array<bool, dialogs::part_count> offered{};
    const std::vector<std::string> names = dialogs::folder_entries(folder);
    for (int n : dialogs::availability_order) {
        const CampaignPart& part = campaign_part(n);
        bool present = std::find(names.begin(), names.end(), part.file_name) != names.end();
        // Boxes 8, 11 and 12 also need box 7 (index 6) offered. This holds only if 7 comes before
        // them in availability_order, since offered[6] starts false.
        if (n == 8 || n == 11 || n == 12) present = present && offered[6];
        offered[static_cast<std::size_t>(n - 1)] = present && dialogs::read_part(folder, part);
    }
    return offered;
}

// Folders of every kind of damage, several files at once, so that the
// readers meet good and bad files side by side; each answer equals the
// plain one, also when read twice.
TEST_F(Availability, ReadingSideBySideAnswersAsReadingOneFileAfterAnother) {
    const std::string path = folder.path().string();
    // Keeps the leading share of the bytes. For example, 0.5 of a 1000-byte file keeps 500.
    auto cut = [&](const char* name, double share) {
        const std::string bytes = folder.read(name);
        folder.write(name, bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * share)));
    };
    auto remove = [&](const char* name) { std::filesystem::remove(folder.path() / name); };
    struct Row {
        const char* what;
        std::function<void()> change;
        std::size_t offered;
    };
    // The counts pin the reference itself. Nine parts are damaged at once, giving 41 - 9 = 32.
    // Broken flags take boxes 7, 8, 11 and 12, giving 37. With every file cut, nothing is offered;
    // with only box 23 left, one part is.
    const std::vector<Row> rows{
        {"every part", [] {}, 41},
        {"damage of every kind at once", [&] {
             cut("unit_map.dat", 0.5);
             cut("text_map.dat", 0.99);
             folder.write("economy.dat", std::string("\x07garbage", 8));
             folder.write("tile_map.dat", "not a stored graph");
             folder.write("combat.dat", "");
             remove("river_map.dat");
             std::filesystem::create_directory(folder.path() / "river_map.dat");
             ASSERT_TRUE(store::general_store(*campaign()->economy(), file("movement.dat")));
             ASSERT_TRUE(store::independent_store(*campaign(), file("weather_map.dat")));
             remove("hqs.dat");
         }, 32},
        {"damaged flags beside sound status, capitals and industry", [&] { cut("flags.dat", 0.5); }, 37},
        {"no flags, the gated files damaged too", [&] {
             remove("flags.dat");
             cut("status.dat", 0.3);
             folder.write("capitals.dat", "x");
         }, 37},
        {"every file cut short", [&] {
             for (const CampaignPart& p : dialogs::campaign_parts()) cut(std::string(p.file_name).c_str(), 0.7);
         }, 0},
        {"one file alone", [&] {
             for (const CampaignPart& p : dialogs::campaign_parts())
                 if (p.box != 23) remove(std::string(p.file_name).c_str());
         }, 1},
        {"no file", [&] {
             for (const CampaignPart& p : dialogs::campaign_parts()) remove(std::string(p.file_name).c_str());
         }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The folder is rebuilt from scratch for each row, so no damage carries over into the next
        // row.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directory(folder.path());
        write_parts(campaign(), path);
        row.change();
        const std::array<bool, dialogs::part_count> expected = one_by_one(path);
        EXPECT_EQ(std::count(expected.begin(), expected.end(), true), static_cast<std::ptrdiff_t>(row.offered));
        // Checked three times: once, again to show a second check agrees, and once with helpers
        // refused so the answer comes from the calling thread alone.
        EXPECT_EQ(dialogs::available_parts(path), expected);
        EXPECT_EQ(dialogs::available_parts(path), expected) << "a second check";
        const support::RefusedHelpers no_helpers;
        EXPECT_EQ(dialogs::available_parts(path), expected) << "on the calling thread alone";
    }
    // A folder that does not exist and an empty path both offer no part.
    EXPECT_EQ(dialogs::available_parts((folder.path() / "none").string()), (std::array<bool, dialogs::part_count>{}));
    EXPECT_EQ(dialogs::available_parts(""), (std::array<bool, dialogs::part_count>{}));
}


// ---- Selection checks ---------------------------------------------------------------

class Selection : public Availability {
protected:
    // A map part of another size in the folder.
    void other_size(int box, std::int32_t w, std::int32_t h) {
        const CampaignPart& p = campaign_part(box);
        auto map = MAP<Ref<GAME_OBJECT>>::make(w, h);
        // For the tile map every cell gets a tile. Otherwise the part would already be refused at
        // set-up for an empty position, and only its size should differ here.
        if (box == 1)
            for (std::int32_t y = 0; y < h; ++y)
                for (std::int32_t x = 0; x < w; ++x) map->put_at(make_ref<TILE>(), x, y);
        ASSERT_TRUE(store::independent_store(*map, file(std::string(p.file_name))));
    }
    // The expected size message quotes the imported size first and then the campaign's, always
    // [12,8].
    std::string size_text(std::int32_t w, std::int32_t h) {
        return "ERROR:  IMPORT_EXPORT_ERROR_PART_1 [" + std::to_string(w) + "," + std::to_string(h) +
               "] IMPORT_EXPORT_ERROR_PART_2 [12,8].  IMPORT_EXPORT_ERROR_PART_3\t";
    }
};

TEST_F(Selection, SelectAllTicksEveryOfferedPartAndToldOnlyOfTheTileMap) {
    // Both the tile map and box 31 have the wrong size. Select All disables both, but only the
    // tile map's size is reported, so exactly one box with the 13 by 8 text is shown.
    other_size(1, 13, 8);
    other_size(31, 12, 9);
    look_at_import([&](Dialog& d) {
        // The answer is queued before the click, since the size message opens during Select All.
        headless.answer_box(platform::answer::ok);
        d.control<platform::PushButton>(select_all).user_click();
        for (const CampaignPart& p : dialogs::campaign_parts()) {
            const auto& b = d.control<CheckBox>(p.control_id);
            const bool refused = p.box == 1 || p.box == 31;
            EXPECT_EQ(b.checked(), !refused) << p.box;
            EXPECT_EQ(b.enabled(), !refused) << p.box;
        }
        // Again: the refused boxes stay as they are, and nothing is told.
        d.control<platform::PushButton>(select_all).user_click();
        EXPECT_FALSE(d.control<CheckBox>(3305).checked());
        EXPECT_FALSE(d.control<CheckBox>(3336).enabled());
    });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, size_text(13, 8));
    EXPECT_EQ(boxes()[0].caption, "Harkmoor Campaign Editor");
    EXPECT_EQ(boxes()[0].style, 0x10);
}

TEST_F(Selection, SelectAllLeavesUnavailablePartsUnticked) {
    std::filesystem::remove(folder.path() / "flags.dat");
    look_at_import([](Dialog& d) {
        // Box 9 is ticked by hand first. Select All keeps it ticked and leaves the four flag-gated
        // boxes unticked, without showing any message.
        d.control<CheckBox>(id_of(9)).user_click();
        d.control<platform::PushButton>(select_all).user_click();
        for (const CampaignPart& p : dialogs::campaign_parts()) {
            const bool offered = p.box != 7 && p.box != 8 && p.box != 11 && p.box != 12;
            EXPECT_EQ(d.control<CheckBox>(p.control_id).checked(), offered) << p.box;
        }
    });
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Selection, TickingAMapOfAnotherSizeRefusesItAndLeavesTheOthersTicked) {
    other_size(2, 12, 9);
    look_at_import([&](Dialog& d) {
        // Ticking boxes 3 and 20, whose files are sound, shows nothing. Only ticking the 12 by 9
        // river map (box 2) opens a message, and that box ends unticked and disabled.
        d.control<CheckBox>(id_of(3)).user_click();
        d.control<CheckBox>(id_of(20)).user_click();
        EXPECT_TRUE(boxes().empty());
        headless.answer_box(platform::answer::ok);
        d.control<CheckBox>(id_of(2)).user_click();
        EXPECT_FALSE(d.control<CheckBox>(id_of(2)).checked());
        EXPECT_FALSE(d.control<CheckBox>(id_of(2)).enabled());
        EXPECT_TRUE(d.control<CheckBox>(id_of(3)).checked());
        // Unticking another box examines the ticked maps again, quietly.
        d.control<CheckBox>(id_of(20)).user_click();
        EXPECT_TRUE(d.control<CheckBox>(id_of(3)).checked());
    });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, size_text(12, 9));
}

// ---- Refusals at OK -------------------------------------------------------------------

TEST_F(Selection, AFileReplacedAfterSetUpIsRefusedAtOkAndTheCampaignStaysAsItWas) {
    struct Row {
        const char* what;
        int box;
        std::function<void()> replace;
        std::string message;
    };
    const std::vector<Row> rows{
        {"flags replaced by garbage", 7, [&] { folder.write("flags.dat", "garbage"); },
         "ERROR:  IMPORT_EXPORT_TEXT_14:  IMPORT_EXPORT_ERROR_PART_3\t"},
        {"flags removed", 7, [&] { std::filesystem::remove(folder.path() / "flags.dat"); },
         "ERROR:  IMPORT_EXPORT_TEXT_14:  IMPORT_EXPORT_ERROR_PART_3\t"},
        {"terrain map of another size", 3, [&] { other_size(3, 20, 8); }, size_text(20, 8)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row first restores a complete folder, so an earlier row's replaced file is gone.
        write_parts(campaign(), folder.path().string());
        const std::size_t shown = boxes().size();
        const Ref<Object> before = deep_copy_object(campaign().get());
        bool still_open = false;
        // The file is replaced inside the open dialog, after set-up offered the part. OK must then
        // refuse the part, untick and disable its box, keep box 20 ticked and leave the dialog
        // open until Escape, which answers cancel.
        driver.tick(id_of(row.box))
            .tick(id_of(20))
            .then([&](Dialog&) { row.replace(); })
            .answer_next_box(platform::answer::ok)
            .press_ok()
            .then([&](Dialog& d) {
                still_open = !d.ended();
                EXPECT_FALSE(d.control<CheckBox>(id_of(row.box)).checked());
                EXPECT_FALSE(d.control<CheckBox>(id_of(row.box)).enabled());
                EXPECT_TRUE(d.control<CheckBox>(id_of(20)).checked());
            })
            .press_escape();
        EXPECT_EQ(driver.open(cmd::import_data), platform::answer::cancel);
        EXPECT_TRUE(still_open);
        ASSERT_EQ(boxes().size(), shown + 1);
        EXPECT_EQ(boxes().back().text, row.message);
        EXPECT_TRUE(deep_equal(before.get(), campaign().get()));
    }
}

// ---- The import ------------------------------------------------------------------------

class Import : public Availability {
protected:
    template <class T>
    void write_list(const std::string& name, const std::function<void(T&)>& change) {
        // Reads the exported part, changes it in place and writes it back in the general form. A
        // failed read leaves only this helper.
        auto root = campaign_files::retrieve_as<T>(file(name));
        ASSERT_TRUE(root) << name;
        change(*root);
        write(name, *root);
    }
    using Positions = LINKED_LIST<Ref<MAP_POSITION>>;
};

TEST_F(Import, OkWithNothingTickedChangesNothing) {
    const Ref<Object> before = deep_copy_object(campaign().get());
    // OK with nothing ticked leaves the campaign deep-equal to before and never follows a layer.
    EXPECT_EQ(import({}), platform::answer::ok);
    EXPECT_TRUE(deep_equal(before.get(), campaign().get()));
    EXPECT_EQ(transfer.followed, 0);
}

TEST_F(Import, CentreAndExclusionListsKeepOnlyPositionsOnTheirResources) {
    // These two resources extend the map so the lists below have a fortress and a port to test
    // against.
    place_resource(campaign(), 6, 3, 6);  // a fortification
    place_resource(campaign(), 7, 3, 0);  // a port
    // The industrial list for country 1 holds two positions off the map, (4,2), (2,2), (5,3) and
    // the fortress at (6,3). Only (4,2) and (2,2) stay, so (5,3) is dropped here even though the
    // axis list keeps it.
    write_list<LINKED_LIST<Ref<Positions>>>("industrial.dat", [](auto& lists) {
        auto list = Positions::make();
        for (auto p : {at(W, 0), at(-1, 3), at(4, 2), at(2, 2), at(5, 3), at(6, 3)}) list->extend(p);
        lists.put_i_th(list, 1);
    });
    // The axis list holds the fortress, the port, (5,3) and a position off the map. Only (5,3)
    // remains.
    write_list<Positions>("axis.dat", [](Positions& list) {
        list.wipe_out();
        for (auto p : {at(6, 3), at(7, 3), at(5, 3), at(W, 3)}) list.extend(p);
    });
    // With objectives off, the fortress at (6,3) is dropped from both lists.
    campaign()->set_objectives(false);
    import({7, 12, 36});
    // The fortress counts only with objectives on.
    EXPECT_EQ(positions(*country(campaign(), 1).industrial_centers_list()),
              (std::vector<std::pair<int, int>>{{4, 2}, {2, 2}}));
    EXPECT_EQ(positions(*campaign()->axis_exclusion_position_list()), (std::vector<std::pair<int, int>>{{5, 3}}));
}

TEST_F(Import, CampaignDataKeepsACentreOffTheMapAndGivesAnIndependentStartDate) {
    // Only (4,4) lies inside the map, since x = -1 and y = H are both off it. For the others the
    // campaign keeps its own centre, so x stays 5.
    for (auto centre : {at(-1, 2), at(3, H), at(4, 4)}) {
        SCOPED_TRACE(centre->x());
        write("campaign.dat", *CAMPAIGN_DATA_STRUCT::make(DATE::make(1941, 6, 22), DATE::make(1946, 1, 1),
                                                          STRING_8::make("Barbarossa"), STRING_8::make("Staff"),
                                                          centre, false, false));
        campaign()->set_center_position(at(5, 4));
        import({20});
        const bool inside = centre->x() == 4;
        EXPECT_EQ(campaign()->center_position()->x(), inside ? 4 : 5);
        EXPECT_EQ(campaign()->date()->year(), 1941);
        // The start date equals the imported date but is a separate object, so changing one does
        // not change the other.
        EXPECT_TRUE(deep_equal(campaign()->date(), campaign()->start_date()));
        EXPECT_NE(campaign()->date().get(), campaign()->start_date().get());
        EXPECT_EQ(campaign()->description(), "Barbarossa");
        EXPECT_FALSE(campaign()->scenario());
        // The campaign's name does not come from campaign.dat, so it keeps the value of the open
        // campaign.
        EXPECT_EQ(campaign()->name(), "Spring");
    }
}

TEST_F(Import, UnitValuesGoIntoTheSameArraysAndChitsCoverEveryCountry) {
    // Entry 2 of the list is country 2's cost array. Index 5 gets an encoded value so the import's
    // write can be seen.
    write_list<IntegerArrays>("cost.dat", [](IntegerArrays& l) { l.i_th(2)->put(E::encoded_integer(777), 5); });
    write_list<LINKED_LIST<Ref<DIPLOMACY>>>("diplomacy.dat", [](auto& l) {
        // Country 4's chit array in the file covers only 1..40. After the import it must cover
        // 1..65, with entry 40 kept and the added entries 0.
        auto chits = ARRAY<std::int32_t>::make(1, 40);
        chits->put(9, 40);
        l.i_th(4)->set_chit_array(chits);
    });
    const auto costs = country(campaign(), 2).unit_build_info()->cost_array();
    import({14, 18});
    // The imported costs go into the existing array object, so the handle taken before the import
    // sees the new value.
    EXPECT_EQ(country(campaign(), 2).unit_build_info()->cost_array().get(), costs.get());
    EXPECT_EQ(costs->item(5), E::encoded_integer(777));
    const auto& chits = *country(campaign(), 4).diplomacy()->chit_array();
    EXPECT_EQ(chits.lower(), 1);
    EXPECT_EQ(chits.upper(), 65);
    EXPECT_EQ(chits.item(40), 9);
    EXPECT_EQ(chits.item(65), 0);
}

TEST_F(Import, CountryValuesPassThroughTheirPlainForm) {
    write_list<LINKED_LIST<Ref<FLAGS_DATA_STRUCT>>>("flags.dat", [](auto& l) { l.i_th(9)->set_build_flag(-4); });
    write_list<LINKED_LIST<Ref<MODIFIERS_DATA_STRUCT>>>("modifiers.dat",
                                                         [](auto& l) { l.i_th(9)->set_industrial_modifier(321); });
    // Set locally so the import must overwrite it with the file's value, 1.
    country(campaign(), 2).set_occupier_id(5);
    import({7, 8, 10});
    EXPECT_EQ(country(campaign(), 9).build_flag(), -4);
    EXPECT_EQ(country(campaign(), 9).industrial_modifier(), 321);
    EXPECT_EQ(country(campaign(), 2).occupier_id(), 1);
}

TEST_F(Import, MapPartsFollowTheEditedLayerRepairAndMarkTheScriptsThatNameTheirPositions) {
    // Lists the indices whose stamp is 0, meaning the import marked that script.
    auto stamps_of = [](const ARRAY<std::int32_t>& a) {
        std::vector<int> zero;
        for (std::int32_t i = a.lower(); i <= a.upper(); ++i)
            if (a.item(i) == 0) zero.push_back(i);
        return zero;
    };
    // Gives every AI stamp 0..10 and every event stamp 0..19 a value other than zero, so any zero
    // afterwards is a new mark.
    auto stamp_all = [&] {
        for (std::int32_t i = 0; i <= 10; ++i) campaign()->ai_script_stamp_array()->put(1000 + i, i);
        for (std::int32_t i = 0; i <= 19; ++i) campaign()->event_script_stamp_array()->put(2000 + i, i);
    };
    // The campaign's own tile map: no check changes anything, nothing is
    // marked.
    settle(campaign());
    write_parts(campaign(), folder.path().string());
    stamp_all();
    import({1});
    EXPECT_TRUE(stamps_of(*campaign()->ai_script_stamp_array()).empty());
    EXPECT_TRUE(stamps_of(*campaign()->event_script_stamp_array()).empty());
    EXPECT_EQ(transfer.followed, 1);

    // A tile map that differs.
    write_list<MAP<Ref<GAME_OBJECT>>>("tile_map.dat", [](auto& m) {
        static_cast<TILE&>(*m.item_at(10, 0)).set_type_id(1);
    });
    import({1});
    EXPECT_EQ(stamps_of(*campaign()->ai_script_stamp_array()).size(), 11u);
    EXPECT_EQ(stamps_of(*campaign()->event_script_stamp_array()),
              (std::vector<int>{0, 1, 4, 6, 7, 9, 10, 13, 16, 17, 18, 19}));

    // New terrain has the partisan script checked again.
    stamp_all();
    // Removing the terrain at (1,1) marks event script 6 alone and no AI script.
    write_list<MAP<Ref<GAME_OBJECT>>>("terrain_map.dat", [](auto& m) { m.put_at(nullptr, 1, 1); });
    import({3});
    EXPECT_TRUE(stamps_of(*campaign()->ai_script_stamp_array()).empty());
    EXPECT_EQ(stamps_of(*campaign()->event_script_stamp_array()), (std::vector<int>{6}));

    // A resource map that differs.
    stamp_all();
    // Removing the resource at (3,2) marks every AI script and a smaller set of event scripts than
    // the tile change.
    write_list<MAP<Ref<GAME_OBJECT>>>("resource_map.dat", [](auto& m) { m.put_at(nullptr, 3, 2); });
    import({4});
    EXPECT_EQ(stamps_of(*campaign()->ai_script_stamp_array()).size(), 11u);
    EXPECT_EQ(stamps_of(*campaign()->event_script_stamp_array()), (std::vector<int>{0, 1, 2, 4, 6, 7, 9}));
}

TEST_F(Import, TheRepairChecksRunAfterAMapPart) {
    // A river on the sea and a unit on water are removed by the checks that
    // follow their parts.
    write_list<MAP<Ref<GAME_OBJECT>>>("river_map.dat", [](auto& m) {
        auto t = make_ref<TERRAIN>();
        t->set_id(1);
        t->set_type_id(1);
        m.put_at(t, 11, 7);
    });
    write_list<MAP<Ref<GAME_OBJECT>>>("unit_map.dat",
                                      [](auto& m) { m.put_at(LAND_UNIT::make(1, 1, 1, 1, 0, 1), 11, 6); });
    country(campaign(), 1).initial_units_list()->extend(DATA_MAP_ENTRY::make(LAND_UNIT::make(1, 1, 1, 1, 0, 1), 0, 0));
    import({2, 5});
    EXPECT_FALSE(campaign()->river_map()->item_at(11, 7));
    EXPECT_FALSE(campaign()->unit_map()->item_at(11, 6));
    EXPECT_TRUE(campaign()->unit_map()->item_at(3, 3));
    // Each map part follows its layer, so two map parts give at least two calls.
    EXPECT_GE(transfer.followed, 2);
}


// Values that read well and make no sense: the part is refused at OK with
// its failure box naming the field, before anything changes.
TEST_F(Import, ValuesTheDoorRefusesNameThePartAndTheFieldAndChangeNothing) {
    using ObjectMap = MAP<Ref<GAME_OBJECT>>;
    struct Row {
        int box;
        std::function<void()> write;
        std::string detail;
    };
    // Returns a change that edits the unit at (3,3) in unit_map.dat. The edit is captured by
    // value, so it outlives this call.
    const auto unit_map = [&](std::function<void(UNIT&)> change) {
        return [this, change] {
            write_list<ObjectMap>("unit_map.dat", [&](ObjectMap& m) { change(static_cast<UNIT&>(*m.item_at(3, 3))); });
        };
    };
    // Each row gives the box, the change to its exported file, and the detail the refusal must
    // quote after the part's label. For example, removing entry 7 of damage.dat leaves 6 entries
    // and the message says "fewer than 7".
    const std::vector<Row> rows{
        {5, unit_map([](UNIT& u) { u.set_id(50); }), "UNIT.id holds 50, outside 0..21"},
        {5, unit_map([](UNIT& u) { u.set_id(-3); }), "UNIT.id holds -3, outside 0..21"},
        {5, unit_map([](UNIT& u) { u.set_combat_target_info(nullptr); }), "UNIT.combat_target_info is missing"},
        {5, unit_map([](UNIT& u) { u.set_country_id(99); }), "UNIT.country_id holds 99, outside 0..65"},
        {1,
         [&] {
             write_list<ObjectMap>("tile_map.dat",
                                   [](ObjectMap& m) { static_cast<TILE&>(*m.item_at(2, 2)).set_country_id(99); });
         },
         "TILE.country_id holds 99, outside 0..65"},
        {7, [&] { write_list<LINKED_LIST<Ref<FLAGS_DATA_STRUCT>>>("flags.dat", [](auto& l) { l.i_th(3)->set_alignment(7); }); },
         "FLAGS_DATA_STRUCT.alignment holds 7, outside 0..2"},
        {10,
         [&] {
             write_list<LINKED_LIST<Ref<MODIFIERS_DATA_STRUCT>>>("modifiers.dat",
                                                                 [](auto& l) { l.i_th(5)->set_build_penalty(-5); });
         },
         "MODIFIERS_DATA_STRUCT.build_penalty_e holds -5, outside 0..100"},
        {17,
         [&] {
             write_list<LINKED_LIST<Ref<RESEARCH>>>("research.dat",
                                                    [](auto& l) { l.i_th(1)->upgrade_list()->put_i_th(nullptr, 2); });
         },
         "RESEARCH.upgrade_list entry 2 is not an array of 1..3"},
        {20,
         [&] {
             write_list<CAMPAIGN_DATA_STRUCT>("campaign.dat", [](auto& d) { d.date()->set_date(1939, 13, 40); });
         },
         "CAMPAIGN_DATA_STRUCT.date holds 1939-13-40, not a calendar date of the years 0 to 9999"},
        // The rule tables' values and rows, and the build table's costs.
        {26, [&] { write_list<LINKED_LIST<std::int32_t>>("movement.dat", [](auto& l) { l.put_i_th(1000000000, 5); }); },
         "CAMPAIGN.movement_cost_list entry 5 holds 1000000000, outside -1..100"},
        {26, [&] { write_list<LINKED_LIST<std::int32_t>>("movement.dat", [](auto& l) { l.put_i_th(-5, 2); }); },
         "CAMPAIGN.movement_cost_list entry 2 holds -5, outside -1..100"},
        {28, [&] { write_list<LINKED_LIST<Ref<DAMAGE_STRUCT>>>("damage.dat", [](auto& l) { l.remove_i_th(7); }); },
         "CAMPAIGN.damage_list holds 6 entries, fewer than 7"},
        {14,
         [&] {
             write_list<IntegerArrays>("cost.dat", [](auto& l) { l.i_th(3)->put(E::encoded_integer(1898308872), 4); });
         },
         "UNIT_BUILD_STRUCT.cost_array of country 3 entry 4 holds 1898308872, outside 0..9995"},
        // Weather zone numbers against the zones the campaign will have: a
        // weather map naming a zone beyond them, and zones imported alone
        // that leave the campaign's own weather map naming a zone.
        {6, [&] { write_list<MAP<std::int32_t>>("weather_map.dat", [](auto& m) { m.put_at(4, 4, 5); }); },
         "CAMPAIGN.weather_map cell (4, 5) holds 4, outside 0..3 (the weather zones)"},
        {22,
         [&] {
             // Entry 3 is removed before entry 2, so index 2 still names the original entry. Two
             // zones remain, and cell (2,0), which holds (2+0)%3 = 2, is now out of range.
             write_list<LINKED_LIST<Ref<WEATHER>>>("weather.dat", [](auto& l) {
                 l.remove_i_th(3);
                 l.remove_i_th(2);
             });
         },
         "CAMPAIGN.weather_map cell (2, 0) holds 2, outside 0..1 (the weather zones)"},
        {22, [&] { write_list<LINKED_LIST<Ref<WEATHER>>>("weather.dat", [](auto& l) { l.wipe_out(); }); },
         "CAMPAIGN.weather_map cell (1, 0) holds 1, outside 0..0 (the weather zones)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.detail);
        // The part as exported, then the one value changed.
        write_parts(campaign(), folder.path().string(), {row.box});
        row.write();
        const std::size_t shown = boxes().size();
        const Ref<Object> before = deep_copy_object(campaign().get());
        bool still_open = false;
        // The box is ticked, then OK is pressed with the failure box answered. The dialog must
        // stay open with the box unticked, and only Escape ends it, answering cancel.
        driver.tick(id_of(row.box))
            .answer_next_box(platform::answer::ok)
            .press_ok()
            .then([&](Dialog& d) {
                still_open = !d.ended();
                EXPECT_FALSE(d.control<CheckBox>(id_of(row.box)).checked());
            })
            .press_escape();
        EXPECT_EQ(driver.open(cmd::import_data), platform::answer::cancel);
        EXPECT_TRUE(still_open);
        ASSERT_EQ(boxes().size(), shown + 1);
        // The label key is stripped of its first and last characters. For example,
        // "#IMPORT_EXPORT_TEXT_12=" becomes "IMPORT_EXPORT_TEXT_12" in the message.
        const std::string_view key = campaign_part(row.box).label_key;  // "#IMPORT_EXPORT_TEXT_12="
        EXPECT_EQ(boxes().back().text, "ERROR:  " + std::string(key.substr(1, key.size() - 2)) + ":  " + row.detail +
                                           ".  IMPORT_EXPORT_ERROR_PART_3\t");
        EXPECT_TRUE(deep_equal(before.get(), campaign().get()));
    }
}

// A value a repair answers is taken and repaired; the campaign then passes
// the door, and what Save writes opens again.
TEST_F(Import, AUnitARepairRemovesIsTakenAndTheCampaignStillSavesAndOpens) {
    // The unit at (11,6) is accepted at OK and then removed by the repair. The unit at (3,3)
    // stays.
    write_list<MAP<Ref<GAME_OBJECT>>>("unit_map.dat",
                                      [](auto& m) { m.put_at(LAND_UNIT::make(1, 1, 1, 1, 0, 1), 11, 6); });
    import({5});
    EXPECT_FALSE(campaign()->unit_map()->item_at(11, 6));
    EXPECT_TRUE(campaign()->unit_map()->item_at(3, 3));
    // The repaired campaign passes the door check, and so does a copy stored and read back from
    // saved.cgn.
    EXPECT_EQ(campaign_files::door_fault(*campaign()), std::nullopt);
    const std::string saved = file("saved.cgn");
    ASSERT_TRUE(store::independent_store(*campaign(), saved));
    const auto reopened = campaign_files::retrieve_as<CAMPAIGN>(saved);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(campaign_files::door_fault(*reopened), std::nullopt);
}


// What the check at the door cannot see (here the open campaign itself lacks
// the research record its units' values are rebuilt from) still makes a
// step fail: the failure box names the part, and the campaign goes back to
// what it was before the import.
TEST_F(Import, AStepThatStillFailsNamesThePartAndTheCampaignGoesBackToWhatItWas) {
    // The open campaign loses country 1's research record. The check at OK does not look at the
    // open campaign, so the import only fails at a later step.
    country(campaign(), 1).set_research(nullptr);
    write_list<MAP<Ref<GAME_OBJECT>>>("river_map.dat", [](auto& m) { m.put_at(nullptr, 2, 1); });
    const Ref<Object> before = deep_copy_object(campaign().get());
    const std::size_t shown = boxes().size();
    // The failure box's answer is queued before the import runs.
    driver.answer_next_box(platform::answer::ok);
    import({2, 5});
    ASSERT_EQ(boxes().size(), shown + 1);
    // The message must begin with the failing part's label and end with the error's closing text.
    EXPECT_EQ(boxes().back().text.rfind("ERROR:  IMPORT_EXPORT_TEXT_12:  ", 0), 0u) << boxes().back().text;
    EXPECT_NE(boxes().back().text.find("IMPORT_EXPORT_ERROR_PART_3\t"), std::string::npos);
    EXPECT_TRUE(deep_equal(before.get(), campaign().get()));
    // The imported river map had removed the river at (2,1), so its presence shows the campaign
    // was put back as it was.
    EXPECT_TRUE(campaign()->river_map()->item_at(2, 1));
}

}  // namespace
}  // namespace dialogs_test
