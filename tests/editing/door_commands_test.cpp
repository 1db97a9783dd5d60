// Open and Save against values that read well and make no sense: Open
// refuses them like an unreadable file (or repairs them where a repair
// answers), Save never writes a campaign that Open would refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "campaign_files/door_checks.hpp"
#include "command_fixture.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"
#include "model/records/unit.hpp"
#include "model/events/unit_event.hpp"
#include "platform/codes.hpp"
#include "store/files.hpp"
#include "support/files.hpp"

using namespace editing_test;
namespace answer = platform::answer;

namespace {

struct DoorCommands : ::testing::Test {
    Window w;
    editing::CampaignCommands c{w, w, w, w};
    void SetUp() override {
        w.attach(c);
        c.new_campaign();
        w.chooser.push_back(w.campaign_file("Good"));
        c.save();
        ASSERT_FALSE(c.unsaved_changes());
        // An edit the tests look for: the open campaign's own.
        c.document().begin_edit();
        tile(c.campaign(), 0, 0).set_country_id(2);
        c.document().commit_edit();
    }
    Ref<CAMPAIGN> stored(const std::string& file) { return ref_cast<CAMPAIGN>(store::retrieve(file)); }
    // Opens a campaign written into the "Good" file, answering No to "save
    // first?".
    void open(const Ref<CAMPAIGN>& campaign) {
        ASSERT_TRUE(store::independent_store(*campaign, w.campaign_file("Good")));
        w.temp.write("ERROR/errorlog.txt", "");
        w.answers = {answer::no};
        w.chooser.push_back(w.campaign_file("Good"));
        c.open();
    }
};

Ref<UNIT> a_unit(std::int32_t country) { return UNIT::make(2, 16, country, country, 0, 1); }

}  // namespace

TEST_F(DoorCommands, OpenRefusesAValueTheEditorCannotTakeAndKeepsTheOpenCampaign) {
    struct Row {
        std::function<void(const Ref<CAMPAIGN>&)> change;
        std::string text;
    };
    const std::vector<Row> rows{
        {[](auto& k) { k->unit_map()->put_at(UNIT::make(2, 50, 1, 1, 0, 1), 1, 1); },
         "UNIT.id holds 50, outside 0..21"},
        {[](auto& k) { k->unit_map()->put_at(UNIT::make(2, -3, 1, 1, 0, 1), 1, 1); },
         "UNIT.id holds -3, outside 0..21"},
        {[](auto& k) { tile(k, 1, 1).set_country_id(99); }, "TILE.country_id holds 99, outside 0..65"},
        {[](auto& k) { k->unit_map()->put_at(a_unit(99), 1, 1); }, "UNIT.country_id holds 99, outside 0..65"},
        {[](auto& k) { k->country_array()->item(9)->set_mobilization(5000); },
         "COUNTRY.mobilization_e holds 5000, outside 0..100"},
        {[](auto& k) { k->date()->set_date(1939, 13, 40); },
         "CAMPAIGN.date holds 1939-13-40, not a calendar date of the years 0 to 9999"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The new campaign with its tables, one value changed.
        auto k = model::deep_copy(c.campaign());
        tile(k, 0, 0).set_country_id(5);
        row.change(k);
        open(k);
        const std::string log = w.error_log();
        EXPECT_NE(log.find("retrieve"), std::string::npos);
        EXPECT_NE(log.find(w.texts.localized_text("#FILE_READ_ERROR=") + "  " + row.text + "."), std::string::npos)
            << log;
        EXPECT_EQ(owner(c.campaign()), 2);
        EXPECT_TRUE(c.unsaved_changes());
        c.undo();
        EXPECT_EQ(owner(c.campaign()), 0);
        c.redo();
    }
}

TEST_F(DoorCommands, AValueARepairAnswersIsRepairedOnOpenAndTheCampaignSavesAndOpensAgain) {
    // The new campaign with its tables, a land unit on the sea.
    auto k = model::deep_copy(c.campaign());
    k->unit_map()->put_at(LAND_UNIT::make(1, 1, 3, 3, 0, 1), 1, 1);
    k->unit_map()->put_at(a_unit(3), 4, 4);
    open(k);
    ASSERT_EQ(w.error_log(), "");
    EXPECT_FALSE(c.campaign()->unit_map()->item_at(1, 1));
    EXPECT_TRUE(c.campaign()->unit_map()->item_at(4, 4));
    EXPECT_TRUE(c.unsaved_changes());
    c.save();
    EXPECT_FALSE(c.unsaved_changes());
    const auto saved = stored(w.campaign_file("Good"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(campaign_files::door_fault(*saved), std::nullopt);
    w.answers = {};
    w.chooser.push_back(w.campaign_file("Good"));
    c.open();
    EXPECT_TRUE(c.campaign()->unit_map()->item_at(4, 4));
    EXPECT_FALSE(c.unsaved_changes());
}

TEST_F(DoorCommands, SaveRefusesACampaignOpenWouldRefuseNamingTheValueAndKeepsTheOldFile) {
    const std::int32_t alignment = c.campaign()->country_array()->item(3)->alignment();
    c.campaign()->country_array()->item(3)->set_alignment(7);
    for (bool as : {false, true}) {
        w.boxes.clear();
        w.answers = {answer::ok};
        if (as) w.chooser.push_back(w.campaign_file("Other"));
        as ? c.save_as() : c.save();
        ASSERT_FALSE(w.boxes.empty());
        EXPECT_NE(w.boxes.back().text.find("The campaign was not saved: COUNTRY.alignment holds 7, outside 0..2."),
                  std::string::npos)
            << w.boxes.back().text;
        EXPECT_TRUE(c.unsaved_changes());
        EXPECT_EQ(c.file_name(), w.campaign_file("Good"));
        const auto kept = stored(w.campaign_file("Good"));
        ASSERT_TRUE(kept);
        EXPECT_EQ(owner(kept), 0);
        EXPECT_EQ(kept->country_array()->item(3)->alignment(), alignment);
    }
    EXPECT_FALSE(std::filesystem::exists(w.temp.host("Campaigns/Other.cgn")));
    c.campaign()->country_array()->item(3)->set_alignment(alignment);
    c.save();
    EXPECT_FALSE(c.unsaved_changes());
    EXPECT_EQ(owner(stored(w.campaign_file("Good"))), 2);
}

namespace {

// The unit events of the script fixture, their positions moved to (3, 4).
std::string unit_events_at_3_4() {
    std::istringstream in(
        support::read_file_bytes(std::string(HARKMOOR_TEST_DATA) + "/scripts/event/unit_valid.txt"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        for (const char* key : {"#CONDITION_POSITION=", "#DESTINATION_RESOURCE="})
            if (line.starts_with(key)) {
                const std::size_t tail = line.find('[');
                line = std::string(key) + " 3,4" + (tail == std::string::npos ? "" : " " + line.substr(tail));
            }
        out += line + "\n";
    }
    return out;
}

}  // namespace

// An event's unit, as the unit events' script loads it, has no surface: it
// is no unit of the map, and the values the door asks of a
// map's unit are not asked of it. Save stores the campaign it loaded the
// events into, and the file opens again.
TEST_F(DoorCommands, EventUnitsTheScriptsLoadPassTheDoorOnSaveAndOpen) {
    const Ref<CAMPAIGN>& k = c.campaign();
    // Land of the neutral country 7; a city of the minor 8 at (3, 4), the
    // events' destination.
    for (std::int32_t y = 0; y < k->tile_map()->height(); ++y)
        for (std::int32_t x = 0; x < k->tile_map()->width(); ++x) {
            tile(k, x, y).set_type_id(1);
            tile(k, x, y).set_country_id(x == 3 && y == 4 ? 8 : 7);
            tile(k, x, y).set_control_id(x == 3 && y == 4 ? 8 : 7);
        }
    COUNTRY& minor = *k->country_array()->item(8);
    minor.set_mobilization(50);
    if (minor.capitals_list()->is_empty()) minor.capitals_list()->extend(MAP_POSITION::make(6, 6));
    auto city = make_ref<RESOURCE>();
    city->set_id(4);
    k->resource_map()->put_at(city, 3, 4);
    w.write_script("Good", "Events/unit.txt", unit_events_at_3_4());

    w.boxes.clear();
    c.save();
    EXPECT_TRUE(w.boxes.empty()) << w.boxes.back().text;
    EXPECT_FALSE(c.unsaved_changes());
    const auto saved = stored(w.campaign_file("Good"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->unit_event_list()->count(), 2);
    const UNIT& event_unit = *ref_cast<UNIT_EVENT>(saved->unit_event_list()->i_th(1))->unit_list()->i_th(1);
    EXPECT_EQ(event_unit.type_id(), 0);
    EXPECT_EQ(campaign_files::door_fault(*saved), std::nullopt);

    w.temp.write("ERROR/errorlog.txt", "");
    w.chooser.push_back(w.campaign_file("Good"));
    c.open();
    EXPECT_EQ(w.error_log(), "");
    EXPECT_EQ(c.campaign()->unit_event_list()->count(), 2);
}
