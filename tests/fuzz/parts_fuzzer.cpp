// Any part file given to Import, any campaign file given to Open: what the
// check at the door lets in never makes the import, the repairs that follow
// it or the checks after an Open fail, and the campaign it leaves is one
// that Save may write and that opens again.
//
// The first byte names the file (0 a campaign, n % 42 the part of box n),
// the rest is the file. A part is taken as the import dialog takes it: a
// usable root of the part's type, of the campaign's map size, passing the
// door; it is imported alone into a small filled campaign.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "campaign_files/door_checks.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "campaign_files/map_repairs.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "dialogs/parts/campaign_parts.hpp"
#include "dialogs/parts/part_import.hpp"
#include "model/deep.hpp"
#include "part_fixture.hpp"
#include "store/retrieve.hpp"
#include "store/store.hpp"
#include "store/store_error.hpp"

namespace {

using namespace model;

[[noreturn]] void finding() { __builtin_trap(); }

Ref<Object> read(std::span<const std::uint8_t> bytes) {
    store::MemorySource source(bytes);
    try {
        return store::retrieved(source);
    } catch (const store::StoreError&) {
        return {};
    }
}

// The checks that follow an Open, on a campaign and its engine.
void opening_checks(engine::GAME& game) {
    campaign_files::verify_mirror_status_of_unit_map(game, false);
    campaign_files::verify_integrity_of_tile_map(game, game.map_width(), game.map_height());
    campaign_files::verify_mirror_status_of_unit_map(game, false);
    campaign_files::verify_integrity_of_unit_research_values(game);
}

// Save refuses what the door refuses; what it writes opens again, passes
// the door again and survives Open's checks.
void saved_and_opened(const CAMPAIGN& campaign) {
    if (campaign_files::door_fault(campaign)) finding();
    store::MemorySink sink;
    store::independent_store(sink, campaign);
    Ref<Object> again = read(sink.bytes());
    auto* reopened = dynamic_cast<CAMPAIGN*>(again.get());
    if (!reopened || campaign_files::door_fault(*reopened)) finding();
    try {
        auto game = part_fuzz::engine_for(Ref<CAMPAIGN>(reopened));
        opening_checks(*game);
    } catch (const std::exception&) {
        finding();
    }
    release_graph(again);
}

void open_campaign(const Ref<Object>& root) {
    auto* campaign = dynamic_cast<CAMPAIGN*>(root.get());
    if (!campaign || !campaign->tile_map() || campaign_files::door_fault(*campaign)) return;
    std::unique_ptr<engine::GAME> game;
    try {
        game = part_fuzz::engine_for(Ref<CAMPAIGN>(campaign));
    } catch (const std::exception&) {
        // Open refuses a campaign its engine cannot take, as it always did.
        return;
    }
    try {
        opening_checks(*game);
    } catch (const std::exception&) {
        finding();
    }
    saved_and_opened(*campaign);
}

const Ref<CAMPAIGN>& pristine() {
    static const Ref<CAMPAIGN> c = part_fuzz::fuzz_campaign();
    return c;
}

void import_part(int box, const Ref<Object>& root) {
    const dialogs::CampaignPart& part = dialogs::campaign_part(box);
    if (!dialogs::usable(part, root)) return;
    if (part.is_map()) {
        const auto size = dialogs::map_size(*root);
        if (!size || size->first != part_fuzz::W || size->second != part_fuzz::H) return;
    }
    const auto bounds = dialogs::import_bounds(*pristine(), part_fuzz::W, part_fuzz::H,
                                               part.box == 22 ? root.get() : nullptr);
    if (dialogs::part_door_fault(part, *root, bounds, *pristine(), false)) return;
    const Ref<CAMPAIGN> campaign = deep_copy(pristine());
    {
        auto game = part_fuzz::engine_for(campaign);
        dialogs::PartImport::Settings settings;
        settings.map_width = part_fuzz::W;
        settings.map_height = part_fuzz::H;
        try {
            dialogs::PartImport(*game, settings, {{box, root}}).run();
        } catch (const std::exception&) {
            finding();
        }
        saved_and_opened(*campaign);
    }
    release_graph(campaign);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int box = data[0] % (dialogs::part_count + 1);
    (void)dialogs::campaign_parts();
    Ref<Object> root = read({data + 1, size - 1});
    if (!root) return 0;
    if (box == 0)
        open_campaign(root);
    else
        import_part(box, root);
    release_graph(root);
    return 0;
}
