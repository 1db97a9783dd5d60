#include "campaign_files/unit_table_integrity.hpp"

#include <vector>
#include <utility>

#include "campaign_files/rule_table_integrity.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "campaign_files/unit_walk.hpp"
#include "engine/numbers.hpp"
#include "model/combat_target_struct.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/loop_circuit.hpp"
#include "model/loop_struct.hpp"
#include "model/unit_build_struct.hpp"

namespace campaign_files {

using namespace unit_walk;
using model::UNIT;

namespace {

constexpr std::int32_t last_limited_type = 19;

bool is_transport(const UNIT& u) {
    return u.id() == unit_type::transport || u.id() == unit_type::amphibious_transport;
}

// The unit a transport on the map carries, or none.
UNIT* carried_by(const UNIT& transport) {
    const auto* t = dynamic_cast<const model::TRANSPORT*>(&transport);
    return t ? t->unit().get() : nullptr;
}

model::UNIT_BUILD_STRUCT& build_info(const model::CAMPAIGN& campaign, std::int32_t country_id) {
    const auto& b = country(campaign, country_id).unit_build_info();
    if (!b) fail("a country has no unit build information");
    return *b;
}

std::int32_t hq_rating(const UNIT& u) {
    const auto* land = dynamic_cast<const model::LAND_UNIT*>(&u);
    return land ? land->hq_rating() : 0;
}

// Files one named unit in the lists of `country_id`: an HQ in the HQ list,
// any other unit in the name list of its type.
void file_name(engine::GAME& game, const model::CAMPAIGN& campaign, std::int32_t country_id, const UNIT& u) {
    const std::string name = u.name();
    if (name.empty()) return;
    model::UNIT_BUILD_STRUCT& build = build_info(campaign, country_id);
    // A type without a name list (the transports) has no names to keep.
    if (u.id() != unit_type::hq && !(build.name_array() && build.name_array()->valid_index(u.id()))) return;
    if (game.build_list_has_unit_name(country_id, u.id(), name)) return;
    if (u.id() == unit_type::hq && u.type_id() == 1) {
        if (!build.hq_list()) fail("a country has no HQ list");
        build.hq_list()->extend(model::HQ_STRUCT::make(u.name_e(), model::E::encoded_integer(hq_rating(u))));
    } else {
        const auto& list = build.name_array()->item(u.id());
        if (!list) fail("a country has no name list for a unit type");
        list->extend(model::STRING_8::make(u.name_e()));
    }
}

// The unit's own copy of its country's combat target record for `type`, with
// the averages of `land` (attack and defence against soft and tank targets)
// or, when `air`, against air and bomber targets, or else the three naval
// values.
enum class Averages { land, air, naval };

void copy_combat_targets(const model::CAMPAIGN& campaign, UNIT& u, Averages averages) {
    const auto& table = country(campaign, u.country_id()).combat_target_info();
    if (!table) fail("a country has no combat target table");
    const auto& entry = table->item(u.id());
    if (!entry) fail("a combat target table entry is empty");
    model::Ref<model::COMBAT_TARGET_STRUCT> own = model::deep_copy(entry);
    const model::COMBAT_TARGET_STRUCT& v = *own;
    double o = 0, d = 0;
    switch (averages) {
    case Averages::air:
        o = (double(v.aa()) + v.ba()) / 2;
        d = (double(v.ad()) + v.bd()) / 2;
        break;
    case Averages::land:
        o = (double(v.sa()) + v.ta()) / 2;
        d = (double(v.sd()) + v.td()) / 2;
        break;
    case Averages::naval:
        o = (double(v.na()) + v.ca() + v.ua()) / 3;
        d = (double(v.nd()) + v.cd() + v.ud()) / 3;
        break;
    }
    own->set_o(static_cast<float>(o));
    own->set_d(static_cast<float>(d));
    u.set_combat_target_info(own);
}

Averages averages_of(const UNIT& u) {
    if (u.type_id() != 1) return Averages::naval;
    const std::int32_t t = u.id();
    return t == 7 || t == 11 || t == 12 || t == 13 ? Averages::air : Averages::land;
}

}  // namespace

std::int32_t base_cost(const model::CAMPAIGN& campaign, std::int32_t country_id, std::int32_t type) {
    const auto& costs = build_info(campaign, country_id).cost_array();
    if (!costs) fail("a country has no base costs");
    return model::E::decoded_integer(costs->item(type));
}

bool costed_from_table(std::int32_t type) { return type == unit_type::hq || type == unit_type::partisans; }

void set_cost_from_table(UNIT& u, std::int32_t base) {
    std::int32_t cost = base;
    if (u.id() == unit_type::hq) {
        const std::int32_t product = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::int64_t>(base) * hq_rating(u)));
        cost = base + engine::rounded(0.05 * product);
    }
    if (u.cost() != cost) u.set_cost(cost);
}

void settle_unit_cost(const engine::GAME& game, UNIT& unit) {
    if (unit.id() == unit_type::transport || unit.id() == unit_type::amphibious_transport) return;
    const std::int32_t base = base_cost(campaign_of(game), unit.country_id(), unit.id());
    if (costed_from_table(unit.id())) set_cost_from_table(unit, base);
    game.set_updated_unit_research_values(unit, false, true, base);
}

void verify_integrity_of_unit_cost_values(engine::GAME& game) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    for_each_map_unit(game, [&](UNIT& u) {
        UNIT* costed = &u;
        std::int32_t table_country = u.country_id();
        if (is_transport(u)) {
            // A transport keeps its own cost; the unit it carries is costed.
            costed = carried_by(u);
            if (!costed) return;
            if (costed_from_table(costed->id())) table_country = costed->country_id();
        }
        const std::int32_t base = base_cost(campaign, table_country, costed->id());
        if (costed_from_table(costed->id()))
            set_cost_from_table(*costed, base);
        else
            game.set_updated_unit_research_values(*costed, false, true, base);
    });
    for_each_queued_unit(game, [&](UNIT& u) { settle_unit_cost(game, u); });
}

void verify_integrity_of_unit_build_info(engine::GAME& game) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    // Limits. A tally of the units each country and type could count (a
    // transport under both its own type and its cargo's, a queued unit under
    // its own country whichever queue holds it) bounds the count from above:
    // the count is asked only where that bound exceeds the stored limit.
    constexpr std::int32_t types = last_limited_type + 1;
    std::vector<std::int32_t> bound(static_cast<std::size_t>((last_country + 1) * types), 0);
    auto tally = [&](std::int32_t k, std::int32_t type) {
        if (k >= first_country && k <= last_country && type >= 0 && type < types)
            ++bound[static_cast<std::size_t>(k * types + type)];
    };
    auto note = [&](std::int32_t k, const UNIT& u) {
        tally(k, u.id());
        if (const model::TRANSPORT* t = dynamic_cast<const model::TRANSPORT*>(&u))
            if (t->unit() && t->unit()->id() != u.id()) tally(k, t->unit()->id());
    };
    for_each_map_unit(game, [&](UNIT& u) { note(u.country_id(), u); });
    for_each_queued_unit(game, [&](UNIT& u) { note(u.country_id(), u); });
    if (const auto& loops = campaign.loop_list())
        for (const auto& circuit : loops->items())
            if (circuit && circuit->unit_list())
                for (const auto& travelling : circuit->unit_list()->items())
                    if (travelling && travelling->unit()) note(travelling->unit()->country_id(), *travelling->unit());
    for (std::int32_t k = first_country; k <= last_country; ++k)
        for (std::int32_t type = 0; type < types; ++type) {
            const std::int32_t most = bound[static_cast<std::size_t>(k * types + type)];
            if (most == 0) continue;
            const auto& limits = build_info(campaign, k).limit_array();
            if (!limits) fail("a country has no build limits");
            if (model::E::decoded_integer(limits->item(type)) >= most) continue;
            const std::int32_t count = game.number_of_unit_type(k, type);
            if (count > 0 && model::E::decoded_integer(limits->item(type)) < count)
                limits->put(model::E::encoded_integer(count), type);
        }
    // Names, the map's units first.
    for_each_map_unit(game, [&](UNIT& u) {
        if (is_transport(u)) {
            if (const UNIT* carried = carried_by(u)) file_name(game, campaign, u.country_id(), *carried);
            return;
        }
        file_name(game, campaign, u.country_id(), u);
    });
    for_each_queued_unit(game, [&](UNIT& u) { file_name(game, campaign, u.country_id(), u); });
}

void verify_integrity_of_unit_combat_target_info(engine::GAME& game) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    for_each_map_unit(game, [&](UNIT& u) {
        copy_combat_targets(campaign, u, averages_of(u));
        if (u.type_id() == 1) return;
        if (is_transport(u))
            if (UNIT* carried = carried_by(u)) copy_combat_targets(campaign, *carried, Averages::land);
    });
    for_each_queued_unit(game, [&](UNIT& u) { copy_combat_targets(campaign, u, averages_of(u)); });
}

void verify_integrity_after_country_data(engine::GAME& game) {
    verify_integrity_of_unit_cost_values(game);
    verify_integrity_of_unit_combat_target_info(game);
    verify_integrity_of_resource_research_values(game);
    verify_integrity_of_unit_research_values(game);
}

}  // namespace campaign_files
