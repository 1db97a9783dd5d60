// A small editor for the dialog tests: a main window from the shell tests,
// the roles the dialogs use answered from plain fields, the campaign and
// engine of the engine tests, and the registry with the dialogs provided.
#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_driver.hpp"
#include "campaign_files/tile_variants.hpp"
#include "document/dialog_commands.hpp"
#include "document/weather_zones.hpp"
#include "dialogs/provide_dialogs.hpp"
#include "engine/fixture.hpp"
#include "model/journal.hpp"
#include "platform/codes.hpp"
#include "shell/fake_main_window.hpp"
#include "texts/command_ids.hpp"

namespace dialogs_test {

using namespace engine_test;
namespace cmd = texts::command;

class FakeEditor : public dialogs::OpenCampaign,
                   public dialogs::MapSelection,
                   public dialogs::MenuChecks,
                   public dialogs::MapEdits {
public:
    explicit FakeEditor(Ref<CAMPAIGN> c) : engine(std::move(c)) {
        dialogs::provide_dialogs(registry, context);
        // The journal follows the open campaign, as the editor's history
        // makes it do.
        journal.track(engine.campaign);
    }

    CAMPAIGN* campaign() const override { return closed ? nullptr : engine.campaign.get(); }
    engine::GAME* game() const override { return engine.game.get(); }
    PositionList* selection_list() const override { return selection.get(); }
    std::int32_t map_width() const override { return engine.campaign->tile_map()->width(); }
    std::int32_t map_height() const override { return engine.campaign->tile_map()->height(); }
    std::int32_t map_offset_x() const override { return offset_x; }
    std::int32_t map_offset_y() const override { return offset_y; }
    std::int32_t max_visible_horizontal_tiles() override { return visible_columns; }
    std::int32_t max_visible_vertical_tiles() override { return visible_rows; }
    bool is_checked(int command) override { return checked.count(command) != 0; }
    void set_owner_controller(std::int32_t owner, std::int32_t controller) override {
        assignments.emplace_back(owner, controller);
        for (const auto& p : selection->items()) {
            tile(engine.campaign, p->x(), p->y()).set_country_id(owner);
            tile(engine.campaign, p->x(), p->y()).set_control_id(controller);
        }
    }

    void set_weather_map_data(std::int32_t zone) override {
        ++undo_points;
        document::write_weather_zone(*engine.campaign, *selection, zone);
        ++redo_points;
    }

    void select(std::int32_t x, std::int32_t y) { selection->extend(MAP_POSITION::make(x, y)); }

    // The open campaign's journal: it outlives the campaign, as the editor's does.
    model::ChangeJournal journal;
    // The undo history the editor keeps in the journal; the commands of
    // the driver empty it or run their dialog in a transaction on it.
    document::UndoHistory history{journal};
    Engine engine;
    Ref<PositionList> selection = PositionList::make();
    std::int32_t offset_x = 0, offset_y = 0, visible_columns = 16, visible_rows = 10;
    std::set<int> checked;
    // No campaign is open.
    bool closed = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> assignments;
    int undo_points = 0, redo_points = 0;

    FakeMainWindow main;
    dialogs::DialogContext context{*this, *this, *this, *this};
    shell::DialogRegistry registry{main};
};

class DialogTest : public ::testing::Test {
protected:
    explicit DialogTest(std::int32_t w = 80, std::int32_t h = 40) : editor(campaign_of(w, h)),
          driver(headless, editor.registry, [this](int command, const std::function<int()>& show) {
              return document::run_dialog(editor.history, Ref<CAMPAIGN>(editor.campaign()), command, show);
          }) {}
    ~DialogTest() override { editor.journal.track({}); }

    Ref<CAMPAIGN> campaign() { return editor.engine.campaign; }
    const std::vector<platform::HeadlessBackend::ShownBox>& boxes() { return headless.boxes(); }
    // The warning box of a dialog's key, as the fake main window words it.
    static std::string warning(const std::string& key) { return "WARNING:  " + key.substr(1, key.size() - 2) + "\t"; }

    platform::HeadlessSession session;
    platform::HeadlessBackend& headless = session.backend();
    FakeEditor editor;
    DialogDriver driver;
};

}  // namespace dialogs_test
