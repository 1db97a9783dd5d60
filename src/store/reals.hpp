// REAL_32 values travel as REAL_64 in the block stream. A number widens and
// narrows exactly as the arithmetic does; a NaN does it by its bits, so that
// its sign, its payload and its quiet bit survive the trip (the arithmetic
// conversions make a signalling NaN quiet, and a narrowing may keep only the
// standard NaN). Every REAL_32 bit pattern widens and narrows back to itself.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

namespace store {

inline constexpr std::uint64_t real64_exponent = 0x7FF0000000000000;
inline constexpr std::uint64_t real64_fraction = 0x000FFFFFFFFFFFFF;
inline constexpr std::uint32_t real32_exponent = 0x7F800000;
inline constexpr std::uint32_t real32_fraction = 0x007FFFFF;
inline constexpr std::uint32_t real32_quiet = 0x00400000;
// The fraction bits that a REAL_64 has beyond a REAL_32's.
inline constexpr int extra_fraction_bits = 52 - 23;

inline std::uint64_t widened_real32(std::uint32_t bits) {
    if ((bits & real32_exponent) == real32_exponent && (bits & real32_fraction) != 0)
        return (std::uint64_t(bits >> 31) << 63) | real64_exponent |
               (std::uint64_t(bits & real32_fraction) << extra_fraction_bits);
    float f;
    std::memcpy(&f, &bits, 4);
    const double d = f;
    std::uint64_t out;
    std::memcpy(&out, &d, 8);
    return out;
}

// Values beyond the REAL_32 range become infinities (never undefined
// behaviour). A NaN whose payload lies wholly in the low bits that a REAL_32
// lacks stays a NaN: the quiet one of its sign.
inline std::uint32_t narrowed_real64(std::uint64_t bits) {
    // Mostly a number within the REAL_32 range: the arithmetic narrowing
    // alone. The bits of a double's magnitude order as the magnitudes do,
    // and no NaN or infinity lies below the largest REAL_32's.
    constexpr std::uint64_t largest_real32 = std::bit_cast<std::uint64_t>(double{FLT_MAX});
    if ((bits & ~(std::uint64_t(1) << 63)) <= largest_real32) [[likely]] {
        double d;
        std::memcpy(&d, &bits, 8);
        const float f = static_cast<float>(d);
        std::uint32_t out;
        std::memcpy(&out, &f, 4);
        return out;
    }
    if ((bits & real64_exponent) == real64_exponent && (bits & real64_fraction) != 0) {
        const auto sign = static_cast<std::uint32_t>(bits >> 63) << 31;
        auto fraction = static_cast<std::uint32_t>((bits & real64_fraction) >> extra_fraction_bits);
        if (fraction == 0) fraction = real32_quiet;
        return sign | real32_exponent | fraction;
    }
    double d;
    std::memcpy(&d, &bits, 8);
    float f = std::numeric_limits<float>::infinity();
    if (d < -FLT_MAX)
        f = -f;
    else if (d <= FLT_MAX)
        f = static_cast<float>(d);
    std::uint32_t out;
    std::memcpy(&out, &f, 4);
    return out;
}

}  // namespace store
