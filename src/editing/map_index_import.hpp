// The map-index file: a text file that gives a whole tile layer, one whole
// decimal number per line: the width, the height, then the tile index of
// every tile row by row (1-based places in the tile palette). The file comes
// from outside the editor, so it is read and checked whole before anything
// changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace editing {

struct MapIndexes {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Row by row, column by column within a row.
    std::vector<std::int32_t> indexes;
};

// The file's map, or why it is refused: a line that is no whole number, a
// size outside the limits of a map, fewer or more indexes than the size
// needs, or an index outside 1 to `tile_count`. Blank lines at the end are
// allowed; each line may carry blanks and a carriage return around its
// number.
std::variant<MapIndexes, std::string> read_map_indexes(std::string_view text, std::int32_t tile_count);

}  // namespace editing
