// The engine's work data, kept from one computation to the next so that its
// memory is reused: the reading of the campaign, the region fill of the
// connection maps and the convoy search's scratch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/region_fill.hpp"
#include "engine/snapshot.hpp"
#include "model/records/map_edge.hpp"
#include "model/records/map_position.hpp"

namespace engine::detail {

// A position of the convoy search, and the place of its cell (unused where
// the position may lie off the map).
struct ConvoyStep {
    std::int32_t x, y;
    std::uint32_t cell = 0;
};

// The queue of the convoy search: hands out the smallest key first and, among
// equal keys, the one queued first. The keys are the movement costs of single
// tiles, small whole numbers, which go into first-in first-out buckets; a key
// too large for them goes to an ordered heap (compared in single precision,
// the order of the queue's real keys).
class ConvoyQueue {
public:
    bool empty() const { return size_ == 0; }

    // Empty, with the memory of earlier searches kept.
    void clear() {
        for (std::int32_t k = 0; k < bucket_count; ++k) {
            buckets_[static_cast<std::size_t>(k)].clear();
            heads_[static_cast<std::size_t>(k)] = 0;
        }
        lowest_ = bucket_count;
        large_ = {};
        order_ = 0;
        size_ = 0;
    }

    void push(std::int32_t key, ConvoyStep cell) {
        ++size_;
        if (key < bucket_count) {
            buckets_[static_cast<std::size_t>(key)].push_back(cell);
            lowest_ = std::min(lowest_, key);
        } else {
            large_.push(Large{static_cast<float>(key), order_++, cell});
        }
    }

    // The cell `ahead` places after the next one to come, when the bucket
    // of the smallest key holds it (it may still come later than that).
    const ConvoyStep* peek(std::size_t ahead) const {
        if (lowest_ >= bucket_count) return nullptr;
        const auto& bucket = buckets_[static_cast<std::size_t>(lowest_)];
        const std::size_t at = heads_[static_cast<std::size_t>(lowest_)] + ahead;
        return at < bucket.size() ? &bucket[at] : nullptr;
    }

    ConvoyStep pop() {
        --size_;
        while (lowest_ < bucket_count) {
            auto& bucket = buckets_[static_cast<std::size_t>(lowest_)];
            std::size_t& head = heads_[static_cast<std::size_t>(lowest_)];
            if (head < bucket.size()) {
                const ConvoyStep cell = bucket[head++];
                if (head == bucket.size()) {
                    bucket.clear();
                    head = 0;
                }
                return cell;
            }
            ++lowest_;
        }
        const ConvoyStep cell = large_.top().cell;
        large_.pop();
        return cell;
    }

private:
    static constexpr std::int32_t bucket_count = 256;
    struct Large {
        float key;
        std::uint64_t order;
        ConvoyStep cell;
    };
    struct Later {
        bool operator()(const Large& a, const Large& b) const {
            return a.key > b.key || (a.key == b.key && a.order > b.order);
        }
    };
    std::vector<std::vector<ConvoyStep>> buckets_ = std::vector<std::vector<ConvoyStep>>(bucket_count);
    std::vector<std::size_t> heads_ = std::vector<std::size_t>(bucket_count, 0);
    std::int32_t lowest_ = bucket_count;
    std::priority_queue<Large, std::vector<Large>, Later> large_;
    std::uint64_t order_ = 0;
    std::size_t size_ = 0;
};

// The convoy search's scratch.
struct ConvoyScratch {
    // Per cell the current search reached: the predecessor's take-up, and
    // the first take-up of the cell, from 1 (0: not taken up yet). A cell
    // the search has not reached holds what an earlier search left; the
    // take-up's own position tells whether `first` is this search's.
    struct Reach {
        std::int32_t from = -1;
        std::int32_t first = 0;
    };
    std::vector<Reach> reach;

    // A new search over cells of the reading, whose findings of earlier
    // searches then read as nothing found: its number. The marks are cleared
    // for real once the numbers run out.
    template <class Cells>
    std::uint32_t begin(Cells& grid) {
        if (++grid.search >= Cells::Tile::search_limit) {
            for (auto& cell : grid.cells) cell.forget();
            grid.search = 1;
        }
        if (reach.size() != grid.cells.size()) reach.resize(grid.cells.size());
        queue.clear();
        pending.clear();
        edges.clear();
        route.clear();
        return grid.search;
    }

    // One take-up: the predecessor's take-up (-1 the start), the position
    // and the accumulated cost, as the edge list will carry them.
    struct Edge {
        std::int32_t from;
        std::int32_t x, y;
        float weight;
    };
    std::vector<Edge> edges;
    ConvoyQueue queue;
    std::vector<ConvoyStep> pending;  // the steps that lead no nearer, first in first out
    // Per column and per half row, where the end lies from there, clamped:
    // the parts of the place that tells which steps lead nearer.
    std::vector<std::uint8_t> column_nearness;
    std::vector<std::uint8_t> half_row_nearness;
    // The leg walked back from the end, when the search records no take-ups:
    // the end first, the start last; empty when there is no way back.
    std::vector<ConvoyStep> route;
    // The position of each take-up, held by its edge, while the edge list
    // is made.
    std::vector<model::MAP_POSITION*> positions;

    // The walk back: the first edge leading to each position, from 1, kept
    // for the cells whose mark is the current walk's number.
    struct FirstEdge {
        std::uint32_t walk = 0;
        std::int32_t edge = 0;
    };
    std::vector<FirstEdge> first_edges;
    std::uint32_t walk = 0;

    // A new walk over `count` cells, none of them marked. The marks are
    // cleared for real once every 2^32 walks.
    void begin_walk(std::size_t count) {
        if (first_edges.size() != count) first_edges.resize(count);
        if (++walk == 0) {
            for (FirstEdge& f : first_edges) f.walk = 0;
            walk = 1;
        }
    }
};

struct EngineWork {
    CampaignReading reading;
    RegionFill fill;
    ConvoyScratch convoy;
};

}  // namespace engine::detail
