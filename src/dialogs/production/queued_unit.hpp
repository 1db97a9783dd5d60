// The unit of a new production queue entry: made from the country's
// prototype, edited in the queue dialog, and copied into the queue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "model/records/country.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/unit.hpp"
#include "model/records/unit_build_struct.hpp"

namespace dialogs {

// The prototype slot of a country's queued units: a major's own (1 to 6),
// 7 for every other country.
std::int32_t queue_prototype_slot(std::int32_t country_id);

// The country's build cost of a unit type (decoded); a failure when the
// country has no such entry.
std::int32_t unit_base_cost(const model::COUNTRY& country, std::int32_t unit_type);

struct QueuedUnitChoice {
    std::int32_t country_id = 0;
    std::int32_t unit_type = 0;
    std::string name;
    // The rating of the chosen HQ name (3 without a name).
    std::int32_t rating = 3;
};

// A deep copy of the prototype of the chosen type, ready to queue: strength
// 10 (a carrier's aircraft too), the chosen name, the country as owner and
// its parent as controller, a deep copy of the country's combat values of
// the type with their means, the country's build cost (an HQ 5 % more per
// rating point) and the research values of its levels. Null when the
// prototype list holds no unit at the type's place.
model::Ref<model::UNIT> prepare_queued_unit(const engine::GAME& game, const engine::PrototypeList* prototypes,
                                            const model::COUNTRY& country, const QueuedUnitChoice& choice);

// The most strength a unit of this experience may have: 10 and one more
// per whole point of experience.
std::int32_t strength_limit(float experience);

// The unit's new experience; its strength, and a carrier's aircraft
// strength, no higher than the new limit allows.
void set_queued_experience(model::UNIT& unit, float experience);

// The sprite of a unit at its first level: a type whose picture follows the
// level (model::picture_follows_level_1) takes the level's picture within
// its six, the first being the prototype's; any other type keeps the
// prototype's.
std::int32_t level_sprite_index(std::int32_t prototype_index, std::int32_t unit_type, std::int32_t level_1);

// The entry Add/Edit queues: its own deep copy of the unit, whose research
// values are brought up to date for the levels it shows, and of the date.
model::Ref<model::PRODUCTION_STRUCT> queue_entry(const engine::GAME& game, const model::COUNTRY& country,
                                                 const model::Ref<model::UNIT>& unit, const model::Ref<model::DATE>& date,
                                                 bool max_research);

}  // namespace dialogs
