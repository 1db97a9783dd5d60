// The failure a container raises for a position outside its bounds. Code
// that reads a campaign meets it when a value of the campaign points where
// nothing is (a position off the map, an empty list read at its first
// entry), so callers that must survive a campaign's content catch it apart
// from the faults of the program itself.
#pragma once

#include <stdexcept>
#include <string>

namespace model {

class IndexFailure : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace model
