// The marks: the value each place held when a mark was opened, captured at
// its first change, and the running answer of whether any place differs.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "model/journal_impl.hpp"

namespace model {

using namespace journal_detail;

ObjectValue journal_detail::value_of(const Object& o) {
    ObjectValue v;
    const TypeInfo& t = o.type();
    for (const Attribute& a : t.attributes) {
        if (a.slot.is_reference()) {
            v.field_refs.emplace_back(a.slot.get_ref(a.address_in(o)));
        } else {
            const auto* p = static_cast<const unsigned char*>(a.address_in(o));
            v.fields.insert(v.fields.end(), p, p + memory_width(a.slot.code));
        }
    }
    if (t.is_container()) {
        v.count = t.count(o);
        if (t.element.is_reference()) {
            v.item_refs.reserve(v.count);
            for (std::size_t i = 0; i < v.count; ++i)
                v.item_refs.emplace_back(t.element.get_ref(t.element_address(writable(o), i)));
        } else if (v.count > 0) {
            const auto* p = static_cast<const unsigned char*>(t.element_address(writable(o), 0));
            v.item_bytes.assign(p, p + v.count * memory_width(t.element.code));
        }
    }
    return v;
}

std::uint32_t ChangeJournal::Impl::open_mark() {
    settle_all();
    std::uint32_t id = 0;
    while (id < marks.size() && marks[id]) ++id;
    if (id == marks.size()) marks.emplace_back();
    marks[id] = std::make_unique<Mark>();
    ++open_marks;
    update_recording();
    return id;
}

void ChangeJournal::Impl::close_mark(std::uint32_t id) {
    if (!mark(id)) return;
    marks[id].reset();
    --open_marks;
    update_recording();
}

CellValue ChangeJournal::Impl::cell_value(const Object& map, std::uint32_t where) {
    const TypeInfo& t = map.type();
    CellValue v;
    const void* place = t.element_address(writable(map), where);
    if (t.element.is_reference())
        v.ref = Ref<Object>(t.element.get_ref(place));
    else
        std::memcpy(&v.bits, place, memory_width(t.element.code));
    return v;
}

const FieldLayout& ChangeJournal::Impl::layout_of(const Object& o) {
    const TypeInfo& type = o.type();
    if (&type == last_layout_type) return *last_layout;
    auto [found, added] = layouts.try_emplace(&type);
    FieldLayout& layout = found->second;
    if (added) {
        std::uint32_t refs = 0, bytes = 0;
        for (const Attribute& a : type.attributes) {
            layout.offsets.push_back(static_cast<std::uint32_t>(static_cast<const char*>(a.address_in(o)) -
                                                                reinterpret_cast<const char*>(&o)));
            if (a.slot.is_reference()) {
                layout.in_value.push_back(refs++);
            } else {
                layout.in_value.push_back(bytes);
                bytes += static_cast<std::uint32_t>(memory_width(a.slot.code));
            }
        }
    }
    last_layout_type = &type;
    last_layout = &layout;
    return layout;
}

std::uint32_t ChangeJournal::Impl::attribute_at(const Object& o, std::uint32_t offset) {
    const std::vector<std::uint32_t>& offsets = layout_of(o).offsets;
    for (std::uint32_t i = 0; i < offsets.size(); ++i)
        if (offsets[i] == offset) return i;
    return whole_place;
}

// The first change of a place since the mark: its value now is its value
// at the mark.
void ChangeJournal::Impl::capture(Mark& m, Object& holder, const ChangeKind& kind, std::uint32_t where) {
    ask_again(m, holder);
    // No object is both touched and fresh (`entered` passes over touched
    // ones, and a fresh one is never entered as touched), so a holder found
    // among the touched needs no look-up among the fresh.
    if (&holder != m.last_touched) {
        if (const std::uint32_t* found = m.touched_at.find(&holder)) {
            m.last_touched_at = *found;
        } else {
            if (!m.fresh.empty() && m.is_fresh(&holder)) return;
            m.last_touched_at = static_cast<std::uint32_t>(m.touched.size());
            m.touched_at.try_emplace(&holder, m.last_touched_at);
            m.touched.emplace_back().object = Ref<Object>(&holder);
        }
        m.last_touched = &holder;
    }
    Touched& t = m.touched[m.last_touched_at];
    // A single attribute of a record changed: its value is all the mark
    // needs, not the whole object's. Only records change by attributes
    // alone; a field that is no attribute takes the whole object.
    if (!kind.map_cell && !t.whole && !holder.type().is_container()) {
        if (const std::uint32_t attribute = attribute_at(holder, where); attribute != whole_place) {
            CellValue* field = t.field(attribute);
            if (field == nullptr) {
                const Attribute& a = holder.type().attributes[attribute];
                CellValue v;
                if (a.slot.is_reference())
                    v.ref = Ref<Object>(a.slot.get_ref(a.address_in(holder)));
                else
                    std::memcpy(&v.bits, a.address_in(holder), memory_width(a.slot.code));
                field = &t.fields.emplace_back(FieldValue{attribute, std::move(v)}).value;
            }
            if (!field->queued) {
                field->queued = true;
                m.queue.push_back({&holder, field_place | attribute});
            }
            return;
        }
    }
    if (kind.map_cell && !t.whole && (!t.map || t.map->dense.empty() || where < t.map->dense.size())) {
        CellValues& c = t.cells();
        CellValue* cell = nullptr;
        if (!c.dense.empty()) {
            cell = &c.dense[where];
            if (!cell->captured) {
                *cell = cell_value(holder, where);
                cell->captured = true;
            }
        } else {
            const auto [cell_index, new_cell] = c.cell_at.try_emplace(where, static_cast<std::uint32_t>(c.cells.size()));
            if (new_cell) c.cells.emplace_back(where, cell_value(holder, where));
            cell = &c.cells[*cell_index].second;
            if (new_cell && c.cells.size() >= dense_from) {
                make_dense(c, holder.type().count(holder));
                cell = t.cell(where);
            }
        }
        if (!cell->queued) {
            cell->queued = true;
            m.queue.push_back({&holder, where});
        }
        return;
    }
    if (!t.whole) {
        t.whole = std::make_unique<ObjectValue>(value_of(holder));
        // Cells changed before keep their values at the mark; their answers
        // fold into the whole object's.
        const TypeInfo& type = holder.type();
        const std::size_t width = type.element.is_reference() ? 0 : memory_width(type.element.code);
        t.for_each_cell([&](std::uint32_t cell_index, CellValue& cell) {
            if (type.element.is_reference())
                t.whole->item_refs[cell_index] = cell.ref;
            else
                std::memcpy(t.whole->item_bytes.data() + cell_index * width, &cell.bits, width);
            if (cell.differs) --m.differing;
        });
        t.map.reset();
        // So do single attributes changed before.
        if (!t.fields.empty()) {
            const FieldLayout& layout = layout_of(holder);
            for (FieldValue& f : t.fields) {
                const Attribute& a = type.attributes[f.attribute];
                const std::uint32_t at = layout.in_value[f.attribute];
                if (a.slot.is_reference())
                    t.whole->field_refs[at] = std::move(f.value.ref);
                else
                    std::memcpy(t.whole->fields.data() + at, &f.value.bits, memory_width(a.slot.code));
                if (f.value.differs) --m.differing;
            }
            t.fields = {};
        }
    }
    if (!t.whole_queued) {
        t.whole_queued = true;
        m.queue.push_back({&holder, whole_place});
    }
}

// The cells a map keeps change from a list to a table of every cell once
// they are a sixteenth of the map: the table costs the map's size once,
// where the list and its index cost a look-up and an entry per cell.
void ChangeJournal::Impl::make_dense(CellValues& c, std::size_t count) {
    if (c.cells.size() * 16 < count) return;
    for (const auto& [where, cell] : c.cells)
        if (where >= count) return;  // a cell beyond the map: stays a list
    c.dense.resize(count);
    for (auto& [where, cell] : c.cells) {
        c.dense[where] = std::move(cell);
        c.dense[where].captured = true;
    }
    c.cells = {};
    c.cell_at.clear();
}

// The answers that compared the object are worked out again.
void ChangeJournal::Impl::ask_again(Mark& m, const Object& o) {
    if (m.dependents.empty()) return;
    auto found = m.dependents.find(&o);
    if (found == m.dependents.end()) return;
    const std::vector<Place> places = std::move(found->second);
    m.dependents.erase(found);
    for (const Place& p : places) queue(m, p);
}

void ChangeJournal::Impl::queue(Mark& m, const Place& p) {
    Touched* t = m.find(p.object);
    if (t == nullptr) return;
    bool* queued = nullptr;
    if (p.where == whole_place) {
        if (t->whole) queued = &t->whole_queued;
    } else if (p.where & field_place) {
        if (CellValue* field = t->field(p.where & ~field_place)) queued = &field->queued;
    } else if (CellValue* cell = t->cell(p.where)) {
        queued = &cell->queued;
    }
    if (queued == nullptr || *queued) return;
    *queued = true;
    m.queue.push_back(p);
}

// Objects that joined the graph have no value at the open marks.
void ChangeJournal::Impl::entered(Object& o) {
    // An object a mark touched is held by that mark and by the place it
    // enters from: one held once is touched by no mark, with no look-up.
    const bool maybe_touched = o.reference_count() > 1;
    for (auto& m : marks) {
        if (!m || (maybe_touched && m->touched_at.contains(&o))) continue;
        if (m->fresh.size() >= m->sweep_fresh_at) sweep_fresh(*m);
        // No look-up for an object listed already: it joins the journal once
        // (`join` passes over its members) unless it moved to another
        // journal's graph and back, and a second entry only keeps it listed
        // longer (the sweep counts one hold per mark, so it errs towards
        // keeping).
        m->fresh.emplace_back(&o);
    }
}

// A fresh object that only the marks hold left the graph for good: nothing
// can bring it back, and a new object that takes its address joins as fresh
// anyway. Without the sweep, every object an edit brings in (131,072 tiles
// an import) would stay alive and indexed until the mark closes.
void ChangeJournal::Impl::sweep_fresh(Mark& m) {
    // Each open mark holds a fresh object once at most, and this one holds
    // every object of its list: the other marks are asked only when there
    // are others and the count leaves the answer open.
    auto held_elsewhere = [&](const Object& f) {
        if (f.reference_count() > open_marks) return true;
        std::uint32_t held_by_marks = 1;
        if (open_marks > 1)
            for (const auto& other : marks)
                if (other && other.get() != &m && other->is_fresh(&f)) ++held_by_marks;
        return f.reference_count() > held_by_marks;
    };
    std::size_t first_gone = 0;
    while (first_gone < m.fresh.size() && held_elsewhere(*m.fresh[first_gone])) ++first_gone;
    // All kept (a layer the edit brought in): the list and its index stand.
    if (first_gone < m.fresh.size()) {
        // Decided before any is moved: the look-ups may index this list.
        std::vector<char> keep(m.fresh.size(), 1);
        keep[first_gone] = 0;
        for (std::size_t i = first_gone + 1; i < m.fresh.size(); ++i) keep[i] = held_elsewhere(*m.fresh[i]);
        std::vector<Ref<Object>> kept;
        kept.reserve(m.fresh.size());
        for (std::size_t i = 0; i < m.fresh.size(); ++i)
            if (keep[i]) kept.push_back(std::move(m.fresh[i]));
        m.fresh = std::move(kept);
        m.fresh_at.clear();
        m.fresh_indexed = 0;
    }
    m.sweep_fresh_at = std::max<std::size_t>(4096, 2 * m.fresh.size());
}

// ---------------------------------------------------------------------------

void journal_detail::close_mark(ChangeJournal& journal, std::uint32_t id) noexcept { journal.impl_->close_mark(id); }

JournalMark JournalMark::open(ChangeJournal& journal) {
    if (!journal.root_) return {};
    return JournalMark(journal, journal.impl_->open_mark());
}

JournalMark JournalMark::open(const Object& member) {
    ChangeJournal* j = ChangeJournal::of(member);
    return j != nullptr ? open(*j) : JournalMark();
}

std::uint64_t JournalMark::evaluations() const {
    const ChangeJournal* journal = this->journal();
    if (journal == nullptr) return 0;
    const Mark* m = journal->impl_->mark(id_);
    return m ? m->evaluations : 0;
}

bool JournalMark::differs() {
    ChangeJournal* journal = this->journal();
    if (journal == nullptr) return false;
    ChangeJournal::Impl& j = *journal->impl_;
    j.settle_all();
    Mark& m = *j.mark(id_);
    ++m.evaluations;

    std::vector<Place> queue;
    queue.swap(m.queue);
    for (const Place& p : queue) {
        Touched& t = *m.find(p.object);
        bool* differs = nullptr;
        Answer a;
        if (p.where == whole_place) {
            if (!t.whole) continue;
            t.whole_queued = false;
            a = whole_answer(j, m, *t.object, *t.whole);
            differs = &t.whole_differs;
        } else if (p.where & field_place) {
            CellValue* field = t.field(p.where & ~field_place);
            if (field == nullptr) continue;  // folded into the whole object's answer
            field->queued = false;
            a = field_answer(j, m, *t.object, p.where & ~field_place, *field);
            differs = &field->differs;
        } else {
            CellValue* cell = t.cell(p.where);
            if (cell == nullptr) continue;  // folded into the whole object's answer
            cell->queued = false;
            a = cell_answer(j, m, *t.object, p.where, *cell);
            differs = &cell->differs;
        }
        if (a.differs != *differs) {
            if (a.differs)
                ++m.differing;
            else
                --m.differing;
            *differs = a.differs;
        }
        for (const Object* o : a.depends) {
            std::vector<Place>& places = m.dependents[o];
            if (places.empty() || !(places.back() == p)) places.push_back(p);
        }
    }
    return m.differing > 0;
}

}  // namespace model
