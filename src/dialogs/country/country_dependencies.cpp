/*
 * Answers and repairs the ties between a campaign's country records, where ids 1 to 6 are majors,
 * 8 to 65 minors and 7 the neutral parent. The queries return ids in the order they were found.
 * Callers keep a query's result from before a change, such as the countries at war, so that the
 * matching reset or restore can act on it afterwards. The resets write straight into the live
 * records. reset_belligerence_lists runs five passes in a fixed order, and each pass relies on the
 * ones before it.
 */
#include "dialogs/country/country_dependencies.hpp"

#include "support/failure.hpp"

namespace dialogs {

namespace {

using model::BELLIGERENCE_STRUCT;
using model::COUNTRY;

constexpr std::int32_t neutral = 7;
// An entry's belligerence value of 100 marks a war; resets and new entries use 0.
constexpr std::int32_t at_war = 100;

bool major(std::int32_t id) { return id >= 1 && id <= 6; }
bool minor(std::int32_t id) { return id >= 8 && id <= 65; }
// Alignment 1 is the side counted as axis and 2 the allied side, as the two counters below use
// them.
bool aligned(const COUNTRY& c) { return c.alignment() == 1 || c.alignment() == 2; }
bool mobilised(const COUNTRY& c) { return c.mobilization() == 100; }

// The record of a country id; ids outside the array (the sea among them)
// have none.
COUNTRY* find(const model::CAMPAIGN& campaign, std::int32_t id) {
    const auto& countries = campaign.country_array();
    // A missing array and an out-of-range id both give null, so parent ids and entry ids can be
    // probed without a throw.
    if (!countries || !countries->valid_index(id)) return nullptr;
    return countries->item(id).get();
}

COUNTRY& country(const model::CAMPAIGN& campaign, std::int32_t id) {
    COUNTRY* c = find(campaign, id);
    // The loops over ids 1 to 65 rely on every one of those ids having a record, or this throws.
    if (!c) throw support::Failure("the campaign holds no country " + std::to_string(id));
    return *c;
}

template <class Visit>
void each_entry(const COUNTRY& c, Visit&& visit) {
    // A country without a list has no entries, and null entries are skipped.
    if (!c.belligerence_list()) return;
    for (const auto& e : c.belligerence_list()->items())
        if (e) visit(*e);
}

std::int32_t mobilised_majors(const model::CAMPAIGN& campaign, std::int32_t alignment) {
    std::int32_t n = 0;
    // Only mobilisation of exactly 100 counts: with axis majors 1 and 3 at 100 and 2 at 99, the
    // result is 2.
    for (std::int32_t i = 1; i <= 6; ++i) {
        const COUNTRY& c = country(campaign, i);
        if (c.alignment() == alignment && mobilised(c)) ++n;
    }
    return n;
}

// The lowest major other than x on the side, or x when there is none.
std::int32_t lowest_major_of(const model::CAMPAIGN& campaign, std::int32_t alignment, std::int32_t x) {
    // With majors 2 and 5 allied, x = 2 gives 5; when x is the side's only major, x comes back.
    for (std::int32_t k = 1; k <= 6; ++k)
        if (k != x && country(campaign, k).alignment() == alignment) return k;
    return x;
}

void set_entries(const COUNTRY& c, std::int32_t other, std::int32_t value) {
    // Every entry naming other is changed, not just the first; a missing entry is not added.
    each_entry(c, [&](BELLIGERENCE_STRUCT& e) {
        if (e.id() == other) e.set_belligerence(value);
    });
}

void release(COUNTRY& c) {
    // Annexation is left to the caller; only the occupier and both surrender flags are cleared.
    c.set_occupier_id(0);
    c.set_surrendered(false);
    c.set_surrendered_once(false);
}

}  // namespace

std::int32_t number_of_axis_majors(const model::CAMPAIGN& campaign) { return mobilised_majors(campaign, 1); }
std::int32_t number_of_allied_majors(const model::CAMPAIGN& campaign) { return mobilised_majors(campaign, 2); }

CountryIds belligerence_dependancy_list(const model::CAMPAIGN& campaign, std::int32_t x) {
    CountryIds list;
    // The two halves are not merged, so a minor that names x and is named by x appears twice.
    if (!major(x)) return list;
    each_entry(country(campaign, x), [&](const BELLIGERENCE_STRUCT& e) {
        if (e.belligerence() == at_war) list.push_back(e.id());
    });
    // Only minors are scanned, so a major at war with x shows only through x's own entries.
    for (std::int32_t i = 8; i <= 65; ++i)
        each_entry(country(campaign, i), [&](const BELLIGERENCE_STRUCT& e) {
            if (e.id() == x && e.belligerence() == at_war) list.push_back(i);
        });
    return list;
}

CountryIds minor_belligerence_dependancy_list(const model::CAMPAIGN& campaign, std::int32_t x) {
    CountryIds list;
    if (!major(x)) return list;
    for (std::int32_t i = 8; i <= 65; ++i) {
        const COUNTRY& c = country(campaign, i);
        // Any war counts, whoever the enemy is.
        if (c.parent_id() != x) continue;
        bool warring = false;
        each_entry(c, [&](const BELLIGERENCE_STRUCT& e) { warring = warring || e.belligerence() == at_war; });
        if (warring) list.push_back(i);
    }
    return list;
}

CountryIds occupier_dependancy_list(const model::CAMPAIGN& campaign, std::int32_t x, bool without_annexed,
                                    bool without_minors) {
    CountryIds list;
    // x itself is listed when its own occupier id is x.
    for (std::int32_t i = 1; i <= 65; ++i) {
        const COUNTRY& c = country(campaign, i);
        if (c.occupier_id() != x) continue;
        if (without_annexed && c.annexed()) continue;
        if (without_minors && minor(i)) continue;
        list.push_back(i);
    }
    return list;
}

CountryIds parent_dependancy_list(const model::CAMPAIGN& campaign, std::int32_t x) {
    CountryIds list;
    for (std::int32_t i = 1; i <= 65; ++i) {
        if (i == x) continue;
        const COUNTRY& c = country(campaign, i);
        // Any of the three parent fields ties the country to x.
        if (c.parent_id() == x || c.allied_parent_id() == x || c.axis_parent_id() == x) list.push_back(i);
    }
    return list;
}

bool has_belligerence_entry(const model::CAMPAIGN& campaign, std::int32_t a, std::int32_t b) {
    const COUNTRY& ca = country(campaign, a);
    // For a minor 12 with parent 2 and b = 20 with parent 3, the result is true if 2's list names
    // 3, or if 12's list names 20 or 3.
    const std::int32_t pb = country(campaign, b).parent_id();
    bool found = false;
    if (const COUNTRY* pa = find(campaign, ca.parent_id()))
        each_entry(*pa, [&](const BELLIGERENCE_STRUCT& e) { found = found || e.id() == pb; });
    if (found) return true;
    each_entry(ca, [&](const BELLIGERENCE_STRUCT& e) { found = found || e.id() == b || (minor(b) && e.id() == pb); });
    return found;
}

void reset_occupier_dependancy_list(model::CAMPAIGN& campaign, std::int32_t x, bool without_annexed,
                                    bool without_minors) {
    // The list is taken before any write, so the countries released are exactly those occupied at
    // the start.
    for (std::int32_t i : occupier_dependancy_list(campaign, x, without_annexed, without_minors)) {
        COUNTRY& c = country(campaign, i);
        release(c);
        c.set_annexed(false);
    }
}

void reset_parent_dependancy_list(model::CAMPAIGN& campaign, std::int32_t x) {
    for (std::int32_t d : parent_dependancy_list(campaign, x)) {
        COUNTRY& c = country(campaign, d);
        // Only mobilised dependants lose their parent, alignment and mobilisation; an unmobilised
        // one keeps parent_id x.
        if (mobilised(c)) {
            c.set_parent_id(neutral);
            c.set_alignment(0);
            c.set_mobilization(0);
            release(c);
        }
        // Because of the else, at most one side's parent is replaced; when x is its side's only
        // major, the field stays x.
        if (c.allied_parent_id() == x) c.set_allied_parent_id(lowest_major_of(campaign, 2, x));
        else if (c.axis_parent_id() == x) c.set_axis_parent_id(lowest_major_of(campaign, 1, x));
    }
}

void reset_belligerence_dependancy_list(model::CAMPAIGN& campaign, std::int32_t x, const CountryIds& countries) {
    for (std::int32_t d : countries) {
        COUNTRY& c = country(campaign, d);
        // Only the first entry naming x is zeroed, and the country is released only when such an
        // entry exists.
        if (!c.belligerence_list()) continue;
        for (const auto& e : c.belligerence_list()->items())
            if (e && e->id() == x) {
                e->set_belligerence(0);
                release(c);
                break;
            }
    }
}

void restore_belligerence_dependancy_list(model::CAMPAIGN& campaign, std::int32_t x, const CountryIds& countries) {
    const COUNTRY& cx = country(campaign, x);
    // Both sides are set to war, but an entry missing on either side stays missing, because
    // set_entries never adds.
    for (std::int32_t d : countries) set_entries(cx, d, at_war);
    for (std::int32_t d : countries) set_entries(country(campaign, d), x, at_war);
}

void reset_belligerence_lists(model::CAMPAIGN& campaign, const engine::GAME& game) {
    // 1. Only an aligned, mobilised, unannexed country keeps its list.
    for (std::int32_t i = 1; i <= 65; ++i) {
        COUNTRY& c = country(campaign, i);
        // Pass 1 wipes every list unless the country is aligned, mobilised and not annexed.
        if (!c.belligerence_list() || c.belligerence_list()->is_empty()) continue;
        if (!(aligned(c) && mobilised(c) && !c.annexed())) c.belligerence_list()->wipe_out();
    }
    // 2. No entry for a neutral country or one of the owner's side.
    for (std::int32_t i = 1; i <= 65; ++i) {
        COUNTRY& c = country(campaign, i);
        auto& list = c.belligerence_list();
        if (!list) continue;
        // The list is walked backwards by its 1-based index, so remove_i_th never shifts an entry
        // not yet visited; a null entry or an unknown id counts as alignment 0 and is removed.
        for (std::int32_t k = list->count(); k >= 1; --k) {
            const auto& e = list->i_th(k);
            const COUNTRY* other = e ? find(campaign, e->id()) : nullptr;
            const std::int32_t a = other ? other->alignment() : 0;
            if (a == 0 || a == c.alignment()) list->remove_i_th(k);
        }
    }
    // 3. A war needs a mobilised enemy.
    for (std::int32_t i = 1; i <= 65; ++i)
        each_entry(country(campaign, i), [&](BELLIGERENCE_STRUCT& e) {
            const COUNTRY* other = find(campaign, e.id());
            // A war against a country below 100 mobilisation, or one without a record, drops to 0.
            if (e.belligerence() == at_war && !(other && mobilised(*other))) e.set_belligerence(0);
        });
    // 4. Every aligned country has an entry for each major of the other side.
    for (std::int32_t i = 1; i <= 65; ++i) {
        COUNTRY& c = country(campaign, i);
        if (!aligned(c) || c.annexed()) continue;
        for (std::int32_t k = 1; k <= 6; ++k) {
            // has_belligerence_entry also looks at the parent's list, so a minor whose parent
            // already names the enemy gets no entry of its own. New entries start at 0.
            if (k == i) continue;
            const COUNTRY& m = country(campaign, k);
            if (!aligned(m) || m.alignment() == c.alignment()) continue;
            if (has_belligerence_entry(campaign, i, k)) continue;
            if (!c.belligerence_list()) c.set_belligerence_list(model::LINKED_LIST<model::Ref<BELLIGERENCE_STRUCT>>::make());
            c.belligerence_list()->extend(BELLIGERENCE_STRUCT::make(k, 0));
        }
    }
    // 5. The wars of a major's mobilised minors are the major's wars too.
    for (std::int32_t m = 1; m <= 6; ++m) {
        const COUNTRY& cm = country(campaign, m);
        // Only mobilised majors for which the game reports an active minor take over their minors'
        // wars, on both sides where entries exist.
        if (!mobilised(cm) || !game.has_active_minor(m)) continue;
        for (std::int32_t k = 8; k <= 65; ++k) {
            const COUNTRY& ck = country(campaign, k);
            if (ck.parent_id() != m || !mobilised(ck)) continue;
            each_entry(ck, [&](const BELLIGERENCE_STRUCT& e) {
                if (e.belligerence() != at_war) return;
                set_entries(cm, e.id(), at_war);
                if (const COUNTRY* f = find(campaign, e.id())) set_entries(*f, m, at_war);
            });
        }
    }
}

}  // namespace dialogs
