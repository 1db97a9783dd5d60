// The AI land-plan script kinds: garrison, fortification and offensive plans,
// Scripts\AI\garrison.txt, fortification.txt and offensive.txt of a campaign.
// Each file holds one plan per block; the three kinds share the garrison
// check and differ in a few keys (see the tables in land_plan_scripts.cpp).
#pragma once

#include "scripts/frame/kind_registry.hpp"
#include "scripts/frame/script_object.hpp"

namespace scripts {

// The tables of the three kinds, built once and shared by every object.
const ScriptKind& garrison_kind();
const ScriptKind& fortification_kind();
const ScriptKind& offensive_kind();

// Adds the three kinds to the registry.
void register_land_plan_kinds(KindRegistry& registry);

class GARRISON_SCRIPT : public ScriptObject {
public:
    GARRISON_SCRIPT() : ScriptObject(garrison_kind()) {}
    static GARRISON_SCRIPT make() { return {}; }
};

class FORTIFICATION_SCRIPT : public ScriptObject {
public:
    FORTIFICATION_SCRIPT() : ScriptObject(fortification_kind()) {}
    static FORTIFICATION_SCRIPT make() { return {}; }
};

class OFFENSIVE_SCRIPT : public ScriptObject {
public:
    OFFENSIVE_SCRIPT() : ScriptObject(offensive_kind()) {}
    static OFFENSIVE_SCRIPT make() { return {}; }
};

}  // namespace scripts
