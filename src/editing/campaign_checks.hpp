// The checks and updates of the open campaign that the commands run at fixed
// points. Each is a plain function over the campaign that the code which
// builds it registers here, bound to the open campaign and to whatever it
// reports through. A slot left empty is a check not built yet: it finds
// nothing and changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace editing {

// The slots of New, Open, Save and Save As, which run them in their own
// order.
struct CampaignChecks {
    // The first country that owns land and has no capital, or 0.
    std::function<std::int32_t()> country_capitals_verified;
    // Whether every script of the kind passes its check.
    std::function<bool()> ai_script_integrity_verified;
    std::function<bool()> event_script_integrity_verified;
    // Reads the scripts of the kind into the campaign again; with
    // `wipe_out_problems` a failing script is emptied.
    std::function<void(bool wipe_out_problems)> reload_ai_scripts;
    std::function<void(bool wipe_out_problems)> reload_event_scripts;
    // The dialog of the kind's scripts, where the user mends a failing one.
    std::function<void()> show_ai_script_dialog;
    std::function<void()> show_event_script_dialog;
    std::function<void()> randomize_full_tile_sprite_indexes;
    std::function<void()> verify_integrity_of_tile_map;
};

// Runs a slot, or answers `not_built` when it is empty.
template <class Result, class... Args>
Result run_check(const std::function<Result(Args...)>& check, std::type_identity_t<Result> not_built,
                 std::type_identity_t<Args>... args) {
    return check ? check(args...) : not_built;
}

template <class... Args>
void run_check(const std::function<void(Args...)>& check, std::type_identity_t<Args>... args) {
    if (check) check(args...);
}

// One check of an ordered list, named as its routine (the name its logged
// failures carry).
struct NamedCheck {
    std::string name;
    std::function<void()> run;
};

// Checks that run one after the other, in the order they were added.
using CheckList = std::vector<NamedCheck>;

inline void run_checks(const CheckList& checks) {
    for (const NamedCheck& check : checks)
        if (check.run) check.run();
}

}  // namespace editing
