// The one way every generator of the tests counts what it reached: each kind
// of step by name, how often it was tried and how often it took effect, and
// for the generators that compare a follow with a whole walk, how many of its
// steps were followed and how many walked whole.
//
// A step took effect only when something it meant to change changed; a step
// that left everything as it was is counted as tried and no more. The kinds
// a generator can draw are declared up front, so that a kind never drawn
// shows in the table (and fails) as well as one that never took effect.
//
// The table's lines have one form for every generator, which the long-run
// scripts add up:
//   reach: <generator>: <kind>: <tried> tried, <took> took effect[, <f> followed, <w> whole]
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace harkmoor_test {

class ReachTable {
public:
    struct Count {
        std::int64_t tried = 0, took_effect = 0, followed = 0, whole = 0;
    };

    explicit ReachTable(std::string generator, bool follows = false)
        : generator_(std::move(generator)), follows_(follows) {}

    // The kinds the generator can draw, in the order the table shows them.
    void declare(std::string_view kind) { slot(kind); }
    template <typename Names>
    void declare_all(const Names& names) {
        for (const auto& name : names) declare(name);
    }

    // One step of the kind; `took_effect` only when it changed what it meant to.
    void add(std::string_view kind, bool took_effect) {
        Count& c = slot(kind);
        ++c.tried;
        c.took_effect += took_effect;
    }
    // One step of the kind that a follower ran, followed or walked whole.
    void add_path(std::string_view kind, bool followed) {
        Count& c = slot(kind);
        ++(followed ? c.followed : c.whole);
    }

    void merge(const ReachTable& other) {
        for (const auto& [name, c] : other.kinds_) {
            Count& mine = slot(name);
            mine.tried += c.tried;
            mine.took_effect += c.took_effect;
            mine.followed += c.followed;
            mine.whole += c.whole;
        }
    }

    // The count of a kind (zero when it was never declared or drawn).
    Count operator[](std::string_view kind) const {
        for (const auto& [name, c] : kinds_)
            if (name == kind) return c;
        return {};
    }
    const std::string& generator() const { return generator_; }

    // The declared or drawn kinds that never took effect, by name.
    std::vector<std::string> never_took_effect() const {
        std::vector<std::string> out;
        for (const auto& [name, c] : kinds_)
            if (c.took_effect == 0) out.push_back(name);
        return out;
    }

    // Empty when every kind took effect at least once; otherwise what the
    // failure says: the kinds that did not, and the whole table.
    std::string every_kind_took_effect() const {
        const std::vector<std::string> never = never_took_effect();
        if (never.empty()) return {};
        std::string out = generator_ + ": kinds that never took effect:";
        for (const std::string& name : never) out += " \"" + name + "\"";
        return out + "\n" + table();
    }

    // The table, one kind a line, in the form given above.
    std::string table() const {
        std::string out;
        for (const auto& [name, c] : kinds_) {
            out += "reach: " + generator_ + ": " + name + ": " + std::to_string(c.tried) + " tried, " +
                   std::to_string(c.took_effect) + " took effect";
            if (follows_) out += ", " + std::to_string(c.followed) + " followed, " + std::to_string(c.whole) + " whole";
            out += "\n";
        }
        return out;
    }

private:
    Count& slot(std::string_view kind) {
        for (auto& [name, c] : kinds_)
            if (name == kind) return c;
        kinds_.emplace_back(std::string(kind), Count{});
        return kinds_.back().second;
    }

    std::string generator_;
    bool follows_;
    std::vector<std::pair<std::string, Count>> kinds_;
};

// A kind of edit a generator draws: its name in the table, whether a run
// that follows the journal is meant to follow it, and how often it is drawn
// against the others.
template <class Edit>
struct EditKind {
    Edit edit;
    const char* name;
    bool followed;
    std::uint32_t weight;
};

// One of `kinds`, each drawn as often as its weight says; `draw(n)` gives a
// number below n.
template <class Kinds, class Draw>
const auto& draw_kind(const Kinds& kinds, Draw&& draw) {
    std::uint32_t total = 0;
    for (const auto& k : kinds) total += k.weight;
    auto n = static_cast<std::uint32_t>(draw(total));
    for (const auto& k : kinds) {
        if (n < k.weight) return k;
        n -= k.weight;
    }
    return *std::begin(kinds);
}

}  // namespace harkmoor_test
