// KRO_COLOR_REF: a colour as one Windows COLORREF value (0x00BBGGRR), kept as
// an object of its own.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

#define KRO_COLOR_REF_ATTRIBUTES(A) A(std::int32_t, item, 0, none)

namespace model {

class KRO_COLOR_REF : public Object {
    MODEL_RECORD(KRO_COLOR_REF)
public:
    KRO_COLOR_REF() = default;
    static Ref<KRO_COLOR_REF> make(std::int32_t colorref);
    static Ref<KRO_COLOR_REF> make_rgb(std::int32_t red, std::int32_t green, std::int32_t blue);

    std::int32_t item() const { return item_; }
    void set_item(std::int32_t colorref) { assign(item_, colorref); }
    std::int32_t red() const { return item_ & 0xFF; }
    std::int32_t green() const { return (item_ >> 8) & 0xFF; }
    std::int32_t blue() const { return (item_ >> 16) & 0xFF; }

private:
    MODEL_FIELDS(KRO_COLOR_REF_ATTRIBUTES)
};

}  // namespace model
