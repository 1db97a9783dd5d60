// The arrival date of a new production queue entry: day, month and year
// held as one value that is always a real date. Whatever changes the month
// or the year (a spinner, the month combo, typing), the day is bounded by
// the days of that month in that year, 29 February only in a leap year; the
// day spinner's top follows `last_day`.
#pragma once

#include <cstdint>

#include "model/containers/date.hpp"

namespace dialogs {

class ProductionDates {
public:
    ProductionDates() = default;
    // The given date with its day bounded as above (and at least 1).
    ProductionDates(std::int32_t year, std::int32_t month, std::int32_t day);
    static ProductionDates of(const model::DATE& date) { return {date.year(), date.month(), date.day()}; }

    std::int32_t year() const { return year_; }
    std::int32_t month() const { return month_; }
    std::int32_t day() const { return day_; }
    // The days of the month in the year: the top of the day spinner.
    std::int32_t last_day() const;

    // A month 1 to 12 (another is not taken); the day bounded.
    void set_month(std::int32_t month);
    // The year; the day bounded.
    void set_year(std::int32_t year);
    // A day 1 to `last_day` is taken; another is not, and answers false.
    bool set_day(std::int32_t day);

    // A new DATE record of the value.
    model::Ref<model::DATE> date() const { return model::DATE::make(year_, month_, day_); }

private:
    void bound_day();

    std::int32_t year_ = 1939;
    std::int32_t month_ = 1;
    std::int32_t day_ = 1;
};

}  // namespace dialogs
