// The AI purchase, diplomacy and research kinds' loading and map shift.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "scripts/ai/ai_scripts.hpp"
#include "scripts/fake_host.hpp"

using namespace scripts;
using namespace model;
using scripts::testing::FakeHost;
namespace fs = std::filesystem;

namespace {

// Builds the path of an AI fixture under the test data root given by HARKMOOR_TEST_DATA:
// "purchase_valid" becomes <root>/scripts/ai/purchase_valid.txt.
std::string fixture(const std::string& name) { return std::string(HARKMOOR_TEST_DATA) + "/scripts/ai/" + name + ".txt"; }

using Positions = std::vector<std::pair<int, int>>;
// Flattens a list of map positions into (x, y) pairs in list order, so a whole list can be checked
// with one EXPECT_EQ against a brace literal.
Positions positions(const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& list) {
    Positions out;
    for (const auto& p : list->items()) out.emplace_back(p->x(), p->y());
    return out;
}

using Table = ARRAY<Ref<ARRAY<std::int32_t>>>;
// Copies row i of a table of int arrays into a vector, walking from that row's own lower bound to
// its upper bound inclusive, so rows compare as plain vectors whatever their bounds.
std::vector<std::int32_t> row(const Ref<Table>& table, std::int32_t i) {
    std::vector<std::int32_t> out;
    const auto& r = table->item(i);
    for (std::int32_t k = r->lower(); k <= r->upper(); ++k) out.push_back(r->item(k));
    return out;
}

// The head and the lists every AI record shares, against the first block of
// the valid files.
template <class R>
void expect_first_block_head(const Ref<R>& r) {
    EXPECT_EQ(r->image(), "");
    EXPECT_EQ(r->sound(), "");
    EXPECT_EQ(r->ai(), 0);
    EXPECT_TRUE(r->flag());
    EXPECT_EQ(r->event_type(), 0);
    EXPECT_EQ(r->country_id(), 5);
    EXPECT_EQ(r->trigger(), 50);
    EXPECT_EQ(r->level(), 2);
    EXPECT_EQ(r->date()->year(), 1940);
    EXPECT_EQ(r->date()->month(), 5);
    EXPECT_EQ(r->date()->day(), 10);
    // Lists are counted from 1, so i_th(1) below is the first entry.
    EXPECT_EQ(positions(r->friendly_position_list()), (Positions{{9, 4}, {3, 4}})) << "an empty line adds none";
    ASSERT_EQ(r->list()->count(), 1);
    // The condition list holds a base type; if the entry is of another type the cast yields
    // nothing and the ASSERT stops the helper before vc is used.
    const auto vc = ref_cast<VARIABLE_CONDITION_EVENT_STRUCT>(r->list()->i_th(1));
    ASSERT_TRUE(vc);
    EXPECT_EQ(vc->country_id(), 5);
    EXPECT_EQ(vc->alignment(), 1);
    EXPECT_EQ(vc->mobilization(), 50);
    EXPECT_FALSE(vc->flag());
    ASSERT_EQ(r->tactical_condition_list()->count(), 1);
    EXPECT_EQ(r->tactical_condition_list()->i_th(1)->id(), 2);
    ASSERT_EQ(r->activate_list()->count(), 1);
    const auto& a = r->activate_list()->i_th(1);
    EXPECT_EQ(a->map_position()->x(), 5);
    EXPECT_EQ(a->map_position()->y(), 6);
    EXPECT_EQ(a->min_distance(), 0);
    EXPECT_EQ(a->max_distance(), 3);
    EXPECT_EQ(a->min_units(), 1);
    EXPECT_EQ(a->max_units(), 5);
    EXPECT_EQ(a->alignment(), 2);
    EXPECT_EQ(a->country_id(), 0);
    ASSERT_EQ(r->cancel_list()->count(), 1);
    EXPECT_EQ(r->cancel_list()->i_th(1)->min_units(), -3);
    EXPECT_EQ(r->global_variable()->v(), 3);
    EXPECT_EQ(r->global_variable()->min(), 10);
    EXPECT_EQ(r->global_variable()->max(), 20);
    EXPECT_EQ(r->link()->decision(), 7);
    EXPECT_EQ(r->link()->flag(), 1);
}

// Checks that two records loaded from different blocks do not share their lists, date or strings.
// Because the first block leaves image and sound both empty, the last check expects two separate
// string objects rather than different text.
template <class R>
void expect_nothing_shared(const Ref<R>& a, const Ref<R>& b) {
    EXPECT_NE(a->list(), b->list());
    EXPECT_NE(a->friendly_position_list(), b->friendly_position_list());
    EXPECT_NE(a->date(), b->date());
    EXPECT_NE(a->image_string(), b->image_string());
    EXPECT_NE(a->image_string(), a->sound_string());
}

}  // namespace

// Verifies the valid purchase file first, so extract runs only on input the checks accepted, then
// reads the two blocks it holds.
TEST(AiLoading, PurchaseBlocksGiveEveryFieldAndTablesOfTheirOwn) {
    FakeHost host;
    auto script = PURCHASE_SCRIPT::make();
    ASSERT_TRUE(script.verify(host, fixture("purchase_valid")));
    script.extract(host, fixture("purchase_valid"));
    const auto& list = host.open_campaign->master_purchase_event_list();
    ASSERT_EQ(list->count(), 2);
    // The progress text after extract ends with the number of blocks read, here 2.
    EXPECT_EQ(host.last_progress, "<#SCRIPT_PURCHASE=>  (EXTRACT):  2");

    const auto& first = list->i_th(1);
    // The text after the key is kept with its leading space.
    EXPECT_EQ(first->name(), " Build up");
    EXPECT_EQ(first->popup(), "Buy");
    expect_first_block_head(first);
    const auto& units = first->unit_array();
    // The unit table runs from 0 to 18, nineteen rows. Each row has five ints: the percent and the
    // maximum read from one unit line, followed by three zeros.
    ASSERT_EQ(units->lower(), 0);
    ASSERT_EQ(units->upper(), 18);
    EXPECT_EQ(row(units, 0), (std::vector<std::int32_t>{10, 1, 0, 0, 0}));
    EXPECT_EQ(row(units, 1), (std::vector<std::int32_t>{40, 3, 0, 0, 0}));
    EXPECT_EQ(row(units, 2), (std::vector<std::int32_t>{10, 1, 0, 0, 0})) << "+10 [ 1 ]";
    EXPECT_EQ(row(units, 4), (std::vector<std::int32_t>{100, 5, 0, 0, 0})) << "text after the bracket is not read";
    EXPECT_EQ(row(units, 17), (std::vector<std::int32_t>{17, 2, 0, 0, 0}));
    EXPECT_EQ(row(units, 18), (std::vector<std::int32_t>{0, 99999, 0, 0, 0}));
    ASSERT_TRUE(first->map_position());
    EXPECT_EQ(first->map_position()->x(), 4);
    EXPECT_EQ(first->map_position()->y(), 4);

    const auto& second = list->i_th(2);
    // The second block checks the fields that differ from the first block and that each record
    // gets its own unit rows.
    EXPECT_FALSE(second->map_position()) << "the first destination line is empty: no destination";
    EXPECT_EQ(second->country_id(), 8);
    EXPECT_FALSE(second->flag());
    EXPECT_EQ(row(second->unit_array(), 2), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(row(second->unit_array(), 3), (std::vector<std::int32_t>{20, 1, 0, 0, 0}));
    ASSERT_EQ(second->list()->count(), 2);
    EXPECT_TRUE(ref_cast<VARIABLE_CONDITION_EVENT_STRUCT>(second->list()->i_th(1))->flag());
    EXPECT_NE(first->unit_array(), second->unit_array());
    // Every row is a separate array per record, not just the outer table.
    for (std::int32_t i = 0; i <= 18; ++i) EXPECT_NE(first->unit_array()->item(i), second->unit_array()->item(i));
    expect_nothing_shared(first, second);

    // A second extract into the same host still leaves two records, and the other two AI kinds'
    // lists stay empty.
    script.extract(host, fixture("purchase_valid"));
    EXPECT_EQ(list->count(), 2) << "loading again replaces the records";
    EXPECT_EQ(host.open_campaign->master_research_event_list()->count(), 0);
    EXPECT_EQ(host.open_campaign->master_diplomacy_event_list()->count(), 0);
}

TEST(AiLoading, DiplomacyBlocksGiveEveryField) {
    FakeHost host;
    auto script = DIPLOMACY_SCRIPT::make();
    ASSERT_TRUE(script.verify(host, fixture("diplomacy_valid")));
    script.extract(host, fixture("diplomacy_valid"));
    const auto& list = host.open_campaign->master_diplomacy_event_list();
    ASSERT_EQ(list->count(), 2);
    const auto& first = list->i_th(1);
    EXPECT_EQ(first->name(), " Ask Italy");
    EXPECT_EQ(first->popup(), "Talks");
    expect_first_block_head(first);
    EXPECT_EQ(first->diplomacy_id(), 5);
    EXPECT_EQ(list->i_th(2)->diplomacy_id(), 65);
    EXPECT_EQ(list->i_th(2)->country_id(), 1);
    expect_nothing_shared(first, list->i_th(2));
}

// Research rows hold only two ints, the percent and the maximum, over indexes 0 to 17.
TEST(AiLoading, ResearchBlocksGiveEveryFieldAndTablesOfTheirOwn) {
    FakeHost host;
    auto script = RESEARCH_SCRIPT::make();
    ASSERT_TRUE(script.verify(host, fixture("research_valid")));
    script.extract(host, fixture("research_valid"));
    const auto& list = host.open_campaign->master_research_event_list();
    ASSERT_EQ(list->count(), 2);
    const auto& first = list->i_th(1);
    EXPECT_EQ(first->name(), " Learn");
    EXPECT_EQ(first->popup(), "Study");
    expect_first_block_head(first);
    const auto& table = first->research_array();
    ASSERT_EQ(table->lower(), 0);
    ASSERT_EQ(table->upper(), 17);
    EXPECT_EQ(row(table, 0), (std::vector<std::int32_t>{50, 3}));
    EXPECT_EQ(row(table, 3), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(row(table, 13), (std::vector<std::int32_t>{13, 2})) << "amphibious warfare";
    EXPECT_EQ(row(table, 17), (std::vector<std::int32_t>{17, 9})) << "industrial";
    const auto& second = list->i_th(2);
    EXPECT_EQ(row(second->research_array(), 13), (std::vector<std::int32_t>{100, 0}));
    for (std::int32_t i = 0; i <= 17; ++i) EXPECT_NE(table->item(i), second->research_array()->item(i));
    expect_nothing_shared(first, second);

    // A fresh host is seeded with one research record so that the count of zero proves extract
    // clears the list, not just that it adds nothing.
    FakeHost empty;
    empty.open_campaign->master_research_event_list()->extend(make_ref<RESEARCH_EVENT>());
    script.extract(empty, std::string(HARKMOOR_TEST_DATA) + "/scripts/land_plan/empty.txt");
    EXPECT_EQ(empty.open_campaign->master_research_event_list()->count(), 0) << "a file without blocks empties the list";
}

// A file with the same five lines is written under each kind's file name and shifted with
// arguments 3, 10, 20. For purchase, 12,30 becomes 15,29, 13,30 becomes 16,30 and 12,7 becomes
// 15,6. The activate line keeps 25,4 but is rewritten with no spaces around the comma and one
// space before its brackets. The corps line, the tails and the CRLF endings stay as written. The
// other kinds leave the destination line untouched and shift the rest the same way.
TEST(AiShift, PurchaseDestinationsMoveAndTailsStayByteForByte) {
    // The gtest random seed is part of the folder name, so runs with different seeds use different
    // folders.
    const fs::path folder = fs::temp_directory_path() /
                            ("harkmoor_ai_shift_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder);
    const std::string lines =
        "#DESTINATION_RESOURCE=12,30\r\n"
        "#FRIENDLY_POSITION= 13,30\r\n"
        "#TACTICAL_CONDITION= 12,7 [2]  tail\t kept \r\n"
        "#ACTIVATE_POSITION= 25 , 4[0, 3] [1, 5] [1]\r\n"
        "#CORPS= 12,30 [1]\r\n";
    const std::string purchase =
        "#DESTINATION_RESOURCE= 15,29\r\n"
        "#FRIENDLY_POSITION= 16,30\r\n"
        "#TACTICAL_CONDITION= 15,6 [2]  tail\t kept \r\n"
        "#ACTIVATE_POSITION= 25,4 [0, 3] [1, 5] [1]\r\n"
        "#CORPS= 12,30 [1]\r\n";
    const std::string others =
        "#DESTINATION_RESOURCE=12,30\r\n"
        "#FRIENDLY_POSITION= 16,30\r\n"
        "#TACTICAL_CONDITION= 15,6 [2]  tail\t kept \r\n"
        "#ACTIVATE_POSITION= 25,4 [0, 3] [1, 5] [1]\r\n"
        "#CORPS= 12,30 [1]\r\n";
    for (const ScriptKind* kind : {&purchase_kind(), &diplomacy_kind(), &research_kind()}) {
        SCOPED_TRACE(kind->class_name);
        const std::string file = (folder / kind->file_name).string();
        // Binary mode keeps the \r\n endings exactly, both when writing and when reading back.
        std::ofstream(file, std::ios::binary) << lines;
        ScriptObject(*kind).x_shift_positions(file, 3, 10, 20);
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, kind == &purchase_kind() ? purchase : others);
    }
    // Only EXPECTs are used in the loop, so a failing kind still reaches this cleanup.
    fs::remove_all(folder);
}
