// The tree of kept states: recording the changes, keeping and restoring
// states, letting go of what no state needs, and the memory the changes hold.
#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/journal_impl.hpp"

namespace model {

using namespace journal_detail;

void ChangeJournal::Impl::update_recording() {
    const bool recording = journal.root_ && (kept_count > 0 || open_marks > 0);
    // While nothing is recorded nothing is noted: the record of touches
    // leaves a gap, which no point before it can see across.
    if (!recording && recording_now) ++touch_epoch;
    recording_now = recording;
    live_journals[journal.number_].recording = recording;
}

void ChangeJournal::Impl::dispose(Change& c) noexcept {
    c.kind->dispose(c);
    if (c.holder) c.holder->release();
    c.holder = nullptr;
}

void ChangeJournal::Impl::settle_all() {
    while (!settles.empty()) {
        std::vector<Settle> now;
        now.swap(settles);
        for (Settle& s : now) s.settle(*s.holder, s.where);
    }
}

void ChangeJournal::Impl::record(Change& c) {
    settle_all();
    note_touch(c);
    for (auto& m : marks)
        if (m) capture(*m, *c.holder, *c.kind, c.where);
    if (kept_count == 0) {
        dispose(c);
        return;
    }
    if (live.length != live.segment->changes.size()) branch();
    live.segment->changes.push_back(c);
    live.segment->retained.push_back(0);
    if (c.holder == last_holder) {
        ++*last_holder_count;
    } else {
        auto [count, added] = holder_refs.try_emplace(c.holder, 1);
        if (!added) ++*count;
        last_holder = c.holder;
        last_holder_count = count;
    }
    ++live.length;
    journal.held_bytes_ += bytes_of(c);
    if (c.kind->held_objects != nullptr) unsized.push_back({live.segment, live.length - 1});
}

void ChangeJournal::Impl::branch() {
    auto s = std::make_unique<Segment>();
    s->parent = live.segment;
    s->parent_length = live.length;
    live = {s.get(), 0};
    segments.push_back(std::move(s));
}

// Exchanges one change with its place, as undo or redo. The change then
// holds what its place held: its retained objects are counted again.
void ChangeJournal::Impl::apply(Segment& s, std::size_t n) {
    Change& c = s.changes[n];
    note_touch(c);
    for (auto& m : marks)
        if (m) capture(*m, *c.holder, *c.kind, c.where);
    const std::size_t before = c.kind->held_bytes(c);
    c.kind->exchange(c);
    journal.held_bytes_ = journal.held_bytes_ - before + c.kind->held_bytes(c);
    if (c.kind->held_objects != nullptr) {
        journal.held_bytes_ -= std::exchange(s.retained[n], 0);
        unsized.push_back({&s, n});
    }
}

// Nothing holds o but one reference and the changes it is the holder of.
bool ChangeJournal::Impl::held_once(const Object& o) const {
    const std::uint32_t refs = o.reference_count();
    if (refs == 1) return true;
    const std::uint32_t* held = holder_refs.find(&o);
    return held != nullptr && refs == 1 + *held;
}

// What the objects that only the change keeps alive take, estimated. An
// object counts when nothing else held it as the change was counted:
// neither the graph nor another change's value, a mark or the program.
std::uint32_t ChangeJournal::Impl::retained_by(const Change& c) const {
    if (c.kind->held_objects == nullptr) return 0;
    struct Sum {
        const Impl& journal;
        std::vector<const Object*> pending;
        std::size_t bytes = 0;
    } sum{*this, {}};
    c.kind->held_objects(
        c,
        [](const Object& o, void* context) {
            Sum& s = *static_cast<Sum*>(context);
            if (s.journal.held_once(o)) s.bytes += s.journal.estimated_size(o, s.pending);
        },
        &sum);
    return static_cast<std::uint32_t>(std::min<std::size_t>(sum.bytes, UINT32_MAX));
}

void ChangeJournal::Impl::count_retained() {
    for (const Unsized& u : unsized) {
        std::uint32_t& counted = u.segment->retained[u.index];
        const std::uint32_t now = retained_by(u.segment->changes[u.index]);
        journal.held_bytes_ = journal.held_bytes_ - counted + now;
        counted = now;
    }
    unsized.clear();
}

// The held bytes worked out from scratch, by walking every kept change.
std::size_t ChangeJournal::Impl::walked_held_bytes() const {
    std::size_t total = 0;
    for (const auto& s : segments)
        for (const Change& c : s->changes) total += bytes_of(c) + retained_by(c);
    return total;
}

void ChangeJournal::Impl::reset_tree() {
    // The index of holders is cleared below: the retired changes need not
    // take themselves off it.
    for (Change& c : retired) dispose(c);
    retired.clear();
    for (auto& s : segments)
        for (Change& c : s->changes) dispose(c);
    segments.clear();
    unsized.clear();
    segments.push_back(std::make_unique<Segment>());
    live = {segments.front().get(), 0};
    kept.clear();
    free_kept.clear();
    kept_count = 0;
    journal.held_bytes_ = 0;
    holder_refs.clear();
    last_holder = nullptr;
}

std::uint32_t ChangeJournal::Impl::keep() {
    settle_all();
    std::uint32_t id;
    if (!free_kept.empty()) {
        id = free_kept.back();
        free_kept.pop_back();
    } else {
        id = static_cast<std::uint32_t>(kept.size());
        kept.emplace_back();
    }
    kept[id] = {live, true};
    ++kept_count;
    update_recording();
    return id;
}

void ChangeJournal::Impl::release(std::uint32_t id) {
    if (id >= kept.size() || !kept[id].used) return;
    kept[id].used = false;
    free_kept.push_back(id);
    --kept_count;
    prune();
    update_recording();
}

// The chain of (segment, length) from p up to the root.
std::vector<Position> ChangeJournal::Impl::chain(Position p) {
    std::vector<Position> out;
    while (p.segment != nullptr) {
        out.push_back(p);
        p = {p.segment->parent, p.segment->parent_length};
    }
    return out;
}

void ChangeJournal::Impl::restore(std::uint32_t id) {
    if (id >= kept.size() || !kept[id].used) return;
    settle_all();
    const Position target = kept[id].at;
    if (target == live) return;
    const std::vector<Position> from = chain(live), to = chain(target);
    // The lowest segment both chains pass through.
    std::size_t i = 0, j = 0;
    bool met = false;
    for (i = 0; i < from.size() && !met; ++i)
        for (j = 0; j < to.size(); ++j)
            if (from[i].segment == to[j].segment) {
                met = true;
                break;
            }
    if (!met) throw std::logic_error("change journal: a kept state lies outside the tree");
    --i;
    // Back to where the chains meet, then forward to the target.
    for (std::size_t k = 0; k < i; ++k)
        for (std::size_t n = from[k].length; n-- > 0;) apply(*from[k].segment, n);
    Segment* common = from[i].segment;
    for (std::size_t n = from[i].length; n-- > to[j].length;) apply(*common, n);
    for (std::size_t n = from[i].length; n < to[j].length; ++n) apply(*common, n);
    for (std::size_t k = j; k-- > 0;)
        for (std::size_t n = 0; n < to[k].length; ++n) apply(*to[k].segment, n);
    live = target;
    note_edit();
    prune();
}

// Lets go of the changes that neither the live state nor a kept one
// needs, and starts the tree at the oldest state still needed.
void ChangeJournal::Impl::prune() {
    count_retained();
    for (auto& s : segments) {
        s->needed = 0;
        s->alive = false;
    }
    auto need = [](Position p) {
        while (p.segment != nullptr) {
            p.segment->needed = std::max(p.segment->needed, p.length);
            p.segment->alive = true;
            p = {p.segment->parent, p.segment->parent_length};
        }
    };
    need(live);
    for (const Kept& k : kept)
        if (k.used) need(k.at);

    if (retiring) {
        std::size_t leaving = 0;
        for (const auto& s : segments) leaving += s->changes.size() - (s->alive ? s->needed : 0);
        retired.reserve(retired.size() + leaving);
    }
    std::vector<std::unique_ptr<Segment>> alive;
    for (auto& s : segments) {
        if (!s->alive) {
            for (std::size_t n = 0; n < s->changes.size(); ++n) forget(*s, n);
            continue;
        }
        for (std::size_t n = s->needed; n < s->changes.size(); ++n) forget(*s, n);
        s->changes.resize(s->needed);
        s->retained.resize(s->needed);
        alive.push_back(std::move(s));
    }
    segments = std::move(alive);

    // The changes before every position still needed are never crossed.
    for (;;) {
        Segment* root = nullptr;
        for (auto& s : segments)
            if (s->parent == nullptr) root = s.get();
        std::size_t first = root->changes.size();
        std::size_t children = 0;
        Segment* child = nullptr;
        for (auto& s : segments)
            if (s->parent == root) {
                first = std::min(first, s->parent_length);
                ++children;
                child = s.get();
            }
        auto positions_in_root = [&](auto&& f) {
            if (live.segment == root) f(live);
            for (Kept& k : kept)
                if (k.used && k.at.segment == root) f(k.at);
        };
        positions_in_root([&](Position& p) { first = std::min(first, p.length); });
        if (first > 0) {
            if (retiring) retired.reserve(retired.size() + first);
            for (std::size_t n = 0; n < first; ++n) forget(*root, n);
            root->changes.erase(root->changes.begin(), root->changes.begin() + static_cast<std::ptrdiff_t>(first));
            root->retained.erase(root->retained.begin(),
                                 root->retained.begin() + static_cast<std::ptrdiff_t>(first));
            positions_in_root([&](Position& p) { p.length -= first; });
            for (auto& s : segments)
                if (s->parent == root) s->parent_length -= first;
        }
        // An empty root with one branch: the branch becomes the root.
        if (!root->changes.empty() || children != 1) break;
        positions_in_root([&](Position& p) { p = {child, 0}; });
        child->parent = nullptr;
        child->parent_length = 0;
        segments.erase(std::find_if(segments.begin(), segments.end(),
                                    [&](const auto& s) { return s.get() == root; }));
    }
}

void ChangeJournal::Impl::forget(Segment& s, std::size_t n) noexcept {
    Change& c = s.changes[n];
    journal.held_bytes_ -= bytes_of(c) + s.retained[n];
    if (retiring) {
        // Pushing back cannot fail here: prune reserved the room.
        retired.push_back(c);
        c.holder = nullptr;
        return;
    }
    drop_holder_ref(c.holder);
    dispose(c);
}

void ChangeJournal::Impl::drop_holder_ref(const Object* o) noexcept {
    // The oldest changes leave in the order they came: a record's fields
    // one after another, so the count found last serves them all.
    std::uint32_t* held = o == last_holder && last_holder ? last_holder_count : holder_refs.find(o);
    if (held == nullptr) return;
    last_holder = o;
    last_holder_count = held;
    if (--*held == 0) {
        holder_refs.erase(o);
        last_holder = nullptr;
    }
}

void ChangeJournal::Impl::release_retired() noexcept {
    if (retired.empty()) return;
    // Letting go may end objects, whose ends could reach the journal again:
    // the list is taken whole first.
    std::vector<Change> now;
    now.swap(retired);
    for (Change& c : now) {
        drop_holder_ref(c.holder);
        dispose(c);
    }
    now.clear();
    // The room stays for the next ones, unless a great many went.
    if (retired.empty() && now.capacity() <= retired_room_kept) retired.swap(now);
}

// The objects below o that nothing outside keeps alive, estimated. o
// and every object walked have one holder, so none is met twice.
std::size_t ChangeJournal::Impl::estimated_size(const Object& o, std::vector<const Object*>& pending) const {
    constexpr std::size_t bytes_per_object = 96, bytes_per_item = 8;
    std::size_t bytes = 0;
    pending.assign(1, &o);
    while (!pending.empty()) {
        const Object* x = pending.back();
        pending.pop_back();
        const TypeInfo& t = x->type();
        bytes += bytes_per_object + (t.is_container() ? bytes_per_item * t.count(*x) : 0);
        for_each_reference(*x, [&](Object* target) {
            if (held_once(*target)) pending.push_back(target);
        });
    }
    return bytes;
}

// ---------------------------------------------------------------------------

namespace {

// No two journals, nor two graphs of one journal, share a generation: a
// handle never mistakes another journal that took its journal's number.
std::uint64_t fresh_generation() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

ChangeJournal::ChangeJournal() : generation_(fresh_generation()) {
    for (std::uint32_t n = 1; n < journal_numbers; ++n)
        if (live_journals[n].journal == nullptr) {
            number_ = n;
            break;
        }
    if (number_ == 0) throw std::length_error("change journal: every journal number is taken");
    impl_ = new Impl(*this);
    live_journals[number_] = {this, false};
}

ChangeJournal::~ChangeJournal() {
    track(nullptr);
    impl_->reset_tree();
    impl_->marks.clear();
    impl_->settles.clear();
    live_journals[number_] = {};
    delete impl_;
}

ChangeJournal* ChangeJournal::of(const Object& member) noexcept {
    return live_journals[member.journal_number()].journal;
}

std::size_t ChangeJournal::held_bytes() const {
    impl_->count_retained();
    return held_bytes_;
}

std::size_t ChangeJournal::walked_held_bytes() const { return impl_->walked_held_bytes(); }

void ChangeJournal::set_retiring(bool retiring) { impl_->retiring = retiring; }
std::size_t ChangeJournal::retired_count() const { return impl_->retired.size(); }
void ChangeJournal::release_retired() noexcept { impl_->release_retired(); }

void ChangeJournal::join(Object& root) {
    const bool notify = impl_->open_marks > 0;
    std::vector<Object*> pending{&root};
    while (!pending.empty()) {
        Object* o = pending.back();
        pending.pop_back();
        if (o->journal_number() == number_) continue;
        o->set_journal_number(number_);
        impl_->joined(*o);
        if (notify) impl_->entered(*o);
        for_each_reference(*o, [&](Object* target) {
            if (target->journal_number() != number_) pending.push_back(target);
        });
    }
}

void ChangeJournal::leave(Object& root) {
    std::vector<Object*> pending{&root};
    while (!pending.empty()) {
        Object* o = pending.back();
        pending.pop_back();
        if (o->journal_number() != number_) continue;
        o->set_journal_number(0);
        for_each_reference(*o, [&](Object* target) {
            if (target->journal_number() == number_) pending.push_back(target);
        });
    }
}

void ChangeJournal::track(const Ref<Object>& root) {
    impl_->settle_all();
    if (root.get() == root_.get()) return;
    ++impl_->touch_epoch;
    for (auto& m : impl_->marks) m.reset();
    impl_->open_marks = 0;
    impl_->censuses.clear();
    impl_->reset_tree();
    generation_ = fresh_generation();
    // The old graph's objects, where something else still holds them, no
    // longer belong to the graph the journal records.
    Ref<Object> old = std::move(root_);
    if (old && old->reference_count() > 1) leave(*old);
    old.reset();
    root_ = root;
    if (root_) join(*root_);
    impl_->update_recording();
}

ChangeJournal::TouchPoint ChangeJournal::touch_point() const {
    impl_->settle_all();
    return {generation_, impl_->touch_epoch, impl_->touch_count, impl_->recording_now};
}

bool ChangeJournal::touched_span(const TouchPoint& since, const Touch*& ring, std::size_t& count,
                                 std::size_t& capacity) const {
    impl_->settle_all();
    if (!since.usable || !impl_->recording_now || since.generation != generation_ ||
        since.epoch != impl_->touch_epoch || since.at > impl_->touch_count ||
        impl_->touch_count - since.at > Impl::touch_capacity)
        return false;
    ring = impl_->touches.data();
    count = static_cast<std::size_t>(impl_->touch_count - since.at);
    capacity = Impl::touch_capacity;
    return true;
}

void journal_record(Change& change) {
    // Whatever is recorded changed the graph: the edit revision moves, so
    // that no question that trusts an unchanged revision (Save enabling)
    // skips it, whichever setter or container operation recorded it.
    note_edit();
    ChangeJournal* j = ChangeJournal::of(*change.holder);
    if (j == nullptr || !j->root_) {
        change.kind->dispose(change);
        change.holder->release();
        change.holder = nullptr;
        return;
    }
    j->impl_->record(change);
}

void journal_enter_graph(const Object& holder, Object& target) {
    if (ChangeJournal* j = ChangeJournal::of(holder)) j->join(target);
}

void journal_settle_later(Object& holder, void (*settle)(Object&, std::uint32_t), std::uint32_t where) {
    ChangeJournal* j = ChangeJournal::of(holder);
    if (j != nullptr) j->impl_->settles.push_back({Ref<Object>(&holder), settle, where});
}

void journal_detail::release_state(ChangeJournal& journal, std::uint32_t id) noexcept { journal.impl_->release(id); }

JournalState JournalState::keep(ChangeJournal& journal) {
    if (!journal.root_) return {};
    return JournalState(journal, journal.impl_->keep());
}

JournalState JournalState::keep(const Object& member) {
    ChangeJournal* j = ChangeJournal::of(member);
    return j != nullptr ? keep(*j) : JournalState();
}

void JournalState::restore() const {
    if (ChangeJournal* j = journal()) j->impl_->restore(id_);
}

}  // namespace model
