// MPP_TURNS_STRUCT: a change of MPP income for a number of turns. This program
// never makes one; entries of a loaded campaign travel with its graph.
#pragma once

#include <cstdint>
#include <string>

#include "model/string_8.hpp"
#include "model/type_info.hpp"

namespace model {

class MPP_TURNS_STRUCT : public Object {
    MODEL_RECORD(MPP_TURNS_STRUCT)
public:
    MPP_TURNS_STRUCT() = default;

    const std::string& string() const { return text_of(string_); }
    const Ref<STRING_8>& string_string() const { return string_; }
    std::int32_t mpp() const { return mpp_; }
    std::int32_t turns() const { return turns_; }

private:
    Ref<STRING_8> string_;
    std::int32_t mpp_ = 0;
    std::int32_t turns_ = 0;
};

}  // namespace model
