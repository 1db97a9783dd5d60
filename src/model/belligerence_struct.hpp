// BELLIGERENCE_STRUCT: a country's belligerence toward one other country.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

class BELLIGERENCE_STRUCT : public Object {
    MODEL_RECORD(BELLIGERENCE_STRUCT)
public:
    BELLIGERENCE_STRUCT() = default;
    static Ref<BELLIGERENCE_STRUCT> make(std::int32_t id, std::int32_t belligerence);

    // The other country.
    std::int32_t id() const { return id_; }
    std::int32_t belligerence() const { return belligerence_; }

    void set_belligerence(std::int32_t v) { assign(belligerence_, v); }

private:
    std::int32_t id_ = 0;
    std::int32_t belligerence_ = 0;
};

}  // namespace model
