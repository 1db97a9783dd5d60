// E: the encoding of the scrambled fields (names ending in `_e`, and a few
// others). Such a field holds only the encoded form, in memory and in every
// stored file; records decode in their readers and encode in their setters.
//
// The transformations are this program's own and must never change once
// files exist, since a file is read correctly only with the same choice:
//   - integers: the 32-bit pattern multiplied by the odd constant 0x2F0B3A5D,
//     modulo 2^32 (a bijection; zero stays zero); decoding multiplies by the
//     constant's inverse modulo 2^32;
//   - reals: the value multiplied by -8 (exact in binary32 for every value the
//     program stores; zero is stored as +0); decoding divides by -8;
//   - strings: character i (from 0) becomes (c + 0x5A + 7 * i) modulo 256, the
//     length unchanged; decoding subtracts the same amount.
#pragma once

#include <cstdint>
#include <string>

namespace model::E {

std::int32_t encoded_integer(std::int32_t value);
std::int32_t decoded_integer(std::int32_t encoded);
float encoded_real(float value);
float decoded_real(float encoded);
std::string encoded_string(const std::string& value);
std::string decoded_string(const std::string& encoded);

}  // namespace model::E
