// The engine's rebuild of units' research values over one walk of a check,
// asked only for units in a state it has not yet been seen to leave as it
// was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "engine/game.hpp"
#include "model/unit.hpp"

namespace campaign_files {

// The rebuild reads of a unit only its type, surface type, country, levels,
// cost, exceeded builds and the words of its combat target record, and of
// the campaign only tables that no check changes while it walks; so it
// answers alike for units alike. On a campaign whose units are settled it
// changes nothing for most of them: such a state, once seen, is remembered,
// and another unit in it is left as it is, which is what the rebuild would
// leave. Any other unit is rebuilt by the engine as before.
class UnitRebuilds {
public:
    explicit UnitRebuilds(const engine::GAME& game) : game_(game) {}

    // As `GAME::set_updated_unit_research_values` on the unit.
    void rebuild(model::UNIT& unit, bool apply_build_penalty, bool apply_production_technology,
                 std::int32_t base_cost);

private:
    static constexpr std::size_t unit_words = 11;
    static constexpr std::size_t record_words = 31;
    using State = std::array<std::uint32_t, unit_words + record_words>;
    struct StateHash {
        std::size_t operator()(const State& s) const noexcept;
    };
    static std::optional<State> state_of(const model::UNIT& unit, bool apply_build_penalty,
                                         bool apply_production_technology, std::int32_t base_cost);

    const engine::GAME& game_;
    std::unordered_set<State, StateHash> settled_;
};

}  // namespace campaign_files
