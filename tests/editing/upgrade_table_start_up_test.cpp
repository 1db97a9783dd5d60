// The editor's start-up with a default upgrade table that does not reach
// the 26 upgrade targets the upgrades dialog edits: the start stops with the
// table's one box, as for a table that cannot be read.
#include <gtest/gtest.h>

#include "editing/editor_main_window.hpp"
#include "editor_window_fixture.hpp"
#include "model/containers/array.hpp"
#include "model/containers/linked_list.hpp"
#include "platform/codes.hpp"
#include "shell/main_window_fixture.hpp"
#include "store/files.hpp"

using namespace model;

TEST(UpgradeTableStartUp, ATableOfTwentyFiveTargetsStopsTheStart) {
    for (std::int32_t entries : {26, 25}) {
        platform::HeadlessSession session;
        session->set_screen({1280, 1024}, 32);
        platform::Display display{1280, 1024, 32};
        display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
        ProgramFolder program;
        program.folder.write("editor.ini", good_editor_ini);
        const std::string file = program.folder.host("Inf\\upgrade.inf").string();
        auto table = ref_cast<GAME_LIST<Ref<ARRAY<std::int32_t>>>>(store::retrieve(file));
        ASSERT_TRUE(table);
        ASSERT_GE(table->count(), 26);
        while (table->count() > entries) table->remove_i_th(table->count());
        ASSERT_TRUE(store::independent_store(*table, file));

        editing_test::EditorWindow window(program.path(), display);
        if (entries < 26) session->answer_box(platform::answer::ok);
        window.make();
        EXPECT_EQ(window.runable(), entries == 26) << entries;
        if (entries == 26) continue;
        ASSERT_EQ(session->boxes().size(), 1u);
        EXPECT_EQ(session->boxes()[0].text, "Could not read " + file + "\t");
        EXPECT_EQ(session->boxes()[0].style, 16);
    }
}
