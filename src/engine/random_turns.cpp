// Random numbers and the number of turns left before the campaign ends.
#include "engine/guard.hpp"

namespace engine {

using namespace model;

std::int32_t GAME::random_integer(std::int32_t low, std::int32_t high) {
    return guarded("random_integer", [&] {
        rnd_.forth();
        const float r = rnd_.real_item();
        const float span = static_cast<float>(static_cast<std::int64_t>(high) - low);
        const float scaled = r * span;
        const float v = static_cast<float>(low) + scaled;
        return rounded(v);
    });
}

namespace {

// Days per step from a date: the turn length, or the length of the date's
// season when turns are seasonal (seasons begin on the 21st of March, June,
// September and December).
std::int32_t step_length(const ECONOMY& economy, std::int32_t compact) {
    if (!economy.seasonal()) return economy.turn_length();
    const std::int32_t month = (compact >> 8) & 0xFF, day = compact & 0xFF;
    auto before = [&](std::int32_t m) { return month < m || (month == m && day <= 20); };
    if (before(3)) return economy.winter_length();
    if (before(6)) return economy.spring_length();
    if (before(9)) return economy.summer_length();
    if (before(12)) return economy.fall_length();
    return economy.winter_length();
}

}  // namespace

std::int32_t GAME::turns_remaining() const {
    return guarded("turns_remaining", [&] {
        const CAMPAIGN& campaign = the_campaign();
        if (!campaign.date() || !campaign.end_date() || !campaign.economy()) fail("the campaign has no dates or economy");
        const ECONOMY& economy = *campaign.economy();
        const std::int32_t end = campaign.end_date()->ordered_compact_date();
        std::int32_t d = campaign.date()->ordered_compact_date();
        std::int32_t count = 0;
        while (d <= end) {
            // A step of no days would never pass the end date: counting
            // stops with the turns reached so far, all within the campaign.
            std::int32_t length = step_length(economy, d);
            if (length < 1) return count;
            d = compact_date_plus_days(d, length);
            if (economy.alternate()) {
                length = step_length(economy, d);
                if (length < 1) return count;
                d = compact_date_plus_days(d, length);
            }
            ++count;
        }
        return count > 0 ? count - 1 : 0;
    });
}

}  // namespace engine
