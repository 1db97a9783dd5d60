// STATUS_DATA_STRUCT: a country's status flags and occupier, as exported.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// Five status flags plus occupier_id and cooperative_flag; make sets every field, and
// cooperative_flag alone can be changed afterwards through a setter.
class STATUS_DATA_STRUCT : public Object {
    MODEL_RECORD(STATUS_DATA_STRUCT)
public:
    STATUS_DATA_STRUCT() = default;
    // Integers come first here, although the fields and the descriptor list the booleans first.
    static Ref<STATUS_DATA_STRUCT> make(std::int32_t occupier_id, std::int32_t cooperative_flag, bool surrendered,
                                        bool surrendered_once, bool prepared_for_war, bool annexed, bool cooperative);

    bool surrendered() const { return surrendered_; }
    bool surrendered_once() const { return surrendered_once_; }
    bool prepared_for_war() const { return prepared_for_war_; }
    bool annexed() const { return annexed_; }
    bool cooperative() const { return cooperative_; }
    std::int32_t occupier_id() const { return occupier_id_; }
    std::int32_t cooperative_flag() const { return cooperative_flag_; }

    void set_cooperative_flag(std::int32_t v) { assign(cooperative_flag_, v); }

private:
    // A default-constructed record, which is what the descriptor's create returns, has every flag
    // false and both integers 0.
    bool surrendered_ = false;
    bool surrendered_once_ = false;
    bool prepared_for_war_ = false;
    bool annexed_ = false;
    bool cooperative_ = false;
    std::int32_t occupier_id_ = 0;
    std::int32_t cooperative_flag_ = 0;
};

}  // namespace model
