// Conversions of a block's values into the records that loaders build. Every
// kind's loader reads its keys through these, so that a value is read the
// same way by every kind that has it. The values come from a file that passed
// its check; a value that did not is still read without failing (a missing
// key reads as empty text, a bad number as its leading digits or 0).
#pragma once

#include "model/containers/date.hpp"
#include "model/events/global_variable_struct.hpp"
#include "model/events/link_struct.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/events/mobilization_2_condition_event_struct.hpp"
#include "model/containers/string_8.hpp"
#include "model/events/tactical_condition_event_struct.hpp"
#include "model/events/variable_condition_event_struct.hpp"
#include "scripts/frame/block_view.hpp"

namespace scripts::load {

// A loader's view of one block: its values by key text.
class BlockValues {
public:
    explicit BlockValues(const BlockView& block) : block_(block), keys_(block.keys()) {}

    // Whether the kind has the key at all.
    bool kind_has(std::string_view key) const;

    // The single value, untrimmed; empty when the key is absent.
    std::string_view value(std::string_view key) const;
    // Every entry (trimmed), in file order.
    std::vector<std::string_view> entries(std::string_view key) const;

    // A new text of the untrimmed value ("#NAME=") or of the trimmed one.
    model::Ref<model::STRING_8> text(std::string_view key) const;
    model::Ref<model::STRING_8> trimmed_text(std::string_view key) const;
    // The number of the untrimmed value.
    std::int32_t number(std::string_view key) const;
    // True when the number is 1.
    bool flag(std::string_view key) const;
    // A new date of the trimmed value; a value that is no date gives the
    // date record's default.
    model::Ref<model::DATE> date(std::string_view key = "#DATE=") const;
    model::Ref<model::GLOBAL_VARIABLE_STRUCT> global_variable(std::string_view key = "#GV=") const;
    model::Ref<model::LINK_STRUCT> link(std::string_view key = "#LINK=") const;

    // One new position per entry; an entry that is empty after trimming adds
    // none.
    model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>> positions(std::string_view key) const;
    // One new condition record per entry; an entry that is empty after
    // trimming adds none, as for positions.
    template <class E = model::Ref<model::Object>>
    model::Ref<model::LINKED_LIST<E>> variable_conditions(std::string_view key = "#VARIABLE_CONDITION=") const;
    model::Ref<model::LINKED_LIST<model::Ref<model::TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_conditions(
        std::string_view key = "#TACTICAL_CONDITION=") const;
    // Area conditions, with the country id given (the AI kinds store 0).
    model::Ref<model::LINKED_LIST<model::Ref<model::MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> area_conditions(
        std::string_view key, std::int32_t country_id = 0) const;
    // A new position of the single value (the key's first line), trimmed.
    model::Ref<model::MAP_POSITION> first_position(std::string_view key) const;
    // Condition positions, the aligned country as the record's country id;
    // an entry that is empty after trimming adds none.
    model::Ref<model::LINKED_LIST<model::Ref<model::MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> condition_positions(
        std::string_view key = "#CONDITION_POSITION=") const;
    // Country pairs stored as positions: x the first country, y the second.
    // Nothing may move them as map positions.
    model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>> country_pairs(
        std::string_view key = "#BELLIGERENCE_CONDITION=") const;
    // The mask of the direction entries: bit d for each direction d (0 to 7).
    std::int32_t edge_mask(std::string_view key = "#EDGE=") const;

    static model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT> variable_condition(std::string_view entry);

private:
    std::int32_t id(std::string_view key) const;

    const BlockView& block_;
    const std::vector<std::string>& keys_;
};

template <class E>
model::Ref<model::LINKED_LIST<E>> BlockValues::variable_conditions(std::string_view key) const {
    auto list = model::LINKED_LIST<E>::make();
    for (auto entry : entries(key))
        if (!entry.empty()) list->extend(variable_condition(entry));
    return list;
}

}  // namespace scripts::load
