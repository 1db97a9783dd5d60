// The AI purchase, diplomacy and research script kinds: the files
// purchase.txt, diplomacy.txt and research.txt of a campaign's Scripts\AI
// folder. Each file holds one plan of the computer player per block; the
// three share their head, position and condition keys and differ in their own
// keys (the purchase units and destination, the diplomatic country, the
// research technologies; see the tables in ai_scripts.cpp).
#pragma once

#include "scripts/frame/kind_registry.hpp"
#include "scripts/frame/script_object.hpp"

namespace scripts {

// The tables of the three kinds, built once and shared by every object.
const ScriptKind& purchase_kind();
const ScriptKind& diplomacy_kind();
const ScriptKind& research_kind();

// Adds the three kinds to the registry.
void register_ai_kinds(KindRegistry& registry);

class PURCHASE_SCRIPT : public ScriptObject {
public:
    PURCHASE_SCRIPT() : ScriptObject(purchase_kind()) {}
    static PURCHASE_SCRIPT make() { return {}; }
};

class DIPLOMACY_SCRIPT : public ScriptObject {
public:
    DIPLOMACY_SCRIPT() : ScriptObject(diplomacy_kind()) {}
    static DIPLOMACY_SCRIPT make() { return {}; }
};

class RESEARCH_SCRIPT : public ScriptObject {
public:
    RESEARCH_SCRIPT() : ScriptObject(research_kind()) {}
    static RESEARCH_SCRIPT make() { return {}; }
};

}  // namespace scripts
