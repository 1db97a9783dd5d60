// The centre frames of the country data dialog: Add and Remove between the
// candidate towns and the capitals, industrial and supply centres, Up and
// Down on the capitals, and the first position that never moves.
#include "dialogs/country_data_dialog.hpp"
#include "fixture.hpp"

namespace dialogs_test {
namespace {

using D = dialogs::COUNTRY_DATA_DIALOG;
using Positions = std::vector<std::pair<std::int32_t, std::int32_t>>;

class CentresTest : public DialogTest {
protected:
    // Country 20 owns villages at (1..7, 2); towns 1 to 5 are its capitals.
    CentresTest() {
        for (std::int32_t x = 1; x <= 7; ++x) {
            place_resource(campaign(), x, 2, 3)->set_name("T" + std::to_string(x));
            tile(campaign(), x, 2).set_country_id(20);
        }
    }
    COUNTRY& r() { return country(campaign(), 20); }
    static Positions positions(const LINKED_LIST<Ref<MAP_POSITION>>& list) {
        Positions v;
        for (const auto& p : list.items()) v.emplace_back(p->x(), p->y());
        return v;
    }
    void capitals(std::initializer_list<std::int32_t> xs) {
        for (std::int32_t x : xs) r().capitals_list()->extend(MAP_POSITION::make(x, 2));
    }
    // Selects rows of a list box as the user's clicks would.
    static void select(platform::Dialog& d, int id, std::initializer_list<int> rows) {
        auto& list = d.control<platform::ListBox>(id);
        for (int row : rows) list.user_click(row);
    }
    void run(std::function<void(D&)> steps) {
        driver.pick(D::country_list, 18).then([steps](platform::Dialog& d) { steps(static_cast<D&>(d)); }).press_ok();
        driver.open(cmd::edit_country_data);
    }
};

TEST_F(CentresTest, RemoveKeepsTheFirstPositionAndRemovesTheOtherSelectedRows) {
    capitals({1, 2, 3, 4, 5});
    run([&](D& d) {
        select(d, D::capitals, {0, 2, 3});
        d.control<platform::PushButton>(1958).user_click();
        EXPECT_EQ(positions(*r().capitals_list()), (Positions{{1, 2}, {2, 2}, {5, 2}}));
        EXPECT_EQ(d.current_city_list1(), (Positions{{3, 2}, {4, 2}, {6, 2}, {7, 2}}));
        select(d, D::capitals, {0});
        d.control<platform::PushButton>(1958).user_click();
        EXPECT_EQ(positions(*r().capitals_list()).size(), 3u) << "row 0 alone: nothing goes";
    });
}

TEST_F(CentresTest, AddAppendsInRowOrderAndNeverStartsAList) {
    r().supply_centers_list()->extend(MAP_POSITION::make(1, 2));
    run([&](D& d) {
        // The right candidates: towns 2 to 7.
        select(d, D::cities_right, {1, 3, 4});
        d.control<platform::PushButton>(1981).user_click();
        EXPECT_EQ(positions(*r().supply_centers_list()), (Positions{{1, 2}, {3, 2}, {5, 2}, {6, 2}}));
        EXPECT_EQ(d.current_city_list2(), (Positions{{2, 2}, {4, 2}, {7, 2}}));
        EXPECT_EQ(d.control<platform::ListBox>(D::cities_right).count(), 3);
        // No industrial centre yet: Add is refused and nothing changes.
        select(d, D::cities_right, {0});
        headless.answer_box(platform::answer::ok);
        d.control<platform::PushButton>(1959).user_click();
        EXPECT_TRUE(r().industrial_centers_list()->is_empty());
        EXPECT_EQ(d.current_city_list2().size(), 3u);
    });
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, warning("#COUNTRY_DATA_WARNING_5="));
}

TEST_F(CentresTest, UpAndDownMoveOneCapitalButNeverTheFirst) {
    capitals({1, 2, 3});
    run([&](D& d) {
        auto& up = d.control<platform::Control>(D::up_button);
        auto& down = d.control<platform::Control>(D::down_button);
        select(d, D::capitals, {1});
        EXPECT_FALSE(up.enabled());
        EXPECT_TRUE(down.enabled());
        d.control<platform::PushButton>(D::down_button).user_click();
        EXPECT_EQ(positions(*r().capitals_list()), (Positions{{1, 2}, {3, 2}, {2, 2}}));
        EXPECT_TRUE(d.control<platform::ListBox>(D::capitals).is_selected(2));
        EXPECT_TRUE(up.enabled());
        EXPECT_FALSE(down.enabled());
        d.control<platform::PushButton>(D::up_button).user_click();
        EXPECT_EQ(positions(*r().capitals_list()), (Positions{{1, 2}, {2, 2}, {3, 2}}));
        select(d, D::capitals, {2});
        EXPECT_FALSE(up.enabled()) << "two rows selected";
        EXPECT_FALSE(down.enabled());
        select(d, D::capitals, {1, 2});
        select(d, D::capitals, {0});
        EXPECT_FALSE(up.enabled()) << "the first capital";
        EXPECT_FALSE(down.enabled());
    });
}

}  // namespace
}  // namespace dialogs_test
