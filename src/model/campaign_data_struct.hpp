// CAMPAIGN_DATA_STRUCT: the campaign's current date, end date, texts, view centre and
// play state, as exported (no start date, no name). Keeps the objects it is given.
#pragma once

#include <cstdint>
#include <string>

#include "model/date.hpp"
#include "model/map_position.hpp"
#include "model/string_8.hpp"
#include "model/type_info.hpp"

namespace model {

class CAMPAIGN_DATA_STRUCT : public Object {
    MODEL_RECORD(CAMPAIGN_DATA_STRUCT)
public:
    CAMPAIGN_DATA_STRUCT() = default;
    static Ref<CAMPAIGN_DATA_STRUCT> make(Ref<DATE> date, Ref<DATE> end_date, Ref<STRING_8> description,
                                          Ref<STRING_8> author, Ref<MAP_POSITION> center_position, bool axis_turn,
                                          bool scenario);

    const Ref<DATE>& date() const { return date_; }
    const Ref<DATE>& end_date() const { return end_date_; }
    const std::string& description() const { return text_of(description_); }
    const Ref<STRING_8>& description_string() const { return description_; }
    const std::string& author() const { return text_of(author_); }
    const Ref<STRING_8>& author_string() const { return author_; }
    const Ref<MAP_POSITION>& center_position() const { return center_position_; }
    bool axis_turn() const { return axis_turn_; }
    bool scenario() const { return scenario_; }

private:
    Ref<DATE> date_;
    Ref<DATE> end_date_;
    Ref<STRING_8> description_;
    Ref<STRING_8> author_;
    Ref<MAP_POSITION> center_position_;
    bool axis_turn_ = false;
    bool scenario_ = false;
};

}  // namespace model
