// The fixture of the per-country unit table dialogs: the default tables the
// dialogs mark against, opening a dialog by its accessor, and working the
// apply dialog that Restore Defaults and Apply Data open.
#pragma once

#include <vector>

#include "shell/apply_dialog.hpp"
#include "fixture.hpp"

namespace dialogs_test {

class UnitTableTest : public DialogTest, public dialogs::RuleDefaults {
protected:
    UnitTableTest() { editor.context.defaults = this; }
    campaign_files::DefaultTables default_tables() override { return defaults; }

    int open(const char* accessor) {
        driver.schedule();
        return editor.registry.modal_dialog(accessor).activate();
    }
    // Presses the button; in the apply dialog it opens, ticks the rows of
    // both lists and ends it with OK (or Escape).
    void through_apply_dialog(int button, std::vector<int> countries, std::vector<int> rows, bool escape = false) {
        driver.then([=, this](platform::Dialog& d) {
            headless.script_dialog([=](platform::Dialog& a) {
                auto& apply = static_cast<shell::APPLY_DIALOG&>(a);
                for (int r : countries) apply.apply_list1.user_click(r);
                for (int r : rows) apply.apply_list2.user_click(r);
                if (escape) apply.user_press_escape();
                else apply.id_ok.user_click();
            });
            d.control<platform::PushButton>(button).user_click();
        });
    }

    campaign_files::DefaultTables defaults;
};

}  // namespace dialogs_test
