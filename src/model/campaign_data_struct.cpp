/*
 * Makes CAMPAIGN_DATA_STRUCT records and describes their seven fields to the type system. `make`
 * fills a default-constructed record by moving in the five references and copying the two flags.
 * `type_info` builds the record's descriptor from member pointers, pairing each with the name the
 * descriptor gives that field.
 */
#include "model/campaign_data_struct.hpp"

namespace model {

// No argument is checked, so a null reference is stored as it is.
Ref<CAMPAIGN_DATA_STRUCT> CAMPAIGN_DATA_STRUCT::make(Ref<DATE> date, Ref<DATE> end_date, Ref<STRING_8> description,
                                                     Ref<STRING_8> author, Ref<MAP_POSITION> center_position,
                                                     bool axis_turn, bool scenario) {
    auto r = make_ref<CAMPAIGN_DATA_STRUCT>();
    r->date_ = std::move(date);
    r->end_date_ = std::move(end_date);
    r->description_ = std::move(description);
    r->author_ = std::move(author);
    r->center_position_ = std::move(center_position);
    r->axis_turn_ = axis_turn;
    r->scenario_ = scenario;
    return r;
}

const TypeInfo& CAMPAIGN_DATA_STRUCT::type_info() {
    // This is a function-local static, so the descriptor is built on the first call only and every
    // later call returns that same one.
    static const TypeInfo& info = keep_type(RecordBuilder<CAMPAIGN_DATA_STRUCT>("CAMPAIGN_DATA_STRUCT")
                                                .attribute<&CAMPAIGN_DATA_STRUCT::date_>("date")
                                                .attribute<&CAMPAIGN_DATA_STRUCT::end_date_>("end_date")
                                                .attribute<&CAMPAIGN_DATA_STRUCT::description_>("description")
                                                .attribute<&CAMPAIGN_DATA_STRUCT::author_>("author")
                                                .attribute<&CAMPAIGN_DATA_STRUCT::center_position_>("center_position")
                                                .attribute<&CAMPAIGN_DATA_STRUCT::axis_turn_>("axis_turn")
                                                .attribute<&CAMPAIGN_DATA_STRUCT::scenario_>("scenario")
                                                .build());
    return info;
}

}  // namespace model
