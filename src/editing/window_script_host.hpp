// The script host of the editor's window: the open campaign's map and lists
// for the script kinds, the window's localised texts for their titles, and
// part 0 of the status bar for their progress. Every caller in the editor
// that checks, loads or shifts scripts uses this host.
//
// A kind reports its progress once per line of its file. A text reaches the
// status bar at most every 50 ms; one that comes sooner is held back and
// shown when the operation ends, so the bar is left with the operation's last
// text (the number of a failing pass included) before the caller goes on or
// shows a box. The empty text that ends a check is always shown. The
// window's pending paints are handled just before a text is set: a paint of
// the map writes the pointer's texts into the status bar, and must not cover
// the progress (the bar itself shows the text with the next paints).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/window_roles.hpp"
#include "model/records/campaign.hpp"
#include "scripts/frame/campaign_host.hpp"

namespace editing {

// The clock (milliseconds, wrapping) that paces the progress text, and what
// paints the window at once. Without a clock every text is shown.
struct ProgressPace {
    std::function<std::uint32_t()> now;
    std::function<void()> repaint;

    // The platform's clock and painting, when a backend runs; else none.
    static ProgressPace of_platform();
};

class WindowScriptHost : public scripts::CampaignScriptHost {
public:
    static constexpr std::uint32_t progress_interval = 50;  // milliseconds

    // `game` is the open campaign's rules engine, which answers the engine
    // queries of the sea plans.
    WindowScriptHost(model::Ref<model::CAMPAIGN> campaign, std::vector<scripts::ResourcePiece> pieces,
                     Prompts& prompts, ProgressPace pace = ProgressPace::of_platform(),
                     const engine::GAME* game = nullptr);

    void show_progress(std::string_view text) override;
    void progress_ended() override;
    std::string localized_text(std::string_view key) override { return prompts_.localized_text(key); }

private:
    void show_now(std::string text);

    Prompts& prompts_;
    ProgressPace pace_;
    bool shown_ = false;
    std::uint32_t last_shown_ = 0;
    std::optional<std::string> held_;  // the latest text not shown yet
};

}  // namespace editing
