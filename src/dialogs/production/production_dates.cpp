/*
 * Keeps the arrival date valid. Every change of month or year clamps the day into 1 to that
 * month's days, and set_day refuses any day outside that range.
 */
#include "dialogs/production/production_dates.hpp"

#include <algorithm>

#include "dialogs/campaign/campaign_data_dialog.hpp"

namespace dialogs {

ProductionDates::ProductionDates(std::int32_t year, std::int32_t month, std::int32_t day)
    : year_(year), month_(month >= 1 && month <= 12 ? month : 1), day_(day) {
    bound_day();
}

std::int32_t ProductionDates::last_day() const { return days_in_month(year_, month_); }

void ProductionDates::bound_day() { day_ = std::clamp(day_, 1, last_day()); }

void ProductionDates::set_month(std::int32_t month) {
    if (month < 1 || month > 12) return;
    month_ = month;
    bound_day();
}

void ProductionDates::set_year(std::int32_t year) {
    year_ = year;
    bound_day();
}

bool ProductionDates::set_day(std::int32_t day) {
    if (day < 1 || day > last_day()) return false;
    day_ = day;
    return true;
}

}  // namespace dialogs
