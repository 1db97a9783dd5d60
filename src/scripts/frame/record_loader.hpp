// The usual loader of a kind: one record of type R per block, and the kind's
// list of the campaign emptied and refilled with them in block order.
#pragma once

#include <stdexcept>
#include <string>

#include "model/records/campaign.hpp"
#include "scripts/frame/kind.hpp"
#include "scripts/frame/loaders.hpp"

namespace scripts {

template <class R>
using CampaignList = const model::Ref<model::LINKED_LIST<model::Ref<R>>>& (model::CAMPAIGN::*)() const;

template <class R, class Build>
RecordLoader list_loader(Build build, CampaignList<R> list, std::string list_name) {
    RecordLoader loader;
    loader.build = [build](const load::BlockValues& values) -> model::Ref<model::Object> { return build(values); };
    loader.replace_list = [list, list_name](ScriptHost& host, std::vector<model::Ref<model::Object>> records) {
        const auto& target = (host.campaign().*list)();
        if (!target) throw std::runtime_error("the campaign has no " + list_name);
        target->wipe_out();
        for (auto& r : records) target->extend(model::ref_cast<R>(r));
    };
    return loader;
}

}  // namespace scripts
