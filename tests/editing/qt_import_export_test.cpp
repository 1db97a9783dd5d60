// The export and import dialogs on the Qt backend, off screen: real clicks
// on the real check boxes export a campaign's parts and import its terrain
// map into another campaign.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>

#include "dialogs/parts/campaign_parts.hpp"
#include "dialogs/fixture.hpp"
#include "model/deep.hpp"
#include "platform/qt/qt_backend.hpp"
#include "editing/qt_window_fixture.hpp"

namespace {

using namespace dialogs_test;

// Looks up a widget by id in a copied window state and throws logic_error when it is absent, so a
// missing id stops the test there instead of reading past the end.
const platform::qt::WidgetState& widget(const platform::qt::WindowState& state, int id) {
    auto it = std::find_if(state.widgets.begin(), state.widgets.end(), [id](const auto& w) { return w.id == id; });
    if (it == state.widgets.end()) throw std::logic_error("no widget " + std::to_string(id));
    return *it;
}

// Points both export and import at the test's temporary folder and turns any logged error into a
// test failure; following the edited layer does nothing here.
struct Transfer : dialogs::PartTransfer {
    std::string import_export_path() override { return path; }
    void follow_edited_layer() override {}
    void log_error(const std::string& name, const std::string& text) override { ADD_FAILURE() << name << text; }
    std::string path;
};

class QtImportExport : public editing_test::QtApplicationTest {
protected:
    TempFolder folder;
};

// A 12 by 8 campaign whose row 1 holds terrain with the given id at columns 1 to 3; two campaigns
// built with different ids differ only in that terrain map.
Ref<CAMPAIGN> campaign_with_terrain(std::int32_t id) {
    Ref<CAMPAIGN> c = campaign_of(12, 8);
    draw(c, {"~LLL~", "~LLL~"});
    for (std::int32_t x = 1; x <= 3; ++x) {
        auto t = make_ref<TERRAIN>();
        t->set_id(id);
        t->set_type_id(1);
        c->terrain_map()->put_at(t, x, 1);
    }
    return c;
}

TEST_F(QtImportExport, RealClicksExportEveryPartButOneAndImportTheTerrainMap) {
    Transfer transfer;
    transfer.path = folder.path().string();
    Ref<CAMPAIGN> exported = campaign_with_terrain(4);
    {
        FakeEditor editor(exported);
        editor.context.parts = &transfer;
        platform::ModalDialog& dialog = editor.registry.modal_dialog("export_data_dialog");
        bool looked = false;
        // Posted so the clicks run inside the modal loop that activate starts below; activate
        // returns only after control 1 is clicked, and looked shows the posted code actually ran.
        platform::qt::post([&] {
            looked = true;
            platform::qt::click_control(dialog, 3331);
            platform::qt::WindowState state = platform::qt::window_state(dialog);
            EXPECT_TRUE(widget(state, 3305).checked);
            EXPECT_EQ(widget(state, 3305).kind, "QCheckBox");
            EXPECT_FALSE(widget(state, 3304).visible);
            platform::qt::click_control(dialog, 3340);
            // The state is fetched again because window_state returns a copy taken before the
            // click.
            EXPECT_FALSE(widget(platform::qt::window_state(dialog), 3340).checked);
            platform::qt::click_control(dialog, 1);
        });
        EXPECT_EQ(dialog.activate(), platform::answer::ok);
        EXPECT_TRUE(looked);
        editor.journal.track({});
    }
    // The unchecked part leaves 40 entries in the folder and no symbol_map.dat.
    EXPECT_EQ(dialogs::folder_entries(folder.path().string()).size(), 40u);
    EXPECT_FALSE(folder.exists("symbol_map.dat"));

    // Terrain id 5 against the exported 4, so an equal terrain map afterwards can only come from
    // the import.
    Ref<CAMPAIGN> other = campaign_with_terrain(5);
    FakeEditor editor(other);
    editor.context.parts = &transfer;
    platform::ModalDialog& dialog = editor.registry.modal_dialog("import_data_dialog");
    platform::qt::post([&] {
        platform::qt::WindowState state = platform::qt::window_state(dialog);
        EXPECT_EQ(widget(state, 3340).text, "IMPORT_EXPORT_TEXT_39*");
        EXPECT_FALSE(widget(state, 3340).enabled);
        EXPECT_TRUE(widget(state, 3304).visible);
        EXPECT_TRUE(widget(state, 3307).enabled);
        platform::qt::click_control(dialog, 3307);
        EXPECT_TRUE(widget(platform::qt::window_state(dialog), 3307).checked);
        platform::qt::click_control(dialog, 1);
    });
    EXPECT_EQ(dialog.activate(), platform::answer::ok);
    // Only the terrain map is compared; after the import it must match the exported campaign's,
    // ids of 4 included.
    EXPECT_TRUE(model::deep_equal(other->terrain_map(), exported->terrain_map()));
    editor.journal.track({});
}

}  // namespace
