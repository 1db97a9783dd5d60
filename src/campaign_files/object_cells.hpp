// Where on the maps the objects stand, for the checks that follow edits and
// the document's placing of what Undo and Redo put back: the place of each
// object, found without a walk when the journal names an object changed in
// place.
//
// Every such index keeps one rule for a second place: an object met at a
// place other than the one noted for it stands at `many` places when the
// noted place holds it still, and has moved when it does not. `many` stays
// until the index is made again (a touch of the object then has each of its
// places looked at, or walks whole); so does a departed object's place where
// nothing says it left, which only has that place looked at again for
// nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/containers/map.hpp"
#include "model/journal_index.hpp"
#include "model/object.hpp"
#include "model/records/game_object.hpp"

namespace campaign_files {

class ObjectCells {
public:
    static constexpr std::uint32_t many = UINT32_MAX - 1;

    void clear() {
        places_.clear();
        many_ = 0;
        ++version_;
    }
    void reserve(std::size_t objects) { places_.reserve(objects); }

    // Notes `object` at `place`; `holds_at(place)` answers whether the place
    // noted for it before holds it still. Answers whether it stands at one
    // place alone; `before`, when given, gets what was noted for it before
    // (UINT32_MAX: nothing).
    template <class HoldsAt>
    bool note(const model::Object* object, std::uint32_t place, HoldsAt&& holds_at, std::uint32_t* before = nullptr) {
        if (before) *before = UINT32_MAX;
        if (!object) return true;
        auto [at, added] = places_.try_emplace(object, place);
        if (added) {
            ++version_;
            return true;
        }
        if (before) *before = *at;
        if (*at == place) return true;
        if (*at == many) return false;
        *at = holds_at(*at) ? many : place;
        ++version_;
        if (*at != many) return true;
        ++many_;
        return false;
    }

    // `object` stands at `place` no more: forgotten when that is the place
    // noted for it.
    void leave(const model::Object* object, std::uint32_t place) {
        if (!object) return;
        if (const std::uint32_t* at = places_.find(object); at && *at == place) {
            places_.erase(object);
            ++version_;
        }
    }

    // `object` stands nowhere any more, at one place or `many`.
    void forget(const model::Object* object) {
        const std::uint32_t* at = places_.find(object);
        if (!at) return;
        if (*at == many) --many_;
        places_.erase(object);
        ++version_;
    }

    // The place noted for `object`, `many`, or null.
    const std::uint32_t* find(const model::Object* object) const { return places_.find(object); }
    bool contains(const model::Object* object) const { return places_.contains(object); }
    // Whether an object is noted at `many`.
    bool any_many() const { return many_ != 0; }
    // Moves on whenever an object's place is set, changed or dropped: what
    // was looked up before holds while it stays.
    std::uint64_t version() const { return version_; }

private:
    model::FlatIndex<const model::Object*> places_;
    std::size_t many_ = 0;
    std::uint64_t version_ = 0;
};

// The places of the objects of `N` maps, kept in step with the maps through
// their touched cells, and the object each cell held when last looked at. The
// place of map m's storage index i is i * N + m. A touched cell's object
// leaves it, and what the cell holds now is noted there. An object at `many`
// keeps the list of its places, so that finding them costs what they are,
// not a look at every place.
template <std::size_t N>
class MapPlaces {
public:
    using Map = model::MAP<model::Ref<model::GAME_OBJECT>>;
    using Maps = std::array<const Map*, N>;

    static constexpr std::uint32_t many = ObjectCells::many;
    static constexpr std::size_t map_of(std::uint32_t place) { return place % N; }
    static constexpr std::uint32_t index_of(std::uint32_t place) { return place / static_cast<std::uint32_t>(N); }
    static constexpr std::uint32_t place_of(std::size_t map, std::uint32_t index) {
        return index * static_cast<std::uint32_t>(N) + static_cast<std::uint32_t>(map);
    }

    // Made from the maps as they are (a null map holds nothing), with room
    // for a quarter more objects and `room` besides (edits bring new ones,
    // and growing the index moves all of it). Answers whether every object
    // stands at one place alone.
    bool index(const Maps& maps, std::size_t room = 0) {
        std::size_t held = 0;
        for (std::size_t m = 0; m < N; ++m) {
            held_[m].assign(maps[m] ? maps[m]->items().size() : 0, nullptr);
            if (maps[m])
                for (const auto& item : maps[m]->items()) held += item ? 1 : 0;
        }
        places_.clear();
        places_.reserve(held + held / 4 + room);
        chains_.clear();
        bool alone = true;
        for (std::size_t m = 0; m < N; ++m)
            if (maps[m]) {
                const auto& items = maps[m]->items();
                for (std::uint32_t i = 0; i < items.size(); ++i)
                    if (const model::Object* o = items[i].get()) {
                        held_[m][i] = o;
                        alone = note(o, place_of(m, i)) && alone;
                    }
            }
        return alone;
    }

    // Brought up to date for the touched `places` (of the maps it was made
    // from, each of its size then; they may repeat): all leave first, so
    // that an object moved between two of them is not met on both. The
    // objects that stood there and stand nowhere now go into `departed`
    // when given. Answers whether every object now at a touched place
    // stands there alone.
    bool update(const Maps& maps, const std::vector<std::uint32_t>& places,
                std::vector<const model::Object*>* departed = nullptr) {
        for (const std::uint32_t p : places) {
            const model::Object*& was = held_[map_of(p)][index_of(p)];
            places_.leave(was, p);
            chains_.unlink(was, p);
            if (departed && was) departed->push_back(was);
            was = maps[map_of(p)]->items()[index_of(p)].get();
        }
        bool alone = true;
        for (const std::uint32_t p : places) alone = note(held_[map_of(p)][index_of(p)], p) && alone;
        // An object at `many` that left a touched place may have left its
        // last one: then it is forgotten, and departed.
        if (departed)
            std::erase_if(*departed, [&](const model::Object* o) {
                const std::uint32_t* at = places_.find(o);
                if (!at) return false;
                if (*at != many || chains_.any(o)) return true;
                places_.forget(o);
                return false;
            });
        return alone;
    }

    void clear() {
        places_.clear();
        chains_.clear();
        for (auto& h : held_) h.clear();
    }

    // The place of `object`, `many`, or null.
    const std::uint32_t* find(const model::Object* object) const { return places_.find(object); }
    bool contains(const model::Object* object) const { return places_.contains(object); }
    std::uint64_t version() const { return places_.version(); }
    bool any_many() const { return places_.any_many(); }
    // Whether an object stands at two places or more now (an object once
    // at `many` that is down to one place does not count).
    bool any_on_several_places() const { return chains_.several() != 0; }

    // Calls each(place) for every place that holds `object` now: the one
    // noted for it, or for one at `many` each place of its list. Answers
    // how many; none for an object noted nowhere, and none for one at
    // `many` that has left all its places (its address may be another
    // object's by now: one noted there later has only its own places).
    template <class Each>
    std::size_t for_each_place(const model::Object* object, Each&& each) const {
        const std::uint32_t* at = object ? places_.find(object) : nullptr;
        if (!at) return 0;
        if (*at != many) {
            each(*at);
            return 1;
        }
        return chains_.for_each(object, each);
    }

private:
    // Notes `o` at `place`; an object at `many` has the place in its list,
    // and one that comes to stand at `many` here has both its places there.
    bool note(const model::Object* o, std::uint32_t place) {
        std::uint32_t before = none;
        const bool alone = places_.note(
            o, place, [&](std::uint32_t at) { return held_[map_of(at)][index_of(at)] == o; }, &before);
        if (before == many) {
            chains_.link(o, place, place_count());
        } else if (!alone) {
            chains_.link(o, before, place_count());
            chains_.link(o, place, place_count());
        }
        return alone;
    }

    // One past the greatest place of the maps.
    std::size_t place_count() const {
        std::size_t n = 0;
        for (std::size_t m = 0; m < N; ++m) n = std::max(n, held_[m].size() * N);
        return n;
    }

    static constexpr std::uint32_t none = UINT32_MAX;

    // The places of each object at `many`: one chain per object through the
    // places, linked both ways (a place leaves its chain at once), from a
    // first place kept by object. A place is in a chain while the object
    // its cell held when last looked at stands at `many`. The links are
    // made when the first object comes to stand at `many`.
    class Chains {
    public:
        void clear() {
            first_.clear();
            next_.clear();
            previous_.clear();
            several_ = 0;
        }
        // Adds `place` to the chain of `o`, unless it is in it already.
        void link(const model::Object* o, std::uint32_t place, std::size_t places) {
            if (next_.empty()) {
                next_.assign(places, unlinked);
                previous_.assign(places, unlinked);
            }
            if (next_[place] != unlinked) return;
            auto [first, added] = first_.try_emplace(o, place);
            const std::uint32_t after = added ? end : *first;
            // A chain of one place becomes one of two.
            if (after != end && next_[after] == end) ++several_;
            *first = place;
            next_[place] = after;
            previous_[place] = end;
            if (after != end) previous_[after] = place;
        }
        // Takes `place` out of the chain of `o` (the object its cell held),
        // when it is in one.
        void unlink(const model::Object* o, std::uint32_t place) {
            if (next_.empty() || next_[place] == unlinked) return;
            const std::uint32_t after = next_[place], before = previous_[place];
            // A chain of two places becomes one of one.
            if ((before == end && after != end && next_[after] == end) ||
                (after == end && before != end && previous_[before] == end))
                --several_;
            if (after != end) previous_[after] = before;
            if (before != end) next_[before] = after;
            else if (after != end) *first_.find(o) = after;
            else first_.erase(o);
            next_[place] = previous_[place] = unlinked;
        }
        bool any(const model::Object* o) const { return first_.contains(o); }
        // How many chains hold two places or more.
        std::size_t several() const { return several_; }
        template <class Each>
        std::size_t for_each(const model::Object* o, Each& each) const {
            const std::uint32_t* first = first_.find(o);
            std::size_t n = 0;
            for (std::uint32_t p = first ? *first : end; p != end; p = next_[p], ++n) each(p);
            return n;
        }

    private:
        static constexpr std::uint32_t unlinked = UINT32_MAX, end = UINT32_MAX - 1;
        model::FlatIndex<const model::Object*> first_;
        std::vector<std::uint32_t> next_, previous_;
        std::size_t several_ = 0;
    };

    ObjectCells places_;
    std::array<std::vector<const model::Object*>, N> held_;
    Chains chains_;
};

}  // namespace campaign_files
