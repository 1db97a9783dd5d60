/*
 * Supplies DATA_MAP_ENTRY's type description, built once on first call from
 * DATA_MAP_ENTRY_ATTRIBUTES.
 */
#include "model/records/data_map_entry.hpp"

namespace model {

const TypeInfo& DATA_MAP_ENTRY::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<DATA_MAP_ENTRY>("DATA_MAP_ENTRY") MODEL_DESCRIBE(DATA_MAP_ENTRY_ATTRIBUTES).build());
    return info;
}

}  // namespace model
