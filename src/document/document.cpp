#include "document/document.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "document/dialog_commands.hpp"
#include "document/edit_repairs.hpp"
#include "platform/codes.hpp"

namespace document {

Document::Document(std::size_t undo_memory_budget) : history_(journal_, undo_memory_budget), saved_(journal_) {}

Document::~Document() = default;

model::Ref<model::CAMPAIGN> Document::campaign() const {
    return game_ ? game_->campaign() : model::Ref<model::CAMPAIGN>{};
}

void Document::replace_game(std::unique_ptr<engine::GAME> game, model::Ref<engine::OPTIONS> options) {
    options_ = std::move(options);
    game_ = std::move(game);
    tell(Change::all(Change::Cause::campaign_replaced));
}

void Document::note_shared_tile_records() {
    tile_records_shared_ = false;
    noted_tile_map_ = nullptr;
    const model::Ref<model::CAMPAIGN> c = campaign();
    if (!c || !c->tile_map()) return;
    noted_tile_map_ = c->tile_map().get();
    std::vector<const model::Object*> held;
    held.reserve(c->tile_map()->items().size());
    for (const auto& item : c->tile_map()->items())
        if (item) held.push_back(item.get());
    std::sort(held.begin(), held.end(), std::less<>());
    tile_records_shared_ = std::adjacent_find(held.begin(), held.end()) != held.end();
}

bool Document::unsaved_changes() { return saved_.unsaved_changes(campaign()); }

void Document::follow_map_size() {
    if (!game_ || !game_->campaign() || !game_->campaign()->tile_map()) return;
    const auto& tiles = *game_->campaign()->tile_map();
    if (game_->map_width() == tiles.width() && game_->map_height() == tiles.height()) return;
    game_->set_map_width(tiles.width());
    game_->set_map_height(tiles.height());
    game_->on_map_resized();
}

bool Document::undo() {
    if (!game_) return false;
    const model::Ref<model::CAMPAIGN> restored = history_.undo_edit();
    if (!restored) return false;
    game_->set_campaign(restored);
    follow_map_size();
    tell(Change::all(Change::Cause::undo));
    return true;
}

bool Document::redo() {
    if (!game_) return false;
    const model::Ref<model::CAMPAIGN> restored = history_.redo_edit();
    if (!restored) return false;
    game_->set_campaign(restored);
    follow_map_size();
    tell(Change::all(Change::Cause::redo));
    return true;
}

Document::ListenerId Document::add_listener(Listener listener) {
    listeners_.emplace_back(next_listener_, std::move(listener));
    return next_listener_++;
}

void Document::remove_listener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Document::tell(const Change& change) {
    heard_ = journal_.touch_point();
    // Another state (a campaign replaced, Undo, Redo) or another tile map
    // in the campaign's place: the listeners hear what it shares.
    const model::Ref<model::CAMPAIGN> open = campaign();
    const model::Object* tiles = open && open->tile_map() ? open->tile_map().get() : nullptr;
    if (change.everything || tiles != noted_tile_map_) note_shared_tile_records();
    // A listener may add or remove listeners while it hears.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(change);
}

Change Document::unheard_change() {
    const model::Ref<model::CAMPAIGN> open = campaign();
    if (!open) return {};
    return change_since(journal_, heard_, *open);
}

void Document::run_repairs(const Repairs& repairs) {
    for (const campaign_files::EditKind kind : {repairs.kind, repairs.then})
        if (kind != campaign_files::EditKind::none) document::run_repairs(kind, game_.get(), repairs.three_d_units);
}

void Document::repair(Repairs repairs) {
    if (!game_) return;
    run_repairs(repairs);
    Change change = unheard_change();
    change.shown = true;
    if (!change.empty()) tell(change);
}

void Document::begin_edit(Wait wait) {
    if (wait == Wait::show && busy_) busy_();
    if (!game_) return;
    history_.set_undo_point(campaign());
    // The listeners hear of this edit's changes from here on.
    heard_ = journal_.touch_point();
    begun_ = heard_;
}

void Document::begin_edit_unless_pending() {
    if (!edit_pending()) begin_edit();
}

void Document::step_edit(Repairs repairs, const Change& change) {
    if (!game_) return;
    run_repairs(repairs);
    tell(change);
}

void Document::step_edit(Repairs repairs, const Placer& place) {
    if (!game_) return;
    run_repairs(repairs);
    const model::Ref<model::CAMPAIGN> open = campaign();
    if (!open) return;
    tell(change_since(journal_, heard_, *open, place));
}

void Document::commit_edit(Repairs repairs, std::optional<Change> change) {
    if (!game_) return;
    run_repairs(repairs);
    if (!change) {
        change = unheard_change();
        change->shown = true;
    }
    history_.set_redo_point(campaign());
    if (!change->empty()) tell(*change);
}

void Document::commit_pending_edit() {
    if (edit_pending()) commit_edit();
}

void Document::abort_edit() {
    if (!game_ || !edit_pending()) return;
    // The places the edit touched are the ones put back (asked before the
    // undo point goes, which may end the record); another campaign object
    // or map size is news the record cannot place.
    const model::Ref<model::CAMPAIGN> before = campaign();
    const std::int32_t width = game_->map_width(), height = game_->map_height();
    Change change = before ? change_since(journal_, begun_, *before) : Change::all();
    if (const model::Ref<model::CAMPAIGN> restored = history_.withdraw_undo_point()) {
        game_->set_campaign(restored);
        follow_map_size();
    }
    if (campaign() != before || game_->map_width() != width || game_->map_height() != height) change = Change::all();
    change.cause = Change::Cause::abort;
    if (!change.empty()) tell(change);
}

int Document::run_dialog(int command, const std::function<int()>& show) {
    const int answer = document::run_dialog(history_, campaign(), command, show);
    // An aborted dialog put the campaign back, its map size with it.
    if (answer == platform::answer::cancel && dialog_command(command).cancel_puts_back) follow_map_size();
    return answer;
}

}  // namespace document
