// The AI sea-plan script kinds: amphibious and transport plans, each with a
// minor form, and fleet plans; Scripts\AI\amphibious.txt, transport.txt,
// amphibious_minor.txt, transport_minor.txt and fleet.txt of a campaign.
// Each file holds one plan per block. The kinds share the offensive plan's
// check and differ in their goal and friendly rules and in a few keys (see
// the tables in sea_plan_scripts.cpp).
#pragma once

#include "scripts/frame/kind_registry.hpp"
#include "scripts/frame/script_object.hpp"

namespace scripts {

// The tables of the five kinds, built once and shared by every object.
const ScriptKind& amphibious_kind();
const ScriptKind& transport_kind();
const ScriptKind& amphibious_minor_kind();
const ScriptKind& transport_minor_kind();
const ScriptKind& fleet_kind();

// Adds the five kinds to the registry.
void register_sea_plan_kinds(KindRegistry& registry);

class AMPHIBIOUS_SCRIPT : public ScriptObject {
public:
    AMPHIBIOUS_SCRIPT() : ScriptObject(amphibious_kind()) {}
    static AMPHIBIOUS_SCRIPT make() { return {}; }
};

class TRANSPORT_SCRIPT : public ScriptObject {
public:
    TRANSPORT_SCRIPT() : ScriptObject(transport_kind()) {}
    static TRANSPORT_SCRIPT make() { return {}; }
};

class AMPHIBIOUS_MINOR_SCRIPT : public ScriptObject {
public:
    AMPHIBIOUS_MINOR_SCRIPT() : ScriptObject(amphibious_minor_kind()) {}
    static AMPHIBIOUS_MINOR_SCRIPT make() { return {}; }
};

class TRANSPORT_MINOR_SCRIPT : public ScriptObject {
public:
    TRANSPORT_MINOR_SCRIPT() : ScriptObject(transport_minor_kind()) {}
    static TRANSPORT_MINOR_SCRIPT make() { return {}; }
};

class FLEET_SCRIPT : public ScriptObject {
public:
    FLEET_SCRIPT() : ScriptObject(fleet_kind()) {}
    static FLEET_SCRIPT make() { return {}; }
};

}  // namespace scripts
