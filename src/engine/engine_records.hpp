// Records that the engine creates and carries but that no campaign stores:
// the game options handed to the engine, and the entry types of its
// statistics arrays, which the editor creates without entries.
#pragma once

#include "model/type_info.hpp"

namespace engine {

class OPTIONS : public model::Object {
    MODEL_RECORD(OPTIONS)
public:
    OPTIONS() = default;
    static model::Ref<OPTIONS> make() { return model::make_ref<OPTIONS>(); }
};

class RESOURCE_DATA : public model::Object {
    MODEL_RECORD(RESOURCE_DATA)
};

class MILITARY_STRENGTH_STRUCT : public model::Object {
    MODEL_RECORD(MILITARY_STRENGTH_STRUCT)
};

class OFFENSIVE_DEFENSIVE_POWER_STRUCT : public model::Object {
    MODEL_RECORD(OFFENSIVE_DEFENSIVE_POWER_STRUCT)
};

}  // namespace engine
