// The Map Size dialog taken to a size and accepted as a designer does it:
// its arrows stepped to the size, Yes to the question a smaller map asks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "dialogs/map_tools/map_size_dialog.hpp"
#include "editor_window_fixture.hpp"
#include "platform/codes.hpp"
#include "platform/headless_backend.hpp"
#include "texts/command_ids.hpp"

namespace editing_test {

inline void accept_map_size(platform::HeadlessSession& session, EditorWindow& window, std::int32_t width,
                            std::int32_t height) {
    session->script_dialog([&](platform::Dialog& d) {
        auto& size = dynamic_cast<dialogs::MAP_SIZE_DIALOG&>(d);
        for (auto [bar, target] : {std::pair{&size.map_size_scrollbar1, width}, {&size.map_size_scrollbar2, height}}) {
            for (int i = 0; i < 1000 && bar->position() < target; ++i) bar->user_line_up();
            for (int i = 0; i < 1000 && bar->position() > target; ++i) bar->user_line_down();
        }
        if (width < window.map_width() || height < window.map_height()) session->answer_box(platform::answer::yes);
        d.user_press_enter();
    });
    window.on_menu_command(texts::command::edit_map_size);
    ASSERT_EQ(window.map_width(), width);
    ASSERT_EQ(window.map_height(), height);
}

}  // namespace editing_test
