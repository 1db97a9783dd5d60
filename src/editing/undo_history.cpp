/*
 * Keeps deep copies of the campaign from before and after each edit in two parallel lists, with
 * undo_point_ counting the edits in effect; undo and redo return a further deep copy, so the
 * stored copies are never handed out. Each copy carries an estimated size that held_bytes_ sums,
 * and the oldest edit is dropped from both lists while the sum passes the budget and more than one
 * undo copy remains. A copy leaving the history has its graph released when the history held its
 * last reference.
 */
#include "editing/undo_history.hpp"

#include <unistd.h>

#include <algorithm>

#include "model/deep.hpp"

namespace editing {

namespace {

// What one object costs on average in memory: its header, its fields and the
// allocator's share; and one container item.
constexpr std::size_t bytes_per_object = 96;
constexpr std::size_t bytes_per_item = 8;

// 256 MiB, the budget's floor and the answer when the machine's memory cannot be read.
constexpr std::size_t least_budget = std::size_t{256} << 20;

// A copy held only by the history: its graph may hold cycles, so it is
// taken apart when it goes.
void discard(model::Ref<model::CAMPAIGN>& campaign) {
    // A copy also referenced elsewhere is only let go, not taken apart.
    if (campaign && campaign->reference_count() == 1) model::release_graph(campaign);
    campaign = {};
}

}  // namespace

std::size_t UndoHistory::estimated_size(const model::Object& root) {
    std::size_t bytes = 0;
    model::for_each_reachable(&root, [&](const model::Object& o) {
        bytes += bytes_per_object;
        const model::TypeInfo& t = o.type();
        // A container of 1000 items adds 96 + 8000 = 8096 bytes.
        if (t.is_container()) bytes += bytes_per_item * t.count(o);
    });
    return bytes;
}

std::size_t UndoHistory::default_memory_budget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return least_budget;
    // With 16 GiB this gives 4 GiB; with 512 MiB the quarter, 128 MiB, rises to 256 MiB.
    return std::max(least_budget, static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size) / 4);
}

UndoHistory::UndoHistory(std::size_t memory_budget) : memory_budget_(memory_budget) {}

UndoHistory::Copy UndoHistory::copy_of(const model::Ref<model::CAMPAIGN>& campaign) {
    Copy c;
    c.campaign = model::deep_copy(campaign);
    c.bytes = estimated_size(*c.campaign);
    return c;
}

void UndoHistory::cut_after(std::size_t point) {
    while (undo_list_.size() > point) {
        held_bytes_ -= undo_list_.back().bytes;
        discard(undo_list_.back().campaign);
        undo_list_.pop_back();
    }
    while (redo_list_.size() > point) {
        held_bytes_ -= redo_list_.back().bytes;
        discard(redo_list_.back().campaign);
        redo_list_.pop_back();
    }
}

void UndoHistory::drop_oldest() {
    if (!undo_list_.empty()) {
        held_bytes_ -= undo_list_.front().bytes;
        discard(undo_list_.front().campaign);
        undo_list_.erase(undo_list_.begin());
    }
    if (!redo_list_.empty()) {
        held_bytes_ -= redo_list_.front().bytes;
        discard(redo_list_.front().campaign);
        redo_list_.erase(redo_list_.begin());
    }
    // Both lists lost their first edit, so the point moves down one to name the same state.
    if (undo_point_ > 0) --undo_point_;
}

void UndoHistory::keep_within_budget() {
    while (held_bytes_ > memory_budget_ && undo_list_.size() > 1) drop_oldest();
}

void UndoHistory::set_undo_point(const model::Ref<model::CAMPAIGN>& campaign) {
    if (undo_list_.size() != undo_point_) cut_after(undo_point_);
    if (redo_list_.size() < undo_list_.size()) set_redo_point(campaign);
    // At limit copies the oldest edit goes first, so the new copy does not pass it.
    if (undo_list_.size() >= limit) drop_oldest();
    undo_list_.push_back(copy_of(campaign));
    held_bytes_ += undo_list_.back().bytes;
    undo_point_ = undo_list_.size();
    keep_within_budget();
}

void UndoHistory::set_redo_point(const model::Ref<model::CAMPAIGN>& campaign) {
    redo_list_.push_back(copy_of(campaign));
    held_bytes_ += redo_list_.back().bytes;
    keep_within_budget();
}

model::Ref<model::CAMPAIGN> UndoHistory::undo_edit() {
    if (!can_undo()) return {};
    // With point 3 the copy taken before edit 3 (index 2) comes back.
    model::Ref<model::CAMPAIGN> restored = model::deep_copy(undo_list_[undo_point_ - 1].campaign);
    --undo_point_;
    return restored;
}

model::Ref<model::CAMPAIGN> UndoHistory::redo_edit() {
    if (!can_redo()) return {};
    // With point 2 the result of edit 3 (index 2) comes back.
    model::Ref<model::CAMPAIGN> restored = model::deep_copy(redo_list_[undo_point_].campaign);
    ++undo_point_;
    return restored;
}

void UndoHistory::clear() {
    for (Copy& c : undo_list_) discard(c.campaign);
    for (Copy& c : redo_list_) discard(c.campaign);
    undo_list_.clear();
    redo_list_.clear();
    undo_point_ = 0;
    held_bytes_ = 0;
}

}  // namespace editing
