// Number services of the engine: rounding to the nearest integer with halves
// away from zero, the engine's pseudo-random sequence and calendar steps.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// The integer nearest to v, halves going away from zero (2.5 gives 3, -2.5
// gives -3); values beyond the 32-bit range are held at its ends.
inline std::int32_t rounded(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v);
    if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}
inline std::int32_t rounded(float v) { return rounded(static_cast<double>(v)); }

// The largest integer not above v, held within the 32-bit range.
inline std::int32_t floored(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::floor(v);
    if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

// A multiplicative congruential sequence modulo 2^31 - 1. Its elements lie in
// 1 .. 2^31 - 2; the real value of an element is element / (2^31 - 1), both
// taken in single precision, so it lies in (0, 1] (the largest elements round
// to exactly 1).
class RandomSequence {
public:
    static constexpr std::int64_t modulus = 2147483647;
    static constexpr std::int64_t multiplier = 48271;

    // The sequence whose current element is the seed (a seed outside 1 ..
    // 2^31 - 2 is brought into it), with its position counter at 1.
    void set_seed(std::int64_t seed) {
        std::int64_t s = seed % modulus;
        if (s <= 0) s += modulus - 1;
        item_ = s;
        position_ = 1;
    }
    void forth() {
        item_ = (item_ * multiplier) % modulus;
        ++position_;
    }
    std::int64_t item() const { return item_; }
    std::int64_t position() const { return position_; }
    float real_item() const { return static_cast<float>(item_) / static_cast<float>(modulus); }

private:
    std::int64_t item_ = 1;
    std::int64_t position_ = 1;
};

// Calendar dates in the campaign's compact form (year * 65536 + month * 256 +
// day). A date that is not a calendar date is a failure.
std::int32_t compact_date_plus_days(std::int32_t compact, std::int32_t days);

}  // namespace engine
