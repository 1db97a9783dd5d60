// The base of the editor's fading tool dialogs (add unit, map text): a
// modeless dialog that stays beside the map while the designer edits, fades
// while it lies over the map and the mouse is elsewhere, and prepares what
// the next click on the map places.
//
// It is declared as `DialogForm` is (the same `FormDescription`), with the
// notifications it answers listed by `on_notify`. Caption and labels are set
// at each set-up before `fill()`; where the window goes is the dialog's own
// choice. Every handler is guarded as "<class name>: <operation>", and the
// open campaign is asked for at each use, never kept: undo and redo replace
// it while the dialog stays open.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "dialogs/framework/dialog_context.hpp"
#include "dialogs/framework/dialog_form.hpp"
#include "shell/fadable_modeless_dialog.hpp"

namespace dialogs {

class ModelessForm : public shell::FADABLE_MODELESS_DIALOG {
public:
    ModelessForm(platform::Window* parent, DialogContext& context, FormDescription form);

    const std::string& class_name() const { return form_.class_name; }

    void setup_dialog() final;
    void notify(platform::Control& control, int code) final;
    void on_vertical_scroll_control(int code, int position, platform::ScrollBar& bar) final;
    // The fade step of the tool windows (shell/fade_steps.hpp), for the fade
    // timer while the window is visible.
    void on_timer(std::int32_t timer_id) final;
    void on_paint() final;
    // Beyond the controls found by name: the labels and answered controls.
    std::vector<platform::ExpectedControl> expected_controls() const override;

protected:
    virtual void fill() {}
    virtual void scrolled(platform::ScrollBar& /*bar*/, int /*code*/) {}
    virtual void paint() {}

    void on_notify(int control_id, std::function<void(int code)> handler);

    DialogContext& context() const { return context_; }
    shell::MainWindowServices* main_window() const { return main_window_; }
    // The window role of the tool dialogs, or null.
    ToolWindowHost* tools() const { return context_.tools; }
    std::string text(std::string_view key) const;
    // The open campaign and its engine; a failure when none is open.
    model::Ref<model::CAMPAIGN> campaign() const;
    engine::GAME& game() const;

    template <class Body>
    void guarded(std::string_view operation, Body&& body) {
        shell::run_guarded(main_window_, form_.class_name, operation, std::forward<Body>(body));
    }

private:
    DialogContext& context_;
    shell::MainWindowServices* main_window_;
    FormDescription form_;
    std::map<int, std::function<void(int)>> handlers_;
};

}  // namespace dialogs
