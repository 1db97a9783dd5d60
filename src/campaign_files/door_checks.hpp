// The check at the door: values read from a file (a campaign, a part file)
// that read well but that later code would use as an index, a count, an id,
// a date or a record link, looked at before anything takes them.
//
// One table of fields, applied to the records that the editor takes values
// from: a walk from a root along a second table of references (the
// campaign's map layers, text map, centre and countries, a country's
// research, diplomacy, build table and named HQs, queue, initial units and
// centre lists, a queued or initial entry's unit, a transport's load; a
// container's entries), every record once, shared records and cycles
// included. The records of events and plans, which the scripts load and
// check, are not reached. Each row names a class (its heirs are meant too),
// one of its attributes and what the attribute must hold: an integer or a
// real within a range (scrambled fields by their plain value, reals finite),
// a column or row of the tile map, a record that must be there, an array of
// fixed bounds, a list of such arrays, a list of at least so many entries,
// a list whose every entry is there, a container whose every value (or each
// entry's value) is within a range, a map of the tile map's size (the
// weather map's values weather zones of the list), a calendar date, a
// picture number that the unit's first level moves within the sheet, or a
// transport's cargo of a kind that embarks. Open, Import and Save ask the same question; a campaign Save writes
// therefore always passes Open's door.
//
// Values that a repair of an opened or imported campaign answers are not in
// the table (a unit on a tile of another surface is removed, not refused).
#pragma once

#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/object.hpp"

namespace model {
class CAMPAIGN;
}

namespace campaign_files {

struct DoorFault {
    // The class and attribute, as the file names them: "UNIT.id".
    std::string field;
    // What is wrong, in a sentence that names the field and the value:
    // "UNIT.id holds 50, outside 0..21".
    std::string text;
};

// What the rows that depend on the campaign measure against: positions and
// layers against the tile map's size, weather zone numbers against the
// number of zones. A campaign gives its own; a part file is measured against
// the campaign it is imported into (as it will be after the import).
struct DoorBounds {
    // None known (a part file looked at alone): position and layer rows pass.
    std::int32_t map_width = -1, map_height = -1;
    std::int32_t weather_zones = 0;
    // A part file for Import: the rows that the import's own steps answer
    // (a diplomacy record's chits, widened to every country) are left to them.
    bool part = false;
};

// The bounds a campaign sets: its tile map's size, its number of weather zones.
DoorBounds door_bounds(const model::CAMPAIGN& campaign);

// The first value of the graph below root that the table refuses; none when
// every value passes. Changes nothing. A campaign's own rows ask for its
// tile map, its three dates and a record for each country id 1 to 65; a
// campaign is measured against its own bounds, anything else against none.
std::optional<DoorFault> door_fault(const model::Object& root);
std::optional<DoorFault> door_fault(const model::Object& root, const DoorBounds& bounds);

// The same for a part file's root that stands for the attribute `attribute`
// of class `holder` (with `each_entry`, each entry of the root list stands
// for it, one per country): the rows of that attribute are asked of it, then
// the graph below it is walked as above.
std::optional<DoorFault> door_fault_as(const model::Object& root, const DoorBounds& bounds,
                                       const model::TypeInfo& holder, std::string_view attribute, bool each_entry);

// The range the table gives an integer or real attribute of a class (its own
// row or one of a class it inherits from), or the integers or reals of the
// container the attribute holds (of its entry `entry`, counted from 1, where
// the rows bound a list's entries each their own way): what a value must lie
// within to pass. A column or row is measured against the bounds' map. None
// where no row bounds the attribute's values.
struct DoorRange {
    std::int32_t low = 0, high = 0;
    // The values are held scrambled and measured by their plain value.
    bool scrambled = false;
};
std::optional<DoorRange> door_range(const model::TypeInfo& owner, std::string_view attribute,
                                    const DoorBounds& bounds, std::int32_t entry = 1);

}  // namespace campaign_files
