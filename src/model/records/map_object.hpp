// MAP_OBJECT and the objects of the map layers other than units: TILE (the
// ground of a cell), TERRAIN (terrain, river, road and rail pieces), RESOURCE and
// FORTIFICATION. Placed objects are copies of the palettes' prototypes.
#pragma once

#include <cstdint>
#include <string>

#include "model/attributes.hpp"
#include "model/e.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/string_8.hpp"

#define MAP_OBJECT_ATTRIBUTES(A) A(std::int32_t, movement_cost, 0, rw)

#define TILE_ATTRIBUTES(A)                   \
    /* Owner and controller, country ids. */ \
    A(std::int32_t, country_id, 0, rw)       \
    A(std::int32_t, control_id, 0, rw)       \
    /* Edge mask: bit i for direction i. */  \
    A(std::int32_t, edge_id, 0, rw)

#define TERRAIN_ATTRIBUTES(A)                                                   \
    A(Ref<STRING_8>, name, nullptr, text_ro)                                    \
    /* Terrain id (0 to 12); for resources and fortifications a resource id. */ \
    A(std::int32_t, id, 0, rw)                                                  \
    A(std::int32_t, edge_id, 0, rw)

#define RESOURCE_ATTRIBUTES(A)      \
    A(std::int32_t, strength, 0, e) \
    A(std::int32_t, level, 0, e)

#define FORTIFICATION_ATTRIBUTES(A) A(bool, destroy_on_overrun, false, rw)

namespace model {

class MAP_OBJECT : public GAME_OBJECT {
    MODEL_DEFERRED_RECORD(MAP_OBJECT)
public:
    MODEL_ACCESSORS(MAP_OBJECT_ATTRIBUTES)

protected:
    MAP_OBJECT() = default;

    MODEL_FIELDS(MAP_OBJECT_ATTRIBUTES)
};

class TILE : public MAP_OBJECT {
    MODEL_RECORD(TILE)
public:
    TILE() = default;

    MODEL_ACCESSORS(TILE_ATTRIBUTES)

private:
    MODEL_FIELDS(TILE_ATTRIBUTES)
};

class TERRAIN : public MAP_OBJECT {
    MODEL_RECORD(TERRAIN)
public:
    TERRAIN() = default;

    MODEL_ACCESSORS(TERRAIN_ATTRIBUTES)

    void set_name(std::string v) { assign(name_, STRING_8::make(std::move(v))); }

protected:
    MODEL_FIELDS(TERRAIN_ATTRIBUTES)
};

class RESOURCE : public TERRAIN {
    MODEL_RECORD(RESOURCE)
public:
    RESOURCE() = default;

    MODEL_ACCESSORS(RESOURCE_ATTRIBUTES)

protected:
    MODEL_FIELDS(RESOURCE_ATTRIBUTES)
};

class FORTIFICATION : public RESOURCE {
    MODEL_RECORD(FORTIFICATION)
public:
    FORTIFICATION() = default;

    MODEL_ACCESSORS(FORTIFICATION_ATTRIBUTES)

private:
    MODEL_FIELDS(FORTIFICATION_ATTRIBUTES)
};

}  // namespace model
