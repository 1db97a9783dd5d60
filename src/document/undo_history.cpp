#include "document/undo_history.hpp"

#include <unistd.h>

#include <algorithm>

namespace document {

namespace {

constexpr std::size_t least_budget = std::size_t{256} << 20;

model::ChangeJournal& journal() { return model::ChangeJournal::instance(); }

}  // namespace

std::size_t UndoHistory::default_memory_budget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return least_budget;
    return std::max(least_budget, static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size) / 4);
}

UndoHistory::UndoHistory(std::size_t memory_budget) : memory_budget_(memory_budget) {}

bool UndoHistory::current() const {
    const auto valid = [](const model::JournalState& s) { return s.valid(); };
    return std::all_of(undo_list_.begin(), undo_list_.end(), valid) &&
           std::all_of(redo_list_.begin(), redo_list_.end(), valid);
}

std::size_t UndoHistory::held_bytes() const {
    return undo_list_.empty() && redo_list_.empty() ? 0 : journal().held_bytes();
}

void UndoHistory::follow(const model::Ref<model::CAMPAIGN>& campaign) {
    journal().track(campaign);
    if (!current()) clear();
}

model::Ref<model::CAMPAIGN> UndoHistory::open_campaign() const {
    return model::Ref<model::CAMPAIGN>(static_cast<model::CAMPAIGN*>(journal().root().get()));
}

void UndoHistory::cut_after(std::size_t point) {
    if (undo_list_.size() > point) undo_list_.resize(point);
    if (redo_list_.size() > point) redo_list_.resize(point);
}

void UndoHistory::drop_oldest() {
    if (!undo_list_.empty()) undo_list_.erase(undo_list_.begin());
    if (!redo_list_.empty()) redo_list_.erase(redo_list_.begin());
    if (undo_point_ > 0) --undo_point_;
}

void UndoHistory::keep_within_budget() {
    while (held_bytes() > memory_budget_ && undo_list_.size() > 1) drop_oldest();
}

void UndoHistory::set_undo_point(const model::Ref<model::CAMPAIGN>& campaign) {
    follow(campaign);
    if (undo_list_.size() != undo_point_) cut_after(undo_point_);
    if (redo_list_.size() < undo_list_.size()) set_redo_point(campaign);
    if (undo_list_.size() >= limit) drop_oldest();
    undo_list_.push_back(model::JournalState::keep());
    undo_point_ = undo_list_.size();
    keep_within_budget();
}

void UndoHistory::set_redo_point(const model::Ref<model::CAMPAIGN>& campaign) {
    follow(campaign);
    redo_list_.push_back(model::JournalState::keep());
    keep_within_budget();
}

model::Ref<model::CAMPAIGN> UndoHistory::undo_edit() {
    if (!can_undo() || undo_point_ > undo_list_.size()) return {};
    undo_list_[undo_point_ - 1].restore();
    --undo_point_;
    return open_campaign();
}

model::Ref<model::CAMPAIGN> UndoHistory::redo_edit() {
    if (!can_redo()) return {};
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
}

}  // namespace document
