// The rename dialog, and the upkeep of the countries' unit name lists.
#include "dialogs/map_tools/rename_dialog.hpp"
#include "dialogs/production/unit_name_lists.hpp"
#include "fixture.hpp"
#include "unit_names.hpp"
#include "model/deep.hpp"

#include <algorithm>

namespace dialogs_test {
namespace {

namespace E = model::E;

// Appends an encoded name to the country's name list for unit type `type`, in call order; this
// list is what the rename dialog and keep_unit_name_lists read and update.
void list_name(const Ref<CAMPAIGN>& c, std::int32_t country_id, std::int32_t type, const std::string& name) {
    country(c, country_id).unit_build_info()->name_array()->item(type)->extend(STRING_8::make(E::encoded_string(name)));
}

// Appends an encoded (name, rating) entry to the country's HQ list in call order, so a test lists
// entries in the order it expects to read them back.
void list_hq(const Ref<CAMPAIGN>& c, std::int32_t country_id, const std::string& name, int rating) {
    country(c, country_id).unit_build_info()->hq_list()->extend(
        HQ_STRUCT::make(E::encoded_string(name), E::encoded_integer(rating)));
}

// Adds helpers that place named objects and rename in one call, so each test only has to set the
// selection and check the result.
class Rename : public DialogTest {
protected:
    // Places a land unit of `type` for country `owner` at (x, y) and names it; typed names are
    // checked against this name, and the taken-name test shows that only units of the same owner
    // count.
    Ref<UNIT> unit(std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t owner, const std::string& name) {
        auto u = place_unit<LAND_UNIT>(campaign(), x, y, 1, type, owner);
        u->set_name(name);
        return u;
    }
    // Places a resource at (x, y) and names it; these resources are the cities of the rename
    // tests, renamed through the resource layer.
    Ref<RESOURCE> city(std::int32_t x, std::int32_t y, const std::string& name) {
        auto r = place_resource(campaign(), x, y, 4);
        r->set_name(name);
        return r;
    }
    // Renames what is selected on the layer, typing `typed` and pressing OK.
    int rename(int layer, const std::string& typed) {
        // The checked layer decides which selected objects are renamed. The typing and the OK are
        // queued on the driver and played once open shows the dialog, so both must be set before
        // the call.
        editor.checked = {layer};
        driver.type(2101, typed).press_ok();
        // Returns the answer the dialog ended with, platform::answer::ok when the OK press was
        // accepted.
        return driver.open(cmd::rename);
    }
};

// With one city selected, the box opens on its name, all selected and focused, and limited to 20
// characters. The typed "  New*ham* " is stored as "Newham": the outer blanks and every asterisk
// are removed.
TEST_F(Rename, OneCityShowsItsNameAndTakesTheTypedOneWithoutBlanksAndAsterisks) {
    auto r = city(3, 4, "Oldham");
    editor.select(3, 4);
    editor.checked = {cmd::edit_resource_layer};
    driver.then([](platform::Dialog& d) {
              auto& edit = d.control<platform::EditBox>(2101);
              EXPECT_EQ(d.title(), "RENAME");
              EXPECT_EQ(edit.text(), "Oldham");
              EXPECT_TRUE(edit.all_selected());
              EXPECT_TRUE(edit.has_focus());
              EXPECT_EQ(edit.text_limit(), 20);
          })
        .type(2101, "  New*ham* ")
        .press_ok();
    EXPECT_EQ(driver.open(cmd::rename), platform::answer::ok);
    EXPECT_EQ(r->name(), "Newham");
    // The box of the dialog registered as "rename_dialog" ends up showing the cleaned text, so the
    // cleaning reaches the box as well as the resource.
    EXPECT_EQ(driver.control<platform::EditBox>("rename_dialog", 2101).text(), "Newham");
}

TEST_F(Rename, SeveralRiversTakeOneNameAndOtherLayersChangeNothing) {
    auto river = [&](int x) {
        auto t = make_ref<TERRAIN>();
        t->set_name("Old");
        campaign()->river_map()->put_at(t, x, 0);
        return t;
    };
    // Two rivers share the name "Old", and a city on the same row makes the selection span two
    // layers.
    auto a = river(1), b = river(2);
    auto r = city(3, 0, "Town");
    editor.select(1, 0);
    editor.select(2, 0);
    editor.select(3, 0);
    // With three objects selected, the box opens empty instead of showing any one of their names.
    driver.then([](platform::Dialog& d) { EXPECT_EQ(d.control<platform::EditBox>(2101).text(), ""); });
    EXPECT_EQ(rename(cmd::edit_river_layer, "Rhine"), platform::answer::ok);
    EXPECT_EQ(a->name(), "Rhine");
    EXPECT_EQ(b->name(), "Rhine");
    EXPECT_EQ(r->name(), "Town") << "not on the river layer";

    // A snapshot of the whole campaign: the renames on the tile and road layers and the cancelled
    // river rename must all leave it deep-equal.
    const Ref<CAMPAIGN> before = deep_copy(campaign());
    for (int layer : {cmd::edit_tile_layer, cmd::edit_road_layer})
        EXPECT_EQ(rename(layer, "Nothing"), platform::answer::ok);
    // The typing is followed by Cancel, so "Volga" is never written even though the river layer is
    // checked.
    driver.type(2101, "Volga").press_cancel();
    editor.checked = {cmd::edit_river_layer};
    EXPECT_EQ(driver.open(cmd::rename), platform::answer::cancel);
    EXPECT_TRUE(deep_equal(campaign(), before));
}

// Units 1 and 2 both belong to country 5 and have type 10. "Panzer 2" is also in that country's
// type-10 list, so any write would change the list as well as the unit.
TEST_F(Rename, ATakenNameIsRefusedAndTheBoxShowsTheUnitsOwnName) {
    unit(1, 1, 10, 5, "Panzer 1");
    auto second = unit(2, 1, 10, 5, "Panzer 2");
    auto other = unit(3, 1, 10, 6, "Kido");
    list_name(campaign(), 5, 10, "Panzer 2");
    editor.select(2, 1);
    editor.checked = {cmd::edit_unit_layer};
    const Ref<CAMPAIGN> before = deep_copy(campaign());
    // The warning box is answered with OK. The dialog must then stay open with the unit's own name
    // back in the box, and Cancel ends it.
    driver.type(2101, "Panzer 1")
        .answer_next_box(platform::answer::ok)
        .press_ok()
        .then([](platform::Dialog& d) {
            auto& edit = d.control<platform::EditBox>(2101);
            EXPECT_FALSE(d.ended()) << "the dialog stays open";
            EXPECT_EQ(edit.text(), "Panzer 2");
            EXPECT_TRUE(edit.all_selected());
            EXPECT_TRUE(edit.has_focus());
        })
        .press_cancel();
    EXPECT_EQ(driver.open(cmd::rename), platform::answer::cancel);
    // Exactly one box is shown, with the properties warning as its text, the editor title as its
    // caption and style 0x30.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, warning("#PROPERTIES_WARNING="));
    EXPECT_EQ(boxes()[0].caption, editor.main.localized_text("#EDITOR_TITLE="));
    EXPECT_EQ(boxes()[0].style, 0x30);
    // The refused name and the cancel together leave everything unchanged, the name list included.
    EXPECT_TRUE(deep_equal(campaign(), before));

    // A unit of another country may bear it.
    editor.selection->wipe_out();
    // The selection was wiped first, so only the unit of country 6 is renamed.
    editor.select(3, 1);
    EXPECT_EQ(rename(cmd::edit_unit_layer, "Panzer 1"), platform::answer::ok);
    EXPECT_EQ(other->name(), "Panzer 1");
    // "Kido" was not in country 6's type-10 list, so the new name is added rather than replacing
    // an entry.
    EXPECT_EQ(names_of(campaign(), 6, 10), (std::vector<std::string>{"Panzer 1"}));
}

// Types 20 and 21 each get a new unit on the same tile, and the selection is wiped each round so
// that only this unit is chosen.
TEST_F(Rename, TransportsKeepTheirNamesInADisabledBox) {
    for (int type : {20, 21}) {
        auto t = unit(4, 4, type, 1, "Convoy");
        editor.selection->wipe_out();
        editor.select(4, 4);
        editor.checked = {cmd::edit_unit_layer};
        driver.then([](platform::Dialog& d) {
                  EXPECT_EQ(d.control<platform::EditBox>(2101).text(), "Convoy");
                  // The box is disabled, so pressing OK returns ok but leaves the name as it was.
                  EXPECT_FALSE(d.control<platform::EditBox>(2101).enabled());
              })
            .press_ok();
        EXPECT_EQ(driver.open(cmd::rename), platform::answer::ok);
        EXPECT_EQ(t->name(), "Convoy");
    }
}

// The HQ is a type-0 unit of country 2 rated 7, and its list holds Zhu/7 before Li/5, so a rename
// has to find its entry by both name and rating.
TEST_F(Rename, HqsAreRefusedANameOfTheHqListAndKeepTheListInStep) {
    auto hq = unit(5, 5, 0, 2, "Zhu");
    static_cast<LAND_UNIT&>(*hq).set_hq_rating(7);
    list_hq(campaign(), 2, "Zhu", 7);
    list_hq(campaign(), 2, "Li", 5);
    editor.select(5, 5);
    // The answer for the warning that "Li" raises is queued first; the dialog then stays open, and
    // Escape ends it with cancel.
    driver.answer_next_box(platform::answer::ok);
    driver.then([](platform::Dialog& d) { d.control<platform::EditBox>(2101).user_type_over("Li"); })
        .press_ok()
        .press_escape();
    editor.checked = {cmd::edit_unit_layer};
    EXPECT_EQ(driver.open(cmd::rename), platform::answer::cancel);
    EXPECT_EQ(hq->name(), "Zhu");

    // A free name renames both the unit and its own list entry in place, leaving Li/5 and the
    // order untouched.
    EXPECT_EQ(rename(cmd::edit_unit_layer, "Peng"), platform::answer::ok);
    EXPECT_EQ(hq->name(), "Peng");
    EXPECT_EQ(hqs_of(campaign(), 2), (std::vector<std::pair<std::string, int>>{{"Peng", 7}, {"Li", 5}}));
}

// The upkeep of the lists, one row per case: the list before, the old and
// new names, the list after.
TEST(UnitNameLists, KeepTheCountrysListsInStep) {
    // Each row fills a list, renames a unit of `type` from old_name to new_name, and gives the
    // list expected afterwards.
    struct Row {
        const char* what;
        std::int32_t type;
        std::vector<std::string> before;
        std::string old_name, new_name;
        std::vector<std::string> after;
    };
    const std::vector<Row> rows = {
        {"the old name's entry takes the new name in place", 1, {"A", "M", "Z"}, "M", "B", {"A", "B", "Z"}},
        {"only the first entry of the old name", 1, {"M", "M"}, "M", "N", {"N", "M"}},
        {"an unlisted old name adds the new one in order", 1, {"A", "Z"}, "Q", "C", {"A", "C", "Z"}},
        {"an unlisted old name and an empty new one add nothing", 1, {"A"}, "Q", "", {"A"}},
        {"a listed old name becomes the empty name", 1, {"A", "M"}, "M", "", {"A", ""}},
    };
    for (const Row& row : rows) {
        // A new 4×4 campaign for each row keeps the rows' lists apart.
        auto c = campaign_of(4, 4);
        Engine engine(c);
        for (const auto& n : row.before) list_name(c, 3, row.type, n);
        // The unit's own name is set to old_name; the call below is also given both names
        // explicitly.
        auto u = UNIT::make(1, row.type, 3, 3, 0, 1);
        u->set_name(row.old_name);
        dialogs::keep_unit_name_lists(*engine, country(c, 3), *u, row.old_name, row.new_name);
        // The list's order is by encoded text; compare as sets where it adds.
        auto after = names_of(c, 3, row.type);
        auto expected = row.after;
        // Order is ignored only where the list grew, since a new name enters by its encoded text.
        // Where the size holds, the exact order is checked: {"A","M","Z"} with M→B must give
        // {"A","B","Z"}.
        if (row.before.size() != after.size()) {
            std::sort(after.begin(), after.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(after, expected) << row.what;
    }
}

// Each row lists HQs, renames an HQ of `rating` from old_name to new_name, and gives the HQ list
// expected afterwards, compared in order.
TEST(UnitNameLists, HqEntriesOfTheNameAndRatingAreRenamedAndNewNamesAdded) {
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, int>> before;
        int rating;
        std::string old_name, new_name;
        std::vector<std::pair<std::string, int>> after;
    };
    // In the first row both A/5 entries become B while A/3 stays, so name and rating must both
    // match. In the second row, the unlisted X rated 4 enters between the ratings 9 and 2.
    const std::vector<Row> rows = {
        {"every entry of the name and rating", {{"A", 5}, {"A", 5}, {"A", 3}}, 5, "A", "B",
         {{"B", 5}, {"B", 5}, {"A", 3}}},
        {"an unlisted HQ enters by its rating", {{"A", 9}, {"C", 2}}, 4, "X", "B", {{"A", 9}, {"B", 4}, {"C", 2}}},
        {"an empty new name enters nothing", {{"A", 9}}, 4, "X", "", {{"A", 9}}},
    };
    for (const Row& row : rows) {
        auto c = campaign_of(4, 4);
        Engine engine(c);
        for (const auto& [n, r] : row.before) list_hq(c, 3, n, r);
        // Type 0 is used as for the HQ of the dialog test above; the rating set next is what the
        // list entries are matched against.
        auto hq = LAND_UNIT::make(1, 0, 3, 3, 0, 1);
        hq->set_hq_rating(row.rating);
        dialogs::keep_unit_name_lists(*engine, country(c, 3), *hq, row.old_name, row.new_name);
        EXPECT_EQ(hqs_of(c, 3), row.after) << row.what;
    }
}

}  // namespace
}  // namespace dialogs_test
