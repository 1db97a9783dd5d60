#include "document/document.hpp"

#include "document/dialog_commands.hpp"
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
    return true;
}

bool Document::redo() {
    if (!game_) return false;
    const model::Ref<model::CAMPAIGN> restored = history_.redo_edit();
    if (!restored) return false;
    game_->set_campaign(restored);
    follow_map_size();
    return true;
}

void Document::begin_edit(Wait wait) {
    if (wait == Wait::show && busy_) busy_();
    if (game_) history_.set_undo_point(campaign());
}

void Document::begin_edit_unless_pending() {
    if (!edit_pending()) begin_edit();
}

void Document::commit_edit() {
    if (game_) history_.set_redo_point(campaign());
}

void Document::commit_pending_edit() {
    if (edit_pending()) commit_edit();
}

void Document::abort_edit() {
    if (!game_ || !edit_pending()) return;
    if (const model::Ref<model::CAMPAIGN> restored = history_.withdraw_undo_point()) {
        game_->set_campaign(restored);
        follow_map_size();
    }
}

int Document::run_dialog(int command, const std::function<int()>& show) {
    const int answer = document::run_dialog(history_, campaign(), command, show);
    // An aborted dialog put the campaign back, its map size with it.
    if (answer == platform::answer::cancel && dialog_command(command).cancel_puts_back) follow_map_size();
    return answer;
}

}  // namespace document
