// DATE: a calendar date packed into one integer, year * 65536 + month * 256 +
// day, so that the integer order is the chronological order.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

#define DATE_ATTRIBUTES(A) A(std::int32_t, ordered_compact_date, 0, ro)

namespace model {

class DATE : public Object {
    MODEL_RECORD(DATE)
public:
    DATE() = default;
    static Ref<DATE> make(std::int32_t year, std::int32_t month, std::int32_t day);
    static Ref<DATE> make_by_compact_date(std::int32_t compact);

    std::int32_t year() const { return ordered_compact_date_ >> 16; }
    std::int32_t month() const { return (ordered_compact_date_ >> 8) & 0xFF; }
    std::int32_t day() const { return ordered_compact_date_ & 0xFF; }
    MODEL_ACCESSORS(DATE_ATTRIBUTES)
    void set_date(std::int32_t year, std::int32_t month, std::int32_t day);

    bool is_less(const DATE& other) const { return ordered_compact_date_ < other.ordered_compact_date_; }

    static std::int32_t compact(std::int32_t year, std::int32_t month, std::int32_t day) {
        return year * 65536 + month * 256 + day;
    }

private:
    MODEL_FIELDS(DATE_ATTRIBUTES)
};

}  // namespace model
