// The seed corpus of the reader's fuzzer: small stored graphs of the kinds
// and shapes the reader knows. Each seed must stay readable; the disabled
// test writes them anew (run it with --gtest_also_run_disabled_tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "hand_files.hpp"
#include "model/deep.hpp"
#include "store/store_error.hpp"
#include "store_fixtures.hpp"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

// HARKMOOR_TEST_DATA comes from the build; the seeds live in its store_corpus folder.
const fs::path corpus = fs::path(HARKMOOR_TEST_DATA) / "store_corpus";

// The whole file is read into bytes; a file that cannot be opened yields empty bytes.
Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Each directory entry is read as a seed. At least eight are required, while the disabled writer
// below produces nine.
TEST(SeedCorpus, EverySeedIsReadable) {
    ASSERT_TRUE(fs::is_directory(corpus));
    std::size_t seeds = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        ++seeds;
        Ref<Object> root;
        // If retrieval throws, root stays null, so the check below fails for that seed as well;
        // later seeds are still read.
        EXPECT_NO_THROW(root = retrieve_bytes(read_file(entry.path()))) << entry.path();
        EXPECT_TRUE(root) << entry.path();
        if (root) release_graph(root);
    }
    EXPECT_GE(seeds, 8u);
}

// Running this writes the corpus anew, overwriting seeds of the same names.
TEST(SeedCorpus, DISABLED_WriteSeeds) {
    fs::create_directories(corpus);
    auto write = [](const std::string& name, const Bytes& bytes) {
        std::ofstream(corpus / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
    };
    // Seeds use the program's own classes only (the fuzzer knows no other):
    // a list of objects of any class holding every container shape.
    auto layers = LINKED_LIST<Ref<Object>>::make();
    // A three-by-two map holding a tile, a terrain and a headquarters unit, so one seed carries
    // several record classes.
    auto objects = MAP<Ref<GAME_OBJECT>>::make(3, 2);
    auto tile = make_ref<TILE>();
    tile->set_country_id(5);
    objects->put_at(tile, 0, 0);
    auto forest = make_ref<TERRAIN>();
    forest->set_name("forest");
    objects->put_at(forest, 1, 0);
    auto unit = HQ::make(1, 0, 5, 5, 0, 1);
    unit->set_name("Army Group Centre");
    unit->battle_honours()->extend(STRING_8::make("Kiev"));
    objects->put_at(unit, 2, 1);
    layers->extend(objects);
    auto numbers = MAP<std::int32_t>::make(2, 2);
    numbers->put_at(-7, 1, 1);
    layers->extend(numbers);
    auto texts = MAP<Ref<MAP_TEXT>>::make(1, 1);
    texts->put_at(MAP_TEXT::make(STRING_8::make("Caen"), FONT::make(STRING_8::make("Liberation Sans"), 12, 400, false),
                                 0, 0, KRO_COLOR_REF::make(0), KRO_COLOR_REF::make(0xFFFFFF), false, true, true, false),
                  0, 0);
    layers->extend(texts);
    auto reals = LINKED_LIST<float>::make();
    reals->extend(0.5f);
    layers->extend(reals);
    layers->extend(DATE::make(1941, 6, 22));
    // The list is added to itself, giving the seed a cycle.
    layers->extend(layers);
    // The cursor is stored too, so it is moved off its default first.
    layers->go_i_th(2);
    // Each graph is written in both kinds, with the kind in the file name.
    write("layers_16", store_bytes(*layers, 16));
    write("layers_7", store_bytes(*layers, 7));
    release_graph(layers);
    auto position = MAP_POSITION::make(3, 5);
    write("position_16", store_bytes(*position, 16));
    write("position_7", store_bytes(*position, 7));
    // A whole campaign is mostly its 65 countries.
    auto country = COUNTRY::make(1, 2);
    write("country_16", store_bytes(*country, 16));
    write("country_7", store_bytes(*country, 7));

    // Bytes built by hand with hand::Kind16; the file name carries the constructor's second
    // argument.
    hand::Kind16 old(hand::standard_types(), 12);
    old.count(1);
    old.position(1, 2, 3);
    write("position_12", old.bytes());
    hand::Kind16 list(hand::standard_types(), 18);
    list.count(5);
    list.position(1, 1, 1);
    list.cell(2, 1, 0);
    list.cell(3, 1, 2);
    list.characters(6, "Oder", 5, 8);
    list.list(4, 3, 2);
    write("list_18", list.bytes());
    // Written field by field with raw puts after head, so this seed does not come from a stored
    // graph.
    hand::Kind16 tuple;
    tuple.count(2);
    tuple.head(1, hand::TUPLE, 0x4100);
    tuple.w().put_word(2);
    tuple.w().put_word(16);
    tuple.w().put_u8(8);
    tuple.w().put_int32(42);
    tuple.w().put_u8(3);
    tuple.w().put_real64(2.0);
    tuple.position(2, 6, 7);
    write("tuple_16", tuple.bytes());
}
