// Small record classes and helpers shared by the store tests.
#pragma once

#include <cstdint>
#include <vector>

#include "model/containers/array.hpp"
#include "model/containers/date.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"
#include "model/records/map_text.hpp"
#include "model/containers/sorted_two_way_list.hpp"
#include "model/containers/string_8.hpp"
#include "store/byte_io.hpp"
#include "store/retrieve.hpp"
#include "store/store.hpp"

namespace fixtures {

using namespace model;
using Bytes = std::vector<std::uint8_t>;

// Every basic type and every container shape the store knows.
class SAMPLE : public Object {
    MODEL_RECORD(SAMPLE)
public:
    Ref<SAMPLE> next;
    Ref<STRING_8> label;
    Ref<STRING_8> label_again;
    Ref<ARRAY<std::int16_t>> shorts;
    Ref<ARRAY<double>> doubles;
    Ref<ARRAY<Ref<STRING_8>>> names;
    Ref<LINKED_LIST<std::int32_t>> numbers;
    Ref<LINKED_LIST<float>> reals;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> positions;
    Ref<GAME_LIST<Ref<MAP_POSITION>>> table;
    Ref<SORTED_TWO_WAY_LIST<Ref<DATE>>> dates;
    Ref<MAP<std::int32_t>> grid;
    Ref<MAP<float>> weights;
    Ref<MAP<Ref<MAP_TEXT>>> texts;
    char letter = 0;
    bool flag = false;
    std::uint8_t n8 = 0;
    std::int8_t i8 = 0;
    std::uint16_t n16 = 0;
    std::int16_t i16 = 0;
    char32_t wide = 0;
    std::uint32_t n32 = 0;
    std::int32_t i32 = 0;
    float r32 = 0;
    Pointer pointer;
    std::uint64_t n64 = 0;
    std::int64_t i64 = 0;
    double r64 = 0;
};

// A filled sample: shared strings, a cycle back to itself, every container.
Ref<SAMPLE> filled_sample();

Bytes store_bytes(const Object& root, std::uint8_t kind, const store::StoreOptions& options = {});
Ref<Object> retrieve_bytes(const Bytes& bytes);

}  // namespace fixtures
