/*
 * Builds production queue entries and orders them by date. The four fields are passed by name to a
 * RecordBuilder, which type_info runs once, on the first call.
 */
#include "model/production_struct.hpp"

namespace model {

bool PRODUCTION_STRUCT::is_less(const PRODUCTION_STRUCT& other) const {
    // Returns true only when this entry lacks a date and the other has one. An undated entry
    // against a dated one gives true, and two undated entries give false, so undated entries tie
    // with each other and sort ahead of every dated one.
    if (!date_ || !other.date_) return !date_ && other.date_;
    return date_->is_less(*other.date_);
}

Ref<PRODUCTION_STRUCT> PRODUCTION_STRUCT::make(Ref<UNIT> unit, Ref<DATE> date, bool max_research,
                                               Ref<MAP_POSITION> destination_position) {
    auto r = make_ref<PRODUCTION_STRUCT>();
    r->unit_ = std::move(unit);
    r->date_ = std::move(date);
    r->max_research_ = max_research;
    r->destination_position_ = std::move(destination_position);
    return r;
}

const TypeInfo& PRODUCTION_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<PRODUCTION_STRUCT>("PRODUCTION_STRUCT")
                      .attribute<&PRODUCTION_STRUCT::unit_>("unit")
                      .attribute<&PRODUCTION_STRUCT::date_>("date")
                      .attribute<&PRODUCTION_STRUCT::destination_position_>("destination_position")
                      .attribute<&PRODUCTION_STRUCT::max_research_>("max_research")
                      .build());
    return info;
}

}  // namespace model
