// Every dialog of the editor against its template: each control its code
// reaches (named members, field tables, labels, answered controls) stands
// in the template with the kind the code expects. A template that loses a
// control or changes its kind fails here, not when a designer first opens
// the dialog or clicks the control.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialogs/campaign/advanced_dialog.hpp"
#include "dialogs/framework/dialog_form.hpp"
#include "dialogs/per_country/advanced_research_dialog.hpp"
#include "dialogs/per_country/diplomacy_dialog.hpp"
#include "dialogs/per_country/research_dialog.hpp"
#include "dialogs/per_country/upgrades_dialog.hpp"
#include "dialogs/production/production_queue_dialog.hpp"
#include "dialogs/script_lists/advanced_ai_dialog.hpp"
#include "dialogs/weather/advanced_weather_dialog.hpp"
#include "fixture.hpp"
#include "shell/about_dialog.hpp"
#include "shell/apply_dialog.hpp"
#include "shell/video_mode_dialog.hpp"

namespace dialogs_test {
namespace {

using namespace platform;
using Maker = std::function<std::unique_ptr<Dialog>()>;

// What a dialog breaks of its template; the failure of making it when it
// cannot be made.
std::vector<std::string> faults_of(const std::function<Dialog&()>& make) {
    try {
        return template_mismatches(make());
    } catch (const std::exception& e) {
        return {std::string("not made: ") + e.what()};
    }
}

class DialogTemplates : public DialogTest {
protected:
    template <class D>
    Maker over_main() {
        return [this] { return std::make_unique<D>(&editor.main, editor.context); };
    }
    template <class D>
    Maker of_shell() {
        return [this] { return std::make_unique<D>(&editor.main); };
    }
};

TEST_F(DialogTemplates, EveryDialogFindsEachControlItReachesWithItsKind) {
    // The shell's own dialogs and those other dialogs make, beside the ones
    // the registry makes.
    const std::vector<std::pair<std::string, Maker>> others = {
        {"about_dialog", of_shell<shell::ABOUT_DIALOG>()},
        {"video_mode_dialog", of_shell<shell::VIDEO_MODE_DIALOG>()},
        {"apply_dialog", of_shell<shell::APPLY_DIALOG>()},
        {"advanced_dialog", over_main<dialogs::ADVANCED_DIALOG>()},
        {"advanced_weather_dialog", over_main<dialogs::ADVANCED_WEATHER_DIALOG>()},
        {"research_dialog", over_main<dialogs::RESEARCH_DIALOG>()},
        {"advanced_research_dialog", over_main<dialogs::ADVANCED_RESEARCH_DIALOG>()},
        {"upgrades_dialog", over_main<dialogs::UPGRADES_DIALOG>()},
        {"diplomacy_dialog", over_main<dialogs::DIPLOMACY_DIALOG>()},
        {"production_queue_dialog", over_main<dialogs::PRODUCTION_QUEUE_DIALOG>()},
        {"advanced_ai_dialog", over_main<dialogs::ADVANCED_AI_DIALOG>()},
    };
    std::set<std::string> walked;
    for (const auto& [name, make] : others) {
        walked.insert(name);
        std::unique_ptr<Dialog> made;
        for (const std::string& fault : faults_of([&]() -> Dialog& { return *(made = make()); }))
            ADD_FAILURE() << name << ": " << fault;
    }
    for (const shell::RegisteredDialog& entry : shell::registered_dialogs()) {
        const std::string name(entry.accessor);
        if (walked.count(name) != 0) continue;
        ASSERT_TRUE(editor.registry.provided(entry.accessor)) << name << " is neither provided nor walked here";
        for (const std::string& fault : faults_of([&]() -> Dialog& { return editor.registry.dialog(entry.accessor); }))
            ADD_FAILURE() << name << ": " << fault;
    }
}

// A small form whose template the code reads wrongly, three ways: a
// named member of another kind, a spin field whose bar is another kind, a
// label of a control the template lacks.
class MisreadForm : public dialogs::DialogForm {
public:
    MisreadForm(Window* parent, dialogs::DialogContext& context, std::vector<ControlTemplate> controls)
        : DialogForm(parent, context,
                     {dialogs::form_template(901, "Misread", 100, 60, std::move(controls)), "misread_form",
                      "#RENAME=", {{30, "#OK="}}}) {
        dialogs::SpinField field;
        field.edit_id = 10;
        field.bar_id = 11;
        field.range = [] { return std::pair{0, 5}; };
        spinners().add(std::move(field));
    }
    EditBox& edit = from_template(10);
};

TEST_F(DialogTemplates, AMisreadTemplateIsNamed) {
    const auto made = [&](std::vector<ControlTemplate> controls) {
        return std::make_unique<MisreadForm>(&editor.main, editor.context, std::move(controls));
    };
    const std::vector<std::string> faults =
        template_mismatches(*made({edit_box(10, 4, 4, 40, 12), up_down(11, 44, 4, 10, 12)}));
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "template 901: control 30 is missing",
                          "template 901: control 11 is \"up-down control\", the code expects \"scroll bar\""}));
    EXPECT_TRUE(template_mismatches(*made({edit_box(10, 4, 4, 40, 12), scroll_bar(11, 44, 4, 10, 12),
                                           static_text(30, "OK", 4, 20, 40, 8)}))
                    .empty());
    try {
        made({static_text(10, "", 4, 4, 40, 12), scroll_bar(11, 44, 4, 10, 12)});
        ADD_FAILURE() << "a named member of another kind was taken";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "template 901: control 10 is \"static text\", the code expects \"edit box\"");
    }
}

}  // namespace
}  // namespace dialogs_test
