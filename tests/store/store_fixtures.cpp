/*
 * Gives SAMPLE its stored layout, builds a filled SAMPLE graph, and wraps the writers and the
 * reader around in-memory byte buffers for the store tests. type_info registers each field once,
 * by member pointer and name, inside a function-local static. filled_sample pushes numbers to the
 * edges of their ranges, shares objects between fields and closes a cycle back to the root.
 * store_bytes picks a writer by kind and returns what the memory sink collected; retrieve_bytes
 * reads the root back from such bytes as a plain Object.
 */
#include "store_fixtures.hpp"

namespace fixtures {

// All 28 of SAMPLE's fields are registered; the function-local static builds the TypeInfo on the
// first call only, and keep_type's result is returned on every later call.
const TypeInfo& SAMPLE::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<SAMPLE>("SAMPLE")
                                                .attribute<&SAMPLE::next>("next")
                                                .attribute<&SAMPLE::label>("label")
                                                .attribute<&SAMPLE::label_again>("label_again")
                                                .attribute<&SAMPLE::shorts>("shorts")
                                                .attribute<&SAMPLE::doubles>("doubles")
                                                .attribute<&SAMPLE::names>("names")
                                                .attribute<&SAMPLE::numbers>("numbers")
                                                .attribute<&SAMPLE::reals>("reals")
                                                .attribute<&SAMPLE::positions>("positions")
                                                .attribute<&SAMPLE::table>("table")
                                                .attribute<&SAMPLE::dates>("dates")
                                                .attribute<&SAMPLE::grid>("grid")
                                                .attribute<&SAMPLE::weights>("weights")
                                                .attribute<&SAMPLE::texts>("texts")
                                                .attribute<&SAMPLE::letter>("letter")
                                                .attribute<&SAMPLE::flag>("flag")
                                                .attribute<&SAMPLE::n8>("n8")
                                                .attribute<&SAMPLE::i8>("i8")
                                                .attribute<&SAMPLE::n16>("n16")
                                                .attribute<&SAMPLE::i16>("i16")
                                                .attribute<&SAMPLE::wide>("wide")
                                                .attribute<&SAMPLE::n32>("n32")
                                                .attribute<&SAMPLE::i32>("i32")
                                                .attribute<&SAMPLE::r32>("r32")
                                                .attribute<&SAMPLE::pointer>("pointer")
                                                .attribute<&SAMPLE::n64>("n64")
                                                .attribute<&SAMPLE::i64>("i64")
                                                .attribute<&SAMPLE::r64>("r64")
                                                .build());
    return info;
}

Ref<SAMPLE> filled_sample() {
    auto s = make_ref<SAMPLE>();
    // `next` points back to the sample itself, so the stored graph has a cycle.
    s->next = s;
    s->label = STRING_8::make("Ardennes");
    // label_again is the same object as label, not a copy; the round trip checks that identity.
    s->label_again = s->label;
    s->shorts = ARRAY<std::int16_t>::make(-2, 1);
    // -32768 and 32767 are the int16 extremes, placed at the array's bounds -2 and 1.
    s->shorts->put(-32768, -2);
    s->shorts->put(32767, 1);
    s->doubles = ARRAY<double>::make(1, 3);
    s->doubles->put(1.0 / 3.0, 2);
    s->doubles->compare_objects();
    s->names = ARRAY<Ref<STRING_8>>::make(0, 2);
    // Index 0 shares label, index 2 holds an empty string, and index 1 is never put.
    s->names->put(s->label, 0);
    s->names->put(STRING_8::make(""), 2);
    s->numbers = LINKED_LIST<std::int32_t>::make();
    // 2147483647 is the largest int32.
    for (std::int32_t v : {7, -1, 2147483647}) s->numbers->extend(v);
    s->numbers->go_i_th(2);
    s->reals = LINKED_LIST<float>::make();
    s->reals->extend(0.5f);
    s->reals->extend(-1e30f);
    // finish moves to the last item and forth steps past it, so the list is stored with its cursor
    // after.
    s->reals->finish();
    s->reals->forth();  // after
    s->positions = LINKED_LIST<Ref<MAP_POSITION>>::make();
    s->positions->compare_objects();
    // One position object is appended at places 1 and 3, so the list shares an item with itself.
    auto shared = MAP_POSITION::make(3, 5);
    s->positions->extend(shared);
    s->positions->extend(MAP_POSITION::make(511, 255));
    s->positions->extend(shared);
    s->table = GAME_LIST<Ref<MAP_POSITION>>::make();
    s->table->extend(MAP_POSITION::make(0, 0));
    s->table->start();
    s->dates = SORTED_TWO_WAY_LIST<Ref<DATE>>::make();
    s->dates->extend(DATE::make(1941, 6, 22));
    // The dates are added out of order, 1941, 1939, 1944.
    s->dates->extend(DATE::make(1939, 9, 1));
    s->dates->extend(DATE::make(1944, 6, 6));
    s->dates->go_i_th(3);
    s->grid = MAP<std::int32_t>::make(4, 3);
    s->grid->put_at(-9, 3, 2);
    s->weights = MAP<float>::make(2, 2);
    s->weights->put_at(2.5f, 1, 0);
    s->texts = MAP<Ref<MAP_TEXT>>::make(3, 2);
    auto font = FONT::make(STRING_8::make("Liberation Sans"), 12, 700, true);
    s->texts->put_at(MAP_TEXT::make(STRING_8::make("Caen"), font, -3, 4, KRO_COLOR_REF::make_rgb(255, 0, 0),
                                    KRO_COLOR_REF::make(0), true, false, true, false),
                     2, 1);
    s->letter = 'Z';
    s->flag = true;
    s->n8 = 255;
    s->i8 = -128;
    s->n16 = 65535;
    s->i16 = -2;
    s->wide = U'\u00E9';
    // 4000000000 fits only in an unsigned 32-bit field, and the 64-bit fields below hold all bits
    // set and -2^32, which need more than 32 bits.
    s->n32 = 4000000000u;
    s->i32 = -1;
    s->r32 = 0.1f;
    s->n64 = 0xFFFFFFFFFFFFFFFFull;
    s->i64 = -0x100000000ll;
    s->r64 = -2.75e300;
    return s;
}

// Only store::independent_kind selects the independent writer; any other byte, 7 included, goes to
// the general writer, so an unknown kind is not rejected here.
Bytes store_bytes(const Object& root, std::uint8_t kind, const store::StoreOptions& options) {
    store::MemorySink sink;
    if (kind == store::independent_kind)
        store::independent_store(sink, root, options);
    else
        store::general_store(sink, root, options);
    return sink.take();
}

// The source reads from the given vector, and retrieved returns the root as an Object, leaving the
// cast to callers.
Ref<Object> retrieve_bytes(const Bytes& bytes) {
    store::MemorySource source(bytes);
    return store::retrieved(source);
}

}  // namespace fixtures
