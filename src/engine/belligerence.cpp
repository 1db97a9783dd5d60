// Belligerence: which countries are at war, and whether a unit may stand on a
// tile given the countries that own and control both.
#include "engine/guard.hpp"

namespace engine {

using namespace model;

namespace {

// Only an entry with exactly this belligerence counts as war in every check below.
constexpr std::int32_t at_war = 100;

// Walks a belligerence list from its first entry; true at the first entry at
// war whose id passes `wanted`.
template <class Wanted>
bool has_war_entry(const COUNTRY& c, Wanted wanted) {
    const auto& list = c.belligerence_list();
    // A missing list or an empty entry fails rather than being skipped; the walk stops at the
    // first match, so an empty entry after it is never seen.
    if (!list) fail("a country has no belligerence list");
    for (const auto& entry : list->items()) {
        if (!entry) fail("a belligerence list holds an empty entry");
        if (entry->belligerence() == at_war && wanted(entry->id())) return true;
    }
    return false;
}

}  // namespace

// Four lists are read in order, stopping at the first war entry that matches: a's parent's list
// naming b's parent, a's own list, then the same two from b's side. War recorded on either side is
// enough. For example, if only b's own list holds a at war, the last check still answers true.
bool GAME::countries_at_war(std::int32_t a, std::int32_t b) const {
    const COUNTRY& ca = country(a);
    const COUNTRY& cb = country(b);
    // The parents' lists, then each country's own list (naming the other or,
    // for a minor, the other's parent), in both directions.
    if (has_war_entry(country(ca.parent_id()), [&](std::int32_t id) { return id == cb.parent_id(); })) return true;
    if (has_war_entry(ca, [&](std::int32_t id) { return id == b || (valid_minor_id(b) && id == cb.parent_id()); }))
        return true;
    if (has_war_entry(country(cb.parent_id()), [&](std::int32_t id) { return id == ca.parent_id(); })) return true;
    return has_war_entry(cb, [&](std::int32_t id) { return id == a || (valid_minor_id(a) && id == ca.parent_id()); });
}

bool GAME::country_at_war(std::int32_t country_id) const {
    const COUNTRY& c = country(country_id);
    auto any = [](std::int32_t) { return true; };
    // True when any entry of the parent's list or of the country's own list is at war, whoever it
    // names.
    return has_war_entry(country(c.parent_id()), any) || has_war_entry(c, any);
}

bool GAME::valid_minor_belligerence(std::int32_t a, std::int32_t b) const {
    // Only pairs with at least one valid minor are checked, and the minor is passed first; two
    // majors, or ids that are neither, answer false.
    return guarded("valid_minor_belligerence", [&] {
        if (valid_major_id(a) && valid_minor_id(b)) return countries_at_war(b, a);
        if (valid_major_id(b) && valid_minor_id(a)) return countries_at_war(a, b);
        if (valid_minor_id(a) && valid_minor_id(b)) return countries_at_war(a, b);
        return false;
    });
}

bool GAME::common_belligerent(std::int32_t a, std::int32_t b) const {
    return guarded("common_belligerent", [&] {
        // Both countries must be fully mobilized. Then it is true when the two parents' lists hold
        // war entries with one and the same id, an enemy they share. Every pair of entries is
        // compared, so the cost grows with the product of the list lengths.
        if (!fully_mobilized(a) || !fully_mobilized(b)) return false;
        const auto& first = country(country(a).parent_id()).belligerence_list();
        const auto& second = country(country(b).parent_id()).belligerence_list();
        if (!first || !second) fail("a country has no belligerence list");
        for (const auto& e1 : first->items())
            for (const auto& e2 : second->items()) {
                if (!e1 || !e2) fail("a belligerence list holds an empty entry");
                if (e1->id() == e2->id() && e1->belligerence() == at_war && e2->belligerence() == at_war) return true;
            }
        return false;
    });
}

bool GAME::belligerence_enemy_unit(const UNIT& unit, std::int32_t g) const {
    // Only the unit's owner is weighed, never its controller: both it and `g` must be fully
    // mobilized and at war.
    const std::int32_t o = unit.country_id();
    return fully_mobilized(o) && fully_mobilized(g) && countries_at_war(o, g);
}

bool GAME::enemy_unit(const UNIT& unit, std::int32_t country_id) const {
    return guarded("enemy_unit", [&] { return belligerence_enemy_unit(unit, country_id); });
}

bool GAME::belligerence_enemy_tile(const TILE& tile, std::int32_t g) const {
    const std::int32_t o = tile.country_id(), k = tile.control_id();
    // The owner and `g` must both be fully mobilized. Then the tile is an enemy when its
    // controller is at war with `g`, or when the controller is of another side and the owner and
    // `g` pass the minor check.
    if (!fully_mobilized(o) || !fully_mobilized(g)) return false;
    if (countries_at_war(k, g)) return true;
    return alignment_of(k) != alignment_of(g) && valid_minor_belligerence(o, g);
}

bool GAME::enemy_tile(const TILE& tile, std::int32_t country_id) const {
    return guarded("enemy_tile", [&] { return belligerence_enemy_tile(tile, country_id); });
}

bool GAME::unit_tile_alignment_match(const UNIT& unit, const TILE& tile) const {
    return guarded("unit_tile_alignment_match", [&] {
        // Two stages: the controllers must agree first, then the owners decide.
        const std::int32_t uo = unit.country_id(), uc = unit.control_id();
        const std::int32_t to = tile.country_id(), tc = tile.control_id();
        // The controllers must be of one side and belong together.
        if (alignment_of(uc) != alignment_of(tc)) return false;
        // The controllers pass when they are equal, share an enemy, or the tile's owner is a valid
        // minor whose controller is not fully mobilized.
        if (!(uc == tc || common_belligerent(uc, tc) || (valid_minor_id(to) && !fully_mobilized(tc)))) return false;
        // The owners.
        const COUNTRY& owner = country(to);
        // `p` is set when the owners share a side, are at war while the tile's owner stands or its
        // occupier is fully mobilized, or the tile's owner is annexed.
        bool p = false;
        if (alignment_of(uo) == alignment_of(to))
            p = true;
        else if (countries_at_war(uo, to) && (!owner.surrendered() || fully_mobilized(owner.occupier_id())))
            p = true;
        else if (owner.annexed())
            p = true;
        // Otherwise, or when mobilization fails, only a surrendered or annexed tile owner whose
        // occupier is the unit's controller lets the unit stand there.
        if (p && ((fully_mobilized(to) && fully_mobilized(uo)) || uo == to)) return true;
        return (owner.surrendered() || owner.annexed()) && owner.occupier_id() == uc;
    });
}

bool GAME::has_active_minor(std::int32_t major_id) const {
    return guarded("has_active_minor", [&] {
        const std::int32_t side = alignment_of(major_id);
        // Ids 8 to 65 inclusive are scanned. The answer is true at the first one of the major's
        // side that is at mobilization 100, has this parent, and is neither surrendered nor
        // annexed.
        for (std::int32_t i = 8; i <= 65; ++i) {
            const COUNTRY& minor = country(i);
            if (minor.alignment() == side && minor.mobilization() == 100 && minor.parent_id() == major_id &&
                !minor.surrendered() && !minor.annexed())
                return true;
        }
        return false;
    });
}

}  // namespace engine
