/*
 * Checks the integer, real and string pairs of encoded_ and decoded_ functions. Each pair must
 * give back the value it was given. Zero and the empty string must come out unchanged. Other
 * samples must have a stored form that differs from the plain value, and a string's encoded form
 * must keep its length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/e.hpp"

using namespace model;

TEST(Encoding, IntegersRoundTripAndZeroStaysZero) {
    EXPECT_EQ(E::encoded_integer(0), 0);
    EXPECT_EQ(E::decoded_integer(0), 0);
    // The samples include both int32 extremes, so the round trip must hold over the full range.
    for (std::int32_t v : {1, -1, 7, 9999, 12000, -300, std::numeric_limits<std::int32_t>::max(),
                           std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(E::decoded_integer(E::encoded_integer(v)), v) << v;
        EXPECT_EQ(E::encoded_integer(v), E::encoded_integer(v)) << "deterministic";
    }
    EXPECT_NE(E::encoded_integer(100), 100) << "the stored form is not the plain value";
}

TEST(Encoding, RealsRoundTripAndZeroStaysZero) {
    EXPECT_EQ(E::encoded_real(0.0f), 0.0f);
    // EXPECT_EQ would also accept -0.0f. signbit additionally requires the encoded zero to be
    // positive zero.
    EXPECT_FALSE(std::signbit(E::encoded_real(0.0f)));
    EXPECT_EQ(E::decoded_real(0.0f), 0.0f);
    for (float v : {0.5f, 1.0f, -2.25f, 3.14159f, 100.0f, 0.001f})
        EXPECT_FLOAT_EQ(E::decoded_real(E::encoded_real(v)), v) << v;
    EXPECT_NE(E::encoded_real(1.5f), 1.5f);
}

TEST(Encoding, StringsKeepTheirLengthAndTheArgument) {
    EXPECT_EQ(E::encoded_string(""), "");
    for (std::string s : {std::string("a"), std::string("1st Panzer Army"), std::string("\xff\x01 mixed\tbytes", 13),
                          std::string(300, 'x')}) {
        const std::string before = s;
        const std::string encoded = E::encoded_string(s);
        // encoded_string must leave its argument unchanged.
        EXPECT_EQ(s, before) << "argument unchanged";
        EXPECT_EQ(encoded.size(), s.size());
        EXPECT_NE(encoded, s);
        EXPECT_EQ(E::decoded_string(encoded), s);
    }
}
