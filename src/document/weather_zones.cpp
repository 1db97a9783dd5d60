/*
 * Writes a zone number into the weather map at each selected position, wrapped in one document
 * edit so the change is a single undo step.
 */
#include "document/weather_zones.hpp"

namespace document {

void write_weather_zone(model::CAMPAIGN& campaign,
                        const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection, std::int32_t zone) {
    // A campaign without a weather map is left alone; null or off-map positions are skipped, and
    // tiles already holding the zone are not rewritten.
    if (model::MAP<std::int32_t>* weather = campaign.weather_map().get())
        for (const model::Ref<model::MAP_POSITION>& p : selection.items())
            if (p && weather->valid(p->x(), p->y()) && weather->item_at(p->x(), p->y()) != zone)
                weather->put_at(zone, p->x(), p->y());
}

void set_weather_map_data(Document& document, const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection,
                          std::int32_t zone) {
    const model::Ref<model::CAMPAIGN> campaign = document.campaign();
    // With no open campaign, no edit begins and no undo step is recorded.
    if (!campaign) return;
    document.begin_edit();
    write_weather_zone(*campaign, selection, zone);
    document.commit_edit();
}

}  // namespace document
