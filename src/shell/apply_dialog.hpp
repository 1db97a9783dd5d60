// The dialog in which the designer picks the countries, and the targets, to
// which values just edited for one country are copied. It changes nothing
// in the campaign: it shows two lists of names, lets the user tick entries
// in both, and hands back the ticked positions. Closing it with Escape or
// the close box hands back no selection, so that nothing is copied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/modal_dialog.hpp"

namespace shell {

class APPLY_DIALOG : public MODAL_DIALOG {
public:
    static constexpr int template_id = 146;
    static platform::DialogTemplate dialog_template_146();

    // Binds the dialog to its template with the given parent.
    explicit APPLY_DIALOG(platform::Window* parent);

    // Keeps its arguments, shows the dialog and returns when it has closed.
    // `country_array` is the list's entries from position 1 on,
    // `target_array` from position 0 on; a selection of -1 ticks nothing.
    void activate_dialog(MainWindowServices* parent_window, std::vector<std::string> country_array,
                         std::vector<std::string> target_array, std::int32_t selection_1, std::int32_t selection_2,
                         std::string title_text);

    void setup_dialog() override;
    void notify(platform::Control& control, int code) override;
    void on_cancel() override;
    void set_country_list();
    void set_target_list();

    // The ticked positions (from 0, increasing), or none.
    const std::optional<std::vector<std::int32_t>>& selection_1_array() const { return selection_1_array_; }
    const std::optional<std::vector<std::int32_t>>& selection_2_array() const { return selection_2_array_; }

    platform::PushButton& id_ok = from_template(1);
    platform::PushButton& apply_button1 = from_template(4702);
    platform::PushButton& apply_button2 = from_template(4706);
    platform::ListBox& apply_list1 = from_template(4701);
    platform::ListBox& apply_list2 = from_template(4705);
    platform::GroupBox& apply_static1 = from_template(4703);
    platform::GroupBox& apply_static2 = from_template(4704);

private:
    template <class Body>
    void guarded(const char* operation, Body&& body) {
        run_guarded(parent_window_, "apply_dialog", operation, body);
    }
    static std::vector<std::int32_t> ticked(const platform::ListBox& list);

    MainWindowServices* parent_window_ = nullptr;
    std::string title_text_;
    std::vector<std::string> country_array_;
    std::vector<std::string> target_array_;
    std::optional<std::vector<std::int32_t>> selection_1_array_;
    std::optional<std::vector<std::int32_t>> selection_2_array_;
    std::int32_t selection_1_ = -1;
    std::int32_t selection_2_ = -1;
};

}  // namespace shell
