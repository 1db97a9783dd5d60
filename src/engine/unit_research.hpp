// The research rules of unit types that the engine's rebuild of a unit, the
// research check and the level spinners share, written once beside the
// engine's table of level rows.
#pragma once

#include <cstdint>

#include "model/records/country.hpp"

namespace engine {

// The technology whose research bounds a unit's own level (1 to 3), or -1
// where the level is free: the research check lowers and the production
// queue offers only the levels the value rows read. The amphibious
// transport's row reads its country's level of amphibious warfare, never
// the unit's, so none of its levels is bounded.
std::int32_t level_technology(std::int32_t unit_type, int level);

// The country whose research a unit of country `country_id` (whose record
// is `own`) follows in its upgrades and levels: the parent of a country that
// is no major, fully mobilised, whose research lets minors upgrade; any
// other country itself.
std::int32_t research_country_id(std::int32_t country_id, const model::COUNTRY& own);

}  // namespace engine
