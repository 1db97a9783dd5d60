// The dialog that moves a band of map columns sideways, or a band of rows up
// or down, with everything that refers to their tiles, and then stores the
// campaign into its file. Its six numbers are read-only boxes stepped by
// up-down controls: for each direction the amount, the band's first and its
// last column (or row). The rules kept while the user steps them:
//   - the band and the band moved by the amount stay inside the map;
//   - the amount is 0 and cannot be stepped while the band is the whole map;
//   - while one direction's band is partial, the other direction's controls
//     are disabled, so only one shift is set up at a time;
//   - a direction's Shift button is enabled exactly when its amount is not 0.
// A Shift asks first; Yes checks that the campaign file can be written and
// that the AI and event scripts pass, then shifts and stores, and the dialog
// ends with OK whether the scripts passed or not. Enter ends it with OK
// without a shift; Cancel, Escape and the close box with Cancel.
//
// The lower half shows the preview (shift_map_preview.cpp): the main
// window's mini map with the bands, the strip the shift overwrites and an
// arrow per direction. The command makes the dialog anew for each use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "campaign_files/map_layer_shift.hpp"
#include "dialogs/framework/dialog_form.hpp"
#include "platform/gdi.hpp"

namespace dialogs {

class SHIFT_MAP_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 110;
    static platform::DialogTemplate dialog_template_110();
    // The timer of the surface checks.
    static constexpr std::int32_t surface_timer = 1;

    SHIFT_MAP_DIALOG(platform::Window* parent, DialogContext& context);
    ~SHIFT_MAP_DIALOG() override;

    platform::PushButton& shift_map_x_button = from_template(1302);
    platform::PushButton& shift_map_y_button = from_template(1301);
    platform::EditBox& shift_map_edit1 = from_template(1305);
    platform::EditBox& shift_map_edit2 = from_template(1306);
    platform::EditBox& shift_map_edit3 = from_template(1307);
    platform::EditBox& shift_map_edit4 = from_template(1308);
    platform::EditBox& shift_map_edit5 = from_template(1309);
    platform::EditBox& shift_map_edit6 = from_template(1310);
    platform::UpDown& shift_map_spin1 = from_template(1311);
    platform::UpDown& shift_map_spin2 = from_template(1312);
    platform::UpDown& shift_map_spin3 = from_template(1313);
    platform::UpDown& shift_map_spin4 = from_template(1314);
    platform::UpDown& shift_map_spin5 = from_template(1315);
    platform::UpDown& shift_map_spin6 = from_template(1316);
    platform::StaticText& shift_map_static1 = from_template(1303);
    platform::StaticText& shift_map_static2 = from_template(1304);
    platform::PushButton& id_cancel = from_template(2);

    // The text of the question before a shift: the first and the last
    // column (or row) whose contents the shift overwrites.
    std::string shift_question(const campaign_files::MapShift& shift) const;

    // The preview's rectangle in the client area: 512 by 128 pixels.
    platform::Rect preview_rect() const;
    // Draws the preview (shift_map_preview.cpp).
    void draw_mini_map_to_screen();

    void on_paint() override;
    void on_set_focus() override;
    void on_timer(std::int32_t id) override;
    void on_destroy() override;

protected:
    void fill() override;

private:
    // The controls of one direction.
    struct Direction {
        campaign_files::ShiftAxis axis;
        platform::EditBox& amount;
        platform::UpDown& amount_spin;
        platform::EditBox& first;
        platform::UpDown& first_spin;
        platform::EditBox& last;
        platform::UpDown& last_spin;
        platform::PushButton& button;
    };
    Direction columns();
    Direction rows();
    Direction other(const Direction& d);
    std::int32_t size_of(const Direction& d) const;
    void set_amount_range(const Direction& d, std::int32_t f, std::int32_t l);
    void first_changed(const Direction& d);
    void last_changed(const Direction& d);
    void amount_changed(const Direction& d);
    void enable_direction(const Direction& d, bool enabled);
    void shift(const Direction& d);
    void recover_surfaces(bool raise_main_window);

    std::unique_ptr<platform::DeviceContext> client_dc_;
    std::shared_ptr<platform::PixelBuffer> client_pixels_;
};

}  // namespace dialogs
