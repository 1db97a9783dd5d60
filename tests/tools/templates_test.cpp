// The generated script templates: present for every kind, free of blocks so
// that a new campaign's scripts pass every check, and listing their kind's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "scripts/fake_host.hpp"
#include "scripts/frame/block_view.hpp"
#include "scripts/frame/engine.hpp"
#include "scripts/frame/script_text.hpp"
#include "scripts/ai/ai_scripts.hpp"
#include "scripts/event/annexation_script.hpp"
#include "scripts/event/belligerence_script.hpp"
#include "scripts/event/convoy_script.hpp"
#include "scripts/event/decision_script.hpp"
#include "scripts/event/free_unit_script.hpp"
#include "scripts/event/loop_script.hpp"
#include "scripts/event/mobilization_1_script.hpp"
#include "scripts/event/mobilization_2_script.hpp"
#include "scripts/event/mobilization_3_script.hpp"
#include "scripts/event/partisan_script.hpp"
#include "scripts/event/popup_script.hpp"
#include "scripts/event/resource_script.hpp"
#include "scripts/event/strength_script.hpp"
#include "scripts/event/supply_script.hpp"
#include "scripts/event/surrender_1_script.hpp"
#include "scripts/event/unit_script.hpp"
#include "scripts/event/surrender_2_script.hpp"
#include "scripts/event/territory_script.hpp"
#include "scripts/event/victory_script.hpp"
#include "scripts/event/war_entry_script.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"
#include "scripts/sea_plan/sea_plan_scripts.hpp"
#include "texts/ai_script_id_constants.hpp"
#include "texts/application_support_file_info.hpp"
#include "texts/event_script_id_constants.hpp"
#include "support/files.hpp"
#include "tools/program_folder.hpp"

namespace {

using tools::testing::program_file;

// Builds the path of every named template under Templates/AI or Templates/Events, with forward
// slashes, so the tests pass them to program_file without host_path.
std::vector<std::string> every_template() {
    std::vector<std::string> files;
    for (std::string_view name : texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names)
        files.push_back("Templates/AI/" + std::string(name));
    for (std::string_view name : texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names)
        files.push_back("Templates/Events/" + std::string(name));
    return files;
}

// Only entries of the support-file list that begin with "Templates\" are checked; those use
// backslashes, so host_path converts each before the test checks for a regular file. The
// belligerence template is also checked by its own path, whether or not the list names it.
TEST(Templates, EveryRequiredTemplateAndTheBelligerenceTemplateExist) {
    for (std::string_view entry : texts::APPLICATION_SUPPORT_FILE_INFO::files())
        if (entry.starts_with("Templates\\")) {
            EXPECT_TRUE(std::filesystem::is_regular_file(program_file(support::host_path(entry)))) << entry;
        }
    EXPECT_TRUE(std::filesystem::is_regular_file(program_file("Templates/Events/belligerence.txt")));
}

TEST(Templates, HoldNoBlocksAndTheEditorsLineEnds) {
    // A file without blocks passes every kind's check and loads no records,
    // so a new campaign saves with empty script lists.
    for (const std::string& file : every_template()) {
        const auto text = scripts::ScriptText::read(program_file(file));
        EXPECT_GT(text.line_count(), 5) << file;
        const auto table = scripts::scan_blocks(text, nullptr);
        // No blocks found and nothing left in closing means the scan opened no block and left none
        // unclosed.
        EXPECT_EQ(table.count(), 0) << file;
        EXPECT_TRUE(table.closing.empty()) << file;
        for (std::int32_t n = 1; n < text.line_count(); ++n) EXPECT_EQ(text.line_end(n), "\r\n") << file << " line " << n;
    }
}

// The kind is held behind a function, so it is fetched only inside the test body, after static
// initialization, and not while the instantiation lists are built.
struct KindCase {
    const char* file;
    std::function<const scripts::ScriptKind&()> kind;
};

class TemplateOfKind : public ::testing::TestWithParam<KindCase> {};

// Runs the kind's own check against a fake host; a failure prints the message that verify_script
// left in error.
TEST_P(TemplateOfKind, PassesItsKindsCheck) {
    scripts::testing::FakeHost host;
    std::optional<std::string> error;
    EXPECT_TRUE(scripts::verify_script(GetParam().kind(), host, program_file(GetParam().file), error)) << error.value_or("");
}

// Each keyword of the kind must appear somewhere in the file's raw bytes; this is a plain
// substring search, so a key found inside a longer word also counts.
TEST_P(TemplateOfKind, ShowsEveryKeyOfItsKind) {
    const std::string bytes = support::read_file_bytes(program_file(GetParam().file));
    for (const std::string& key : GetParam().kind().keywords) EXPECT_NE(bytes.find(key), std::string::npos) << key;
}

// Each suite adds its kinds as parameters, so both TemplateOfKind tests run on every pair; a
// failing case is named by the suite prefix and its index.
INSTANTIATE_TEST_SUITE_P(LandPlans, TemplateOfKind,
                         ::testing::Values(KindCase{"Templates/AI/garrison.txt", scripts::garrison_kind},
                                           KindCase{"Templates/AI/fortification.txt", scripts::fortification_kind},
                                           KindCase{"Templates/AI/offensive.txt", scripts::offensive_kind}));

INSTANTIATE_TEST_SUITE_P(SeaPlans, TemplateOfKind,
                         ::testing::Values(KindCase{"Templates/AI/amphibious.txt", scripts::amphibious_kind},
                                           KindCase{"Templates/AI/transport.txt", scripts::transport_kind},
                                           KindCase{"Templates/AI/amphibious_minor.txt", scripts::amphibious_minor_kind},
                                           KindCase{"Templates/AI/transport_minor.txt", scripts::transport_minor_kind},
                                           KindCase{"Templates/AI/fleet.txt", scripts::fleet_kind}));

INSTANTIATE_TEST_SUITE_P(AiPlans, TemplateOfKind,
                         ::testing::Values(KindCase{"Templates/AI/purchase.txt", scripts::purchase_kind},
                                           KindCase{"Templates/AI/diplomacy.txt", scripts::diplomacy_kind},
                                           KindCase{"Templates/AI/research.txt", scripts::research_kind}));

}  // namespace

namespace {

// The political events include the belligerence template that the existence test checks by path.
INSTANTIATE_TEST_SUITE_P(PoliticalEvents, TemplateOfKind,
                         ::testing::Values(KindCase{"Templates/Events/war_entry.txt", scripts::war_entry_kind},
                                           KindCase{"Templates/Events/victory.txt", scripts::victory_kind},
                                           KindCase{"Templates/Events/territory.txt", scripts::territory_kind},
                                           KindCase{"Templates/Events/annexation.txt", scripts::annexation_kind},
                                           KindCase{"Templates/Events/belligerence.txt", scripts::belligerence_kind},
                                           KindCase{"Templates/Events/surrender_2.txt", scripts::surrender_2_kind},
                                           KindCase{"Templates/Events/popup.txt", scripts::popup_kind},
                                           KindCase{"Templates/Events/decision.txt", scripts::decision_kind}));

}  // namespace

namespace {

// Mobilization 1 is grouped here with the convoy and loop events, while mobilization 2 and 3 are
// grouped with the military events below.
INSTANTIATE_TEST_SUITE_P(ConvoyAndLoopEvents, TemplateOfKind,
                         ::testing::Values(KindCase{"Templates/Events/convoy.txt", scripts::convoy_kind},
                                           KindCase{"Templates/Events/free_unit.txt", scripts::free_unit_kind},
                                           KindCase{"Templates/Events/partisan.txt", scripts::partisan_kind},
                                           KindCase{"Templates/Events/surrender_1.txt", scripts::surrender_1_kind},
                                           KindCase{"Templates/Events/mobilization_1.txt",
                                                    scripts::mobilization_1_kind},
                                           KindCase{"Templates/Events/loop.txt", scripts::loop_kind}));
INSTANTIATE_TEST_SUITE_P(MilitaryEvents, TemplateOfKind,
                         ::testing::Values(KindCase{"Templates/Events/resource.txt", scripts::resource_kind},
                                           KindCase{"Templates/Events/supply.txt", scripts::supply_kind},
                                           KindCase{"Templates/Events/strength.txt", scripts::strength_kind},
                                           KindCase{"Templates/Events/unit.txt", scripts::unit_kind},
                                           KindCase{"Templates/Events/mobilization_2.txt", scripts::mobilization_2_kind},
                                           KindCase{"Templates/Events/mobilization_3.txt",
                                                    scripts::mobilization_3_kind}));

}  // namespace
