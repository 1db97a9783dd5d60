// Importing parts into the open campaign, in one fixed order of steps: each
// ticked part is installed (a whole layer map or table, object by object
// for the countries, or value by value), some steps first apply other ticked
// parts, and the repair checks of the part follow. A changed tile, terrain
// or resource map marks the script kinds whose files name map positions, so
// that the next save checks them again.
//
// The roots come from files read and checked before anything changed (the
// import dialog does that), so an import either refuses or runs to its end.
// A part applied twice gets a fresh copy of its graph each time, as if its
// file were read again: nothing installed is shared between two steps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"

namespace dialogs {

class PartImport {
public:
    using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;

    struct Settings {
        std::int32_t map_width = 0;
        std::int32_t map_height = 0;
        // Whether the three-dimensional unit counters are shown (the view's
        // check mark), for the units' facing.
        bool three_d_units = false;
        // Points the window's edited map at the campaign's map of the edited
        // layer, after a map part replaced one.
        std::function<void()> follow_edited_layer;
    };

    // `roots`: the usable root of every ticked part, by box.
    PartImport(engine::GAME& game, Settings settings, std::map<int, model::Ref<model::Object>> roots);

    // Every step in order; steps of unticked parts are skipped.
    void run();
    // The box of the step running (or the last one run), 0 before the first.
    int current_box() const { return current_box_; }

    // ---- For the installers of the part table -------------------------------

    model::CAMPAIGN& campaign() { return *game_.campaign(); }
    engine::GAME& game() { return game_; }
    const Settings& settings() const { return settings_; }
    void follow_edited_layer();

    // Entry i of a per-country list, applied to the country of id i, for i
    // from 1 to at most 65 and the list's length.
    template <class Entry, class F>
    void each_country(const model::Object& root, F&& apply) {
        const auto& list = static_cast<const model::LINKED_LIST<Entry>&>(root);
        const auto& countries = campaign().country_array();
        for (std::int32_t id = 1; id <= 65 && id <= list.count(); ++id)
            if (countries && countries->valid_index(id) && countries->item(id)) apply(*countries->item(id), list.i_th(id));
    }

    // A centre list or exclusion list with every position removed that is
    // off the campaign's resource map or stands on no resource that `keeps`
    // accepts (by resource id). The list object itself is kept.
    void filter_positions(model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& list, bool (*keeps)(std::int32_t id,
                                                                                                    bool objectives));

    // Copies of the maps that decide the script marks, taken before a map
    // part is installed.
    void keep_maps_before_tile_map();
    void keep_resource_map();
    void keep_terrain_map();
    // The marks, comparing the maps with the copies kept.
    void mark_after_tile_map();
    void mark_after_resource_map();
    void mark_after_terrain_map();

private:
    void apply(int box);
    model::Ref<model::Object> fresh(int box);

    engine::GAME& game_;
    Settings settings_;
    std::map<int, model::Ref<model::Object>> roots_;
    std::map<int, int> uses_;
    int current_box_ = 0;
    model::Ref<ObjectMap> tile_before_, terrain_before_, resource_before_;
};

}  // namespace dialogs
