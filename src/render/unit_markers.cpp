// What a unit and a resource carry on the map: the counter under a unit, a
// minor headquarters' flag, a capital's or objective's flag, the strength
// box with its digits, the three level markers, the mode box with its
// indicator letter, the carrier's mode marker and a resource's level box.
// Each routine only chooses the sheet and the cell; the placing adds the
// sheet's own offset on the tile (except for the digits and the letter,
// placed here).
#include <optional>

#include "engine/game.hpp"
#include "model/ids.hpp"
#include "model/records/unit.hpp"
#include "render/cell_placing.hpp"
#include "render/drawing_routines.hpp"
#include "render/editor_view.hpp"
#include "render/gdi_helpers.hpp"
#include "render/map_objects.hpp"
#include "texts/localization_text.hpp"

namespace render {

using namespace platform;
using model::CAMPAIGN;
using model::UNIT;

namespace {

constexpr std::int32_t neutral_country = 7;
constexpr std::int32_t axis = 1, allied = 2;
constexpr std::int32_t colours = 8;  // the colour runs of the counter and box sheets
constexpr std::int32_t allied_minor_colour = 7, axis_minor_colour = 8;
constexpr std::int32_t capital = 5;
constexpr std::int32_t carrier = model::UNIT_ID_CONSTANTS::carrier;
constexpr std::int32_t amphibious_transport = model::UNIT_ID_CONSTANTS::amphibious_transport;
constexpr std::int32_t amphibious_warfare = model::TECHNOLOGY_ID_CONSTANTS::amphibious_warfare;
constexpr std::int32_t highest_level = 5;
constexpr std::int32_t level_band = 40;  // the cells of one level: 5 values of 8 colours
constexpr std::int32_t unit_cells_per_block = 45;
constexpr std::int32_t flags_per_row = 5;
// The strength boxes, which the strength digits are written into; a
// carrier's box holds the aircraft's strength, then the ship's this many
// pixels to the right.
const CellPlacing& strength_placing = placing_of(&WindowSurfaces::strength_surface);
const CellPlacing& carrier_strength_placing = placing_of(&WindowSurfaces::carrier_strength_surface);
constexpr std::int32_t carrier_ship_strength_right = 16;

bool in_colours(std::int32_t c) { return c >= 1 && c <= colours; }

// The colour of a unit's counter and boxes: a major's unit shows its
// controller, any other its side when it fights. None when the controller
// has no colour of its own (the sheets hold eight).
std::optional<std::int32_t> unit_colour(const CAMPAIGN& c, const UNIT& u) {
    std::int32_t colour = allied_minor_colour;
    if (model::valid_major_id(u.country_id())) {
        colour = u.control_id();
    } else if (const model::COUNTRY* country = country_of(c, u.country_id())) {
        if (country->alignment() == axis && country->mobilization() == 100) colour = axis_minor_colour;
    }
    if (!in_colours(colour)) return std::nullopt;
    return colour;
}

// A country id the engine can answer for: the sea, or a country of the
// campaign.
bool known_country(const CAMPAIGN& c, std::int32_t id) { return id == 0 || country_of(c, id) != nullptr; }

// The colour of a resource's level box: the controller of a major's tile or
// of an occupied one, else the owner's side.
std::optional<std::int32_t> resource_colour(const CAMPAIGN& c, const engine::GAME* game, const model::TILE& t) {
    bool occupied = false;
    if (game && known_country(c, t.country_id()) && known_country(c, t.control_id())) occupied = game->occupied_tile(t);
    std::optional<std::int32_t> colour;
    if (model::valid_major_id(t.country_id()) || occupied) {
        colour = t.control_id();
    } else if (const model::COUNTRY* owner = country_of(c, t.country_id())) {
        if (owner->alignment() == 0 || owner->alignment() == allied) colour = allied_minor_colour;
        else if (owner->alignment() == axis) colour = axis_minor_colour;
    }
    if (!colour || !in_colours(*colour)) return std::nullopt;
    return colour;
}

// The mode marker of a unit: its cell of the mode sheet and the key of its
// indicator letter.
struct ModeMarker {
    std::int32_t cell;
    std::string_view key;
};

std::string_view fighter_mode_key(std::int32_t mode) {
    if (mode == 1) return "#INTERCEPT_MODE_INDICATOR=";
    if (mode == 2) return "#ESCORT_MODE_INDICATOR=";
    return "#GROUND_MODE_INDICATOR=";
}

// The block of a country's pictures in the unit sheet: a major's own, the
// Allied or Axis minors', or 0 for a neutral one.
std::int32_t picture_block(const CAMPAIGN& c, std::int32_t country_id) {
    if (model::valid_major_id(country_id)) return country_id;
    const model::COUNTRY* country = country_of(c, country_id);
    if (!country) return 0;
    if (country->alignment() == allied) return 7;
    if (country->alignment() == axis) return 8;
    return 0;
}

std::optional<ModeMarker> mode_marker(const CAMPAIGN& c, const UNIT& u) {
    if (const auto* sub = dynamic_cast<const model::SUB*>(&u)) {
        if (sub->mode() == 1) return ModeMarker{4, "#SILENT_MODE_INDICATOR="};
    } else if (const auto* air = dynamic_cast<const model::AIR_FLEET*>(&u)) {
        if (air->mode() != 0) return ModeMarker{air->mode(), fighter_mode_key(air->mode())};
    } else if (const auto* ship = dynamic_cast<const model::CARRIER*>(&u)) {
        if (ship->cap_mode() != 0 && ship->mode() != 1) return ModeMarker{ship->cap_mode(), fighter_mode_key(ship->cap_mode())};
    } else if (const auto* para = dynamic_cast<const model::PARATROOPS*>(&u)) {
        // The last picture of a block shows the troops ready to jump: they
        // need no marker.
        if (para->prepared() && para->index() != unit_cells_per_block * picture_block(c, u.country_id()))
            return ModeMarker{3, "#PREPARATION_INDICATOR="};
    } else if (const auto* engineers = dynamic_cast<const model::ENGINEERS*>(&u)) {
        if (engineers->fortification_start_date()) return ModeMarker{3, "#FORTIFICATION_INDICATOR="};
    } else if (const auto* hq = dynamic_cast<const model::HQ*>(&u)) {
        if (hq->mode() == 1) return ModeMarker{5, "#HQ_AUTO_ASSISTED_INDICATOR="};
        if (hq->mode() == 2) return ModeMarker{3, "#HQ_MANUAL_INDICATOR="};
    }
    return std::nullopt;
}

}  // namespace

void EditorView::draw_counter_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_counter_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const UNIT* u = c ? unit_at(*c, x, y) : nullptr;
        if (!u) return;
        std::int32_t style = counter_style::none;
        if (u->type_id() == 1) style = land_counter_style();
        else if (u->type_id() == 2) style = naval_counter_style();
        if (style != counter_style::full && style != counter_style::partial) return;
        const std::optional<std::int32_t> colour = unit_colour(*c, *u);
        if (!colour) return;
        draw_sprite_on_map_surface(counter_surface_, cell(counter_sprite_array_, style * colours + *colour), x, y);
    });
}

void EditorView::draw_unit_flag_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_unit_flag_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const UNIT* u = c ? unit_at(*c, x, y) : nullptr;
        if (!u) return;
        const std::int32_t n = u->country_id();
        // Only countries have flags; the mirrored cell of any other number
        // would be another country's flag.
        if (!country_of(*c, n)) return;
        if (!view_switches().three_d) {
            draw_sprite_on_map_surface(military_flag_surface_, cell(military_flag_sprite_array_, n), x, y);
        } else if (!mirrored(*u)) {
            draw_sprite_on_map_surface(three_d_flag_surface_, cell(three_d_flag_sprite_array_, n), x, y);
        } else {
            // The mirrored sheet's rows of five run the other way; the
            // placing takes the picture from it for a mirrored unit.
            const std::int32_t m = n % flags_per_row == 0 ? n - 4 : 2 * flags_per_row * (n / flags_per_row) - n + 6;
            draw_sprite_on_map_surface(three_d_flag_surface_, cell(three_d_flag_sprite_array_, m), x, y);
        }
    });
}

void EditorView::draw_resource_resource_flag_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_resource_resource_flag_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const model::RESOURCE* r = c ? resource_at(*c, x, y) : nullptr;
        const model::TILE* t = c ? tile_at(*c, x, y) : nullptr;
        if (!r || !t) return;
        const std::int32_t owner_id = t->country_id(), controller_id = t->control_id();
        const model::COUNTRY* owner = country_of(*c, owner_id);
        const model::COUNTRY* controller = country_of(*c, controller_id);
        const bool sides_differ = owner && controller && owner->alignment() != controller->alignment();
        auto flag = [&](bool controllers) {
            draw_sprite_on_map_surface(resource_flag_surface_,
                                       cell(resource_flag_sprite_array_, controllers ? controller_id : owner_id), x, y);
        };
        if (!c->objectives()) {
            if (r->id() != capital) return;
            flag(controller_id != neutral_country && sides_differ);
            return;
        }
        if (!owner || !owner->capitals_list()) return;
        // One flag for every time the owner lists the tile among its capitals.
        const bool controllers = controller_id != neutral_country &&
                                 (sides_differ || (model::valid_major_id(owner_id) && controller_id != owner_id));
        for (const auto& p : owner->capitals_list()->items())
            if (p && p->x() == x && p->y() == y) flag(controllers);
    });
}

void EditorView::draw_unit_strength_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_unit_strength_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const UNIT* u = c ? unit_at(*c, x, y) : nullptr;
        if (!u) return;
        const std::optional<std::int32_t> colour = unit_colour(*c, *u);
        if (!colour) return;
        if (u->id() == carrier)
            draw_sprite_on_map_surface(carrier_strength_surface_, cell(carrier_strength_sprite_array_, *colour), x, y);
        else
            draw_sprite_on_map_surface(strength_surface_, cell(strength_sprite_array_, *colour), x, y);
        draw_strength_value_on_map_surface(x, y);
    });
}

void EditorView::draw_strength_value_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_strength_value_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const UNIT* u = c ? unit_at(*c, x, y) : nullptr;
        if (!u || !map_surface_ || !strength_values_surface_) return;
        const Point box = tile_box_corner(x, y);
        const bool is_carrier = u->id() == carrier;
        const CellPlacing& strength_box = is_carrier ? carrier_strength_placing : strength_placing;
        const std::int32_t top = box.y + strength_box.drop.of(view_switches().three_d);
        // The picture of value v is cell v + 2; a value beyond the sheet
        // has none.
        auto value = [&](std::int32_t v, std::int32_t left) {
            const model::SPRITE* digits = cell(strength_values_sprite_array_, v + 2);
            if (!digits) return;
            static const std::string routine = "draw_strength_value_on_map_surface";
            const Rect source = Rect::from_size(digits->source_x(), digits->source_y(), digits->width(), digits->height());
            log_directx_failure(routine, copy_to_map_surface(*strength_values_surface_, source, box.x + left, top, routine));
        };
        const std::int32_t left = strength_box.right.of(false, is_carrier);
        if (is_carrier) {
            if (const auto* ship = dynamic_cast<const model::CARRIER*>(u)) value(ship->carrier_strength(), left);
            value(u->strength(), left + carrier_ship_strength_right);
        } else {
            value(u->strength(), left);
        }
    });
}

void EditorView::draw_resource_level_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_resource_level_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const model::RESOURCE* r = c ? resource_at(*c, x, y) : nullptr;
        const model::TILE* t = c ? tile_at(*c, x, y) : nullptr;
        if (!r || !t || object_at(c->unit_map(), x, y) || r->level() <= 0) return;
        const std::optional<std::int32_t> colour = resource_colour(*c, game(), *t);
        if (!colour) return;
        draw_sprite_on_map_surface(resource_level_surface_, cell(resource_level_sprite_array_, *colour), x, y);
        draw_resource_level_value_on_map_surface(x, y);
    });
}

void EditorView::draw_unit_level_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_unit_level_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const UNIT* u = c ? unit_at(*c, x, y) : nullptr;
        if (!u) return;
        const std::optional<std::int32_t> colour = unit_colour(*c, *u);
        if (!colour) return;
        const std::int32_t levels[3] = {u->level_1(), u->level_2(), u->level_3()};
        for (std::int32_t k = 1; k <= 3; ++k) {
            std::int32_t level = levels[k - 1];
            // An amphibious transport without a first level of its own shows
            // its country's amphibious warfare research.
            if (k == 1 && level < 1 && u->id() == amphibious_transport) {
                level = 0;
                const model::COUNTRY* owner = country_of(*c, u->country_id());
                const auto* research = owner && owner->research() ? owner->research()->level_array().get() : nullptr;
                if (research && research->valid_index(amphibious_warfare)) level = research->item(amphibious_warfare);
            }
            // Levels run from 1 to 5; a higher one would take a cell of the
            // next level's band.
            if (level <= 0 || level > highest_level) continue;
            draw_sprite_on_map_surface(unit_level_surface_,
                                       cell(unit_level_sprite_array_, level_band * (k - 1) + colours * (level - 1) + *colour), x, y);
        }
    });
}

void EditorView::draw_unit_mode_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_unit_mode_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const UNIT* u = c ? unit_at(*c, x, y) : nullptr;
        if (!u) return;
        const std::optional<ModeMarker> marker = mode_marker(*c, *u);
        // A mode without a picture gets neither box nor letter.
        if (!marker || !cell(mode_sprite_array_, marker->cell)) return;
        draw_sprite_on_map_surface(mode_surface_, cell(mode_sprite_array_, marker->cell), x, y);
        draw_mode_value_on_map_surface(x, y);
    });
}

void EditorView::draw_mode_value_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_mode_value_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const UNIT* u = c ? unit_at(*c, x, y) : nullptr;
        if (!u) return;
        const std::optional<ModeMarker> marker = mode_marker(*c, *u);
        if (!marker) return;
        const CellPlacing& mode_box = placing_of(&WindowSurfaces::mode_surface);
        const Rect rect = value_rect_in_box(tile_box_corner(x, y), mode_box, mode_box.right.of(mirrored(*u), u->id() == carrier),
                                            mode_box.drop.of(view_switches().three_d));
        write_on_map_surface(text(marker->key), rect, FONTS::value_font(), colorref(255, 255, 255), false);
    });
}

void EditorView::draw_carrier_mode_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_carrier_mode_on_map_surface", [&] {
        const CAMPAIGN* c = campaign();
        const UNIT* u = c ? unit_at(*c, x, y) : nullptr;
        const auto* ship = dynamic_cast<const model::CARRIER*>(u);
        if (!ship) return;
        const std::int32_t n = ship->mode() == 0 ? 1 : ship->mode() == 1 ? 2 : 3;
        draw_sprite_on_map_surface(carrier_mode_surface_, cell(carrier_mode_sprite_array_, n), x, y);
    });
}

void EditorView::write_on_map_surface(const std::string& text, const Rect& rect, const FontHandle& font, COLORREF colour,
                                      bool heavy_shade) {
    if (lost_surfaces() || !map_surface_) return;
    // A heavy shade lies a pixel off the text on every side.
    const Rect reach = heavy_shade ? Rect{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1} : rect;
    paint_in_redraw_area(reach, [&] {
        DeviceContext* hdc = map_surface_dc();
        DIRECTX_SURFACE_DC dc = DIRECTX_SURFACE_DC::make(hdc);
        try {
            DRAW_TEXT_ROUTINES::draw_text(*dc.item(), dc.item(), text, rect, DT_CENTER, font, colour, colorref(0, 0, 0), false,
                                          false, heavy_shade);
        } catch (...) {
            map_surface_->release_dc(hdc);
            throw;
        }
        dc.destroy_item();
        map_surface_->release_dc(hdc);
    });
}

std::string EditorView::text(std::string_view key) const { return localization().localized_text(key); }

}  // namespace render
