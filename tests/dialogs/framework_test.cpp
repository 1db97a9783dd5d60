// What the dialogs above do not reach of the framework: hundredths on a
// spinner, its clamping at both ends, check fields, a refused OK that leaves
// the campaign as it was, and a Cancel that leaves the putting back to the
// command's transaction.
#include "dialogs/framework/dialog_form.hpp"
#include "dialogs/framework/form_support.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"

namespace dialogs_test {
namespace {

using namespace platform;
namespace sc = platform::scroll_code;

// A unit's morale in hundredths from 0.5 to 2, whether its country has
// surrendered, and a rule that refuses OK while the morale is above 1.5.
class UnitForm : public dialogs::DialogForm {
public:
    UnitForm(Window* parent, dialogs::DialogContext& context, Ref<UNIT> unit)
        : DialogForm(parent, context,
                     {make_template(), "unit_form", "#PROPERTIES=", {{10, "#PROPERTIES_TEXT_1="}, {2, "#CANCEL="}}}),
          unit_(std::move(unit)) {
        spinners().add({11, 12, [] { return std::pair{0, 2}; }, 100, [this] { return double(unit_->morale()); },
                        [this](double v) { unit_->set_morale(float(v)); }, [this] { ++follow_ups; }});
        add_check({13, [this] { return country(campaign(), unit_->country_id()).surrendered(); },
                   [this](bool on) { country(campaign(), unit_->country_id()).set_surrendered(on); }});
        add_rule({[this] { return unit_->morale() <= 1.5f; }, "#PROPERTIES_WARNING=", 11, {}});
    }

    int follow_ups = 0;
    int applied = 0;

protected:
    void apply() override { ++applied; }

private:
    static DialogTemplate make_template() {
        return dialogs::form_template(118, "Unit", 120, 60,
                                      {static_text(10, "Morale", 4, 4, 40, 8),
                                       edit_box(11, 4, 14, 40, 12, control_style::read_only),
                                       scroll_bar(12, 44, 14, 10, 12),
                                       check_box(13, "Surrendered", 4, 30, 60, 10),
                                       push_button(1, "OK", 70, 4, 40, 14, control_style::default_button),
                                       push_button(2, "Cancel", 70, 22, 40, 14)});
    }
    Ref<UNIT> unit_;
};

class Framework : public DialogTest {
protected:
    Framework() {
        unit = place_unit(campaign(), 1, 1, 1, 1, 3);
        unit->set_morale(1.0f);
        unit->set_name("First");
        form = std::make_unique<UnitForm>(&editor.main, editor.context, unit);
    }
    int run() {
        driver.schedule();
        return form->activate();
    }
    // Shown as a command whose Cancel puts back what its dialog wrote shows
    // it: inside a transaction on the history.
    int run_in_transaction() {
        driver.schedule();
        return document::run_dialog(editor.history, campaign(), cmd::properties, [this] { return form->activate(); });
    }
    Ref<UNIT> unit;
    std::unique_ptr<UnitForm> form;
};

TEST_F(Framework, SetUpAppliesCaptionLabelsAndFieldsAndCentres) {
    country(campaign(), 3).set_surrendered(true);
    driver.then([](Dialog& d) {
              EXPECT_EQ(d.title(), "PROPERTIES");
              EXPECT_EQ(d.control<StaticText>(10).text(), "PROPERTIES_TEXT_1");
              EXPECT_EQ(d.control<PushButton>(1).text(), "OK") << "no label asked for";
              EXPECT_EQ(d.control<EditBox>(11).text(), "1");
              EXPECT_EQ(d.control<ScrollBar>(12).maximum(), 200);
              EXPECT_TRUE(d.control<CheckBox>(13).checked());
              const Rect r = d.window_rect();
              EXPECT_EQ(r.top, 1024 / 2 - r.height() / 2);
          })
        .press_ok();
    EXPECT_EQ(run(), answer::ok);
}

TEST_F(Framework, SpinnerStepsHundredthsAndStopsAtBothEndsRunningItsFollowUpEveryTime) {
    unit->set_morale(1.98f);
    driver.step(12, sc::line_up, 4)
        .then([this](Dialog& d) {
            EXPECT_EQ(d.control<EditBox>(11).text(), "2");
            EXPECT_FLOAT_EQ(unit->morale(), 2.0f);
            EXPECT_EQ(form->follow_ups, 4);
            d.control<ScrollBar>(12).set_position(1);
        })
        .step(12, sc::line_down, 3)
        .step(12, sc::thumb_track)
        .step(12, sc::end_scroll)
        .then([this](Dialog& d) {
            EXPECT_EQ(d.control<EditBox>(11).text(), "0");
            EXPECT_FLOAT_EQ(unit->morale(), 0.0f);
            EXPECT_EQ(form->follow_ups, 9) << "codes that do not step still follow up";
        })
        .tick(13)
        .press_cancel();
    EXPECT_EQ(run(), answer::cancel);
    EXPECT_FLOAT_EQ(unit->morale(), 0.0f) << "the form itself puts nothing back; a command's transaction does";
    EXPECT_TRUE(country(campaign(), 3).surrendered()) << "a check box writes at once";
}

TEST_F(Framework, ARefusedOkWritesNothingAndTheNextOkApplies) {
    const Ref<CAMPAIGN> before = deep_copy(campaign());
    driver.step(12, sc::line_up, 60)
        .then([this](Dialog&) { unit->set_morale(1.0f); })  // back to where it began
        .step(12, sc::line_up, 60)
        .answer_next_box(answer::ok)
        .press_ok()
        .then([this](Dialog& d) {
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(form->applied, 0);
            EXPECT_TRUE(d.control<EditBox>(11).has_focus());
            EXPECT_TRUE(d.control<EditBox>(11).all_selected());
        })
        .press_escape();
    EXPECT_EQ(run_in_transaction(), answer::cancel);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, warning("#PROPERTIES_WARNING="));
    EXPECT_TRUE(deep_equal(campaign(), before));

    driver.step(12, sc::line_up, 10).press_ok();
    EXPECT_EQ(run(), answer::ok);
    EXPECT_EQ(form->applied, 1);
    EXPECT_FLOAT_EQ(unit->morale(), 1.1f);
}

// The window answers the open campaign with a plain pointer; what a dialog
// takes of it is a counted hold, so the campaign it works on lives on though
// New or Open puts another in the window's place meanwhile.
TEST_F(Framework, TheCampaignADialogTakesIsHeldUntilItLetsGo) {
    const CAMPAIGN* first = campaign().get();
    const std::uint32_t holders = first->reference_count();
    const Ref<CAMPAIGN> held = dialogs::form::campaign(editor.context);
    EXPECT_EQ(held.get(), first);
    EXPECT_EQ(first->reference_count(), holders + 1);

    // Open puts another campaign in place: the editor and its engine let go
    // of the first, which the dialog's hold alone keeps.
    editor.engine.campaign = campaign_of(20, 10);
    editor.engine.game->make(editor.engine.campaign, engine::OPTIONS::make(), "/nonexistent\\");
    editor.journal.track(editor.engine.campaign);
    EXPECT_EQ(first->reference_count(), 1u);
    EXPECT_EQ(held->tile_map()->width(), 80);
    EXPECT_EQ(dialogs::form::campaign(editor.context)->tile_map()->width(), 20);
}

TEST_F(Framework, AFailureIsReportedUnderTheDialogsClassAndOperation) {
    editor.closed = true;
    editor.select(1, 1);
    try {
        driver.press_cancel().open(cmd::set_tile_owner_controller);
        ADD_FAILURE() << "the set-up went on without a campaign";
    } catch (const FatalFailure& failure) {
        EXPECT_EQ(failure.name, "set_owner_controller_dialog: setup_dialog");
        EXPECT_EQ(failure.text, "no campaign is open");
    }
}

}  // namespace
}  // namespace dialogs_test
