#include "campaign_files/unit_rebuilds.hpp"

#include <cstring>
#include <vector>

#include "model/combat_target_struct.hpp"
#include "model/type_info.hpp"

namespace campaign_files {

namespace {

// Where the words of a combat target record lie in it, found once from its
// descriptor; none when a word is not a plain 32-bit value or the record has
// another number of them, and then every unit goes to the engine.
const std::optional<std::vector<std::size_t>>& record_word_offsets(std::size_t expected) {
    static const std::optional<std::vector<std::size_t>> offsets =
        [expected]() -> std::optional<std::vector<std::size_t>> {
        const model::TypeInfo& type = model::COMBAT_TARGET_STRUCT::type_info();
        const auto probe = model::COMBAT_TARGET_STRUCT::make();
        const auto* start = reinterpret_cast<const unsigned char*>(probe.get());
        std::vector<std::size_t> found;
        for (const model::Attribute& a : type.attributes) {
            if (a.slot.code != model::TypeCode::INTEGER_32 && a.slot.code != model::TypeCode::REAL_32)
                return std::nullopt;
            found.push_back(static_cast<std::size_t>(static_cast<const unsigned char*>(a.address_in(*probe)) - start));
        }
        if (found.size() != expected) return std::nullopt;
        return found;
    }();
    return offsets;
}

std::uint32_t word(std::int32_t v) { return static_cast<std::uint32_t>(v); }

}  // namespace

// Four lanes mixed side by side, so that hashing a state does not wait on
// one long chain of multiplications.
std::size_t UnitRebuilds::StateHash::operator()(const State& s) const noexcept {
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t a = 0x243F6A8885A308D3ull, b = 0x13198A2E03707344ull, c = 0xA4093822299F31D0ull,
                  d = 0x082EFA98EC4E6C89ull;
    std::size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
        a = (a ^ s[i]) * k;
        b = (b ^ s[i + 1]) * k;
        c = (c ^ s[i + 2]) * k;
        d = (d ^ s[i + 3]) * k;
    }
    for (; i < s.size(); ++i) a = (a ^ s[i]) * k;
    std::uint64_t h = a ^ (b >> 17 | b << 47) ^ (c >> 31 | c << 33) ^ (d >> 47 | d << 17);
    h ^= h >> 32;
    return static_cast<std::size_t>(h * k);
}

std::optional<UnitRebuilds::State> UnitRebuilds::state_of(const model::UNIT& unit, bool apply_build_penalty,
                                                           bool apply_production_technology, std::int32_t base_cost) {
    const auto& offsets = record_word_offsets(record_words);
    const model::COMBAT_TARGET_STRUCT* record = unit.combat_target_info().get();
    // A unit without a record is the engine's to report.
    if (!offsets || !record) return std::nullopt;
    State s{word(unit.id()),
            word(unit.type_id()),
            word(unit.country_id()),
            word(unit.level_1()),
            word(unit.level_2()),
            word(unit.level_3()),
            word(unit.cost()),
            word(unit.exceeded_builds()),
            word(base_cost),
            apply_build_penalty ? 1u : 0u,
            apply_production_technology ? 1u : 0u};
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    for (std::size_t i = 0; i < record_words; ++i)
        std::memcpy(&s[unit_words + i], bytes + (*offsets)[i], sizeof(std::uint32_t));
    return s;
}

void UnitRebuilds::rebuild(model::UNIT& unit, bool apply_build_penalty, bool apply_production_technology,
                           std::int32_t base_cost) {
    const std::optional<State> before = state_of(unit, apply_build_penalty, apply_production_technology, base_cost);
    if (before && settled_.count(*before)) return;
    game_.set_updated_unit_research_values(unit, apply_build_penalty, apply_production_technology, base_cost);
    if (before && state_of(unit, apply_build_penalty, apply_production_technology, base_cost) == before)
        settled_.insert(*before);
}

}  // namespace campaign_files
