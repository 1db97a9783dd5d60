/*
 * Holds the campaign's state before each edit and after it as journal states in two parallel
 * vectors, with undo_point_ counting the edits in effect. An undo point lets go of retired
 * changes, cuts undone edits, supplies a missing redo point, then keeps the count limit and the
 * memory budget. Undo and redo restore one state and move undo_point_. follow drops every state
 * once the journal tracks another campaign.
 */
#include "document/undo_history.hpp"

#include <unistd.h>

#include <algorithm>

namespace document {

namespace {

// 256 shifted left by 20 bits is 256 MiB, which is both the floor and the fallback.
constexpr std::size_t least_budget = std::size_t{256} << 20;

}  // namespace

std::size_t UndoHistory::default_memory_budget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return least_budget;
    // 8 GiB of memory gives 2 GiB, while 512 MiB gives 128 MiB and is raised to 256 MiB.
    return std::max(least_budget, static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size) / 4);
}

UndoHistory::UndoHistory(model::ChangeJournal& journal, std::size_t memory_budget)
    : journal_(journal), memory_budget_(memory_budget) {
    journal_.set_retiring(true);
}

UndoHistory::~UndoHistory() {
    clear();
    journal_.set_retiring(false);
}

bool UndoHistory::current() const {
    const auto valid = [](const model::JournalState& s) { return s.valid(); };
    return std::all_of(undo_list_.begin(), undo_list_.end(), valid) &&
           std::all_of(redo_list_.begin(), redo_list_.end(), valid);
}

std::size_t UndoHistory::held_bytes() const {
    // With no state kept, what the journal holds counts as nothing and never causes a drop.
    return undo_list_.empty() && redo_list_.empty() ? 0 : journal_.held_bytes();
}

void UndoHistory::follow(const model::Ref<model::CAMPAIGN>& campaign) {
    journal_.track(campaign);
    if (!current()) clear();
}

model::Ref<model::CAMPAIGN> UndoHistory::open_campaign() const {
    return model::Ref<model::CAMPAIGN>(static_cast<model::CAMPAIGN*>(journal_.root().get()));
}

void UndoHistory::cut_after(std::size_t point) {
    if (undo_list_.size() > point) undo_list_.resize(point);
    if (redo_list_.size() > point) redo_list_.resize(point);
}

void UndoHistory::drop_oldest() {
    if (!undo_list_.empty()) undo_list_.erase(undo_list_.begin());
    if (!redo_list_.empty()) redo_list_.erase(redo_list_.begin());
    // Edit 1 leaves both lists, so every later edit moves down one place, and so does the count in
    // effect.
    if (undo_point_ > 0) --undo_point_;
}

void UndoHistory::keep_within_budget() {
    while (held_bytes() > memory_budget_ && undo_list_.size() > 1) drop_oldest();
}

// An undo point, undo and redo each begin a step: they first let go of what
// the steps before retired and nobody let go since (no window drew in
// between), so that it never piles up. The redo point and the withdrawal
// end the step their undo point began, often in the same command, and leave
// what that step retired to the frame.
void UndoHistory::set_undo_point(const model::Ref<model::CAMPAIGN>& campaign) {
    journal_.release_retired();
    follow(campaign);
    // An undo point set after undos discards the undone edits.
    if (undo_list_.size() != undo_point_) cut_after(undo_point_);
    // An edit still without a redo point takes the present state as its result, which keeps both
    // lists the same length.
    if (redo_list_.size() < undo_list_.size()) set_redo_point(campaign);
    // At 50 edits the oldest goes first, so the count stays at 50 after the push.
    if (undo_list_.size() >= limit) drop_oldest();
    undo_list_.push_back(model::JournalState::keep(journal_));
    undo_point_ = undo_list_.size();
    keep_within_budget();
}

void UndoHistory::set_redo_point(const model::Ref<model::CAMPAIGN>& campaign) {
    follow(campaign);
    redo_list_.push_back(model::JournalState::keep(journal_));
    keep_within_budget();
}

model::Ref<model::CAMPAIGN> UndoHistory::undo_edit() {
    journal_.release_retired();
    if (!can_undo() || undo_point_ > undo_list_.size()) return {};
    // With three edits in effect, index 2 is restored and two remain in effect.
    undo_list_[undo_point_ - 1].restore();
    --undo_point_;
    return open_campaign();
}

model::Ref<model::CAMPAIGN> UndoHistory::redo_edit() {
    journal_.release_retired();
    if (!can_redo()) return {};
    // With two edits in effect, redo_list_[2] (edit 3's result) is restored and three are in
    // effect.
    redo_list_[undo_point_].restore();
    ++undo_point_;
    return open_campaign();
}

model::Ref<model::CAMPAIGN> UndoHistory::withdraw_undo_point() {
    if (!current() || !redo_point_pending()) return {};
    undo_list_.back().restore();
    undo_list_.pop_back();
    undo_point_ = undo_list_.size();
    return open_campaign();
}

void UndoHistory::clear() {
    undo_list_.clear();
    redo_list_.clear();
    undo_point_ = 0;
    journal_.release_retired();
}

}  // namespace document
