// The "Default Unit Orientation" group of the country data dialog: the
// "Mirrored" box and the preview of the country's units, its 3-D counter
// facing as the box says, over its flag for a minor, drawn from the window's
// sheets with the watch on lost surfaces it needs.
#include "dialogs/country/country_data_dialog.hpp"

#include "dialogs/framework/surface_recovery.hpp"
#include "platform/gdi.hpp"
#include "render/gdi_helpers.hpp"
#include "texts/command_ids.hpp"

namespace dialogs {

using namespace platform;
using country_data::major;

std::int32_t COUNTRY_DATA_DIALOG::unit_cell(std::int32_t country, std::int32_t alignment, bool mirrored) {
    if (major(country)) return mirrored ? 45 * country : 45 * country - 44;
    if (alignment == 1) return mirrored ? 360 : 316;
    return mirrored ? 315 : 271;
}

std::int32_t COUNTRY_DATA_DIALOG::flag_cell(std::int32_t country, bool mirrored) {
    if (!mirrored) return country;
    // The mirrored sheet turns each group of five flags round.
    const std::int32_t r = (country - 1) / 5;
    const std::int32_t k = country - 5 * r;
    return 5 * r + 6 - k;
}

namespace country_data {

using D = COUNTRY_DATA_DIALOG;

CountryOrientationPanel::CountryOrientationPanel(COUNTRY_DATA_DIALOG& dialog) : CountryPanel(dialog) {
    // The hidden pair: no field, only its spinner writes into its box.
    SpinField f;
    f.edit_id = D::edit_ids[9];
    f.bar_id = D::bar_ids[9];
    f.range = [] { return std::pair<std::int32_t, std::int32_t>{0, 100}; };
    f.typed_text_moves_bar = true;
    spinners().add(std::move(f));
    route({D::mirrored_check}, [this](Control& box) {
        record().set_mirrored_units(static_cast<CheckBox&>(box).checked());
        draw_unit_orientation();
    });
}

void CountryOrientationPanel::set_up() {
    // The preview draws 3-D counters: the window loads their sheet while the
    // dialog is open when it showed military symbols.
    is_three_d_units_ = context().menus.is_checked(texts::command::three_d_units);
    if (!is_three_d_units_ && context().unit_sheets) context().unit_sheets->show_three_d_units(true);
}

void CountryOrientationPanel::place_preview() {
    const Point at = preview_origin();
    control<Control>(D::preview_picture).move({at.x, at.y, at.x + 77, at.y + 71});
    repaint_ = true;
}

void CountryOrientationPanel::show(const model::COUNTRY& r) {
    control<CheckBox>(D::mirrored_check).set_checked(r.mirrored_units());
}

void CountryOrientationPanel::restore_unit_style() {
    if (!is_three_d_units_ && context().unit_sheets) context().unit_sheets->show_three_d_units(false);
}

Point CountryOrientationPanel::preview_origin() const {
    // The preview stands 88 pixels right of the frame's top left corner and
    // 17 below it, whatever the font and the frame's place.
    const Rect frame = control<Control>(D::orientation_frame).rect();
    return {frame.left + 88, frame.top + 17};
}

void CountryOrientationPanel::draw_unit_orientation() {
    if (!repaint_) return;
    guarded("draw_unit_orientation", [&] {
        COUNTRY_DATA_DIALOG& d = dialog();
        RgbImage& client = d.client_image();
        const Point at = preview_origin();
        const Point patch{at.x - 79, at.y + 12};
        constexpr int width = 77, height = 71, patch_height = 35;
        // The preview is drawn on a copy of its area, erased with the
        // background beside it, and shown when done.
        auto picture = std::make_shared<PixelBuffer>(width, height, PixelFormat::xrgb8888);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int sx = patch.x + x, sy = patch.y + (y % patch_height);
                picture->set_pixel(x, y, sx >= 0 && sy >= 0 && sx < client.width() && sy < client.height()
                                             ? client.pixel(sx, sy) & 0xFFFFFF
                                             : d.background());
            }
        UnitSheets* sheets = context().unit_sheets;
        render::WindowSurfaces* s = sheets ? sheets->surfaces() : nullptr;
        const auto drawable = [&] { return s && !sheets->die_error_raised() && !s->lost_surfaces(); };
        const std::int32_t country = current_country();
        if (d.visible() && drawable() && country != 0) {
            const model::COUNTRY& r = record();
            const bool mirrored = r.mirrored_units();
            const std::unique_ptr<DeviceContext> dc = DeviceContext::on_buffer(picture);
            // Copies a cell into a memory picture, takes its colour key from
            // a corner pixel and puts it over the preview without the key.
            auto put = [&](const SurfaceRef& sheet, const model::SPRITE* cell, int w, int h, int key_x, int x) {
                if (!sheet || !cell || !drawable()) return;
                auto memory = std::make_shared<PixelBuffer>(w, h, PixelFormat::xrgb8888);
                const std::unique_ptr<DeviceContext> mem = DeviceContext::on_buffer(memory);
                DeviceContext* source = sheet->get_dc();
                if (!source) return;
                mem->bit_blt(0, 0, w, h, *source, cell->source_x(), cell->source_y(), SRCCOPY);
                sheet->release_dc(source);
                render::TALV_DC_ROUTINES::transparent_bit_blt(*dc, x, 0, w, h, *mem, 0, 0, mem->get_pixel(key_x, 0));
            };
            if (minor(country))
                put(mirrored ? s->three_d_flag_mirrored_surface() : s->three_d_flag_surface(),
                    render::WindowSurfaces::cell(s->three_d_flag_sprite_array(), COUNTRY_DATA_DIALOG::flag_cell(country, mirrored)),
                    37, 36, mirrored ? 3 : 0, mirrored ? 443 - 409 : 415 - 409);
            put(mirrored ? s->unit_mirrored_surface() : s->unit_surface(),
                render::WindowSurfaces::cell(s->unit_sprite_array(), COUNTRY_DATA_DIALOG::unit_cell(country, r.alignment(), mirrored)),
                width, height, 0, 0);
        }
        RgbImage shown(width, height);
        shown.copy_from(picture->view(), {0, 0});
        control<Picture>(D::preview_picture).set_image(std::move(shown));
    });
}

void CountryOrientationPanel::check_surfaces() {
    if (UnitSheets* sheets = context().unit_sheets)
        recover_lost_surfaces(*sheets, {.window = dialog(),
                                        .wait_cursor = [&] { dialog().change_cursor_to_wait(); },
                                        .default_cursor = [&] { dialog().change_cursor_to_default(); }});
}

void CountryOrientationPanel::on_set_focus() {
    guarded("on_set_focus", [&] {
        if (context().unit_sheets && context().unit_sheets->die_error_raised()) return;
        dialog().kill_timer(1);
        check_surfaces();
        dialog().set_timer(1, 75);
    });
}

void CountryOrientationPanel::on_timer(std::int32_t id) {
    guarded("on_timer", [&] {
        if (!dialog().visible() || id != 1 || (context().unit_sheets && context().unit_sheets->die_error_raised())) return;
        check_surfaces();
    });
}

}  // namespace country_data
}  // namespace dialogs
