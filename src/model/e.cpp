/*
 * Implements the E encoding. Integers are multiplied by an odd key modulo 2^32, and decoded with
 * the key's inverse, computed at compile time. Reals are multiplied by a factor, and strings get a
 * byte shift that grows with position; each decoding undoes its encoding.
 */
#include "model/e.hpp"

namespace model::E {

namespace {

constexpr std::uint32_t integer_key = 0x2F0B3A5Du;

// The inverse of an odd number modulo 2^32, by Newton's iteration.
constexpr std::uint32_t inverse_of(std::uint32_t a) {
    std::uint32_t x = a;  // correct to 3 bits for odd a
    // Each step doubles the number of correct low bits: 3, 6, 12, 24, then 48, which covers all
    // 32.
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}
constexpr std::uint32_t integer_unkey = inverse_of(integer_key);
static_assert(integer_key * integer_unkey == 1u);

constexpr float real_factor = -8.0f;

unsigned char string_shift(std::size_t i) { return static_cast<unsigned char>(0x5A + 7 * i); }

}  // namespace

std::int32_t encoded_integer(std::int32_t value) {
    // The unsigned cast makes the product wrap modulo 2^32, where a signed product could overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * integer_key);
}

std::int32_t decoded_integer(std::int32_t encoded) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(encoded) * integer_unkey);
}

float encoded_real(float value) {
    const float e = value * real_factor;
    // A zero input gives -0.0, since 0 * -8 is -0.0; this maps it to +0.
    return e == 0.0f ? 0.0f : e;
}

float decoded_real(float encoded) {
    const float d = encoded / real_factor;
    return d == 0.0f ? 0.0f : d;
}

std::string encoded_string(const std::string& value) {
    std::string out(value);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) + string_shift(i));
    return out;
}

std::string decoded_string(const std::string& encoded) {
    std::string out(encoded);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) - string_shift(i));
    return out;
}

}  // namespace model::E
