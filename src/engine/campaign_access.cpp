// Reading the campaign: countries by id, the objects of the layer maps.
#include <string>

#include "engine/engine_failure.hpp"
#include "engine/game.hpp"
#include "engine/record_cast.hpp"

namespace engine {

using namespace model;

namespace {

// The sea (country 0) has no record in the campaign; it reads as a country
// with every value at its default: neutral, not mobilized, at war with
// nobody, its own parent.
const COUNTRY& sea_country() {
    // Built on the first call and shared for the life of the program; every `country(0)` hands out
    // this one record.
    static const Ref<COUNTRY> sea = COUNTRY::make(0, 0);
    return *sea;
}

std::string at(std::int32_t x, std::int32_t y) {
    // Formats a cell for error text: x 3, y 12 gives "(3, 12)".
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ")";
    return text;
}

// The object as an exact T or one of its heirs; null otherwise.
template <class T>
const T* as(const Ref<GAME_OBJECT>& object) {
    return record_cast<const T>(object.get());
}

}  // namespace

const CAMPAIGN& GAME::the_campaign() const {
    // Every reader below passes through here, so a GAME without a campaign fails at its first
    // read.
    if (!campaign_) fail("the engine holds no campaign");
    return *campaign_;
}

const COUNTRY& GAME::country(std::int32_t id) const {
    // Id 0 never touches the campaign's array. Any other id must be a valid index holding a
    // record, or it fails with the id in the message.
    if (id == 0) return sea_country();
    const auto& countries = the_campaign().country_array();
    if (!countries || !countries->valid_index(id)) fail("country id " + std::to_string(id) + " is not in the campaign");
    const Ref<COUNTRY>& c = countries->item(id);
    if (!c) fail("no record for country " + std::to_string(id));
    return *c;
}

std::int32_t GAME::alignment_of(std::int32_t country_id) const { return country(country_id).alignment(); }

// Only exactly 100 counts, so 99 is not mobilized.
bool GAME::fully_mobilized(std::int32_t country_id) const { return country(country_id).mobilization() == 100; }

bool GAME::on_map(std::int32_t x, std::int32_t y) const {
    // Half-open bounds: a 40 by 30 map takes x from 0 to 39 and y from 0 to 29.
    return x >= 0 && y >= 0 && x < map_width_ && y < map_height_;
}

const TILE& GAME::tile_at(std::int32_t x, std::int32_t y) const {
    const auto& tiles = the_campaign().tile_map();
    if (!tiles) fail("the campaign has no tile map");
    const TILE* tile = as<TILE>(tiles->item_at(x, y));
    // Unlike the layers below, an empty or non-tile cell fails here, because every cell is
    // expected to hold a tile.
    if (!tile) fail("no tile at " + at(x, y));
    return *tile;
}

const UNIT* GAME::unit_at(std::int32_t x, std::int32_t y) const {
    const auto& units = the_campaign().unit_map();
    if (!units) fail("the campaign has no unit map");
    // A missing layer fails, but an empty cell or a record of another type gives null.
    return as<UNIT>(units->item_at(x, y));
}

const RESOURCE* GAME::resource_at(std::int32_t x, std::int32_t y) const {
    const auto& resources = the_campaign().resource_map();
    if (!resources) fail("the campaign has no resource map");
    return as<RESOURCE>(resources->item_at(x, y));
}

const TERRAIN* GAME::terrain_at(std::int32_t x, std::int32_t y) const {
    const auto& layer = the_campaign().terrain_map();
    if (!layer) fail("the campaign has no terrain map");
    return as<TERRAIN>(layer->item_at(x, y));
}

const TERRAIN* GAME::road_at(std::int32_t x, std::int32_t y) const {
    // Roads and rails are read as TERRAIN records as well.
    const auto& layer = the_campaign().road_map();
    if (!layer) fail("the campaign has no road map");
    return as<TERRAIN>(layer->item_at(x, y));
}

const TERRAIN* GAME::rail_at(std::int32_t x, std::int32_t y) const {
    const auto& layer = the_campaign().rail_map();
    if (!layer) fail("the campaign has no rail map");
    return as<TERRAIN>(layer->item_at(x, y));
}

// New maps take the engine's current map width and height.
Ref<IntegerMap> GAME::new_integer_map() const { return IntegerMap::make(map_width_, map_height_); }
Ref<RealMap> GAME::new_real_map() const { return RealMap::make(map_width_, map_height_); }

}  // namespace engine
