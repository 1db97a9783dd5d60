#include "campaign_files/unit_rebuilds.hpp"

#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/records/combat_target_struct.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/type_info.hpp"

namespace campaign_files {

namespace {

// Where the words of a combat target record lie in it, found once from its
// descriptor; none when a word is not a plain 32-bit value or the record has
// another number of them, and then every unit goes to the engine. When the
// words lie side by side in their order they are read in one move.
struct RecordLayout {
    std::vector<std::size_t> offsets;
    bool side_by_side = false;
    std::size_t o = 0, d = 0;  // the averages' words
};

const std::optional<RecordLayout>& record_layout() {
    static const std::optional<RecordLayout> layout = []() -> std::optional<RecordLayout> {
        const model::TypeInfo& type = model::COMBAT_TARGET_STRUCT::type_info();
        const auto probe = model::COMBAT_TARGET_STRUCT::make();
        const auto* start = reinterpret_cast<const unsigned char*>(probe.get());
        RecordLayout found;
        std::size_t o = type.attributes.size(), d = o;
        for (const model::Attribute& a : type.attributes) {
            if (a.slot.code != model::TypeCode::INTEGER_32 && a.slot.code != model::TypeCode::REAL_32)
                return std::nullopt;
            if (a.name == "o") o = found.offsets.size();
            if (a.name == "d") d = found.offsets.size();
            found.offsets.push_back(
                static_cast<std::size_t>(static_cast<const unsigned char*>(a.address_in(*probe)) - start));
        }
        if (found.offsets.size() != UnitRebuilds::record_words || o == type.attributes.size() ||
            d == type.attributes.size())
            return std::nullopt;
        found.o = o;
        found.d = d;
        found.side_by_side = true;
        for (std::size_t i = 1; i < found.offsets.size(); ++i)
            if (found.offsets[i] != found.offsets[0] + i * sizeof(std::uint32_t)) found.side_by_side = false;
        return found;
    }();
    return layout;
}

void read_words(const model::COMBAT_TARGET_STRUCT& record, const RecordLayout& layout, std::uint32_t* out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    if (layout.side_by_side) {
        std::memcpy(out, bytes + layout.offsets[0], UnitRebuilds::record_words * sizeof(std::uint32_t));
        return;
    }
    for (std::size_t i = 0; i < UnitRebuilds::record_words; ++i)
        std::memcpy(out + i, bytes + layout.offsets[i], sizeof(std::uint32_t));
}

std::uint32_t word(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// The setters of the record's words, in the order of its descriptor: each
// takes a stored word and writes it back through the setter the engine
// writes that field with (none for a word the engine never writes).
using CT = model::COMBAT_TARGET_STRUCT;
using WordSetter = void (*)(CT&, std::uint32_t);

template <void (CT::*set)(float)>
void encoded_real(CT& r, std::uint32_t w) { (r.*set)(model::E::decoded_real(std::bit_cast<float>(w))); }
template <void (CT::*set)(float)>
void plain_real(CT& r, std::uint32_t w) { (r.*set)(std::bit_cast<float>(w)); }
template <void (CT::*set)(std::int32_t)>
void encoded_integer(CT& r, std::uint32_t w) { (r.*set)(model::E::decoded_integer(static_cast<std::int32_t>(w))); }

WordSetter setter_named(std::string_view name) {
    struct Named {
        std::string_view name;
        WordSetter set;
    };
    static constexpr Named setters[] = {
        {"sl_e", encoded_integer<&CT::set_sl>},   {"sn_e", encoded_integer<&CT::set_sn>},
        {"rm_e", encoded_integer<&CT::set_rm>},   {"ap_e", encoded_integer<&CT::set_ap>},
        {"sr_e", encoded_integer<&CT::set_sr>},   {"srk_e", encoded_integer<&CT::set_srk>},
        {"opr_e", encoded_integer<&CT::set_opr>}, {"de_e", encoded_integer<&CT::set_de>},
        {"dm_e", encoded_integer<&CT::set_dm>},   {"spla_e", encoded_integer<&CT::set_spla>},
        {"spld_e", encoded_integer<&CT::set_spld>}, {"spna_e", encoded_integer<&CT::set_spna>},
        {"spnd_e", encoded_integer<&CT::set_spnd>}, {"o", plain_real<&CT::set_o>},
        {"d", plain_real<&CT::set_d>},            {"sa_e", encoded_real<&CT::set_sa>},
        {"ta_e", encoded_real<&CT::set_ta>},      {"aa_e", encoded_real<&CT::set_aa>},
        {"ba_e", encoded_real<&CT::set_ba>},      {"na_e", encoded_real<&CT::set_na>},
        {"ca_e", encoded_real<&CT::set_ca>},      {"ua_e", encoded_real<&CT::set_ua>},
        {"ra_e", encoded_real<&CT::set_ra>},      {"sd_e", encoded_real<&CT::set_sd>},
        {"td_e", encoded_real<&CT::set_td>},      {"ad_e", encoded_real<&CT::set_ad>},
        {"bd_e", encoded_real<&CT::set_bd>},      {"nd_e", encoded_real<&CT::set_nd>},
        {"cd_e", encoded_real<&CT::set_cd>},      {"ud_e", encoded_real<&CT::set_ud>},
    };
    for (const Named& n : setters)
        if (n.name == name) return n.set;
    return nullptr;
}

const std::vector<WordSetter>& record_word_setters() {
    static const std::vector<WordSetter> setters = [] {
        std::vector<WordSetter> found;
        for (const model::Attribute& a : CT::type_info().attributes) found.push_back(setter_named(a.name));
        return found;
    }();
    return setters;
}

}  // namespace

bool record_is_copy_with_averages(const model::COMBAT_TARGET_STRUCT& record, const model::COMBAT_TARGET_STRUCT& entry,
                                  float o, float d) {
    const auto& layout = record_layout();
    if (!layout) return false;
    std::uint32_t mine[UnitRebuilds::record_words], theirs[UnitRebuilds::record_words];
    read_words(record, *layout, mine);
    read_words(entry, *layout, theirs);
    theirs[layout->o] = std::bit_cast<std::uint32_t>(o);
    theirs[layout->d] = std::bit_cast<std::uint32_t>(d);
    return std::memcmp(mine, theirs, sizeof mine) == 0;
}

// The unit's words mixed one by one; the record's words, which alike units
// share, folded first in a sum and an exclusive or that need no multiplication. Equal states
// are told apart by comparing them whole, so a weaker mix costs at most a
// longer search.
std::size_t UnitRebuilds::StateHash::operator()(const State& s) const noexcept {
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 0x243F6A8885A308D3ull;
    for (std::size_t i = 0; i < unit_words; ++i) h = (h ^ s[i]) * k;
    std::uint64_t sum = 0, odd = 0;
    for (std::size_t i = unit_words; i < s.size(); ++i) {
        sum += s[i];
        odd ^= std::uint64_t{s[i]} << (i % 2 * 32);
    }
    h = (h ^ sum) * k;
    h = (h ^ odd) * k;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

UnitRebuilds::State UnitRebuilds::state_with(const model::UNIT& unit, const Words& words, bool apply_build_penalty,
                                             bool apply_production_technology, std::int32_t base_cost,
                                             std::int32_t cost) {
    State s{word(unit.id()),
            word(unit.type_id()),
            word(unit.country_id()),
            word(unit.level_1()),
            word(unit.level_2()),
            word(unit.level_3()),
            word(cost),
            word(unit.exceeded_builds()),
            word(base_cost),
            apply_build_penalty ? 1u : 0u,
            apply_production_technology ? 1u : 0u};
    std::memcpy(&s[unit_words], words.data(), sizeof(Words));
    return s;
}

std::optional<UnitRebuilds::Words> UnitRebuilds::words_of(const model::COMBAT_TARGET_STRUCT& record) {
    const auto& layout = record_layout();
    if (!layout) return std::nullopt;
    Words words;
    read_words(record, *layout, words.data());
    return words;
}

std::optional<UnitRebuilds::Words> UnitRebuilds::words_with_averages(const model::COMBAT_TARGET_STRUCT& entry, float o,
                                                                      float d) {
    const auto& layout = record_layout();
    if (!layout) return std::nullopt;
    Words words;
    read_words(entry, *layout, words.data());
    words[layout->o] = std::bit_cast<std::uint32_t>(o);
    words[layout->d] = std::bit_cast<std::uint32_t>(d);
    return words;
}

std::optional<UnitRebuilds::State> UnitRebuilds::state_of(const model::UNIT& unit, bool apply_build_penalty,
                                                           bool apply_production_technology, std::int32_t base_cost) {
    const model::COMBAT_TARGET_STRUCT* record = unit.combat_target_info().get();
    // A unit without a record is the engine's to report.
    if (!record) return std::nullopt;
    const std::optional<Words> words = words_of(*record);
    if (!words) return std::nullopt;
    return state_with(unit, *words, apply_build_penalty, apply_production_technology, base_cost, unit.cost());
}

std::optional<UnitRebuilds::Prediction> UnitRebuilds::predict(const model::UNIT& unit, const Words& words,
                                                              bool apply_build_penalty,
                                                              bool apply_production_technology,
                                                              std::int32_t base_cost,
                                                              std::optional<std::int32_t> cost) {
    const auto& layout = record_layout();
    if (!layout || !unit.combat_target_info()) return std::nullopt;
    const std::int32_t held_cost = cost ? *cost : unit.cost();
    const State state =
        state_with(unit, words, apply_build_penalty, apply_production_technology, base_cost, held_cost);
    auto known = outcomes_.find(state);
    if (known == outcomes_.end()) {
        // The engine on a copy of the unit whose record holds the words: the
        // copy belongs to no graph, so nothing of it is recorded, and its
        // outcome is remembered as any other.
        const model::Ref<model::Object> copy = model::deep_copy_object(&unit);
        auto* probe = dynamic_cast<model::UNIT*>(copy.get());
        if (!probe || probe->journaled() || !probe->combat_target_info() ||
            probe->combat_target_info()->reference_count() != 1 || probe->combat_target_info()->journaled())
            return std::nullopt;
        if (probe->cost() != held_cost) probe->set_cost(held_cost);
        auto* bytes = reinterpret_cast<unsigned char*>(probe->combat_target_info().get());
        for (std::size_t i = 0; i < record_words; ++i)
            std::memcpy(bytes + layout->offsets[i], &words[i], sizeof(std::uint32_t));
        const bool own = records_own_;
        records_own_ = false;
        try {
            rebuild(*probe, apply_build_penalty, apply_production_technology, base_cost);
        } catch (...) {
            records_own_ = own;
            return std::nullopt;
        }
        records_own_ = own;
        known = outcomes_.find(state);
        if (known == outcomes_.end()) return std::nullopt;
    }
    Prediction p;
    p.cost = known->second.cost_changed ? known->second.cost : held_cost;
    p.words = known->second.words;
    return p;
}

void UnitRebuilds::rebuild(model::UNIT& unit, bool apply_build_penalty, bool apply_production_technology,
                           std::int32_t base_cost) {
    const std::optional<State> before = state_of(unit, apply_build_penalty, apply_production_technology, base_cost);
    // A record held elsewhere too (another unit, a country's table) changes
    // there as well: the engine rebuilds it, and when that changed anything
    // the tables the outcomes were drawn from may have changed with it.
    if (before && !records_own_ && unit.combat_target_info()->reference_count() > 1) {
        game_.set_updated_unit_research_values(unit, apply_build_penalty, apply_production_technology, base_cost);
        if (state_of(unit, apply_build_penalty, apply_production_technology, base_cost) != before) outcomes_.clear();
        return;
    }
    if (before)
        if (const auto known = outcomes_.find(*before); known != outcomes_.end()) {
            replay(unit, known->second);
            return;
        }
    game_.set_updated_unit_research_values(unit, apply_build_penalty, apply_production_technology, base_cost);
    if (!before) return;
    const std::optional<State> after = state_of(unit, apply_build_penalty, apply_production_technology, base_cost);
    if (after)
        if (const std::optional<Outcome> outcome = replayable(*before, *after)) outcomes_.emplace(*before, *outcome);
}

// Only the cost and the words of the record may differ, and each differing
// word must come back exactly from its setter; a fresh record tries that.
std::optional<UnitRebuilds::Outcome> UnitRebuilds::replayable(const State& before, const State& after) {
    for (std::size_t i = 0; i < unit_words; ++i)
        if (i != cost_word && before[i] != after[i]) return std::nullopt;
    const auto& layout = record_layout();
    const auto& setters = record_word_setters();
    if (!layout || setters.size() != record_words) return std::nullopt;
    Outcome outcome;
    outcome.cost_changed = before[cost_word] != after[cost_word];
    outcome.cost = static_cast<std::int32_t>(after[cost_word]);
    const auto probe = model::COMBAT_TARGET_STRUCT::make();
    for (std::size_t i = 0; i < record_words; ++i) {
        const std::uint32_t w = after[unit_words + i];
        outcome.words[i] = w;
        if (w == before[unit_words + i]) continue;
        if (!setters[i]) return std::nullopt;
        setters[i](*probe, w);
        std::uint32_t stored[record_words];
        read_words(*probe, *layout, stored);
        if (stored[i] != w) return std::nullopt;
        outcome.changed |= std::uint32_t{1} << i;
    }
    return outcome;
}

// What the engine left of a unit in a state, written into another unit in
// the same state through the same setters: the cost and every record word
// that changed.
void UnitRebuilds::replay(model::UNIT& unit, const Outcome& outcome) {
    if (outcome.cost_changed) unit.set_cost(outcome.cost);
    if (!outcome.changed) return;
    const auto& setters = record_word_setters();
    model::COMBAT_TARGET_STRUCT& record = *unit.combat_target_info();
    for (std::uint32_t left = outcome.changed; left; left &= left - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(left));
        setters[i](record, outcome.words[i]);
    }
}

}  // namespace campaign_files
