// The engine's rebuild of units' research values over one walk of a check,
// asked only for units in a state it has not yet been seen to leave as it
// was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/game.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/records/unit.hpp"

namespace campaign_files {

// The rebuild reads of a unit only its type, surface type, country, levels,
// cost, exceeded builds and the words of its combat target record, and of
// the campaign only tables that no check changes while it walks; so it
// answers alike for units alike. What it left of a unit in a state is
// remembered, and another unit in the same state gets the same: its cost
// and the record words that changed, written through the setters the engine
// writes them with, so the stored words are the ones the engine would store
// (an outcome whose words do not come back exactly is not remembered). A
// record shared with anything else always goes to the engine.
class UnitRebuilds {
public:
    explicit UnitRebuilds(const engine::GAME& game) : game_(game) {}

    // Whether the records of the units it is given from now on are held by
    // nothing else a check reads (so that a reference held by the undo
    // history alone does not count as sharing), as the caller has made sure.
    void set_records_own(bool own) { records_own_ = own; }

    // As `GAME::set_updated_unit_research_values` on the unit.
    void rebuild(model::UNIT& unit, bool apply_build_penalty, bool apply_production_technology,
                 std::int32_t base_cost);

    static constexpr std::size_t record_words = 31;
    using Words = std::array<std::uint32_t, record_words>;

    // What `rebuild` would leave of `unit` if its record held `words` (in the
    // order of the record's descriptor) instead of its own: the cost and the
    // record's words. Told from the outcomes met so far, or else by the
    // engine working on a copy of the unit that no journal sees; none when
    // neither can tell (the engine fails, or its outcome is not one a memo
    // could replay). With `cost`, as if the unit's cost were that instead.
    struct Prediction {
        std::int32_t cost = 0;
        Words words{};
    };
    std::optional<Prediction> predict(const model::UNIT& unit, const Words& words, bool apply_build_penalty,
                                      bool apply_production_technology, std::int32_t base_cost,
                                      std::optional<std::int32_t> cost = std::nullopt);
    // The words of `record` in that order; none when the record's layout is
    // not the one the memo knows.
    static std::optional<Words> words_of(const model::COMBAT_TARGET_STRUCT& record);
    // The words of a copy of `entry` with `o` and `d` as its two averages.
    static std::optional<Words> words_with_averages(const model::COMBAT_TARGET_STRUCT& entry, float o, float d);

private:
    static constexpr std::size_t unit_words = 11;
    using State = std::array<std::uint32_t, unit_words + record_words>;
    struct StateHash {
        std::size_t operator()(const State& s) const noexcept;
    };
    static constexpr std::size_t cost_word = 6;
    static std::optional<State> state_of(const model::UNIT& unit, bool apply_build_penalty,
                                         bool apply_production_technology, std::int32_t base_cost);
    static State state_with(const model::UNIT& unit, const Words& words, bool apply_build_penalty,
                            bool apply_production_technology, std::int32_t base_cost, std::int32_t cost);

    // What the engine left of a unit: its cost, the record's words and which
    // of them it changed.
    struct Outcome {
        bool cost_changed = false;
        std::int32_t cost = 0;
        std::uint32_t changed = 0;
        std::array<std::uint32_t, record_words> words{};
    };
    static_assert(record_words <= 32);
    static std::optional<Outcome> replayable(const State& before, const State& after);
    static void replay(model::UNIT& unit, const Outcome& outcome);

    const engine::GAME& game_;
    bool records_own_ = false;
    // What the engine left of each state it was asked about.
    std::unordered_map<State, Outcome, StateHash> outcomes_;
};

// Whether `record` holds every word of `entry` but the two averages, and
// `o` and `d` as the averages, bit for bit.
bool record_is_copy_with_averages(const model::COMBAT_TARGET_STRUCT& record, const model::COMBAT_TARGET_STRUCT& entry,
                                  float o, float d);

}  // namespace campaign_files
