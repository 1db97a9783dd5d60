#include "document/document.hpp"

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

void Document::follow_tile_places(bool anew) {
    const model::Ref<model::CAMPAIGN> c = campaign();
    const campaign_files::MapPlaces<1>::Map* tiles = c ? c->tile_map().get() : nullptr;
    if (!tiles) {
        tile_places_.clear();
        placed_tile_map_ = nullptr;
        placed_cells_ = 0;
        tile_records_shared_ = false;
        tiles_followed_ = journal_.touch_point();
        return;
    }
    tile_cells_written_.clear();
    bool whole = anew || tiles != placed_tile_map_ || tiles->items().size() != placed_cells_;
    if (!whole)
        whole = !journal_.touched_since(tiles_followed_, [&](const model::ChangeJournal::Touch& touch) {
            if (touch.holder != tiles) return;
            // The map as a whole (a resize, every cell written at once), or
            // a cell it no longer has.
            if (!touch.map_cell || touch.where >= placed_cells_) whole = true;
            else tile_cells_written_.push_back(touch.where);
        }) || whole;
    if (whole) {
        tile_places_.index({tiles});
        tile_records_shared_ = tile_places_.any_on_several_places();
        placed_tile_map_ = tiles;
        placed_cells_ = tiles->items().size();
        ++tile_map_walks_;
    } else if (!tile_cells_written_.empty()) {
        tile_places_.update({tiles}, tile_cells_written_);
        tile_records_shared_ = tile_places_.any_on_several_places();
    }
    tiles_followed_ = journal_.touch_point();
}

bool Document::unsaved_changes() { return saved_.unsaved_changes(campaign()); }

void Document::mark_saved() {
    saved_.mark_saved(campaign());
    follow_tile_places(false);
}

void Document::follow_map_size() {
    if (!game_ || !game_->campaign() || !game_->campaign()->tile_map()) return;
    const auto& tiles = *game_->campaign()->tile_map();
    if (game_->map_width() == tiles.width() && game_->map_height() == tiles.height()) return;
    game_->set_map_width(tiles.width());
    game_->set_map_height(tiles.height());
    game_->on_map_resized();
}

bool Document::undo() { return step_history(Change::Cause::undo); }

bool Document::redo() { return step_history(Change::Cause::redo); }

bool Document::step_history(Change::Cause cause) {
    if (!game_) return false;
    const model::ChangeJournal::TouchPoint before = journal_.touch_point();
    const std::int32_t width = game_->map_width(), height = game_->map_height();
    const model::Ref<model::CAMPAIGN> restored =
        cause == Change::Cause::undo ? history_.undo_edit() : history_.redo_edit();
    if (!restored) return false;
    game_->set_campaign(restored);
    follow_map_size();
    tell(put_back_since(before, cause, width, height));
    return true;
}

Change Document::put_back_since(const model::ChangeJournal::TouchPoint& since, Change::Cause cause,
                                std::int32_t width, std::int32_t height) {
    const model::Ref<model::CAMPAIGN> open = campaign();
    // Another map size fits the window anew; a field of the campaign
    // record put back may be a layer map, which the window holds.
    bool whole = !open || !open->tile_map() || game_->map_width() != width || game_->map_height() != height;
    if (!whole)
        whole = !journal_.touched_since(since, [&](const model::ChangeJournal::Touch& touch) {
            if (touch.holder == open.get()) whole = true;
        }) || whole;
    if (whole) return Change::all(cause);
    follow_tile_places(false);
    // A tile record changed in place lies where the places say (one on
    // two cells lies at neither alone: the views draw all they show); the
    // countries' lists (the unit map's repairs rewrite the initial-unit
    // lists when a tile changes hands) are drawn from the layers. Any other
    // record the journal cannot place reaches the whole map.
    const CountryLists country_lists(*open);
    const std::int32_t tile_width = open->tile_map()->width();
    Change change = change_since(journal_, since, *open, [&](const model::Object* holder) -> std::optional<Placed> {
        std::uint32_t cell = 0;
        if (tile_width > 0 && tile_places_.for_each_place(holder, [&](std::uint32_t p) { cell = p; }) == 1) {
            const auto at = static_cast<std::int32_t>(cell);
            return Placed{EditLayer::tile, {at % tile_width, at / tile_width}};
        }
        return country_lists(holder);
    });
    change.cause = cause;
    return change;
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
    // The listeners hear what the tile map shares now.
    follow_tile_places(change.cause == Change::Cause::campaign_replaced);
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
