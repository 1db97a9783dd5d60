// The status bar's four parts: what a click will do, and what lies under the
// cursor, on the map (the position and its surface, the owner and the
// controller, or the resource, terrain feature, unit or weather zone of the
// edit layer there) or in the palette (the brush, its surface and its
// movement cost or style).
#include <cstdio>

#include "model/ids.hpp"
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"
#include "render/editor_view.hpp"
#include "render/map_objects.hpp"
#include "texts/localization_text.hpp"
#include "texts/localized_id_names.hpp"

namespace render {

using namespace platform;
using model::CAMPAIGN;

namespace {

constexpr int select_mode = 40024, remove_mode = 40025;
constexpr std::int32_t last_major = 6;
constexpr std::int32_t capital = 5, fortification = 6;
constexpr std::int32_t hq = model::UNIT_ID_CONSTANTS::hq;
constexpr std::int32_t land = 1, water = 2, land_and_water = 3;

// The name of an id in a table of keys whose first element is id `lower`;
// an id outside the table has the empty name.
template <std::size_t N>
std::string name_of(const texts::LOCALIZATION_TEXT& texts, const std::array<std::string_view, N>& keys, std::int32_t id,
                    std::int32_t lower = 0) {
    if (id < lower || id - lower >= static_cast<std::int32_t>(N)) return {};
    return texts.localized_text(keys[static_cast<std::size_t>(id - lower)]);
}

// The name a terrain piece shows: its kind's. A map symbol has no kind of
// its own (its prototype carries kind 0, which the campaign's table accepts,
// and the kind's name would call every symbol a river), so on the symbol
// layer a piece is named by its own name, the one its prototype gives it.
std::string piece_name(const texts::LOCALIZATION_TEXT& texts, const model::TERRAIN& piece, std::int32_t layer) {
    if (layer == command::edit_symbol_layer && !piece.name().empty()) return piece.name();
    return name_of(texts, texts::terrain_name_keys, piece.id());
}

bool fully_mobilized(const model::COUNTRY* c) { return c && c->mobilization() == 100; }
bool out_of_play(const model::COUNTRY* c) { return c->surrendered() || c->annexed(); }

// Whether a land unit of country `unit_country` may stand on the tile: land
// of its own country, or, when its country is fully mobilised, land of a
// country that is fully mobilised too or annexed.
bool land_rule(const CAMPAIGN& c, const model::TILE& t, std::int32_t unit_country) {
    if (t.type_id() != land && t.type_id() != land_and_water) return false;
    if (t.country_id() == unit_country) return true;
    const model::COUNTRY* ct = country_of(c, t.country_id());
    return fully_mobilized(country_of(c, unit_country)) && ct && (fully_mobilized(ct) || ct->annexed());
}

// The parts joined end to end.
template <class... Parts>
std::string concat(const Parts&... parts) {
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}

// "Movement cost: +m", or the impassable text for a negative cost.
std::string cost_text(const texts::LOCALIZATION_TEXT& l, std::int32_t m) {
    if (m < 0) return concat(l.localized_text("#MOVEMENT_COST="), ": ", l.localized_text("#MOVEMENT_COSTS_TEXT_6="));
    return concat(l.localized_text("#MOVEMENT_COST="), ": +", std::to_string(m));
}

std::string experience_text(float experience) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(experience));
    return buffer;
}

}  // namespace

void EditorView::write_status_texts(const StatusTexts& texts) {
    if (updating()) return;
    StatusBar* bar = window_status_bar();
    if (!bar) return;
    for (int part = 0; part < 4; ++part) bar->set_part_text(part, texts[static_cast<std::size_t>(part)]);
}

void EditorView::draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) {
    guard("draw_map_position_text_to_screen", [&] { write_status_texts(map_position_texts(x, y)); });
}

void EditorView::draw_info_text_to_screen() {
    guard("draw_info_text_to_screen", [&] { write_status_texts(info_texts()); });
}

StatusTexts EditorView::map_position_texts(std::int32_t x, std::int32_t y) {
    const texts::LOCALIZATION_TEXT& texts = localization();
    auto joined = [&](std::initializer_list<std::string_view> keys) {
        std::string out;
        for (std::string_view k : keys) {
            if (!out.empty()) out += ", ";
            out += texts.localized_text(k);
        }
        return out;
    };
    const std::string position = concat("(", std::to_string(x), ", ", std::to_string(y), ")");
    StatusTexts parts{text("#FOR_HELP="), position, "", ""};
    const CAMPAIGN* c = campaign();
    if (!c) return parts;

    auto entry_at = [&](std::int32_t px, std::int32_t py) -> const model::GAME_OBJECT* {
        const ObjectMap* map = current_map();
        if (!map || !map->valid(px, py)) return nullptr;
        return map->item_at(px, py).get();
    };
    const model::GAME_OBJECT* here = entry_at(x, y);
    const auto* t = dynamic_cast<const model::TILE*>(here);
    const auto* r = dynamic_cast<const model::RESOURCE*>(here);
    const auto* e = dynamic_cast<const model::TERRAIN*>(here);
    const auto* u = dynamic_cast<const model::UNIT*>(here);
    const bool something = (t && t->country_id() != 0) || r || e || u;
    const model::TILE* T = tile_at(*c, x, y);
    const bool T_land = T && T->country_id() != 0;
    const std::int32_t layer = view_switches().edit_layer;
    const model::GAME_OBJECT* brush = last_sprite_selected();

    const std::string draw_hint = text("#LEFT_CLICK_TO_DRAW=");
    const std::string switch_hint = joined({"#LEFT_CLICK_TO_DRAW=", "#RIGHT_CLICK_TO_SWITCH="});
    const std::string full_hint = joined({"#LEFT_CLICK_TO_DRAW=", "#RIGHT_CLICK_TO_SWITCH=", "#CYCLE_THROUGH_SPRITES="});

    // Whether the chosen unit may be placed here.
    auto placeable = [&] {
        const auto* U = dynamic_cast<const model::UNIT*>(brush);
        if (!U || !T || object_at(c->unit_map(), x, y)) return false;
        // No unit stands on the map's border ring.
        if (x == 0 || x == map_width() - 1 || (x % 2 == 0 && (y == 0 || y == map_height() - 1))) return false;
        const model::COUNTRY* cu = country_of(*c, U->country_id());
        if (!cu || out_of_play(cu)) return false;
        if (U->type_id() == land) return land_rule(*c, *T, U->country_id());
        if (U->type_id() != water || T->type_id() != water) return false;
        if (!resource_at(*c, x, y) || T->country_id() == U->country_id()) return true;
        const model::COUNTRY* ct = country_of(*c, T->country_id());
        return fully_mobilized(ct) && fully_mobilized(cu) && ct->alignment() == cu->alignment();
    };

    if (!moving_object()) {
        const bool in_map = mouse_on_rect(game_rect(), cursor_client_position().x, cursor_client_position().y);
        if (!in_map) {
            parts[0] = text("#FOR_HELP=");
        } else if (menu_item_checked(select_mode)) {
            if (!something) parts[0] = text("#RIGHT_CLICK_FOR_SELECTION_OPTIONS=");
            else if (selection_list() && selection_list()->has(model::MAP_POSITION::make(x, y)))
                parts[0] = joined({"#LEFT_CLICK_TO_UNSELECT=", "#RIGHT_CLICK_FOR_SELECTION_OPTIONS="});
            else parts[0] = joined({"#LEFT_CLICK_TO_SELECT=", "#RIGHT_CLICK_FOR_SELECTION_OPTIONS="});
        } else if (menu_item_checked(remove_mode)) {
            parts[0] = something ? joined({"#LEFT_CLICK_TO_REMOVE=", "#RIGHT_CLICK_TO_CANCEL="}) : text("#RIGHT_CLICK_TO_CANCEL_REMOVE=");
        } else {
            switch (layer) {
                case command::edit_tile_layer: parts[0] = !t || t->country_id() == 0 ? switch_hint : full_hint; break;
                case command::edit_river_layer:
                case command::edit_terrain_layer:
                case command::edit_road_layer:
                case command::edit_rail_layer:
                    parts[0] = e ? full_hint : T_land ? draw_hint : text("#FOR_HELP=");
                    break;
                case command::edit_resource_layer:
                    parts[0] = r                                                      ? full_hint
                               : T_land && brush && T->type_id() == brush->type_id() ? draw_hint
                                                                                     : text("#FOR_HELP=");
                    break;
                case command::edit_symbol_layer:
                    parts[0] = e ? full_hint : T && (T->type_id() == land || T->type_id() == water) ? draw_hint : text("#FOR_HELP=");
                    break;
                case command::edit_text_layer:
                    parts[0] = text_at(*c, x, y) ? joined({"#LEFT_CLICK_TO_DRAW=", "#RIGHT_CLICK_TO_EDIT="}) : draw_hint;
                    break;
                case command::edit_unit_layer: parts[0] = placeable() ? draw_hint : text("#FOR_HELP="); break;
                default: parts[0] = text("#FOR_HELP="); break;
            }
        }
    } else if (selection_list() && selection_list()->count() > 0 && selection_list()->first()) {
        // Where the moved object, at the first selected position, may go.
        const model::MAP_POSITION& S = *selection_list()->first();
        const model::GAME_OBJECT* moved = entry_at(S.x(), S.y());
        const auto* me = dynamic_cast<const model::TERRAIN*>(moved);
        const auto* mr = dynamic_cast<const model::RESOURCE*>(moved);
        const auto* mu = dynamic_cast<const model::UNIT*>(moved);
        const model::TILE* TS = tile_at(*c, S.x(), S.y());
        bool accepted = false;
        if (!here && T) {
            if (mu) {
                const model::COUNTRY* cu = country_of(*c, mu->country_id());
                accepted = cu && !out_of_play(cu) &&
                           ((mu->type_id() == land && land_rule(*c, *T, mu->country_id())) ||
                            (mu->type_id() == water && T->type_id() == water));
            }
            accepted = accepted || (me && !mr && T->type_id() == me->type_id()) ||
                       (mr && T->type_id() == mr->type_id() && mr->id() != capital) ||
                       (TS && T->country_id() == TS->country_id());
        }
        parts[0] = accepted ? joined({"#LEFT_CLICK_DESTINATION_TILE=", "#RIGHT_CLICK_TO_CANCEL="}) : text("#RIGHT_CLICK_TO_CANCEL_MOVE=");
        // From here on e and r describe the moved object.
        e = me;
        r = mr;
    }

    // The tile, its owner and its controller.
    const texts::LOCALIZATION_TEXT& l = texts;
    if (T) {
        const std::int32_t o = T->country_id();
        parts[1] = concat(position, " ", name_of(l, texts::surface_type_name_keys, T->type_id(), 1));
        parts[2] = concat(text("#OWNER="), ":  ", name_of(l, texts::country_name_keys, o));
        if (const model::COUNTRY* owner = o != 0 ? country_of(*c, o) : nullptr) {
            if (owner->annexed()) parts[2] += concat(" (", text("#ANNEXED="), ")");
            else if (owner->surrendered()) parts[2] += concat(" (", text("#SURRENDERED="), ")");
            else
                parts[2] += concat(" (", name_of(l, texts::alignment_name_keys, owner->alignment()), ":",
                                   std::to_string(owner->mobilization()), "%)");
        }
        parts[3] = concat(text("#CONTROLLER="), ":  ", name_of(l, texts::country_name_keys, T->control_id()));
    }

    // What the edit layer holds there.
    const std::string owner_name = T ? name_of(l, texts::country_name_keys, T->country_id()) : std::string();
    if (r) {
        parts[2] = concat(name_of(l, texts::resource_name_keys, r->id()), " (", owner_name, ")");
        parts[3] = r->name();
    } else if (e && e->type_id() != land_and_water) {
        const std::string cost = cost_text(l, e->movement_cost());
        parts[2] = concat(piece_name(l, *e, layer), " (", owner_name, ")");
        parts[3] = e->name().empty() ? cost : concat("(", e->name(), ") (", cost, ")");
    } else if (u) {
        parts[2] = concat(name_of(l, texts::unit_type_name_keys, u->id()), " (", name_of(l, texts::country_name_keys, u->country_id()));
        if (u->country_id() < 1 || u->country_id() > last_major)
            parts[2] += concat(":", name_of(l, texts::country_name_keys, u->control_id()));
        parts[2] += ")";
        const auto* land_unit = dynamic_cast<const model::LAND_UNIT*>(u);
        // A headquarters' rating follows its name without a blank.
        parts[3] = u->name();
        parts[3] += land_unit && u->id() == hq ? concat("(", std::to_string(land_unit->hq_rating()), ") (") : std::string(" (");
        parts[3] += concat(text("#EXPERIENCE="), "=", experience_text(u->experience()));
        if (land_unit) parts[3] += concat(" : ", text("#ENTRENCHMENT="), "=", std::to_string(land_unit->entrenchment()));
        parts[3] += ")";
    } else if (layer == command::edit_weather_layer && c->weather_map() && c->weather_map()->valid(x, y)) {
        // A number that names no zone of the list shows nothing.
        const std::int32_t v = c->weather_map()->item_at(x, y);
        const auto& zones = c->weather_zone_list();
        if (v != 0 && zones && v >= 1 && v <= zones->count() && zones->i_th(v)) {
            parts[2] = zones->i_th(v)->name();
            parts[3].clear();
        }
    }
    return parts;
}

StatusTexts EditorView::info_texts() {
    StatusTexts parts{text("#FOR_HELP="), "", "", ""};
    const Point p = cursor_client_position();
    const std::int32_t layer = view_switches().edit_layer;
    const bool palette_layer =
        layer != command::edit_text_layer && layer != command::edit_unit_layer && layer != command::edit_weather_layer;
    if (!mouse_on_rect(sprite_array_box_rectangle(), p.x, p.y) || !palette_layer || !valid_sprite_selected(p.y)) return parts;

    const texts::LOCALIZATION_TEXT& l = localization();
    const model::Ref<model::GAME_OBJECT> entry = sprite_selected(p.y);
    const auto* tile = dynamic_cast<const model::TILE*>(entry.get());
    const auto* resource = dynamic_cast<const model::RESOURCE*>(entry.get());
    const auto* terrain = dynamic_cast<const model::TERRAIN*>(entry.get());
    if (tile) {
        parts[1] = concat(text("#BRUSH="), ": ", name_of(l, texts::surface_type_name_keys, tile->type_id(), 1));
        parts[3] = concat(text("#MOVEMENT_COST="), ": ", std::to_string(tile->movement_cost()));
    } else if (resource) {
        parts[1] = concat(text("#BRUSH="), ": ", name_of(l, texts::resource_name_keys, resource->id()));
        parts[2] = concat(text("#TYPE="), ": ", name_of(l, texts::surface_type_name_keys, resource->type_id(), 1));
        parts[3] = resource->name().empty() ? std::string() : concat("Style: ", resource->name());
    } else if (terrain) {
        parts[1] = concat(text("#BRUSH="), ": ", piece_name(l, *terrain, layer));
        parts[2] = concat(text("#TYPE="), ": ", name_of(l, texts::surface_type_name_keys, terrain->type_id(), 1));
        // On the terrain layer the campaign's own cost of the terrain kind
        // counts; a kind the list does not reach shows no cost.
        if (layer == command::edit_terrain_layer) {
            const CAMPAIGN* c = campaign();
            const auto* costs = c ? c->movement_cost_list().get() : nullptr;
            if (costs && terrain->id() >= 1 && terrain->id() <= costs->count()) parts[3] = cost_text(l, costs->i_th(terrain->id()));
        } else {
            parts[3] = cost_text(l, terrain->movement_cost());
        }
    }

    if (menu_item_checked(remove_mode)) {
        parts[0] = text("#CANCEL_REMOVE_SELECT_BRUSH=");
    } else if (menu_item_checked(select_mode) && !moving_object()) {
        parts[0] = text("#CANCEL_SELECT_ENTRY_SELECT_BRUSH=");
    } else if (!moving_object()) {
        parts[0] = text("#LEFT_OR_RIGHT_CLICK_TO_SELECT_BRUSH=");
        if (resource && resource->id() == fortification)
            parts[0] += concat(" (", model::joined_direction_names(resource->edge_id() & 0xFF, texts::direction_names(l)), ")");
    }
    return parts;
}

}  // namespace render
