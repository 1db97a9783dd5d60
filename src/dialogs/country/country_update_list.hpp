// What the country data dialog tells the command that shows it: which
// countries its last showing changed (worked out against the countries as
// they were when it was last renewed), and the renewal of that starting
// point for the next showing.
#pragma once

#include <cstdint>
#include <vector>

namespace dialogs {

class CountryUpdateList {
public:
    virtual ~CountryUpdateList() = default;
    virtual void set_update_list() = 0;
    virtual const std::vector<std::int32_t>& update_list() const = 0;
    virtual void reset_original_country_array() = 0;
};

}  // namespace dialogs
