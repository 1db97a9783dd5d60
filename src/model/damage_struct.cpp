/*
 * Registers the type description of DAMAGE_STRUCT. The description is built once, on the first
 * call to type_info, and kept for later calls. It lists the three encoded fields under their
 * stored names.
 */
#include "model/damage_struct.hpp"

namespace model {

const TypeInfo& DAMAGE_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<DAMAGE_STRUCT>("DAMAGE_STRUCT")
                                                .attribute<&DAMAGE_STRUCT::trigger_e_>("trigger_e")
                                                .attribute<&DAMAGE_STRUCT::min_strength_loss_e_>("min_strength_loss_e")
                                                .attribute<&DAMAGE_STRUCT::max_strength_loss_e_>("max_strength_loss_e")
                                                .build());
    return info;
}

}  // namespace model
