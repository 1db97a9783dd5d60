// The research dialogs as the program runs them, on the Qt backend off
// screen: after a map edit, "Edit Country Data" opens the country data
// dialog, its "Edit Research" button the research dialog, "Advanced" the
// advanced research dialog and "Upgrades" the upgrades dialog; in each a real
// spinner arrow is clicked and OK pressed. The values are in the campaign,
// and Ctrl+Z changes nothing, the history having been emptied before the
// country data dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dialogs/per_country/advanced_research_dialog.hpp"
#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/per_country/research_dialog.hpp"
#include "dialogs/per_country/upgrades_dialog.hpp"
#include "editing/qt_window_fixture.hpp"
#include "editing/settled_edit.hpp"
#include "model/records/country.hpp"
#include "platform/codes.hpp"

namespace cmd = texts::command;

namespace {

using editing_test::answer_when_shown;
using editing_test::when;

// The dialog of type D that is on screen and active, or none.
template <class D>
D* shown() {
    auto* d = dynamic_cast<D*>(platform::Window::active_window());
    return d && d->exists() && platform::qt::window_state(*d).shown ? d : nullptr;
}

// One real click on the upper arrow of a spinner.
void click_up_arrow(const platform::Window& dialog, int bar) {
    const platform::qt::WidgetState* w = editing_test::widget_state(dialog, bar);
    ASSERT_TRUE(w) << bar;
    platform::qt::click_at(dialog, {w->geometry.left + w->geometry.width() / 2, w->geometry.top + 2});
}

model::RESEARCH& research(editing_test::QtEditorWindow& w, std::int32_t id) {
    return *w.campaign()->country_array()->item(id)->research();
}

using QtResearch = editing_test::QtWindowTest;

}  // namespace

TEST_F(QtResearch, EditCountryDataResearchAdvancedAndUpgradesStoreTheirSpinnersClicks) {
    using dialogs::ADVANCED_RESEARCH_DIALOG;
    using dialogs::RESEARCH_DIALOG;
    using dialogs::UPGRADES_DIALOG;
    std::vector<std::string> steps;
    std::int32_t upgrade_before = -1, mpp_before = -1, increment_before = -1;
    bool done = false;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            window->commands().document().begin_edit();
            editing_test::give_tile00(*window, 4);
            window->commands().document().commit_edit();
            upgrade_before = research(*window, 1).upgrade_list()->i_th(1)->item(1);
            mpp_before = research(*window, 1).max_mpp();
            increment_before = research(*window, 1).increment_array()->item(5);
            auto& country_data = dynamic_cast<dialogs::COUNTRY_DATA_DIALOG&>(window->country_data_dialog());
            when([&country_data] { return country_data.exists() && platform::qt::window_state(country_data).shown; },
                 [&] {
                     when([] { return shown<RESEARCH_DIALOG>() != nullptr; }, [&] {
                         RESEARCH_DIALOG& r = *shown<RESEARCH_DIALOG>();
                         click_up_arrow(r, RESEARCH_DIALOG::bar_id(RESEARCH_DIALOG::max_mpp_slot));
                         steps.push_back("research");
                         when([] { return shown<ADVANCED_RESEARCH_DIALOG>() != nullptr; }, [&] {
                             ADVANCED_RESEARCH_DIALOG& a = *shown<ADVANCED_RESEARCH_DIALOG>();
                             click_up_arrow(a, ADVANCED_RESEARCH_DIALOG::rows()[11].bar_id);
                             steps.push_back("advanced");
                             when([] { return shown<UPGRADES_DIALOG>() != nullptr; }, [&] {
                                 UPGRADES_DIALOG& u = *shown<UPGRADES_DIALOG>();
                                 click_up_arrow(u, UPGRADES_DIALOG::bar_id(1));
                                 steps.push_back("upgrades");
                                 platform::qt::click_control(u, 1);
                             });
                             platform::qt::click_control(a, ADVANCED_RESEARCH_DIALOG::upgrades_id);
                             platform::qt::click_control(a, 1);
                         });
                         platform::qt::click_control(r, RESEARCH_DIALOG::advanced_id);
                         platform::qt::click_control(r, 1);
                     });
                     platform::qt::click_control(country_data, 1967);
                     platform::qt::click_control(country_data, 1);
                 });
            // A new campaign's mobilised country 1 has no capital yet: the
            // first showing warns, and the designer answers OK.
            answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::ok); });
            window->on_menu_command(cmd::edit_country_data);
            // The history was emptied before the country data dialog.
            platform::qt::press_key(*window, 'Z', true);
            EXPECT_EQ(static_cast<model::TILE&>(*window->campaign()->tile_map()->item_at(0, 0)).country_id(), 4);
            model::RESEARCH& uk = research(*window, 1);
            EXPECT_EQ(uk.max_mpp(), mpp_before + 50);
            EXPECT_EQ(uk.increment_array()->item(5), increment_before + 1);
            EXPECT_EQ(uk.upgrade_list()->i_th(1)->item(1), std::min(100, (upgrade_before / 5 + 1) * 5));
            done = true;
            close_without_saving(*window);
        });
    });
    app.make();
    ASSERT_TRUE(done);
    EXPECT_EQ(steps, (std::vector<std::string>{"research", "advanced", "upgrades"}));
}
