// What the fading tool dialogs take from the editor's window, answered from
// plain fields: the map area, the unit prototypes (eight blocks of 45), the
// held object, the view and the undo history.
#pragma once

#include <tuple>
#include <vector>

#include "fixture.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "platform/headless_backend.hpp"

namespace dialogs_test {

class FakeTools : public dialogs::ToolWindowHost {
public:
    FakeTools() : prototypes(PrototypeList::make()) {
        for (std::int32_t block = 1; block <= 8; ++block)
            for (std::int32_t slot = 1; slot <= 45; ++slot) prototypes->extend(prototype(block, slot));
    }
    // The prototype of a slot of a block: its unit type as the dialog's
    // table places it, its block in the sprite number (block · 100 + slot).
    static Ref<GAME_OBJECT> prototype(std::int32_t block, std::int32_t slot) {
        std::int32_t t = slot - 1;
        if (slot >= 11 && slot <= 34) t = 10 + (slot - 11) / 6;
        if (slot >= 35) t = slot - 21;
        const std::int32_t index = block * 100 + slot;
        if (t == 0) return HQ::make(1, 0, 0, 0, 0, index);
        if (t == 17) return CARRIER::make(2, 17, 0, 0, 0, index);
        return UNIT::make(t >= 14 ? 2 : 1, t, 0, 0, 0, index);
    }

    platform::Rect map_rect() const override { return map; }
    Ref<PrototypeList> unit_sprite_data_list() override { return prototypes; }
    void hold_object(const Ref<GAME_OBJECT>& object) override {
        held = object;
        ++held_count;
    }
    void center_map_on_map_position(const MAP_POSITION& p, bool redraw) override {
        centred.emplace_back(p.x(), p.y(), redraw);
    }
    void empty_history() override { ++history_emptied; }

    platform::Rect map = {0, 0, 2000, 2000};
    Ref<PrototypeList> prototypes;
    Ref<GAME_OBJECT> held;
    int held_count = 0;
    // Each centring: the position, and whether the map was to be drawn again.
    std::vector<std::tuple<std::int32_t, std::int32_t, bool>> centred;
    int history_emptied = 0;
};

class FadingDialogTest : public DialogTest {
protected:
    FadingDialogTest() { editor.context.tools = &tools; }

    FakeTools tools;
};

}  // namespace dialogs_test
