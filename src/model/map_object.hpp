// MAP_OBJECT and the objects of the map layers other than units: TILE (the
// ground of a cell), TERRAIN (terrain, river, road and rail pieces), RESOURCE and
// FORTIFICATION. Placed objects are copies of the palettes' prototypes.
#pragma once

#include <cstdint>
#include <string>

#include "model/e.hpp"
#include "model/game_object.hpp"
#include "model/string_8.hpp"
#include "model/type_info.hpp"

namespace model {

class MAP_OBJECT : public GAME_OBJECT {
    MODEL_DEFERRED_RECORD(MAP_OBJECT)
public:
    std::int32_t movement_cost() const { return movement_cost_; }

    void set_movement_cost(std::int32_t v) { assign(movement_cost_, v); }

protected:
    MAP_OBJECT() = default;

    std::int32_t movement_cost_ = 0;
};

class TILE : public MAP_OBJECT {
    MODEL_RECORD(TILE)
public:
    TILE() = default;

    // Owner and controller, country ids.
    std::int32_t country_id() const { return country_id_; }
    std::int32_t control_id() const { return control_id_; }
    // Edge mask: bit i for direction i.
    std::int32_t edge_id() const { return edge_id_; }

    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_control_id(std::int32_t v) { assign(control_id_, v); }
    void set_edge_id(std::int32_t v) { assign(edge_id_, v); }

private:
    std::int32_t country_id_ = 0;
    std::int32_t control_id_ = 0;
    std::int32_t edge_id_ = 0;
};

class TERRAIN : public MAP_OBJECT {
    MODEL_RECORD(TERRAIN)
public:
    TERRAIN() = default;

    const std::string& name() const { return text_of(name_); }
    const Ref<STRING_8>& name_string() const { return name_; }
    // Terrain id (0 to 12); for resources and fortifications a resource id.
    std::int32_t id() const { return id_; }
    std::int32_t edge_id() const { return edge_id_; }

    void set_name(std::string v) { assign(name_, STRING_8::make(std::move(v))); }
    void set_id(std::int32_t v) { assign(id_, v); }
    void set_edge_id(std::int32_t v) { assign(edge_id_, v); }

protected:
    Ref<STRING_8> name_;
    std::int32_t id_ = 0;
    std::int32_t edge_id_ = 0;
};

class RESOURCE : public TERRAIN {
    MODEL_RECORD(RESOURCE)
public:
    RESOURCE() = default;

    std::int32_t strength() const { return E::decoded_integer(strength_e_); }
    std::int32_t level() const { return E::decoded_integer(level_e_); }

    void set_strength(std::int32_t v) { assign(strength_e_, E::encoded_integer(v)); }
    void set_level(std::int32_t v) { assign(level_e_, E::encoded_integer(v)); }

protected:
    std::int32_t strength_e_ = 0;
    std::int32_t level_e_ = 0;
};

class FORTIFICATION : public RESOURCE {
    MODEL_RECORD(FORTIFICATION)
public:
    FORTIFICATION() = default;

    bool destroy_on_overrun() const { return destroy_on_overrun_; }

    void set_destroy_on_overrun(bool v) { assign(destroy_on_overrun_, v); }

private:
    bool destroy_on_overrun_ = false;
};

}  // namespace model
