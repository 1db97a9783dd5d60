// Writes the part fuzzer's seeds and regression inputs:
//
//   make_part_seeds <corpus folder> <regression folder>
//
// The corpus holds what Export writes from the fuzzer's campaign, one file
// per part, and the campaign file itself. The regressions are the crafted
// cases of values that read well and make no sense: each one value changed
// in a part file or the campaign file.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "dialogs/parts/campaign_parts.hpp"
#include "model/records/campaign_data_struct.hpp"
#include "model/deep.hpp"
#include "model/records/flags_data_struct.hpp"
#include "model/records/mobilization_data_struct.hpp"
#include "model/records/modifiers_data_struct.hpp"
#include "model/records/research.hpp"
#include "model/records/status_data_struct.hpp"
#include "part_fixture.hpp"
#include "store/store.hpp"

namespace {

using namespace model;
using part_fuzz::fuzz_campaign;

// Writes one fuzzer input: a single leading byte holding the box number (0 for a campaign file),
// then the stored bytes of the graph. The independent flag picks between the two store kinds, so a
// caller must pass the kind Export uses for that part.
void write(const std::string& path, int box, const Object& root, bool independent) {
    // The graph is stored into memory first, so that the box byte can go ahead of the store's
    // bytes in the file.
    store::MemorySink sink;
    if (independent)
        store::independent_store(sink, root);
    else
        store::general_store(sink, root);
    std::ofstream out(path, std::ios::binary);
    // Box numbers up to 41 fit in one byte unchanged; for example, box 17 writes the byte 0x11.
    const char first = static_cast<char>(box);
    out.write(&first, 1);
    out.write(reinterpret_cast<const char*>(sink.bytes().data()), static_cast<std::streamsize>(sink.bytes().size()));
}

// A copy of the part's graph as Export builds it, changed.
template <class T>
void crafted(const std::string& folder, const std::string& name, int box, const std::function<void(T&)>& change) {
    // The change is applied to a deep copy of the root that build returns, never to the built root
    // itself.
    const dialogs::CampaignPart& part = dialogs::campaign_part(box);
    // A fresh campaign for each case, since fuzz_campaign builds a new one on every call, so no
    // case's change carries into the next.
    const Ref<CAMPAIGN> c = fuzz_campaign();
    Ref<Object> root = deep_copy_object(part.build(*c).get());
    // The cast is unchecked: T must be the real type of this box's root, or the change writes
    // through a wrong type.
    change(static_cast<T&>(*root));
    write(folder + "/" + name, box, *root, part.is_map());
}

// The change is made to the campaign itself, and the result is written with box 0 and the general
// store, like campaign.cgn in the corpus.
void crafted_campaign(const std::string& folder, const std::string& name, const std::function<void(CAMPAIGN&)>& change) {
    const Ref<CAMPAIGN> c = fuzz_campaign();
    change(*c);
    write(folder + "/" + name, 0, *c, false);
}

using ObjectMap = MAP<Ref<GAME_OBJECT>>;
template <class T>
using ListOf = LINKED_LIST<Ref<T>>;

// Both casts are unchecked, so the cell must hold an object of that type. The cases use (3,3),
// where fuzz_campaign puts a land unit, and (2,2), a tile of country 1's land.
UNIT& unit_at(ObjectMap& m, std::int32_t x, std::int32_t y) { return static_cast<UNIT&>(*m.item_at(x, y)); }
TILE& tile_at(ObjectMap& m, std::int32_t x, std::int32_t y) { return static_cast<TILE&>(*m.item_at(x, y)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_part_seeds <corpus folder> <regression folder>\n");
        return 2;
    }
    // Any other argument count prints the usage and exits with 2.
    const std::string corpus = argv[1], regressions = argv[2];
    (void)dialogs::campaign_parts();
    // One campaign serves the whole corpus, so every part file is Export's view of the same
    // campaign.
    const Ref<CAMPAIGN> c = fuzz_campaign();
    for (const dialogs::CampaignPart& part : dialogs::campaign_parts())
        write(corpus + "/" + std::string(part.file_name), part.box, *part.build(*c), part.is_map());
    write(corpus + "/campaign.cgn", 0, *c, false);

    const std::string& r = regressions;
    // Each regression changes exactly one value at a known spot of the fixture; the file name
    // records the value that was written.
    crafted<ObjectMap>(r, "unit_map_type_50", 5, [](ObjectMap& m) { unit_at(m, 3, 3).set_id(50); });
    crafted<ObjectMap>(r, "unit_map_type_minus_3", 5, [](ObjectMap& m) { unit_at(m, 3, 3).set_id(-3); });
    crafted<ObjectMap>(r, "unit_map_no_combat_target_record", 5,
                       [](ObjectMap& m) { unit_at(m, 3, 3).set_combat_target_info(nullptr); });
    crafted<ListOf<RESEARCH>>(r, "research_empty_upgrade_list", 17,
                              [](ListOf<RESEARCH>& l) { l.i_th(1)->upgrade_list()->wipe_out(); });
    crafted<ListOf<RESEARCH>>(r, "research_empty_upgrade_entry", 17,
                              [](ListOf<RESEARCH>& l) { l.i_th(1)->upgrade_list()->put_i_th(nullptr, 2); });
    crafted<ListOf<RESEARCH>>(r, "research_missing_array", 17, [](ListOf<RESEARCH>& l) {
        l.i_th(1)->set_combat_target_values_increment_array(nullptr);
    });
    // Owner ids outside 1 to 65, the countries that fuzz_campaign fills.
    crafted<ObjectMap>(r, "tile_map_owner_99", 1, [](ObjectMap& m) { tile_at(m, 2, 2).set_country_id(99); });
    crafted<ObjectMap>(r, "tile_map_owner_negative", 1,
                       [](ObjectMap& m) { tile_at(m, 2, 2).set_country_id(-1687880035); });
    crafted<ListOf<FLAGS_DATA_STRUCT>>(r, "flags_parent_99", 7,
                                       [](ListOf<FLAGS_DATA_STRUCT>& l) { l.i_th(3)->set_parent_id(99); });
    crafted<ListOf<FLAGS_DATA_STRUCT>>(r, "flags_alignment_7", 7,
                                       [](ListOf<FLAGS_DATA_STRUCT>& l) { l.i_th(3)->set_alignment(7); });
    // This replaces the fourth entry with a new record whose occupier is 200.
    crafted<ListOf<STATUS_DATA_STRUCT>>(r, "status_occupier_200", 8,
                                        [](ListOf<STATUS_DATA_STRUCT>& l) {
        l.put_i_th(STATUS_DATA_STRUCT::make(200, 0, false, false, false, false, false), 4);
    });
    crafted<ListOf<MODIFIERS_DATA_STRUCT>>(r, "modifiers_minus_a_million", 10, [](ListOf<MODIFIERS_DATA_STRUCT>& l) {
        l.i_th(5)->set_industrial_modifier(-1000000);
    });
    crafted<ListOf<MODIFIERS_DATA_STRUCT>>(r, "modifiers_minus_5", 10,
                                           [](ListOf<MODIFIERS_DATA_STRUCT>& l) { l.i_th(5)->set_build_penalty(-5); });
    crafted<ListOf<MOBILIZATION_DATA_STRUCT>>(
        r, "mobilization_5000", 39, [](ListOf<MOBILIZATION_DATA_STRUCT>& l) { l.i_th(6)->set_mobilization(5000); });
    // The month and day are out of range here; the next case also uses a negative year and day 0.
    crafted<CAMPAIGN_DATA_STRUCT>(r, "campaign_data_1939_13_40", 20,
                                  [](CAMPAIGN_DATA_STRUCT& d) { d.date()->set_date(1939, 13, 40); });
    crafted<CAMPAIGN_DATA_STRUCT>(r, "campaign_data_minus_1940_12_0", 20,
                                  [](CAMPAIGN_DATA_STRUCT& d) { d.date()->set_date(-1940, 12, 0); });
    // The same changes as the unit-map and tile-map cases, made inside a whole campaign file so
    // that they reach Open rather than Import.
    crafted_campaign(r, "campaign_unit_type_50", [](CAMPAIGN& k) { unit_at(*k.unit_map(), 3, 3).set_id(50); });
    crafted_campaign(r, "campaign_unit_type_minus_3", [](CAMPAIGN& k) { unit_at(*k.unit_map(), 3, 3).set_id(-3); });
    crafted_campaign(r, "campaign_tile_owner_99", [](CAMPAIGN& k) { tile_at(*k.tile_map(), 2, 2).set_country_id(99); });
    crafted_campaign(r, "campaign_unit_of_country_99",
                     [](CAMPAIGN& k) { unit_at(*k.unit_map(), 3, 3).set_country_id(99); });
    return 0;
}
