/*
 * Tests how a campaign's AI and event scripts are checked and reloaded against the
 * modification-time stamps the campaign keeps. SavedCampaign writes every script with its own time
 * and sets each stamp to that time, so only the files a test changes count as changed. The shared
 * rows give four states of the garrison file. Two tests run each row: the check, which stops at
 * the first failing kind, and the wipe-out reload, which empties failing kinds and goes on.
 * Further tests cover the plain reload, an unreadable file and the script folder's path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "campaign_files/script_checks.hpp"
#include "script_files.hpp"
#include "fixture.hpp"
#include "model/records/map_object.hpp"
#include "scripts/frame/campaign_host.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"
#include "support/failure.hpp"
#include "test_tables.hpp"
#include "texts/ai_script_id_constants.hpp"
#include "texts/event_script_id_constants.hpp"

using namespace campaign_files;
using campaign_files::testing::ProgramFolder;
using campaign_files::testing::garrison_plan;
using campaign_files::testing::set_time;
using campaign_files::testing::unmatched_brace;
using model::Ref;

namespace {

// A script holding no plan, written for every untouched file and for the changed offensive file.
const std::string no_plans = "; no plans\n";

// The script host of the tests: the campaign, and the progress texts shown.
class Host : public scripts::CampaignScriptHost {
public:
    explicit Host(Ref<model::CAMPAIGN> campaign) : CampaignScriptHost(std::move(campaign), {}) {}
    // Every text is kept, including the empty one a check emits at the end, so tests can read
    // progress.back().
    void show_progress(std::string_view text) override { progress.emplace_back(text); }
    // The key comes back unchanged, so texts can be compared without a translation table.
    std::string localized_text(std::string_view key) override { return std::string(key); }
    // Whether a kind showed progress, that is read a file.
    bool read_any() const {
        for (const auto& p : progress)
            if (!p.empty()) return true;
        return false;
    }
    std::vector<std::string> progress;
};

// Ids into ai_script_file_names and into the AI stamp array.
constexpr std::int32_t garrison = 0, fortification = 1, offensive = 2;

// A campaign saved as Spring.cgn with all 31 scripts in its folder, each
// with its own time, and the campaign's stamps equal to those times: nothing
// changed since the last load. Garrison and offensive plans are the kinds
// registered here; fortification plans and every event kind are not.
struct SavedCampaign {
    SavedCampaign() {
        kinds.add(scripts::garrison_kind());
        kinds.add(scripts::offensive_kind());
        // Each ++t gives a file its own time: AI file i gets 1'500'001'001 + i in the sense of
        // 1'500'000'001 + i, and the event files continue after them. All of these fit the int32
        // that time() returns.
        std::int64_t t = 1'500'000'000;
        for (std::size_t i = 0; i < texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names.size(); ++i)
            write(ai(static_cast<std::int32_t>(i)), no_plans, ++t);
        for (std::size_t i = 0; i < texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names.size(); ++i)
            write(event(static_cast<std::int32_t>(i)), no_plans, ++t);
        // AI ids 0..10 and event ids 0..19 give the 31 stamps. Setting them from the files' own
        // times means no file counts as changed.
        for (std::int32_t i = 0; i <= 10; ++i) campaign->ai_script_stamp_array()->put(time(ai(i)), i);
        for (std::int32_t i = 0; i <= 19; ++i) campaign->event_script_stamp_array()->put(time(event(i)), i);
        // garrison_plan needs a city at (2, 2); the 10 by 10 map holds it and the plan's other
        // positions, up to (6, 7).
        auto city = model::make_ref<model::RESOURCE>();
        city->set_id(4);
        campaign->resource_map()->put_at(city, 2, 2);
        // Records loaded before, which a check keeps or replaces.
        campaign->master_garrison_event_list()->extend(model::make_ref<model::PLAN_EVENT>());
        campaign->master_fortification_event_list()->extend(model::make_ref<model::PLAN_EVENT>());
        campaign->belligerence_event_list()->extend(model::make_ref<model::BELLIGERENCE_EVENT>());
    }

    static std::string ai(std::int32_t id) {
        return "Campaigns/_Spring/Scripts/AI/" +
               std::string(texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names[static_cast<std::size_t>(id)]);
    }
    static std::string event(std::int32_t id) {
        return "Campaigns/_Spring/Scripts/Events/" +
               std::string(texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names[static_cast<std::size_t>(id)]);
    }
    void write(const std::string& relative, const std::string& text, std::int64_t time) {
        p.temp.write(relative, text);
        set_time(p.temp, relative, time);
    }
    // Rewrites a script; its new time differs from its stamp.
    void change(const std::string& relative, const std::string& text) { write(relative, text, time(relative) + 7); }
    std::int32_t time(const std::string& relative) {
        // The result is dereferenced without a check, so the file must exist when this is called.
        return *file_modification_time(p.temp.folder() + relative);
    }
    std::int32_t ai_stamp(std::int32_t id) { return campaign->ai_script_stamp_array()->item(id); }
    std::int32_t event_stamp(std::int32_t id) { return campaign->event_script_stamp_array()->item(id); }

    bool ai_check() { return ai_script_integrity_verified(host, p.folders, file, kinds); }
    void ai_wipe() { reload_and_wipe_out_problem_ai_scripts(host, p.folders, file, kinds); }
    // The list of garrison or fortification plans.
    const Ref<model::LINKED_LIST<Ref<model::PLAN_EVENT>>>& plans(std::int32_t kind) {
        return kind == garrison ? campaign->master_garrison_event_list()
                                : campaign->master_fortification_event_list();
    }

    ProgramFolder p;
    const std::string file = "/home/user/maps/Spring.cgn";  // only its title counts
    // The campaign is declared before host, so it is built first and host receives a ready
    // campaign.
    Ref<model::CAMPAIGN> campaign =
        campaign_files::testing::new_test_campaign(campaign_files::testing::small_default_tables(), 10, 10);
    Host host{campaign};
    scripts::KindRegistry kinds;
};

// One AI kind in one state, the offensive plans after it changed to a
// file without plans.
struct Row {
    const char* name;
    std::int32_t kind;
    std::function<void(SavedCampaign&)> arrange;
    bool passes;    // the check's answer
    bool problem;   // the kind fails: stamp 0
    bool loaded;    // the kind's list now holds the file's plan
    bool read;      // some script was read
};

// Each row's arrange runs after the offensive file has been changed. The first row writes a broken
// file with the old stamp as its time, so the file looks unchanged. The third row fails through
// country "99", and the fourth row removes the file.
const std::vector<Row> rows = {
    {"an unchanged file is not read, even when it would fail", garrison,
     [](SavedCampaign& s) { s.write(SavedCampaign::ai(garrison), unmatched_brace, s.ai_stamp(garrison)); }, true,
     false, false, false},
    {"a changed valid file is loaded", garrison,
     [](SavedCampaign& s) { s.change(SavedCampaign::ai(garrison), garrison_plan("Hold the Rhine")); }, true, false,
     true, true},
    {"a changed invalid file fails", garrison,
     [](SavedCampaign& s) { s.change(SavedCampaign::ai(garrison), garrison_plan("Bad", "99")); }, false, true, false,
     true},
    {"a missing file fails", garrison,
     [](SavedCampaign& s) { std::filesystem::remove(s.p.temp.host(SavedCampaign::ai(garrison))); }, false, true,
     false, false},
};

// Joins the gtest fixture base with SavedCampaign, so TEST_F bodies use its members directly.
struct SavedScripts : ::testing::Test, SavedCampaign {};

}  // namespace

TEST(ScriptChecks, TheAiCheckStopsAtTheFirstKindThatFails) {
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh campaign and folder for each row keeps one row's files and stamps out of the
        // next.
        SavedCampaign s;
        // Offensive comes after garrison. Its stamp moves to its file's time only if the check
        // gets that far, which tells whether the walk stopped.
        s.change(SavedCampaign::ai(offensive), no_plans);
        const std::int32_t stamp_before = s.ai_stamp(r.kind);
        const std::int32_t offensive_before = s.ai_stamp(offensive);
        // Lists are indexed from 1, so this is the record seeded by the constructor.
        const auto old_record = s.plans(r.kind)->i_th(1);
        r.arrange(s);

        EXPECT_EQ(s.ai_check(), r.passes);
        const auto& l = s.plans(r.kind);
        if (r.loaded) {
            ASSERT_EQ(l->count(), 1);
            EXPECT_EQ(l->i_th(1)->name(), " Hold the Rhine");
            EXPECT_EQ(s.ai_stamp(r.kind), s.time(SavedCampaign::ai(r.kind))) << "the stamp takes the file's time";
        } else {
            ASSERT_EQ(l->count(), 1);
            EXPECT_EQ(l->i_th(1).get(), old_record.get()) << "the list is kept";
            EXPECT_EQ(s.ai_stamp(r.kind), r.problem ? 0 : stamp_before);
        }
        // In the first row garrison is not read but passes, so the check goes on and reads
        // offensive. That is why read_any is also true whenever the check passes.
        EXPECT_EQ(s.host.read_any(), r.read || r.passes) << "the offensive plans are read when reached";
        // The kinds after a failing one are not looked at.
        EXPECT_EQ(s.ai_stamp(offensive), r.passes ? s.time(SavedCampaign::ai(offensive)) : offensive_before);
        ASSERT_FALSE(s.host.progress.empty());
        EXPECT_EQ(s.host.progress.back(), "") << "the status text is emptied at the end";
    }
}

TEST(ScriptChecks, TheWipeOutReloadEmptiesFailingKindsAndGoesOn) {
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SavedCampaign s;
        s.change(SavedCampaign::ai(offensive), no_plans);
        const std::int32_t stamp_before = s.ai_stamp(r.kind);
        r.arrange(s);

        s.ai_wipe();
        const auto& l = s.plans(r.kind);
        // Both failing rows, the invalid file and the missing one, end here with an empty list and
        // a stamp of 0.
        if (r.problem) {
            EXPECT_EQ(l->count(), 0) << "emptied";
            EXPECT_EQ(s.ai_stamp(r.kind), 0);
        } else if (r.loaded) {
            ASSERT_EQ(l->count(), 1);
            EXPECT_EQ(l->i_th(1)->name(), " Hold the Rhine");
            EXPECT_EQ(s.ai_stamp(r.kind), s.time(SavedCampaign::ai(r.kind)));
        } else {
            EXPECT_EQ(l->count(), 1) << "kept";
            EXPECT_EQ(s.ai_stamp(r.kind), stamp_before);
        }
        // Unlike the check, the wipe-out reload reaches offensive in every row, so its stamp
        // always takes the file's time.
        EXPECT_EQ(s.ai_stamp(offensive), s.time(SavedCampaign::ai(offensive))) << "every kind is walked";
        EXPECT_EQ(s.host.progress.back(), "");
    }
}

TEST_F(SavedScripts, ThePlainReloadLoadsChangedFilesWithoutCheckingThem) {
    // Changed after a check passed: loaded as it stands.
    change(ai(garrison), garrison_plan("Late", "99"));
    const std::int32_t fortification_stamp = ai_stamp(fortification);
    // A broken file of an unregistered kind; its stamp must stay as it was.
    change(ai(fortification), unmatched_brace);
    reload_ai_scripts(host, p.folders, file, kinds);
    ASSERT_EQ(campaign->master_garrison_event_list()->count(), 1);
    EXPECT_EQ(campaign->master_garrison_event_list()->i_th(1)->country_id(), 99);
    EXPECT_EQ(ai_stamp(garrison), time(ai(garrison)));
    EXPECT_EQ(ai_stamp(fortification), fortification_stamp) << "not registered: left alone";

    // Nothing changed: nothing is read.
    host.progress.clear();
    reload_ai_scripts(host, p.folders, file, kinds);
    reload_event_scripts(host, p.folders, file, kinds);
    EXPECT_FALSE(host.read_any());
    // Each reload emits only the final empty text, one per call.
    EXPECT_EQ(host.progress, (std::vector<std::string>{"", ""}));

    // A file gone by now is a failure, and the status text is emptied.
    std::filesystem::remove(p.temp.host(ai(offensive)));
    host.progress.clear();
    // The missing file throws support::Failure, yet the status text is still emptied.
    EXPECT_THROW(reload_ai_scripts(host, p.folders, file, kinds), support::Failure);
    EXPECT_EQ(host.progress, (std::vector<std::string>{""}));
}

TEST_F(SavedScripts, AFileThatCannotBeReadIsAFailureOfTheCheck) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    change(ai(garrison), garrison_plan("Hidden"));
    // With no permissions the file is changed but cannot be opened, so the check throws instead of
    // returning false.
    std::filesystem::permissions(p.temp.host(ai(garrison)), std::filesystem::perms::none);
    EXPECT_THROW(ai_check(), support::Failure);
    // The throw leaves the seeded garrison record in place.
    EXPECT_EQ(campaign->master_garrison_event_list()->count(), 1);
    EXPECT_EQ(host.progress.back(), "");
}

TEST(ScriptFolder, IsTheFamilysFolderInTheCampaignFolderOfTheTitle) {
    // The saved file's own folder (D:\Saves) plays no part. The path joins the game folder, the
    // campaigns folder, "_" plus the title without its extension, and the family's folder.
    const CampaignFolders folders("C:\\Game\\", "Campaigns");
    EXPECT_EQ(script_folder(folders, "D:\\Saves\\Spring.cgn", scripts::ScriptFamily::ai),
              "C:\\Game\\Campaigns\\_Spring\\Scripts\\AI\\");
    EXPECT_EQ(script_folder(folders, "D:\\Saves\\Spring.cgn", scripts::ScriptFamily::event),
              "C:\\Game\\Campaigns\\_Spring\\Scripts\\Events\\");
}
