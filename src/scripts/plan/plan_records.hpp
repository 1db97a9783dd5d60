// The record of one block of a military plan script (the eight plan kinds:
// garrison, fortification, offensive, amphibious, transport, their minor
// forms and fleet): a PLAN_EVENT made from the block's values and the few
// values its kind fixes.
#pragma once

#include <string>

#include "model/records/campaign.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

// A key the kind lacks gives its fixed value: `size` for "#SIZE=", 0 for
// "#BUILD_LENGTH=", "#LENGTH=", "#STEAL=" and the edge mask of "#EDGE=".
// The positions of "#COASTAL_POSITION=" follow the goals in the goal list.
// `id` is the kind's AI script id.
model::Ref<model::PLAN_EVENT> plan_event_of(const load::BlockValues& values, std::int32_t id, std::int32_t size);

// The loader of a plan kind into its list of the campaign.
RecordLoader plan_loader(std::int32_t id, std::int32_t size, CampaignList<model::PLAN_EVENT> list,
                         std::string list_name);

}  // namespace scripts
