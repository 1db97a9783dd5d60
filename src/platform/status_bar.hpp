// A status bar along the bottom of a window's client area: one text, or
// several parts given by their right edges (-1 reaching the right end).
#pragma once

#include <string>
#include <vector>

#include "platform/control.hpp"

namespace platform {

class StatusBar : public Control {
public:
    static constexpr int bar_height = 22;
    static constexpr int simple_part = 255;

    StatusBar(Window& owner, int id);

    void set_simple(bool simple);
    bool simple() const { return simple_; }
    void set_parts(std::vector<int> right_edges);
    const std::vector<int>& parts() const { return parts_; }
    // `simple_part` sets the text shown in simple mode.
    void set_part_text(int part, std::string text);
    const std::string& part_text(int part) const;
    // Where a part lies in the bar.
    Rect part_rect(int part) const;

    // Lays the bar along the bottom of the window's client area.
    void lay_out();

private:
    bool simple_ = true;
    std::vector<int> parts_;
    std::vector<std::string> texts_;
    std::string simple_text_;
};

}  // namespace platform
