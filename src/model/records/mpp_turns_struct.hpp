// MPP_TURNS_STRUCT: a change of MPP income for a number of turns. This program
// never makes one; entries of a loaded campaign travel with its graph.
#pragma once

#include <cstdint>
#include <string>

#include "model/attributes.hpp"
#include "model/containers/string_8.hpp"

#define MPP_TURNS_STRUCT_ATTRIBUTES(A)         \
    A(Ref<STRING_8>, string, nullptr, text_ro) \
    A(std::int32_t, mpp, 0, ro)                \
    A(std::int32_t, turns, 0, ro)

namespace model {

class MPP_TURNS_STRUCT : public Object {
    MODEL_RECORD(MPP_TURNS_STRUCT)
public:
    MPP_TURNS_STRUCT() = default;

    MODEL_ACCESSORS(MPP_TURNS_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(MPP_TURNS_STRUCT_ATTRIBUTES)
};

}  // namespace model
