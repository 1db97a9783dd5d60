// The units of the unit map counted by country and type, with their names,
// kept in step with the campaign through its change journal: the unit counts
// and name searches then cost the production queue and the loop circuits,
// not a walk of the map, on every click of the add unit dialog.
//
// Each cell of the map is remembered with what it gave the counts (its
// country, the types it counts for and the names they bear) and with the
// objects it read to know that (the unit, its cargo and their names). A
// touch of a cell or of one of those objects sends the cell back to be read
// again; a touch of anything else cannot change what a cell gives. Whatever
// the journal cannot tell (no journal, another campaign, unit map or map
// size, a part of the campaign record replaced, a record of touches that no
// longer reaches back) makes it count the map afresh. Included only by the
// engine's own sources.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/game.hpp"
#include "engine/record_cast.hpp"
#include "model/journal.hpp"
#include "model/journal_index.hpp"
#include "model/records/unit.hpp"
#include "model/unit_rules.hpp"

namespace engine::detail {

// The kinds a unit of the map counts for (model::counted_types), each with
// the unit whose name it counts under: a type the cargo gives under the
// cargo's name, the unit's own under its own. Calls count(type, named) for
// each, cargo first. The unit counts and name searches and the census both
// count by it.
template <class Count>
void counted_kinds(const model::UNIT& u, Count&& count) {
    const model::UNIT* cargo = nullptr;
    if (const auto* transport = record_cast<const model::TRANSPORT>(&u)) cargo = transport->unit().get();
    model::counted_types(u.id(), cargo ? std::optional<std::int32_t>(cargo->id()) : std::nullopt,
                         [&](std::int32_t type, bool of_load) { count(type, of_load ? *cargo : u); });
}

class UnitCensus : public GAME::KeptWork {
public:
    static constexpr std::int32_t countries = 66;  // ids 1 to 65
    static constexpr std::int32_t types = model::UNIT_ID_CONSTANTS::unit_type_count;

    // The census of the game's campaign brought up to date, or null when it
    // cannot be kept (no unit map, no journal, a map size that is not the
    // unit map's): the caller then walks the map.
    static UnitCensus* of(const GAME& game);

    // How many units of the map count for country k (1 to 65) and type t
    // (0 to 21), as the unit counts select them.
    std::int32_t count(std::int32_t k, std::int32_t t) const { return counts_[slot(k, t)]; }
    // Whether a unit of the map selected for k and t bears the name.
    bool has_name(std::int32_t k, std::int32_t t, const std::string& name) const;
    // Calls add(name) for every name the units of the map selected for k and
    // t bear, once per name.
    template <class Add>
    void names(std::int32_t k, std::int32_t t, Add&& add) const {
        for (const auto& [id, n] : names_[slot(k, t)])
            if (n > 0) add(name_texts_[id]);
    }

private:
    // What one cell gives the counts: up to two (type, name) pairs of one
    // country; and the objects whose change can change that.
    struct Cell {
        const model::Object* reads[4] = {};  // the unit, its name, its cargo, the cargo's name
        std::int32_t country = 0;            // 0: the cell counts for nobody
        std::int8_t type[2] = {-1, -1};
        std::uint32_t name[2] = {};
    };
    static constexpr std::uint32_t none = UINT32_MAX;

    static std::size_t slot(std::int32_t k, std::int32_t t) { return static_cast<std::size_t>(k * types + t); }
    bool matches(const GAME& game, const model::ChangeJournal& journal) const;
    void count_afresh(const GAME& game, const model::ChangeJournal& journal);
    bool follow(const model::ChangeJournal& journal);
    // The cell's part taken out of, or put into, the counts and the index.
    void take(std::uint32_t cell);
    void give(std::uint32_t cell);
    std::uint32_t name_id(const std::string& text);

    const model::CAMPAIGN* campaign_ = nullptr;
    const model::Object* units_ = nullptr;
    std::uint32_t journal_ = 0;
    std::uint64_t generation_ = 0;
    std::int32_t width_ = 0, height_ = 0;
    bool valid_ = false;
    model::ChangeJournal::TouchPoint point_;

    std::vector<Cell> cells_;
    std::array<std::int32_t, countries * types> counts_{};
    std::vector<std::unordered_map<std::uint32_t, std::int32_t>> names_ =
        std::vector<std::unordered_map<std::uint32_t, std::int32_t>>(countries * types);
    std::unordered_map<std::string, std::uint32_t> name_ids_;
    std::vector<std::string> name_texts_;
    // The objects the cells read: each object's first place (cell * 4 +
    // role), and the next place holding the same object (`none` ends it).
    model::FlatIndex<const model::Object*> first_place_;
    std::vector<std::uint32_t> next_place_;
    // Scratch: the cells a follow reads again.
    std::vector<std::uint32_t> touched_;
    std::vector<std::uint64_t> marked_;
};

}  // namespace engine::detail
