/*
 * Throttles the progress texts that scripts report into part 0 of the status bar. show_progress
 * passes a text on at most once per progress_interval and keeps only the latest refused one in
 * held_, and progress_ended shows that one. Every shown text goes through show_now, which clears
 * held_ and handles pending paints before setting the text.
 */
#include "editing/window_script_host.hpp"

#include "platform/backend.hpp"
#include "platform/system.hpp"

namespace editing {

ProgressPace ProgressPace::of_platform() {
    // An empty pace has no clock, so show_progress skips the pacing and shows every text.
    if (!platform::has_backend()) return {};
    return {[] { return platform::tick_count(); }, [] { platform::process_pending_paints(); }};
}

WindowScriptHost::WindowScriptHost(model::Ref<model::CAMPAIGN> campaign, std::vector<scripts::ResourcePiece> pieces,
                                   Prompts& prompts, ProgressPace pace,
                                   const engine::GAME* game)
    : CampaignScriptHost(std::move(campaign), std::move(pieces), game),
      prompts_(prompts),
      pace_(std::move(pace)) {}

void WindowScriptHost::show_progress(std::string_view text) {
    // An empty text bypasses the pacing, so it is always shown and drops any held text.
    if (pace_.now && !text.empty()) {
        const std::uint32_t now = pace_.now();
        // Unsigned subtraction survives the clock wrapping: with last_shown_ 4294967290 and now 10
        // the difference is 16, under 50, so the text is held.
        if (shown_ && now - last_shown_ < progress_interval) {
            held_ = std::string(text);
            return;
        }
        shown_ = true;
        last_shown_ = now;
    }
    show_now(std::string(text));
}

void WindowScriptHost::progress_ended() {
    if (held_) show_now(std::move(*held_));
}

void WindowScriptHost::show_now(std::string text) {
    held_.reset();
    if (pace_.repaint) pace_.repaint();
    prompts_.set_status_text(text);
}

}  // namespace editing
