/*
 * Builds the REINFORCE_REFORMATION_STRUCT descriptor once, naming each of its six fields by member
 * pointer and name instead of taking them from the header's attribute table.
 */
#include "model/reinforce_reformation_struct.hpp"

namespace model {

const TypeInfo& REINFORCE_REFORMATION_STRUCT::type_info() {
    // This list is kept in step with REINFORCE_REFORMATION_STRUCT_ATTRIBUTES by hand. A row added
    // there gets no descriptor entry unless it is added here too.
    static const TypeInfo& info =
        keep_type(RecordBuilder<REINFORCE_REFORMATION_STRUCT>("REINFORCE_REFORMATION_STRUCT")
                      .attribute<&REINFORCE_REFORMATION_STRUCT::reformable_>("reformable")
                      .attribute<&REINFORCE_REFORMATION_STRUCT::reinforce_cost_e_>("reinforce_cost_e")
                      .attribute<&REINFORCE_REFORMATION_STRUCT::elite_reinforce_cost_e_>("elite_reinforce_cost_e")
                      .attribute<&REINFORCE_REFORMATION_STRUCT::min_supply_e_>("min_supply_e")
                      .attribute<&REINFORCE_REFORMATION_STRUCT::reformation_cost_e_>("reformation_cost_e")
                      .attribute<&REINFORCE_REFORMATION_STRUCT::reformation_delay_e_>("reformation_delay_e")
                      .build());
    return info;
}

}  // namespace model
