/*
 * Creates MORALE records and registers their stored type. make returns a freshly constructed
 * record, so every field holds its in-class default, for example initial_morale 50 and operational
 * losses of 25 to 40. type_info lists all nineteen fields under their names, in the order the
 * header declares them.
 */
#include "model/morale.hpp"

namespace model {

// Takes no arguments: callers change values afterwards through the setters, and each setter counts
// as an edit when it changes a field.
Ref<MORALE> MORALE::make() {
    auto r = make_ref<MORALE>();
    return r;
}

// Built on the first call only. A field added to MORALE needs an attribute line here as well to
// appear in this TypeInfo.
const TypeInfo& MORALE::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<MORALE>("MORALE")
                      .attribute<&MORALE::liberation_land_min_bonus_>("liberation_land_min_bonus")
                      .attribute<&MORALE::liberation_land_max_bonus_>("liberation_land_max_bonus")
                      .attribute<&MORALE::liberation_land_min_loss_>("liberation_land_min_loss")
                      .attribute<&MORALE::liberation_land_max_loss_>("liberation_land_max_loss")
                      .attribute<&MORALE::surrender_land_min_bonus_>("surrender_land_min_bonus")
                      .attribute<&MORALE::surrender_land_max_bonus_>("surrender_land_max_bonus")
                      .attribute<&MORALE::surrender_land_min_loss_>("surrender_land_min_loss")
                      .attribute<&MORALE::surrender_land_max_loss_>("surrender_land_max_loss")
                      .attribute<&MORALE::liberation_naval_min_bonus_>("liberation_naval_min_bonus")
                      .attribute<&MORALE::liberation_naval_max_bonus_>("liberation_naval_max_bonus")
                      .attribute<&MORALE::liberation_naval_min_loss_>("liberation_naval_min_loss")
                      .attribute<&MORALE::liberation_naval_max_loss_>("liberation_naval_max_loss")
                      .attribute<&MORALE::surrender_naval_min_bonus_>("surrender_naval_min_bonus")
                      .attribute<&MORALE::surrender_naval_max_bonus_>("surrender_naval_max_bonus")
                      .attribute<&MORALE::surrender_naval_min_loss_>("surrender_naval_min_loss")
                      .attribute<&MORALE::surrender_naval_max_loss_>("surrender_naval_max_loss")
                      .attribute<&MORALE::operational_min_loss_>("operational_min_loss")
                      .attribute<&MORALE::operational_max_loss_>("operational_max_loss")
                      .attribute<&MORALE::initial_morale_>("initial_morale")
                      .build());
    return info;
}

}  // namespace model
