// The script dialogs over a campaign folder whose script files and times the
// test sets: what an activation, Update and Update All read, load, mark and
// empty; Open/Edit starting the editor named in editor.ini; and the advanced
// AI dialog's lists.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../campaign_files/script_files.hpp"
#include "campaign_files/campaign_folders.hpp"
#include "dialogs/script_lists/advanced_ai_dialog.hpp"
#include "dialogs/script_lists/script_list_dialog.hpp"
#include "fixture.hpp"
#include "model/events/plan_event.hpp"
#include "platform/process.hpp"
#include "scripts/frame/campaign_host.hpp"
#include "scripts/frame/engine.hpp"
#include "support/files.hpp"
#include "texts/ai_script_id_constants.hpp"
#include "texts/event_script_id_constants.hpp"

using namespace dialogs_test;
using campaign_files::testing::garrison_plan;
using campaign_files::testing::set_time;
using campaign_files::testing::unmatched_brace;
using dialogs::ScriptListDialog;
namespace answer = platform::answer;

namespace {

// garrison and offensive are AI kind ids, used both as rows of the kind list and as indices into
// the stamp array. ai_kinds and event_kinds are how many script files the fixture writes for each
// family, and they match the row counts the dialogs are expected to list.
constexpr std::int32_t garrison = 0, offensive = 2;
constexpr int ai_kinds = 11, event_kinds = 20;
// A script text that loads without plans; tests also rewrite it to give a file a new time while
// leaving the records empty.
const std::string nothing_planned = "; nothing planned\n";

// The window's script host as the tests see it: how many files a pass read
// (a kind shows its progress for every line it reads).
class CountingHost : public scripts::CampaignScriptHost {
public:
    // reads_ refers to the ScriptFolder's counter, so every host the dialog asks for adds to one
    // tally; the counter must outlive each host made from it.
    explicit CountingHost(Ref<CAMPAIGN> campaign, int& reads)
        : CampaignScriptHost(std::move(campaign), {}), reads_(reads) {}
    // Only progress texts that are not empty count, so calls that clear the progress text are
    // never taken for a read.
    void show_progress(std::string_view text) override {
        if (!text.empty()) ++reads_;
    }
    // Returns the key unchanged, which is why titles, button texts and box texts are compared
    // against keys such as "SCRIPT_GARRISON" and "SCRIPT_ERROR".
    std::string localized_text(std::string_view key) override { return std::string(key); }

private:
    int& reads_;
};

// The script source the dialogs use in these tests: campaign folders under the fake editor's
// folder, a fixed campaign file name, and counters for reads and status clears that tests reset
// and check.
class ScriptFolder : public dialogs::ScriptFiles {
public:
    ScriptFolder(FakeEditor& editor, std::string file_name)
        : editor_(editor), folders(editor.main.folder.folder(), "Campaigns"), file_name_(std::move(file_name)) {}
    std::unique_ptr<scripts::ScriptHost> script_host() override {
        // A new host is made for every request, each bound to the engine's current campaign, yet
        // all of them count into the same reads.
        return std::make_unique<CountingHost>(editor_.engine.campaign, reads);
    }
    const campaign_files::CampaignFolders& campaign_folders() override { return folders; }
    std::string campaign_file_name() override { return file_name_; }
    // Counts each request to empty the status bar's first part; the status bar test checks this
    // after commands and OK.
    void clear_progress() override { ++cleared; }

    FakeEditor& editor_;
    campaign_files::CampaignFolders folders;
    std::string file_name_;
    // Tests set reads to 0 right before a command, so a value above 0 afterwards means that
    // command's pass read at least one file.
    int reads = 0;
    int cleared = 0;
};

// A campaign saved as "Spring Offensive.cgn" whose AI and event scripts all
// hold no plans and are stamped with their times: nothing changed since the
// last load. Its garrison list holds one plan loaded before.
class ScriptDialogTest : public DialogTest {
protected:
    // Registers files as the script source before any dialog shows, then writes every AI and event
    // script and stamps each with its own file time.
    ScriptDialogTest() {
        editor.context.scripts = &files;
        // Each file gets a time one above the previous one. AI kind 0 is written at 1'600'000'001,
        // AI kind 10 at 1'600'000'011, and event kind 0 at 1'600'000'012.
        std::int64_t t = 1'600'000'000;
        for (std::int32_t i = 0; i < ai_kinds; ++i) {
            write(ai_file(i), nothing_planned, ++t);
            // A stamp equal to the file's time marks the kind as unchanged, so the showing's
            // activation reads nothing (the listing test expects reads to be 0).
            campaign()->ai_script_stamp_array()->put(std::int32_t(t), i);
        }
        for (std::int32_t i = 0; i < event_kinds; ++i) {
            write(event_file(i), nothing_planned, ++t);
            campaign()->event_script_stamp_array()->put(std::int32_t(t), i);
        }
        // A record already present lets each test tell whether a pass kept, replaced or emptied
        // the garrison records.
        auto plan = make_ref<PLAN_EVENT>();
        plan->set_name("Loaded before");
        campaign()->master_garrison_event_list()->extend(plan);
        // The garrison plans of garrison_plan() ask for land at their
        // positions and a city at (2, 2).
        for (std::int32_t y = 0; y < 10; ++y)
            for (std::int32_t x = 0; x < 10; ++x) set_tile(campaign(), x, y, 1, 5, 5);
        // The city the garrison plans ask for at (2, 2); AdvancedAiTest clears this cell again so
        // it is not a candidate.
        auto city = make_ref<RESOURCE>();
        city->set_id(4);
        campaign()->resource_map()->put_at(city, 2, 2);
    }

    // The path is relative to the main folder and the file name comes from the kind's entry in the
    // constant table, so id must be in [0, ai_kinds).
    static std::string ai_file(std::int32_t id) {
        return folder + "AI/" + std::string(texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names[std::size_t(id)]);
    }
    static std::string event_file(std::int32_t id) {
        return folder + "Events/" +
               std::string(texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names[std::size_t(id)]);
    }
    // The time is set after writing because the write itself would give the file the current time,
    // and that time would then never match a stamp.
    void write(const std::string& relative, const std::string& text, std::int64_t time) {
        editor.main.folder.write(relative, text);
        set_time(editor.main.folder, relative, time);
    }
    // Dereferences the optional result, so the file must exist; never call this for a removed
    // script.
    std::int32_t time(const std::string& relative) {
        return *campaign_files::file_modification_time(editor.main.folder.file(relative));
    }
    // A new text and a new time for a script.
    void change(const std::string& relative, const std::string& text) {
        // Adding 60 seconds ensures the new time differs from the stamp. For example, the garrison
        // file at 1'600'000'001 moves to 1'600'000'061, so the next pass counts it as changed.
        write(relative, text, time(relative) + 60);
    }
    // Deletes the host file only; the campaign's stamp for that kind stays as it was until a pass
    // sees the file is missing.
    void remove(const std::string& relative) { std::filesystem::remove(editor.main.folder.host(relative)); }
    std::int32_t ai_stamp(std::int32_t id) { return campaign()->ai_script_stamp_array()->item(id); }
    std::vector<std::string> garrison_names() {
        std::vector<std::string> names;
        for (const auto& p : campaign()->master_garrison_event_list()->items()) names.push_back(p->name());
        return names;
    }

    // Shows the AI dialog with the steps given, then reads it.
    int show_ai() { return driver.open(cmd::edit_ai_scripts); }
    dialogs::AI_SCRIPT_DIALOG& ai_dialog() {
        // The cast relies on the registry entry "ai_script_dialog" being an AI_SCRIPT_DIALOG.
        return static_cast<dialogs::AI_SCRIPT_DIALOG&>(editor.registry.dialog("ai_script_dialog"));
    }
    platform::ListBox& list(int id) { return ai_dialog().control<platform::ListBox>(id); }
    std::vector<std::string> lines(platform::ListBox& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.count(); ++i) out.push_back(l.entry_text(i));
        return out;
    }
    // In these tests script_static3 is visible exactly while some kind line carries the trailing
    // "*".
    bool note_shown() { return ai_dialog().control<platform::StaticText>(ScriptListDialog::script_static3).visible(); }
    std::string missing_box(const std::string& relative) {
        // The expected missing-file box: "ERROR:  ", the script's host path, a tab, two newlines,
        // the localized key SCRIPT_ERROR (here the key itself) and a tab.
        return "ERROR:  " + support::host_path(editor.main.folder.file(relative)) + "\t\n\nSCRIPT_ERROR\t";
    }

    // Where the fixture places every script, relative to the main folder; the dialogs are expected
    // to find the files there for the campaign named in files.
    static inline const std::string folder = "Campaigns/_Spring Offensive/Scripts/";
    ScriptFolder files{editor, "/home/user/Spring Offensive.cgn"};
};

}  // namespace

// The garrison script in one state before the dialog shows.
enum class State { unchanged_broken, changed_valid, changed_broken, missing, unstamped_valid };

// One parameter row: the garrison script's state, what the first activation should do, then what
// Update of the garrison line should do.
struct KindRow {
    const char* name;
    State state;
    // After the activation that follows the showing:
    bool read;
    bool marked;
    std::vector<std::string> records;
    // When true, the stamp must equal the file's modification time, so a row with a missing file
    // has to leave this false.
    bool stamped;  // the stamp is the file's time, else 0
    // After Update of the garrison line:
    enum Box { no_box, error_box, missing_file_box } box;
    bool marked_after_update;
    std::vector<std::string> records_after_update;
};

// As an example, changed_and_broken: the activation reads the file, marks the line, empties the
// records and sets the stamp to 0; Update then shows the error box, and the line stays marked.
const KindRow kind_rows[] = {
    {"unchanged_kept_unread_though_it_would_fail", State::unchanged_broken, false, false, {"Loaded before"}, true,
     KindRow::error_box, true, {}},
    {"changed_and_valid_loaded", State::changed_valid, true, false, {" Hold"}, true, KindRow::no_box, false, {" Hold"}},
    {"changed_and_broken_marked_and_emptied", State::changed_broken, true, true, {}, false, KindRow::error_box, true,
     {}},
    {"missing_marked_emptied_and_unstamped", State::missing, false, true, {}, false, KindRow::missing_file_box, true,
     {}},
    // Kept as the dialogs have it: an unstamped kind waits for Update.
    {"unstamped_with_its_file_marked_unread", State::unstamped_valid, false, true, {}, false, KindRow::no_box, false,
     {" Hold"}},
};

// Runs each KindRow: arranges the garrison script, shows the AI dialog, checks the state after the
// activation and again after Update.
class ScriptKindStates : public ScriptDialogTest, public ::testing::WithParamInterface<KindRow> {
protected:
    // The unchanged states rewrite the file at the stamp's own time, so a pass still takes the
    // file as unchanged even though its text is new.
    void arrange(State state) {
        const std::string g = ai_file(garrison);
        switch (state) {
            case State::unchanged_broken: write(g, unmatched_brace, ai_stamp(garrison)); break;
            case State::changed_valid: change(g, garrison_plan("Hold")); break;
            case State::changed_broken: change(g, unmatched_brace); break;
            case State::missing: remove(g); break;
            case State::unstamped_valid:
                write(g, garrison_plan("Hold"), ai_stamp(garrison));
                // The stamp is cleared after writing; a stamp of 0 stands for a kind that has
                // never been verified, even when its file is sound.
                campaign()->ai_script_stamp_array()->put(0, garrison);
                break;
        }
    }
    // The first error of the garrison file, as its kind reports it.
    std::string first_error() {
        // Uses its own counter and host, so getting the expected error adds nothing to
        // files.reads.
        int reads = 0;
        CountingHost host(campaign(), reads);
        std::optional<std::string> error;
        const auto& kind = scripts::script_kinds().kind(scripts::ScriptFamily::ai, garrison);
        // Only the error_box rows call this, and their garrison file is broken, so verification
        // must fail and fill in error.
        EXPECT_FALSE(scripts::verify_script(*kind.kind, host, editor.main.folder.file(ai_file(garrison)), error));
        return error.value_or("");
    }
    // The checks made after each step: the line's mark, the note, the records, the stamp, and the
    // event list, which mirrors the garrison records.
    void expect_state(const std::string& when, bool marked, const std::vector<std::string>& records, bool stamped) {
        SCOPED_TRACE(when);
        const std::string title = "SCRIPT_GARRISON";
        // A marked kind shows its title with a trailing "*".
        EXPECT_EQ(list(ScriptListDialog::script_list1).entry_text(garrison), marked ? title + "*" : title);
        EXPECT_EQ(note_shown(), marked);
        EXPECT_EQ(garrison_names(), records);
        // The stamp is checked against the file's time only when stamped; otherwise it must be 0,
        // which also keeps time() from reading a missing file.
        if (stamped) EXPECT_EQ(ai_stamp(garrison), time(ai_file(garrison)));
        else EXPECT_EQ(ai_stamp(garrison), 0);
        EXPECT_EQ(lines(list(ScriptListDialog::script_list2)), records) << "the event list shows the garrison plans";
    }
};

TEST_P(ScriptKindStates, ActivationThenUpdate) {
    const KindRow& row = GetParam();
    arrange(row.state);
    // The expected error is read before the dialog shows, so the Update box text can be compared
    // with exactly what verification reports.
    const std::string error = row.box == KindRow::error_box ? first_error() : "";
    driver
        .then([&](platform::Dialog&) {
            EXPECT_EQ(files.reads > 0, row.read);
            EXPECT_EQ(list(ScriptListDialog::script_list1).count(), ai_kinds);
            EXPECT_EQ(list(ScriptListDialog::script_list1).selection(), 0);
            expect_state("after the activation", row.marked, row.records, row.stamped);
            EXPECT_TRUE(boxes().empty()) << "an activation shows nothing";
            // The answer is queued ahead of Update, because Update's box needs an answer to close;
            // rows with no box queue none.
            if (row.box != KindRow::no_box) headless.answer_box(answer::ok);
        })
        .pick(ScriptListDialog::script_list1, garrison)
        .press(ScriptListDialog::script_button2)
        .then([&](platform::Dialog&) {
            if (row.box == KindRow::no_box) {
                EXPECT_TRUE(boxes().empty());
            } else {
                ASSERT_EQ(boxes().size(), 1u);
                EXPECT_EQ(boxes()[0].text,
                          row.box == KindRow::error_box ? "ERROR:  " + error : missing_box(ai_file(garrison)));
                EXPECT_EQ(boxes()[0].caption, "Harkmoor Campaign Editor");
                EXPECT_EQ(boxes()[0].style, platform::box_style::ok | platform::box_style::icon_error);
                EXPECT_EQ(boxes()[0].owner, &ai_dialog());
            }
            EXPECT_EQ(list(ScriptListDialog::script_list1).selection(), garrison);
            // After Update a kind is stamped exactly when it is left unmarked.
            expect_state("after Update", row.marked_after_update, row.records_after_update,
                         !row.marked_after_update);
        })
        .press_escape();
    show_ai();
    // Fails if any queued step or box answer was not consumed, for example an answer queued for a
    // box that never appeared.
    EXPECT_TRUE(headless.scripts_used_up());
}

// Each instance is named after its row.
INSTANTIATE_TEST_SUITE_P(Garrison, ScriptKindStates, ::testing::ValuesIn(kind_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// A kind loaded and current whose file then goes keeps its verified flag:
// the line stays unmarked and the records stay, through an activation and
// through Update (which shows the missing-file box); its stamp becomes 0.
// Each of the activation, Update and Update All first puts the main window
// on top, below the dialog, without activating it.
TEST_F(ScriptDialogTest, AMissingFileKeepsTheKindsFlagAndEveryPassRaisesTheMainWindow) {
    // A kind already verified keeps its record and stays unmarked once its file is removed; only
    // the stamp drops to 0.
    const auto expect_kept = [&](const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(list(ScriptListDialog::script_list1).entry_text(garrison), "SCRIPT_GARRISON");
        EXPECT_FALSE(note_shown());
        EXPECT_EQ(garrison_names(), (std::vector<std::string>{"Loaded before"}));
        EXPECT_EQ(ai_stamp(garrison), 0);
    };
    int raised = 0;
    // Counts how often the dialog's parent, the main window, has been raised.
    const auto raises = [&] { return headless.raises_of(*ai_dialog().parent()); };
    driver
        .then([&](platform::Dialog& d) {
            ASSERT_NE(d.parent(), nullptr);
            EXPECT_EQ(raises(), 1) << "the showing's activation";
            // The main window goes on top without being activated, so the dialog stays the active
            // window.
            EXPECT_EQ(headless.raises().back().how, "top, no activation");
            EXPECT_EQ(list(ScriptListDialog::script_list1).entry_text(garrison), "SCRIPT_GARRISON");
            raised = raises();
            // The file is removed between passes; come_back activates the dialog again, and that
            // activation runs the next pass.
            remove(ai_file(garrison));
        })
        .come_back()
        .then([&](platform::Dialog&) {
            expect_kept("after the activation");
            EXPECT_EQ(raises(), raised + 1);
            EXPECT_TRUE(boxes().empty());
            // The answer for the missing-file box that Update shows next.
            headless.answer_box(answer::ok);
        })
        .pick(ScriptListDialog::script_list1, garrison)
        .press(ScriptListDialog::script_button2)
        .then([&](platform::Dialog&) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, missing_box(ai_file(garrison)));
            expect_kept("after Update");
            EXPECT_EQ(raises(), raised + 2);
        })
        .press(ScriptListDialog::script_button3)
        .then([&](platform::Dialog&) {
            // Each of the activation, Update and Update All raises the main window once more.
            EXPECT_EQ(raises(), raised + 3);
            EXPECT_EQ(list(ScriptListDialog::script_list1).entry_text(garrison), "SCRIPT_GARRISON*")
                << "Update All starts every kind unverified";
            // Once Update All has marked the kind whose file is missing, its records are emptied.
            EXPECT_TRUE(garrison_names().empty());
        })
        .press_escape();
    show_ai();
    EXPECT_TRUE(headless.scripts_used_up());
}

// Both dialogs list their kinds in id order. Only the AI dialog shows the Advanced button
// (script_button4).
TEST_F(ScriptDialogTest, TheDialogsShowTheirKindsInIdOrderWithTheirTextsAndOnlyTheAiDialogHasAdvanced) {
    driver.then([&](platform::Dialog& d) {
        EXPECT_EQ(d.resource_id(), 131);
        EXPECT_EQ(d.title(), "SCRIPT");
        EXPECT_EQ(lines(list(ScriptListDialog::script_list1)),
                  (std::vector<std::string>{"SCRIPT_GARRISON", "SCRIPT_FORTIFICATION", "SCRIPT_OFFENSIVE",
                                            "SCRIPT_AMPHIBIOUS", "SCRIPT_TRANSPORT", "SCRIPT_AMPHIBIOUS_MINOR",
                                            "SCRIPT_TRANSPORT_MINOR", "SCRIPT_FLEET", "SCRIPT_PURCHASE",
                                            "SCRIPT_DIPLOMACY", "SCRIPT_RESEARCH"}));
        EXPECT_FALSE(note_shown());
        // Every stamp matches its file's time, so the showing reads nothing.
        EXPECT_EQ(files.reads, 0) << "nothing changed: nothing read";
        EXPECT_EQ(d.control<platform::PushButton>(ScriptListDialog::script_button4).text(), "CAMPAIGN_DATA_TEXT_14");
        EXPECT_TRUE(d.control<platform::PushButton>(ScriptListDialog::script_button4).visible());
        EXPECT_EQ(d.control<platform::PushButton>(ScriptListDialog::script_button1).text(), "SCRIPT_TEXT_4");
    }).press_ok();
    // press_ok ends the dialog with answer::ok.
    EXPECT_EQ(show_ai(), answer::ok);

    driver.then([&](platform::Dialog& d) {
        auto& kinds = d.control<platform::ListBox>(ScriptListDialog::script_list1);
        ASSERT_EQ(kinds.count(), event_kinds);
        EXPECT_EQ(kinds.entry_text(0), "SCRIPT_CONVOY");
        EXPECT_EQ(kinds.entry_text(16), "SCRIPT_LOOP");
        EXPECT_FALSE(d.control<platform::PushButton>(ScriptListDialog::script_button4).visible());
    }).press_escape();
    // The event dialog uses the same control ids; of its 20 kinds, rows 0 and 16 are checked by
    // title.
    driver.open(cmd::edit_event_scripts);
}

TEST_F(ScriptDialogTest, UpdateAllChecksEveryFileSilentlyAndSelectsTheFirstLine) {
    change(ai_file(garrison), garrison_plan("Hold"));
    // Unchanged, yet Update All reads it.
    write(ai_file(offensive), unmatched_brace, ai_stamp(offensive));
    // Kind 7's file is gone, so Update All marks that line as well.
    remove(ai_file(7));
    // Row 5 is selected first so the test can see Update All move the selection to row 0.
    driver.pick(ScriptListDialog::script_list1, 5)
        .then([&](platform::Dialog&) { files.reads = 0; })
        .press(ScriptListDialog::script_button3)
        .then([&](platform::Dialog&) {
            EXPECT_TRUE(boxes().empty());
            // Update All reads files even though only the garrison script changed since its stamp.
            EXPECT_GT(files.reads, 0);
            EXPECT_EQ(list(ScriptListDialog::script_list1).selection(), 0);
            const std::vector<std::string> l = lines(list(ScriptListDialog::script_list1));
            for (int k = 0; k < ai_kinds; ++k)
                EXPECT_EQ(l[std::size_t(k)].back() == '*', k == offensive || k == 7) << k;
            EXPECT_TRUE(note_shown());
            EXPECT_EQ(garrison_names(), (std::vector<std::string>{" Hold"}));
            EXPECT_EQ(ai_stamp(garrison), time(ai_file(garrison)));
            // Marked kinds lose their stamps, so a later pass will look at them again.
            EXPECT_EQ(ai_stamp(offensive), 0);
            EXPECT_EQ(ai_stamp(7), 0);
            EXPECT_EQ(lines(list(ScriptListDialog::script_list2)), (std::vector<std::string>{" Hold"}));
        })
        // Update of a sound kind: the note stays while other kinds are marked.
        .pick(ScriptListDialog::script_list1, garrison)
        .press(ScriptListDialog::script_button2)
        .then([&](platform::Dialog&) {
            EXPECT_EQ(list(ScriptListDialog::script_list1).entry_text(garrison), "SCRIPT_GARRISON");
            EXPECT_TRUE(note_shown());
        })
        .press_escape();
    show_ai();
    // The loaded records and stamps stay when the dialog is escaped.
    EXPECT_EQ(garrison_names(), (std::vector<std::string>{" Hold"}));
    // Escape undoes nothing: the loaded records and the cleared stamp stay.
    EXPECT_EQ(ai_stamp(offensive), 0);
}

TEST_F(ScriptDialogTest, EveryActivationChecksWhatChangedSinceAndSelectsTheFirstKindAgain) {
    // Row 4 is picked first so the reset of the selection to row 0 after come_back is visible.
    driver.pick(ScriptListDialog::script_list1, 4)
        .then([&](platform::Dialog&) { change(ai_file(garrison), garrison_plan("Hold")); })
        .come_back()
        .then([&](platform::Dialog&) {
            EXPECT_EQ(garrison_names(), (std::vector<std::string>{" Hold"}));
            EXPECT_EQ(list(ScriptListDialog::script_list1).selection(), 0);
            EXPECT_EQ(lines(list(ScriptListDialog::script_list2)), (std::vector<std::string>{" Hold"}));
            // Broken this time: the next activation empties the records and marks the line, yet
            // shows no box.
            change(ai_file(garrison), unmatched_brace);
        })
        .come_back()
        .then([&](platform::Dialog&) {
            EXPECT_TRUE(garrison_names().empty());
            EXPECT_TRUE(note_shown());
            EXPECT_TRUE(boxes().empty());
        })
        .press_escape();
    show_ai();
}

// Update's error box, when it closes, activates the dialog again while Update is still running,
// and that activation runs no pass. The box shown by Open/Edit for the removed file does run a
// pass once it closes.
TEST_F(ScriptDialogTest, AnActivationDuringUpdateDoesNothingButOneAfterAnOpenEditBoxRunsThePass) {
    change(ai_file(garrison), unmatched_brace);
    const std::int32_t offensive_stamp = ai_stamp(offensive);
    driver
        .then([&](platform::Dialog&) {
            // Changed once the first pass has run: only a later pass sees it.
            change(ai_file(offensive), nothing_planned);
            headless.answer_box(answer::ok);
        })
        .pick(ScriptListDialog::script_list1, garrison)
        .press(ScriptListDialog::script_button2)
        .then([&](platform::Dialog&) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(ai_stamp(offensive), offensive_stamp) << "the box's closing ran no pass";
            // The verifying flag is cleared once Update returns, so later activations may run
            // their passes.
            EXPECT_FALSE(ai_dialog().verifying());
            remove(ai_file(garrison));
            headless.answer_box(answer::ok);
        })
        .pick(ScriptListDialog::script_list1, garrison)
        .press(ScriptListDialog::script_button1)
        .then([&](platform::Dialog&) {
            ASSERT_EQ(boxes().size(), 2u);
            EXPECT_EQ(boxes()[1].text, missing_box(ai_file(garrison)));
            // The pass run when that box closed picked up the offensive change and stamped it with
            // the file's time.
            EXPECT_EQ(ai_stamp(offensive), time(ai_file(offensive))) << "the box's closing ran the pass";
        })
        .press_escape();
    show_ai();
}

TEST_F(ScriptDialogTest, WithoutASelectedLineOpenEditAndUpdateDoNothing) {
    change(ai_file(garrison), unmatched_brace);
    driver
        .then([&](platform::Dialog&) {
            // A selection of -1 means no row is selected, so the commands below have no kind to
            // act on.
            list(ScriptListDialog::script_list1).set_selection(-1);
            files.reads = 0;
        })
        .press(ScriptListDialog::script_button1)
        .press(ScriptListDialog::script_button2)
        .then([&](platform::Dialog&) {
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(files.reads, 0);
            // Nothing loaded: the list of garrison records stays empty even though the garrison
            // file is broken.
            EXPECT_TRUE(lines(list(ScriptListDialog::script_list2)).empty());
        })
        .press_escape();
    show_ai();
}

TEST_F(ScriptDialogTest, EveryCommandAndOkLeaveTheStatusBarsFirstPartEmpty) {
    driver
        .then([&](platform::Dialog&) {
            // The showing's activation clears the status bar at least once.
            EXPECT_GE(files.cleared, 1) << "the activation";
            files.cleared = 0;
        })
        .pick(ScriptListDialog::script_list2, 0)
        .pick(ScriptListDialog::script_list1, 3)
        .press(ScriptListDialog::script_button3)
        .then([&](platform::Dialog&) { EXPECT_GE(files.cleared, 3); files.cleared = 0; })
        .press_ok();
    show_ai();
    // OK clears exactly once.
    EXPECT_EQ(files.cleared, 1);
}

// --- Open/Edit ---------------------------------------------------------------

namespace {

// A stand-in editor: a shell script that writes its arguments, one a line,
// into a named pipe, which the test reads once the script has run.
struct RecordingEditor {
    // mkfifo with mode 0600 makes a pipe only the owner can read and write. The script sends its
    // whole loop's output into the pipe through one redirection, so the pipe is opened and closed
    // once, one argument per line.
    explicit RecordingEditor(const TempFolder& folder) : pipe(folder.host("arguments").string()) {
        EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        folder.write("record editor.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + pipe +
                                             "\"\n");
        program = folder.host("record editor.sh").string();
        // owner_all makes the script executable, so it can be run directly as the editor program.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    // Blocks until the stand-in has written and closed the pipe.
    std::vector<std::string> arguments() const {
        std::vector<std::string> lines;
        // Opening for reading blocks until the script opens the pipe to write; read then returns 0
        // once the script closes it.
        const int fd = ::open(pipe.c_str(), O_RDONLY);
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
        ::close(fd);
        // Splits on newlines; a final fragment without a newline is dropped, and an argument that
        // contains a newline comes back as several lines.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    std::string pipe;
    std::string program;
};

}  // namespace

TEST_F(ScriptDialogTest, OpenEditStartsTheShellProgramWithTheScriptPathAsItsOneArgument) {
    RecordingEditor recorder(editor.main.folder);
    // The path follows "#SHELL=" after extra spaces and has trailing spaces and CRLF, yet the
    // program still starts; its file name contains a space.
    editor.main.write_editor_ini(std::string(standard_editor_ini) + "#SHELL=   " + recorder.program + "  \r\n");
    driver.pick(ScriptListDialog::script_list1, offensive).press(ScriptListDialog::script_button1).press_escape();
    show_ai();
    // If a box appeared, the failure message shows its text.
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    // Exactly one argument arrives, the script's host path, passed as one word.
    EXPECT_EQ(recorder.arguments(),
              (std::vector<std::string>{support::host_path(editor.main.folder.file(ai_file(offensive)))}));
}

TEST_F(ScriptDialogTest, AnEditorThatCannotStartIsNamedInTheErrorBoxAndNothingElseChanges) {
    // The program path does not exist, so starting it fails at once.
    editor.main.write_editor_ini(std::string(standard_editor_ini) + "#SHELL= /no/such/editor\r\n");
    const std::vector<std::string> before = garrison_names();
    headless.answer_box(answer::ok);
    driver.pick(ScriptListDialog::script_list1, garrison).press(ScriptListDialog::script_button1).press_escape();
    show_ai();
    ASSERT_EQ(boxes().size(), 1u);
    // The box names the program and the system's error text, followed by a tab.
    EXPECT_EQ(boxes()[0].text, "ERROR:  /no/such/editor: No such file or directory\t");
    EXPECT_EQ(boxes()[0].style, platform::box_style::ok | platform::box_style::icon_error);
    // A failed start leaves the records alone.
    EXPECT_EQ(garrison_names(), before);
}

// An editor that starts but ends at once with a failure (it cannot open the
// file) is told in the same box, naming it and its status; one that ends
// well, or fails only long after its start, is not; every one is reaped.
TEST_F(ScriptDialogTest, AnEditorThatEndsAtOnceWithAFailureIsToldInTheSameBox) {
    // The script exits at once with status 3, as an editor that cannot open its file would.
    editor.main.folder.write("failing editor.sh", "#!/bin/sh\nexit 3\n");
    const std::string failing = editor.main.folder.host("failing editor.sh").string();
    std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
    editor.main.write_editor_ini(std::string(standard_editor_ini) + "#SHELL= " + failing + "\r\n");
    headless.answer_box(answer::ok);
    driver.pick(ScriptListDialog::script_list1, garrison)
        .press(ScriptListDialog::script_button1)
        .then([](platform::Dialog&) { platform::wait_for_started_programs(); })
        .press_escape();
    show_ai();
    ASSERT_EQ(boxes().size(), 1u);
    // The box reports the program's path and its exit status.
    EXPECT_EQ(boxes()[0].text, "ERROR:  " + failing + " ended with status 3\t");
    EXPECT_EQ(boxes()[0].style, platform::box_style::ok | platform::box_style::icon_error);
    // Every program started has been reaped; none is still counted as running.
    EXPECT_EQ(platform::started_programs_running(), 0u);

    // Ended with a failure, but after the time in which that counts as not
    // starting: the user closed it, nothing is told.
    const auto window = platform::set_soon_after_start(std::chrono::milliseconds(0));
    driver.pick(ScriptListDialog::script_list1, garrison)
        .press(ScriptListDialog::script_button1)
        .then([](platform::Dialog&) { platform::wait_for_started_programs(); })
        .press_escape();
    show_ai();
    platform::set_soon_after_start(window);
    // Still only the first box: the late failure is not reported.
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(platform::started_programs_running(), 0u);
}

// --- The advanced AI dialog ----------------------------------------------------

namespace {

using dialogs::ADVANCED_AI_DIALOG;

// Places named resources at fixed cells and a fortification named Fort at (1, 3), then clears (2,
// 2), where the base fixture put a city.
class AdvancedAiTest : public ScriptDialogTest {
protected:
    AdvancedAiTest() {
        resource(2, 1, 3, "Village");
        resource(5, 1, 4, "City");
        resource(7, 0, 0, "Port");
        resource(4, 2, 5, "Capital");
        resource(3, 3, 7, "Fortress");
        resource(6, 3, 1, "Oil");
        auto fort = make_ref<FORTIFICATION>();
        fort->set_id(6);
        fort->set_name("Fort");
        campaign()->resource_map()->put_at(fort, 1, 3);
        // With the cell emptied, the base fixture's city at (2, 2) is missing from all_candidates.
        campaign()->resource_map()->put_at(Ref<GAME_OBJECT>{}, 2, 2);
    }
    void resource(std::int32_t x, std::int32_t y, std::int32_t id, const std::string& name) {
        auto r = make_ref<RESOURCE>();
        r->set_id(id);
        r->set_name(name);
        campaign()->resource_map()->put_at(r, x, y);
    }
    using Positions = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // Copies the stored positions as (x, y) pairs, in list order.
    static Positions positions(const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& list) {
        Positions out;
        for (const auto& p : list->items()) out.emplace_back(p->x(), p->y());
        return out;
    }
    // Shows the AI dialog, presses Advanced and runs the steps on the
    // advanced dialog, then escapes both.
    void advanced(std::function<void(platform::Dialog&)> steps) {
        // script_dialog queues the steps for the advanced dialog that script_button4 opens. The
        // steps end with escape, and escaping the AI dialog follows. steps is captured by copy
        // because the queued lambda runs later, inside show_ai.
        driver
            .then([&, steps](platform::Dialog&) {
                headless.script_dialog([steps](platform::Dialog& d) {
                    steps(d);
                    d.user_press_escape();
                });
            })
            .press(ScriptListDialog::script_button4)
            .press_escape();
        show_ai();
        EXPECT_TRUE(headless.scripts_used_up());
    }
    static std::vector<std::string> lines_of(platform::Dialog& d, int id) {
        std::vector<std::string> out;
        auto& l = d.control<platform::ListBox>(id);
        for (int i = 0; i < l.count(); ++i) out.push_back(l.entry_text(i));
        return out;
    }
    static void press(platform::Dialog& d, int id) { d.control<platform::PushButton>(id).user_click(); }
    static void click(platform::Dialog& d, int list, std::vector<int> rows) {
        for (int r : rows) d.control<platform::ListBox>(list).user_click(r);
    }
};

// Entries read "(x,y) name" and are ordered by row and then by column: (2,1), (5,1), (4,2), (3,3).
// Port and Oil are not among them.
const std::vector<std::string> all_candidates{"(2,1) Village", "(5,1) City", "(4,2) Capital", "(3,3) Fortress"};

}  // namespace

TEST_F(AdvancedAiTest, CandidatesAreVillagesCitiesCapitalsAndFortressesRowByRow) {
    advanced([&](platform::Dialog& d) {
        EXPECT_EQ(d.resource_id(), 147);
        EXPECT_EQ(d.title(), "ADVANCED_AI");
        EXPECT_EQ(lines_of(d, ADVANCED_AI_DIALOG::advanced_ai_list1), all_candidates);
        EXPECT_EQ(lines_of(d, ADVANCED_AI_DIALOG::advanced_ai_list3), all_candidates);
        EXPECT_TRUE(lines_of(d, ADVANCED_AI_DIALOG::advanced_ai_list2).empty());
        // The candidate list allows more than one row to be selected, which the add and remove
        // tests depend on.
        EXPECT_TRUE(d.control<platform::ListBox>(ADVANCED_AI_DIALOG::advanced_ai_list1).multiple_selection());
        EXPECT_EQ(d.control<platform::PushButton>(ADVANCED_AI_DIALOG::advanced_ai_button5).text(),
                  "ADVANCED_AI_TEXT_7");
    });
}

TEST_F(AdvancedAiTest, AddAndRemoveMoveTheSelectedRowsOfOneSideOnly) {
    advanced([&](platform::Dialog& d) {
        using D = ADVANCED_AI_DIALOG;
        // Axis: add the capital and the village; the exclusions are kept by row.
        click(d, D::advanced_ai_list1, {2, 0});
        // script_button1 moves the selected axis candidates into the axis exclusions.
        press(d, D::advanced_ai_button1);
        // Rows 2 and 0 were clicked, in that order, but the exclusions are stored by row: (2,1)
        // before (4,2).
        EXPECT_EQ(positions(campaign()->axis_exclusion_position_list()), (Positions{{2, 1}, {4, 2}}));
        EXPECT_EQ(lines_of(d, D::advanced_ai_list2), (std::vector<std::string>{"(2,1) Village", "(4,2) Capital"}));
        EXPECT_EQ(lines_of(d, D::advanced_ai_list1), (std::vector<std::string>{"(5,1) City", "(3,3) Fortress"}));
        EXPECT_EQ(lines_of(d, D::advanced_ai_list3), all_candidates) << "the allied side is untouched";
        EXPECT_TRUE(positions(campaign()->allied_exclusion_position_list()).empty());
        // The candidate selection is cleared after the move.
        EXPECT_EQ(d.control<platform::ListBox>(D::advanced_ai_list1).selected_count(), 0);

        // Allied: three added, then the first and the last removed at once.
        click(d, D::advanced_ai_list3, {0, 1, 3});
        // script_button3 adds to the allied side; list4 shows the allied exclusions and
        // script_button4 removes from them.
        press(d, D::advanced_ai_button3);
        EXPECT_EQ(positions(campaign()->allied_exclusion_position_list()), (Positions{{2, 1}, {5, 1}, {3, 3}}));
        click(d, D::advanced_ai_list4, {0, 2});
        press(d, D::advanced_ai_button4);
        // Removing rows 0 and 2 of [(2,1), (5,1), (3,3)] leaves (5,1), and the removed positions
        // go back to the allied candidates.
        EXPECT_EQ(positions(campaign()->allied_exclusion_position_list()), (Positions{{5, 1}}));
        EXPECT_EQ(lines_of(d, D::advanced_ai_list3),
                  (std::vector<std::string>{"(2,1) Village", "(4,2) Capital", "(3,3) Fortress"}));
        EXPECT_EQ(positions(campaign()->axis_exclusion_position_list()), (Positions{{2, 1}, {4, 2}}));

        // Nothing selected: the lists are only rebuilt.
        press(d, D::advanced_ai_button2);
        // With nothing selected, pressing button2 leaves the axis exclusions exactly as they were.
        EXPECT_EQ(positions(campaign()->axis_exclusion_position_list()), (Positions{{2, 1}, {4, 2}}));
    });
    // Escape kept every change.
    EXPECT_EQ(positions(campaign()->axis_exclusion_position_list()), (Positions{{2, 1}, {4, 2}}));
    EXPECT_EQ(positions(campaign()->allied_exclusion_position_list()), (Positions{{5, 1}}));
}

TEST_F(AdvancedAiTest, SelectAllSelectsEverythingAndASecondPressClearsIt) {
    advanced([&](platform::Dialog& d) {
        using D = ADVANCED_AI_DIALOG;
        auto& candidates = d.control<platform::ListBox>(D::advanced_ai_list3);
        click(d, D::advanced_ai_list3, {1});
        // With one row already selected, the first press selects all 4 candidates and the second
        // press clears them.
        press(d, D::advanced_ai_button7);
        EXPECT_EQ(candidates.selected_count(), 4);
        press(d, D::advanced_ai_button7);
        EXPECT_EQ(candidates.selected_count(), 0);
        // An empty list stays without selection.
        press(d, D::advanced_ai_button8);
        // Pressing button8 on an empty exclusion list selects nothing, and the axis candidate list
        // gains no selection either.
        EXPECT_EQ(d.control<platform::ListBox>(D::advanced_ai_list4).selected_count(), 0);
        EXPECT_EQ(d.control<platform::ListBox>(D::advanced_ai_list1).selected_count(), 0);
    });
}

TEST_F(AdvancedAiTest, StaleAndOffMapExclusionsAreDroppedAndTheRestSortedByRow) {
    auto& axis = *campaign()->axis_exclusion_position_list();
    axis.extend(MAP_POSITION::make(3, 3));   // fortress
    axis.extend(MAP_POSITION::make(9, 9));   // no resource there
    axis.extend(MAP_POSITION::make(500, 300));  // off the map
    axis.extend(MAP_POSITION::make(6, 3));   // oil: not a candidate, but listed
    axis.extend(MAP_POSITION::make(-1, 2));  // off the map
    axis.extend(MAP_POSITION::make(1, 3));   // a fortification
    axis.extend(MAP_POSITION::make(5, 1));   // city
    // The stamp from before, for comparison once the advanced dialog has closed.
    const std::int32_t offensive_stamp = ai_stamp(offensive);
    advanced([&](platform::Dialog& d) {
        // Changed while the advanced dialog stands over the script dialog:
        // read when it closes and the script dialog is active again.
        change(ai_file(offensive), nothing_planned);
        // No pass runs while the advanced dialog is open.
        EXPECT_EQ(ai_stamp(offensive), offensive_stamp);
        // (9,9), (500,300) and (-1,2) are dropped. The remaining (3,3), (6,3), (1,3), (5,1) are
        // ordered by row, with ties kept in order, giving (5,1), (3,3), (6,3), (1,3).
        EXPECT_EQ(lines_of(d, ADVANCED_AI_DIALOG::advanced_ai_list2),
                  (std::vector<std::string>{"(5,1) City", "(3,3) Fortress", "(6,3) Oil", "(1,3) Fort"}));
        // Candidates already excluded are left out of the axis candidate list.
        EXPECT_EQ(lines_of(d, ADVANCED_AI_DIALOG::advanced_ai_list1),
                  (std::vector<std::string>{"(2,1) Village", "(4,2) Capital"}));
    });
    // The campaign's own list is rewritten with the filtered, row-ordered positions.
    EXPECT_EQ(positions(campaign()->axis_exclusion_position_list()), (Positions{{5, 1}, {3, 3}, {6, 3}, {1, 3}}));
    // Closing the advanced dialog activated the script dialog again, and that pass stamped the
    // changed offensive script.
    EXPECT_EQ(ai_stamp(offensive), time(ai_file(offensive)));
    // The same dialog object every time.
    ADVANCED_AI_DIALOG* first = &ai_dialog().advanced_ai_dialog();
    EXPECT_EQ(first, &ai_dialog().advanced_ai_dialog());
}
