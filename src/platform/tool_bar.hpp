// A tool bar along the top of a window's client area: a row of buttons that
// send command ids to the window's `on_menu_command`, as menu entries do.
// Push buttons only send; check buttons toggle; check-group buttons that
// follow each other (up to a separator) form one group in which exactly the
// pressed one is checked. Tips are texts over rectangles of the bar.
#pragma once

#include <string>
#include <vector>

#include "platform/control.hpp"
#include "platform/rgb_image.hpp"

namespace platform {

class ToolBar : public Control {
public:
    enum class ButtonKind { push, check, check_group, separator };
    struct Button {
        ButtonKind kind = ButtonKind::push;
        int image = 0;
        int command = 0;
        bool checked = false;
        bool enabled = true;
    };
    struct Tip {
        Rect area;
        std::string text;
    };
    static constexpr int button_width = 23;
    static constexpr int separator_width = 8;
    static constexpr int bar_height = 28;

    ToolBar(Window& owner, int id);

    // Adds images; answers the index of the first, which buttons add their
    // slot to.
    int add_images(const std::vector<RgbImage>& images);
    const std::vector<RgbImage>& images() const { return images_; }

    void add_button(ButtonKind kind, int image, int command);
    int button_count() const { return int(buttons_.size()); }
    const Button& button(int position) const;
    // Where a button lies in the bar.
    Rect button_rect(int position) const;

    // By command id; each answers whether a button has the id.
    bool check_button(int command, bool checked);
    bool enable_button(int command, bool enabled);
    bool is_button_checked(int command) const;
    bool is_button_enabled(int command) const;

    void add_tip(Rect area, std::string text);
    // Takes every tip away, so that a new set can be registered.
    void remove_tips() { tips_.clear(); }
    const std::vector<Tip>& tips() const { return tips_; }
    // The text of the first tip whose rectangle holds the point, or "".
    std::string tip_at(Point p) const;

    // Makes the bar as wide as the window's client area, keeping its height.
    void fit_to_window();

    void user_click(int command);

private:
    Button* find(int command);
    std::vector<RgbImage> images_;
    std::vector<Button> buttons_;
    std::vector<Tip> tips_;
};

}  // namespace platform
