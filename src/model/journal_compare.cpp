// Comparing the graph at a mark with the graph now, as a deep comparison
// with a copy taken at the mark would, walking only what can hold a change.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/journal_impl.hpp"

namespace model {

using namespace journal_detail;

namespace {

std::uint64_t registry_size() { return registered_types().size(); }

std::vector<const TypeInfo*> conforming(const TypeInfo& s, const std::vector<const TypeInfo*>& all) {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t : all)
        if (t->kind != TypeKind::basic && !t->deferred && t->conforms_to(s)) out.push_back(t);
    return out;
}

// One side of a comparison: an object as it was at the mark.
class AtMark {
public:
    AtMark(const Mark& m, const Object& o) : t_(m.find(&o)) {}
    bool touched() const { return t_ != nullptr; }
    const ObjectValue* whole() const { return t_ ? t_->whole_value() : nullptr; }
    const Touched* entry() const { return t_; }

private:
    const Touched* t_ = nullptr;
};

// Compares objects as they were at a mark (x) with objects now (y), pairing
// them as a deep comparison of a copy taken at the mark would.
class Comparison {
public:
    // budget: how many objects the comparison may look at before it gives up
    // and answers "differs" (0: no limit). exact: the places that share an
    // object on both sides are walked too, for changes below them.
    Comparison(ChangeJournal::Impl& journal, const Mark& m, std::size_t budget, bool exact)
        : journal_(journal), mark_(m), budget_(budget), exact_(exact) {
        if (exact_)
            for (const Touched& t : m.touched) touched_types_.insert(&t.object->type());
    }

    // The objects compared are added to `looked_at`.
    void collect(std::vector<const Object*>& looked_at) { collected_ = &looked_at; }

    // x at the mark equals y now.
    bool equal(const Object* x, const Object* y) {
        if (!pair(x, y, nullptr)) return false;
        while (!pending_.empty()) {
            const auto [a, b] = pending_.back();
            pending_.pop_back();
            if (!contents_equal(*a, *b)) return false;
        }
        return true;
    }

private:
    bool rebound(const Object* o) const {
        if (rebound_.empty() || o < rebound_low_ || o > rebound_high_) return false;
        return rebound_.count(o) != 0;
    }

    bool is_touched(const Object* o) const {
        // The mark's own index of what it captured: one probe per item of a
        // large map walked, where a search of a sorted copy took a dozen
        // unpredictable steps.
        return exact_ && mark_.find(o) != nullptr;
    }

    // Whether something touched may lie below an object held by a slot of
    // static type s (exact_type: an object of exactly the type s).
    bool reaches_touched(const TypeInfo* s, bool exact_type) {
        if (s == nullptr) return true;
        auto& cache = exact_type ? reach_exact_ : reach_;
        auto cached = cache.find(s);
        if (cached != cache.end()) return cached->second;
        const auto& below = closure(*s, exact_type);
        bool reaches = false;
        for (const TypeInfo* t : touched_types_)
            if (below.count(t)) {
                reaches = true;
                break;
            }
        cache.emplace(s, reaches);
        return reaches;
    }

    // The same object o on both sides, held by a slot of static type s: a
    // change may hide below it. The static type answers first, without
    // looking at the object.
    bool may_hide_change(const Object& o, const TypeInfo* s) {
        return reaches_touched(s, false) && reaches_touched(&o.type(), true);
    }

    // Every type an object may have somewhere below an object of type s (or
    // of a type conforming to s).
    const std::unordered_set<const TypeInfo*>& closure(const TypeInfo& s, bool exact_type) {
        const std::uint64_t version = registry_size();
        Closure& c = (exact_type ? journal_.exact_closures : journal_.closures)[&s];
        if (c.version == version && version != 0) return c.types;
        const std::vector<const TypeInfo*> all = registered_types();
        c.types.clear();
        std::vector<const TypeInfo*> frontier =
            exact_type ? std::vector<const TypeInfo*>{&s} : conforming(s, all);
        std::unordered_set<const TypeInfo*> seen(frontier.begin(), frontier.end());
        while (!frontier.empty()) {
            const TypeInfo* t = frontier.back();
            frontier.pop_back();
            auto reach = [&](const Slot& slot) {
                if (!slot.is_reference()) return;
                for (const TypeInfo* u : conforming(slot.static_type(), all)) {
                    c.types.insert(u);
                    if (seen.insert(u).second) frontier.push_back(u);
                }
            };
            for (const Attribute& a : t->attributes) reach(a.slot);
            if (t->is_container()) reach(t->element);
        }
        c.version = version;
        return c.types;
    }

    // Pairs x (at the mark) with y (now). `slot_type` is the static type of
    // the slot that holds both when they are one object.
    bool pair(const Object* x, const Object* y, const TypeInfo* slot_type) {
        if (x == nullptr || y == nullptr) return x == y;
        auto [it, inserted] = partners_.try_emplace(x, y);
        if (!inserted) return it->second == y;
        if (x != y) {
            rebound_.insert(x);
            rebound_low_ = std::min(rebound_low_, x);
            rebound_high_ = std::max(rebound_high_, x);
        }
        if (x == y) {
            // One object on both sides: unchanged itself unless touched; below
            // it, changes may hide.
            if (is_touched(x) || (exact_ && may_hide_change(*x, slot_type))) return push(x, y);
            if (!exact_ && AtMark(mark_, *x).touched()) return push(x, y);
            return true;
        }
        if (&x->type() != &y->type()) return false;
        return push(x, y);
    }

    bool push(const Object* x, const Object* y) {
        if (collected_ != nullptr) {
            collected_->push_back(x);
            if (y != x) collected_->push_back(y);
        }
        if (budget_ != 0 && ++looked_at_ > budget_) return false;
        pending_.emplace_back(x, y);
        return true;
    }

    bool contents_equal(const Object& x, const Object& y) {
        const AtMark at(mark_, x);
        const TypeInfo& t = y.type();
        const ObjectValue* was = at.whole();
        // Attributes captured one by one stand for their values at the mark.
        const Touched* single = was == nullptr && at.entry() != nullptr && !at.entry()->fields.empty() ? at.entry()
                                                                                                       : nullptr;
        std::size_t field_at = 0, ref_at = 0;
        std::uint32_t number = 0;
        for (const Attribute& a : t.attributes) {
            const CellValue* captured = single ? single->field(number) : nullptr;
            ++number;
            if (a.slot.is_reference()) {
                const Object* then = was        ? was->field_refs[ref_at].get()
                                     : captured ? captured->ref.get()
                                                : a.slot.get_ref(a.address_in(x));
                ++ref_at;
                if (!a.compared) continue;
                if (!pair(then, a.slot.get_ref(a.address_in(y)), &a.slot.static_type())) return false;
            } else {
                const std::size_t n = memory_width(a.slot.code);
                const void* then = was        ? static_cast<const void*>(was->fields.data() + field_at)
                                   : captured ? static_cast<const void*>(&captured->bits)
                                              : a.address_in(x);
                field_at += n;
                if (a.compared && std::memcmp(then, a.address_in(y), n) != 0) return false;
            }
        }
        if (!t.is_container()) return true;

        const std::size_t count = t.count(y);
        const Touched* entry = at.entry();
        if ((was ? was->count : t.count(x)) != count) return false;
        const bool refs = t.element.is_reference();
        const TypeInfo* element_type = refs ? &t.element.static_type() : nullptr;
        const std::size_t width = refs ? 0 : memory_width(t.element.code);
        auto now = [&](std::size_t i) { return t.element_address(writable(y), i); };

        if (was) {
            if (!refs) return count == 0 || std::memcmp(was->item_bytes.data(), now(0), count * width) == 0;
            for (std::size_t i = 0; i < count; ++i)
                if (!pair(was->item_refs[i].get(), t.element.get_ref(now(i)), element_type)) return false;
            return true;
        }
        // Live items, with the cells changed since the mark put back.
        std::vector<std::uint32_t> changed;
        if (entry != nullptr) {
            const std::size_t pending_before = pending_.size();
            bool equal = true;
            entry->for_each_cell([&](std::uint32_t index, const CellValue& cell) {
                if (!equal) return;
                changed.push_back(index);
                if (refs) {
                    if (!pair(cell.ref.get(), t.element.get_ref(now(index)), element_type)) equal = false;
                } else if (std::memcmp(&cell.bits, now(index), width) != 0) {
                    equal = false;
                }
            });
            if (!equal) return false;
            // In one object, the items its changed cells hold now are
            // compared before the walk over every other item: a placed
            // tile that differs answers without it.
            while (&x == &y && pending_.size() > pending_before) {
                const auto [a, b] = pending_.back();
                pending_.pop_back();
                if (!contents_equal(*a, *b)) return false;
            }
            std::sort(changed.begin(), changed.end());
        }
        if (&x != &y) {
            // Two objects: every other item pairs up too.
            auto then = [&](std::size_t i) { return t.element_address(writable(x), i); };
            auto next_changed = changed.begin();
            for (std::size_t i = 0; i < count; ++i) {
                if (next_changed != changed.end() && *next_changed == i) {
                    ++next_changed;
                    continue;
                }
                if (refs) {
                    if (!pair(t.element.get_ref(then(i)), t.element.get_ref(now(i)), element_type)) return false;
                } else if (std::memcmp(then(i), now(i), width) != 0) {
                    return false;
                }
            }
            return true;
        }
        // One object: the items not changed are the same on both sides; walk
        // below those that may hide a change.
        if (!refs || !exact_ || count == 0) return true;
        const bool below = reaches_touched(element_type, false);
        // No item can be touched or reach something touched when none of
        // the types its items have can: the walk below would pass over
        // every item. It would also stop at an item paired elsewhere with
        // another object, which only a comparison that paired two objects
        // may have met.
        if (rebound_.empty())
            if (const std::vector<const TypeInfo*>* types = journal_.census_of(y);
                types != nullptr && std::none_of(types->begin(), types->end(), [&](const TypeInfo* type) {
                    return touched_types_.count(type) != 0 || (below && reaches_touched(type, true));
                })) {
                ++journal_.census_passes;
                return true;
            }
        // Most items share a type: its answers are kept at hand. An object
        // of a type no touched object has is not touched itself, and is
        // not looked up.
        const TypeInfo* last_type = nullptr;
        bool last_reaches = false, last_touched = false;
        auto look_at_type = [&](const Object& o) {
            const TypeInfo* type = &o.type();
            if (type != last_type) {
                last_type = type;
                last_reaches = below && reaches_touched(type, true);
                last_touched = touched_types_.count(type) != 0;
            }
        };
        const char* items = static_cast<const char*>(now(0));
        auto next_changed = changed.begin();
        for (std::size_t i = 0; i < count; ++i) {
            if (next_changed != changed.end() && *next_changed == i) {
                ++next_changed;
                continue;
            }
            const Object* o = t.element.get_ref(items + i * sizeof(Object*));
            if (o == nullptr) continue;
            look_at_type(*o);
            if (!(last_touched && is_touched(o)) && !last_reaches) {
                // Left alone: the same object on both sides, unless it was
                // paired with another one elsewhere (a shared object
                // replaced at one of its places).
                if (rebound(o)) return false;
                continue;
            }
            if (!pair(o, o, element_type)) return false;
        }
        return true;
    }

    ChangeJournal::Impl& journal_;
    const Mark& mark_;
    std::size_t budget_;
    bool exact_;
    std::size_t looked_at_ = 0;
    std::vector<const Object*>* collected_ = nullptr;
    std::unordered_set<const TypeInfo*> touched_types_;
    std::unordered_map<const TypeInfo*, bool> reach_, reach_exact_;
    std::unordered_map<const Object*, const Object*> partners_;
    // Objects at the mark paired with another object now.
    std::unordered_set<const Object*> rebound_;
    const Object* rebound_low_ = reinterpret_cast<const Object*>(UINTPTR_MAX);
    const Object* rebound_high_ = nullptr;
    std::vector<std::pair<const Object*, const Object*>> pending_;
};

// How many objects the answer of Save enabling looks at below one changed
// reference before it counts the reference as changed.
constexpr std::size_t reference_budget = 256;

// Two objects referred to from one place, the first at the mark and the
// second now.
void compare_references(ChangeJournal::Impl& journal, const Mark& m, const Object* then, const Object* now,
                        Answer& answer) {
    if (then == now) return;
    Comparison c(journal, m, reference_budget, false);
    c.collect(answer.depends);
    if (!c.equal(then, now)) answer.differs = true;
}

}  // namespace

const std::vector<const TypeInfo*>* ChangeJournal::Impl::census_of(const Object& o) {
    const TypeInfo& t = o.type();
    if (!t.is_container() || !t.element.is_reference()) return nullptr;
    const std::size_t count = t.count(o);
    if (count < census_from) return nullptr;
    auto item = [&](std::size_t i) { return t.element.get_ref(t.element_address(writable(o), i)); };
    auto note = [](std::vector<const TypeInfo*>& types, const Object* item) {
        if (item != nullptr && std::find(types.begin(), types.end(), &item->type()) == types.end())
            types.push_back(&item->type());
    };
    auto found = std::find_if(censuses.begin(), censuses.end(), [&](const Census& c) { return c.container == &o; });
    bool whole = found == censuses.end();
    if (whole) {
        if (censuses.size() >= census_room) censuses.erase(censuses.begin());
        found = censuses.insert(censuses.end(), Census{&o, {}, {}});
    } else {
        // The cells written since: their items now join the census. Any
        // other change of the container (a list's insertion, a resize) may
        // have moved every item: it is counted again.
        std::vector<std::uint32_t> cells;
        const bool reached = journal.touched_since(found->at, [&](const ChangeJournal::Touch& touch) {
            if (touch.holder != &o) return;
            if (touch.map_cell && touch.where < count)
                cells.push_back(touch.where);
            else
                whole = true;
        });
        if (!reached) whole = true;
        if (!whole)
            for (std::uint32_t where : cells) note(found->types, item(where));
    }
    if (whole) {
        found->types.clear();
        const Object* last = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            const Object* o_i = item(i);
            if (o_i == nullptr) continue;
            // Most items of a layer share their type with the one before.
            if (last != nullptr && &o_i->type() == &last->type()) continue;
            note(found->types, o_i);
            last = o_i;
        }
    }
    found->at = journal.touch_point();
    return &found->types;
}

std::uint64_t ChangeJournal::census_passes() const { return impl_->census_passes; }

Answer journal_detail::whole_answer(ChangeJournal::Impl& journal, const Mark& m, const Object& o,
                                   const ObjectValue& was) {
    const TypeInfo& t = o.type();
    Answer answer;
    std::size_t field_at = 0, ref_at = 0;
    for (const Attribute& a : t.attributes) {
        if (a.slot.is_reference()) {
            const Object* then = was.field_refs[ref_at++].get();
            if (a.compared) compare_references(journal, m, then, a.slot.get_ref(a.address_in(o)), answer);
        } else {
            const std::size_t n = memory_width(a.slot.code);
            if (a.compared && std::memcmp(was.fields.data() + field_at, a.address_in(o), n) != 0) return {true, {}};
            field_at += n;
        }
    }
    if (t.is_container()) {
        const std::size_t count = t.count(o);
        if (count != was.count) return {true, {}};
        if (!t.element.is_reference()) {
            if (count > 0 && std::memcmp(was.item_bytes.data(), t.element_address(writable(o), 0),
                                         count * memory_width(t.element.code)) != 0)
                return {true, {}};
        } else {
            for (std::size_t i = 0; i < count; ++i)
                compare_references(journal, m, was.item_refs[i].get(),
                                   t.element.get_ref(t.element_address(writable(o), i)), answer);
        }
    }
    return answer;
}

Answer journal_detail::cell_answer(ChangeJournal::Impl& journal, const Mark& m, const Object& map, std::uint32_t where,
                                  const CellValue& was) {
    const TypeInfo& t = map.type();
    const void* place = t.element_address(writable(map), where);
    Answer answer;
    if (t.element.is_reference())
        compare_references(journal, m, was.ref.get(), t.element.get_ref(place), answer);
    else
        answer.differs = std::memcmp(&was.bits, place, memory_width(t.element.code)) != 0;
    return answer;
}

Answer journal_detail::field_answer(ChangeJournal::Impl& journal, const Mark& m, const Object& o,
                                   std::uint32_t attribute, const CellValue& was) {
    const Attribute& a = o.type().attributes[attribute];
    Answer answer;
    if (!a.compared) return answer;
    if (a.slot.is_reference())
        compare_references(journal, m, was.ref.get(), a.slot.get_ref(a.address_in(o)), answer);
    else
        answer.differs = std::memcmp(&was.bits, a.address_in(o), memory_width(a.slot.code)) != 0;
    return answer;
}

namespace {

// The mark, ready to be asked about o; null when o joined the graph after it
// (it has no value at the mark).
const Mark* asked_about(ChangeJournal::Impl& j, std::uint32_t id, const Object& o) {
    j.settle_all();
    const Mark* m = j.mark(id);
    return m->is_fresh(&o) ? nullptr : m;
}

}  // namespace

bool JournalMark::changed(const Object& root) {
    ChangeJournal* journal = this->journal();
    if (journal == nullptr) return true;
    ChangeJournal::Impl& j = *journal->impl_;
    const Mark* m = asked_about(j, id_, root);
    if (m == nullptr) return true;
    Comparison c(j, *m, 0, true);
    return !c.equal(&root, &root);
}

bool JournalMark::changed(const Object& holder, std::string_view name) {
    const Attribute* a = holder.type().attribute(name);
    if (a == nullptr) throw std::logic_error("JournalMark::changed: no attribute " + std::string(name));
    ChangeJournal* journal = this->journal();
    if (journal == nullptr) return true;
    ChangeJournal::Impl& j = *journal->impl_;
    const Mark* mark = asked_about(j, id_, holder);
    if (mark == nullptr) return true;
    const Mark& m = *mark;
    const Touched* touched = m.find(&holder);
    const ObjectValue* was = touched ? touched->whole_value() : nullptr;
    const TypeInfo& t = holder.type();
    std::size_t field_at = 0, ref_at = 0;
    std::uint32_t number = 0;
    for (const Attribute& b : t.attributes) {
        const bool this_one = &b == a;
        const CellValue* captured = touched != nullptr && was == nullptr && this_one ? touched->field(number) : nullptr;
        ++number;
        if (b.slot.is_reference()) {
            const Object* now = b.slot.get_ref(b.address_in(holder));
            const Object* then = was ? was->field_refs[ref_at].get() : captured ? captured->ref.get() : now;
            ++ref_at;
            if (!this_one) continue;
            Comparison c(j, m, 0, true);
            return !c.equal(then, now);
        }
        const std::size_t n = memory_width(b.slot.code);
        if (this_one) {
            const void* then = was        ? static_cast<const void*>(was->fields.data() + field_at)
                               : captured ? static_cast<const void*>(&captured->bits)
                                          : nullptr;
            return then != nullptr && std::memcmp(then, b.address_in(holder), n) != 0;
        }
        field_at += n;
    }
    return false;
}

}  // namespace model
