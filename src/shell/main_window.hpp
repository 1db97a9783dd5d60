// The editor's main window. Its creation runs the start-up sequence: it makes
// the frame, checks the support files, the texts, the settings and the
// display, brings the display into the configured mode, dresses the window
// with its first menu bar, scroll bar, status bar and tool bar, reads the
// default rule tables and sprite data lists, applies the view settings and
// starts the editor's tick. The message loop runs only when every check
// passed (`runable`). Closing asks one question.
//
// What the layers above the shell add to the main window (the drawing
// surfaces, the command handler, the saved-state comparison, their dialogs)
// comes in through the virtual operations of the last section.
#pragma once

#include <optional>
#include <string>

#include "shell/composite_editor_window.hpp"

namespace shell {

class MAIN_WINDOW : public COMPOSITE_EDITOR_WINDOW {
public:
    // The caption of the start-up's file checks, which is not localised.
    static constexpr std::string_view editor_caption = "Harkmoor:  Editor";

    MAIN_WINDOW();
    ~MAIN_WINDOW() override;

    // The start-up sequence; afterwards `runable` tells whether every check
    // passed. A failure inside it ends the program through the fatal logger
    // under "make".
    void make() override;

    // The one question of closing: whether to save first when the open
    // campaign has unsaved changes, else whether to exit. Guarded as
    // "closeable".
    bool closeable() override;

    // The main window's part of the destruction, then the base's.
    void on_destroy() override;

    // Minimise box and system menu; no sizing frame, no maximise box.
    std::uint32_t default_style() override;

    // The commands the shell answers itself: Exit, and the modal registry
    // dialogs that a command shows (the editor's window routes the rest).
    void on_menu_command(int id) override;

    // The box of a failed start-up check: an error box owned by the window.
    void error_box(const std::string& text, std::string_view caption);

    // The object graph stored in a file (a full path), or none when the
    // companion library refuses the file or it cannot be read.
    model::Ref<model::Object> retrieve(const std::string& file_name);

protected:
    // ---- What the layers above the shell add ------------------------------

    // The screen's colour depth, read anew at each use.
    virtual std::int32_t screen_depth();
    // The device contexts and surfaces of the window, made at the end of
    // the start-up; released by the destruction.
    virtual void initialize_drawing() {}
    virtual void release_drawing() {}
    // Whether the open campaign differs from its last saved copy. Closing
    // after a Yes to saving goes on only when this is false.
    virtual bool unsaved_changes() { return false; }
    // The file of the first default table that, though read, cannot serve a
    // new campaign, or none; start-up fails naming it.
    virtual std::optional<std::string> unusable_default_table() { return std::nullopt; }

    // The display as the window's settings say: full screen at the window's
    // size, or in a window at the desktop's size measured at start-up.
    // Throws platform::DirectDrawFailure for a mode the display lacks.
    void set_cooperative_level_and_display_mode();

private:
    // The checks and steps of the start-up, in order; false when a check
    // failed (its box has been shown).
    bool start_up();
    bool check_display();
    bool read_default_tables();
    void apply_view_settings();
    std::string editor_ini() { return execution_path() + "editor.ini"; }
};

}  // namespace shell
