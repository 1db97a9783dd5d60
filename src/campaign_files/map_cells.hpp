// What the map repairs share: reading a layer's object as the class its
// rule needs, the countries by id, and the two position classes of the
// staggered grid. Used inside campaign_files only.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/object.hpp"
#include "model/type_info.hpp"

namespace campaign_files::cells {

// The object as a T (its class or an heir of it), or null: an object of
// another class in a layer counts as nothing. Follows the descriptors'
// parent chain, which is much cheaper than a dynamic cast per cell.
template <class T>
T* as(model::Object* object) {
    if (!object) return nullptr;
    static const model::TypeInfo* const wanted = &T::type_info();
    for (const model::TypeInfo* t = &object->type(); t; t = t->parent)
        if (t == wanted) return static_cast<T*>(object);
    return nullptr;
}

template <class T, class U>
T* as(const model::Ref<U>& r) {
    return as<T>(static_cast<model::Object*>(r.get()));
}

// The countries of the campaign by id; null for an id without a record (0,
// the sea, and anything outside 1 to 65 or the array).
class Countries {
public:
    explicit Countries(const model::CAMPAIGN& campaign) {
        const auto& array = campaign.country_array();
        if (!array) return;
        for (std::int32_t id = 1; id < static_cast<std::int32_t>(by_id_.size()); ++id)
            if (array->valid_index(id)) by_id_[static_cast<std::size_t>(id)] = array->item(id).get();
    }
    model::COUNTRY* operator()(std::int32_t id) const {
        return id > 0 && id < static_cast<std::int32_t>(by_id_.size()) ? by_id_[static_cast<std::size_t>(id)]
                                                                       : nullptr;
    }

private:
    std::array<model::COUNTRY*, 66> by_id_{};
};

inline bool fully_mobilized(const model::COUNTRY& c) { return c.mobilization() == 100; }
inline bool minor(std::int32_t id) { return id >= 8 && id <= 65; }

// The last row of an odd column: half outside the map, it holds nothing.
inline bool foot_tile(std::int32_t x, std::int32_t y, std::int32_t height) { return (x & 1) != 0 && y == height - 1; }

// The outer ring: the first and last column, and the first and last row of
// every even column.
inline bool border_ring(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    return x == 0 || x == width - 1 || ((x & 1) == 0 && (y == 0 || y == height - 1));
}

// Where a unit may stand: inside the map, off the border ring and off the
// foot tiles.
inline bool unit_place(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    return x >= 0 && y >= 0 && x < width && y < height && !border_ring(x, y, width, height) &&
           !foot_tile(x, y, height);
}

// A layer's cells inside both the map size and the layer itself.
template <class Map>
struct Extent {
    std::int32_t width = 0, height = 0;
    Extent(const Map* map, std::int32_t map_width, std::int32_t map_height) {
        if (!map) return;
        width = std::min(map_width, map->width());
        height = std::min(map_height, map->height());
    }
};

// The cells a follow visits, as storage indexes marked in a bit per cell of
// the map (`bits`, 64 a word), in map order. Few are sorted; many are read
// back from the bits, which hold them in order already: a pass over the
// bits costs far less than comparing ten thousand cells.
inline bool read_back_from_bits(std::size_t count, std::size_t words) { return count >= words / 8 + 8; }
// Sets `cells` to the marked cells in order, and clears the bits when
// `clear`.
template <class Index>
void read_back(std::vector<std::uint64_t>& bits, std::vector<Index>& cells, bool clear) {
    cells.clear();
    for (std::size_t w = 0; w < bits.size(); ++w) {
        std::uint64_t word = bits[w];
        if (clear) bits[w] = 0;
        for (; word != 0; word &= word - 1)
            cells.push_back(static_cast<Index>(w * 64 + static_cast<std::size_t>(std::countr_zero(word))));
    }
}
// The marked cells in order: `cells` holds each once (its bit set).
template <class Index>
void sort_marked(std::vector<std::uint64_t>& bits, std::vector<Index>& cells, bool clear) {
    if (read_back_from_bits(cells.size(), bits.size())) {
        read_back(bits, cells, clear);
        return;
    }
    std::sort(cells.begin(), cells.end());
    if (clear)
        for (Index i : cells) bits[static_cast<std::size_t>(i) / 64] = 0;
}

}  // namespace campaign_files::cells
