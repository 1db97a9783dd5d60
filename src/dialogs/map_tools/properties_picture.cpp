// The middle frame of the properties dialog: the identification lines (the
// kind of object, its owner and occupier, one more line for a terrain's
// movement cost or an HQ's rating) and the object's picture, drawn from the
// window's sheets, with the watch on lost surfaces the picture needs.
#include "dialogs/map_tools/properties_dialog.hpp"

#include "dialogs/framework/surface_recovery.hpp"
#include "platform/gdi.hpp"
#include "render/gdi_helpers.hpp"
#include "texts/command_ids.hpp"

namespace dialogs {

using namespace platform;
namespace U = model::UNIT_ID_CONSTANTS;

// River and terrain pictures share one place. For example, with the frame's left at 10 and bottom
// at 300, a terrain picture sits at (13, 219) and is 128 by 64.
PROPERTIES_DIALOG::PicturePlace PROPERTIES_DIALOG::picture_place(PictureKind kind) const {
    // Offsets from the frame's lower left corner: a tile picture 64 high, a
    // resource 13 higher and taller, a unit counter 8 lower and 24 to the
    // right, its flags inside the counter.
    const Rect frame = properties_static2.rect();
    const std::int32_t x = frame.left, b = frame.bottom;
    switch (kind) {
        case PictureKind::river:
        case PictureKind::terrain: return {{x + 3, b - 81}, 128, 64};
        case PictureKind::resource: return {{x + 3, b - 94}, 128, 77};
        case PictureKind::unit: return {{x + 27, b - 73}, 77, 71};
        case PictureKind::three_d_flag: return {{x + 33, b - 73}, 37, 36};
        case PictureKind::military_flag: return {{x + 51, b - 63}, 34, 22};
    }
    // Reached only for a value outside the listed kinds; the result is then a default-built place.
    return {};
}

namespace properties {

PropertiesPicture::PropertiesPicture(PROPERTIES_DIALOG& dialog, const ShownObject& shown)
    : FormPanel(dialog), dialog_(dialog), shown_(shown) {}

void PropertiesPicture::clear_extra_line() { dialog_.properties_static14.set_text(""); }

void PropertiesPicture::set_extra_line(const std::string& line) { dialog_.properties_static14.set_text(line); }

// Each of the three lines is its label text, one space and the value. The owner and occupier ids
// pick their entries from the dialog's country names.
void PropertiesPicture::identify(const std::string& kind, std::int32_t owner, std::int32_t occupier) {
    const texts::NameArray countries = dialog_.country_names();
    dialog_.properties_static11.set_text(text("#PROPERTIES_TEXT_8=") + " " + kind);
    dialog_.properties_static12.set_text(text("#PROPERTIES_TEXT_9=") + " " + countries[owner]);
    dialog_.properties_static13.set_text(text("#PROPERTIES_TEXT_10=") + " " + countries[occupier]);
}

// Arms the timer that `on_timer` answers; every tick may restore lost surfaces.
void PropertiesPicture::start_watch() { dialog_.set_timer(surface_timer, surface_timer_period); }

// With no pictures there is nothing to recover. Otherwise the cursor shows wait while the surfaces
// are recovered and default after.
void PropertiesPicture::restore_surfaces_if_lost() {
    if (MapPictures* pictures = context().pictures)
        recover_lost_surfaces(*pictures, {.window = dialog_,
                                          .wait_cursor = [&] { dialog_.change_cursor_to_wait(); },
                                          .default_cursor = [&] { dialog_.change_cursor_to_default(); }});
}

// After a die error the watch is left as it is. Otherwise the timer is killed, one check runs at
// once, and setting the timer again restarts its period from now.
void PropertiesPicture::on_set_focus() {
    guarded("on_set_focus", [&] {
        MapPictures* pictures = context().pictures;
        if (pictures && pictures->die_error_raised()) return;
        dialog_.kill_timer(surface_timer);
        restore_surfaces_if_lost();
        dialog_.set_timer(surface_timer, surface_timer_period);
    });
}

void PropertiesPicture::on_timer(std::int32_t timer) {
    guarded("on_timer", [&] {
        MapPictures* pictures = context().pictures;
        // Ticks are ignored while the dialog is hidden, for any other timer id, and after a die
        // error.
        if (!dialog_.visible() || timer != surface_timer || (pictures && pictures->die_error_raised())) return;
        restore_surfaces_if_lost();
    });
}

void PropertiesPicture::draw_picture() {
    using PictureKind = PROPERTIES_DIALOG::PictureKind;
    MapPictures* pictures = context().pictures;
    // Nothing is drawn while hidden, without pictures, after a die error, or when the surfaces are
    // missing or lost; the client picture is then left untouched.
    if (!dialog_.visible() || !pictures || pictures->die_error_raised()) return;
    render::WindowSurfaces* s = pictures->surfaces();
    if (!s || s->lost_surfaces()) return;

    const Rect frame = dialog_.properties_static2.rect();
    // The picture slot of the frame, below the identification lines.
    const Rect slot{frame.left + 2, frame.bottom - 96, frame.right - 2, frame.bottom - 2};
    if (slot.empty()) return;
    // The buffer takes the unit surface's pixel format, else the terrain surface's, else xrgb8888
    // when neither exists.
    const SurfaceRef& reference = s->unit_surface() ? s->unit_surface() : s->terrain_surface();
    const PixelFormat format = reference ? reference->format() : PixelFormat::xrgb8888;
    const std::uint32_t background = dialog_.background();
    auto buffer = std::make_shared<PixelBuffer>(slot.width(), slot.height(), format);
    // The background value holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. It is
    // rebuilt as a colour and converted to the buffer's format before filling.
    buffer->fill(buffer->bounds(),
                 to_pixel(format, colorref((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF)));
    auto paint = DeviceContext::on_buffer(buffer);

    auto draw = [&](const SurfaceRef& surface, const model::Ref<model::SPRITE_ARRAY>& array, std::int32_t index,
                    PictureKind kind, bool transparent) {
        // A missing surface or an index with no sprite cell draws nothing. Otherwise the sprite's
        // area, of the place's size, is copied from its source corner into a memory bitmap first.
        const model::SPRITE* sprite = render::WindowSurfaces::cell(array, index);
        if (!surface || !sprite) return;
        const PROPERTIES_DIALOG::PicturePlace place = dialog_.picture_place(kind);
        auto memory = DeviceContext::create_compatible_dc(paint.get());
        HBITMAP bitmap = create_compatible_bitmap(*paint, place.width, place.height);
        memory->select_bitmap(bitmap);
        // While the surfaces are lost the copy is skipped, and the background stays in that part
        // of the slot.
        if (!s->lost_surfaces()) {
            DeviceContext* source = surface->get_dc();
            memory->bit_blt(0, 0, place.width, place.height, *source, sprite->source_x(), sprite->source_y(), SRCCOPY);
            surface->release_dc(source);
            // Places are in frame coordinates and the buffer starts at the slot's corner. A
            // terrain place at (13, 219) in a slot whose corner is (12, 204) lands at (1, 15).
            const std::int32_t x = place.at.x - slot.left, y = place.at.y - slot.top;
            // The transparent copy uses the copied sprite's top-left pixel as the colour to leave
            // out.
            if (transparent)
                render::TALV_DC_ROUTINES::transparent_bit_blt(*paint, x, y, place.width, place.height, *memory, 0, 0,
                                                              memory->get_pixel(0, 0));
            else paint->bit_blt(x, y, place.width, place.height, *memory, 0, 0, SRCCOPY);
        }
    };

    namespace c = texts::command;
    // Only one picture family is drawn: a river first, else terrain, else a resource, else the
    // unit.
    if (shown_.river_terrain)
        draw(s->river_surface(), s->river_sprite_array(), shown_.river_terrain->index(), PictureKind::river, true);
    else if (shown_.terrain)
        draw(s->terrain_surface(), s->terrain_sprite_array(), shown_.terrain->index(), PictureKind::terrain, true);
    else if (shown_.resource)
        draw(s->resource_surface(), s->resource_sprite_array(), shown_.resource->index(), PictureKind::resource, true);
    else if (const auto& unit = shown_.unit) {
        // A minor HQ is an HQ whose country id lies from 8 to 65; only these get flags.
        const bool minor_hq = unit->id() == U::hq && unit->country_id() >= 8 && unit->country_id() <= 65;
        // The 3D flag is drawn before the counter, so the transparent counter lies over it.
        if (minor_hq && context().menus.is_checked(c::three_d_units))
            draw(s->three_d_flag_surface(), s->three_d_flag_sprite_array(), unit->country_id(), PictureKind::three_d_flag,
                 true);
        draw(s->unit_surface(), s->unit_sprite_array(), unit->index(), PictureKind::unit, true);
        // The military flag comes last and is copied opaque, inside the counter.
        if (minor_hq && context().menus.is_checked(c::military_units))
            draw(s->military_flag_surface(), s->military_flag_sprite_array(), unit->country_id(),
                 PictureKind::military_flag, false);
    }
    // Straight into the client picture: this is the paint handler, which the
    // window shows once it returns; presenting would ask for another paint.
    if (format == PixelFormat::xrgb8888) dialog_.client_image().copy_from(buffer->view(), slot.top_left());
    else dialog_.client_image().copy_from(to_rgb_image(*buffer, buffer->bounds()).view(), slot.top_left());
}

}  // namespace properties
}  // namespace dialogs
