// What placing an object of each edit layer takes, as one table keyed by the
// layer: the test that accepts or refuses the tile, whether the name of the
// object replaced carries over to the held object, the repairs that follow,
// how much of the map is drawn again, and the script date stamps reset for
// the maps that changed. The border ring, the stamp rows and the step that
// places a copy of the held object are here once, for the clicks and for the
// palette keys.
#pragma once

#include <cstdint>
#include <vector>

#include "document/edit_layers.hpp"
#include "document/edit_repairs.hpp"
#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/journal.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_position.hpp"

namespace document {

using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;

// Position (x, y) lies on the border ring of a map of w by h tiles: the
// first and last column, and the first and last row of the even columns.
bool on_border_ring(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

// ---- Script date stamps ---------------------------------------------------------

// Which maps a stamp row looks at.
enum class StampMap { tile, terrain, resource, tile_or_resource };

// When the row's map (or one of its two maps) changed, these stamps become 0.
struct StampRow {
    StampMap map;
    std::vector<std::int32_t> ai;
    std::vector<std::int32_t> event;
};
using StampRows = std::vector<StampRow>;

namespace stamp_rows {
const StampRows& tile_placement();
const StampRows& terrain_placement();
const StampRows& resource_placement();
const StampRows& removal();
// The "+" and "-" keys.
const StampRows& next_entry();
const StampRows& previous_entry();
}  // namespace stamp_rows

// The maps an edit's stamps look at, asked after the edit.
class MapChanges {
public:
    // Opens the question on the campaign as it is now (the change journal
    // then tracks it).
    explicit MapChanges(const model::Ref<model::CAMPAIGN>& campaign);
    // The map differs from what it held at the opening.
    bool changed(StampMap map);

private:
    model::Ref<model::CAMPAIGN> campaign_;
    model::JournalMark mark_;
};

// Sets to 0 the stamps of every row whose map changed.
void reset_script_stamps(const StampRows& rows, MapChanges& changes, model::CAMPAIGN& campaign);

// ---- The draw branches ----------------------------------------------------------

// What the acceptance test of a branch looks at.
struct PlacementSite {
    const model::CAMPAIGN& campaign;
    const engine::GAME* game;
    model::MAP_POSITION position;
    const model::TILE& tile;
    const model::GAME_OBJECT& held;
};

enum class Redraw { whole_map, tile };

struct DrawBranch {
    EditLayer layer;
    // The held object is of the class the layer places.
    bool (*holds)(const model::GAME_OBJECT& held);
    // The tile takes the held object.
    bool (*accepts)(const PlacementSite& site);
    // The name of the object replaced carries over to the held object.
    bool carries_name;
    campaign_files::EditKind repairs;
    Redraw redraw;
    // Null: no stamp changes.
    const StampRows* stamps;
};

// The branch of a layer that places palette objects; null for the text, unit
// and weather layers.
const DrawBranch* draw_branch(EditLayer layer);

// Stores a new copy of the held object at the position of the map; the map
// never holds the held object itself, which serves the next click.
model::Ref<model::GAME_OBJECT> place_copy(ObjectMap& map, const model::Ref<model::GAME_OBJECT>& held,
                                          const model::MAP_POSITION& position);

// The held resource takes over, from the resource it replaces, the name, the
// level and (between fortifications and fortresses) `destroy_on_overrun`.
void carry_over_resource(model::RESOURCE& held, const model::RESOURCE& replaced);

// A capital stands at the position of the country: it is put at the front of
// the country's capitals, industrial centres and supply centres, in each
// list that does not hold it yet.
void enter_capital(model::COUNTRY& country, const model::MAP_POSITION& position);

}  // namespace document
