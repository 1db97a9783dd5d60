// The AI script dialog as the program shows it, on the Qt backend off
// screen: a saved campaign is opened and "Edit AI Scripts" chosen; a garrison
// script broken meanwhile and updated on the real button brings the error
// box with its first error, its line the mark and the note; once the file is
// mended, Update All takes the mark and the note away.
#include <optional>
#include <string>
#include <vector>

#include "campaign_files/script_files.hpp"
#include "dialogs/script_lists/script_list_dialog.hpp"
#include "editing/qt_window_fixture.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"
#include "platform/qt/qt_backend.hpp"
#include "scripts/frame/campaign_host.hpp"
#include "scripts/frame/engine.hpp"
#include "scripts/script_kinds.hpp"

using namespace model;
using dialogs::ScriptListDialog;
using editing_test::answer_when_shown;
using editing_test::command_with_file;
using editing_test::widget_state;
namespace cmd = texts::command;

namespace {

using QtScriptDialogs = editing_test::QtWindowTest;

// A host that only checks, for the error the garrison file should show.
class CheckingHost : public scripts::CampaignScriptHost {
public:
    explicit CheckingHost(Ref<CAMPAIGN> campaign) : CampaignScriptHost(std::move(campaign), {}) {}
    void show_progress(std::string_view) override {}
    std::string localized_text(std::string_view key) override { return test_text(std::string(key)); }
};

}  // namespace

TEST_F(QtScriptDialogs, UpdateShowsTheFirstErrorAndUpdateAllTakesTheMarkAway) {
    using campaign_files::testing::set_time;
    const std::string title = "Scripted";
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn";
    const std::string garrison = test_text("#CAMPAIGNS=") + "/_" + title + "/Scripts/AI/garrison.txt";
    const std::string garrison_title = test_text("#SCRIPT_GARRISON=");
    std::vector<std::string> steps;
    std::optional<std::string> box_text;
    std::string expected_box;

    const auto first_line = [](const platform::Window& d) {
        const platform::qt::WidgetState* list = widget_state(d, ScriptListDialog::script_list1);
        return list && !list->items.empty() ? list->items[0] : std::string();
    };
    const auto note_shown = [](const platform::Window& d) {
        const platform::qt::WidgetState* note = widget_state(d, ScriptListDialog::script_static3);
        return note && note->visible;
    };

    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            // The fixture: a city that garrison plans may name, saved with the
            // scripts of the templates, then opened again.
            auto city = make_ref<RESOURCE>();
            city->set_id(4);
            window->campaign()->resource_map()->put_at(city, 2, 2);
            command_with_file(*window, cmd::save, file);
            ASSERT_FALSE(window->commands().unsaved_changes());
            platform::qt::post([&] {
                command_with_file(*window, cmd::open, file);
                ASSERT_EQ(window->commands().file_name(), file);

                editing_test::when(
                    [&] {
                        platform::ModalDialog& d = window->ai_script_dialog();
                        return d.exists() && platform::qt::window_state(d).shown &&
                               first_line(d).starts_with(garrison_title);
                    },
                    [&] {
                        platform::ModalDialog& d = window->ai_script_dialog();
                        steps.push_back("shown");
                        // Broken behind the dialog's back; its line selected and
                        // Update clicked.
                        program.folder.write(garrison, campaign_files::testing::unmatched_brace);
                        set_time(program.folder, garrison, 1'600'000'000);
                        {
                            CheckingHost host(window->campaign());
                            std::optional<std::string> error;
                            const auto& kind = scripts::script_kinds().kind(scripts::ScriptFamily::ai, 0);
                            scripts::verify_script(*kind.kind, host, program.folder.file(garrison), error);
                            expected_box = test_text("#ERROR=") + ":  " + error.value_or("?");
                        }
                        const platform::qt::WidgetState* list = widget_state(d, ScriptListDialog::script_list1);
                        ASSERT_TRUE(list);
                        platform::qt::click_at(d, {list->geometry.left + 8, list->geometry.top + 6});
                        answer_when_shown([&] {
                            box_text = platform::qt::message_box_text();
                            return box_text && platform::qt::answer_message_box(platform::answer::ok);
                        });
                        platform::qt::click_control(d, ScriptListDialog::script_button2);
                        EXPECT_EQ(box_text, expected_box);
                        EXPECT_EQ(first_line(d), garrison_title + "*");
                        EXPECT_TRUE(note_shown(d));
                        EXPECT_EQ(window->campaign()->ai_script_stamp_array()->item(0), 0);
                        steps.push_back("marked");

                        // Mended, then Update All.
                        program.folder.write(garrison, campaign_files::testing::garrison_plan("Hold the Rhine"));
                        set_time(program.folder, garrison, 1'600'000'100);
                        platform::qt::click_control(d, ScriptListDialog::script_button3);
                        EXPECT_EQ(first_line(d), garrison_title);
                        EXPECT_FALSE(note_shown(d));
                        const platform::qt::WidgetState* events = widget_state(d, ScriptListDialog::script_list2);
                        ASSERT_TRUE(events);
                        EXPECT_EQ(events->items, (std::vector<std::string>{" Hold the Rhine"}));
                        steps.push_back("mended");
                        platform::qt::press_key(d, platform::virtual_key::escape);
                    });
                window->on_menu_command(cmd::edit_ai_scripts);
                EXPECT_EQ(window->campaign()->master_garrison_event_list()->count(), 1);
                // Closing asks to save the changed campaign first: no.
                editing_test::close_answering(*window, platform::answer::no);
            });
        });
    });
    app.make();

    EXPECT_EQ(steps, (std::vector<std::string>{"shown", "marked", "mended"}));
}
