// Running types found by name: old basic names and full type names.
#include <gtest/gtest.h>

#include "model/all_types.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "store/type_names.hpp"

using namespace store;

// Each case pairs a stored name with the name it is looked up as. Only exact whole names are
// translated, so a plural, a lower-case name, a one-letter name and the empty name come back
// unchanged.
TEST(TypeNames, OldBasicNamesAreTranslatedWhole) {
    struct Case {
        const char* stored;
        const char* looked_up;
    };
    for (Case c : {Case{"INTEGER", "INTEGER_32"}, Case{"DOUBLE_REF", "REAL_64_REF"}, Case{"STRING", "STRING_8"},
                   Case{"WIDE_CHARACTER", "CHARACTER_32"}, Case{"INTEGERS", "INTEGERS"}, Case{"integer", "integer"},
                   Case{"I", "I"}, Case{"", ""}})
        EXPECT_EQ(translated_class_name(c.stored), c.looked_up) << c.stored;
    // The translation switch is not tied to any object, so it is turned back on before the test
    // ends; otherwise later lookups in the same run would get names untranslated.
    set_class_name_translation(false);
    EXPECT_EQ(translated_class_name("INTEGER"), "INTEGER");
    set_class_name_translation(true);
}

TEST(TypeNames, ParsingMarksAndBrackets) {
    // Blanks before, after and inside the brackets are skipped, and "detachable" marks the
    // parameter as not attached.
    auto node = parse_type_name("  SPECIAL [ detachable ANY ] ");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->class_name, "SPECIAL");
    ASSERT_EQ(node->parameters.size(), 1u);
    EXPECT_EQ(node->parameters[0].class_name, "ANY");
    EXPECT_FALSE(node->parameters[0].attached);

    // A mark may run straight into the class name with no blank between them.
    auto expanded = parse_type_name("expandedMAP_POSITION");
    ASSERT_TRUE(expanded);
    EXPECT_TRUE(expanded->expanded);
    EXPECT_EQ(expanded->class_name, "MAP_POSITION");
    // "!" marks the outer type attached, as "attached" does the parameter.
    auto attached = parse_type_name("!LINKED_LIST [attached MAP_POSITION]");
    ASSERT_TRUE(attached);
    EXPECT_TRUE(attached->attached);
    EXPECT_TRUE(attached->parameters[0].attached);
    // Parameters nest: the innermost STRING is the first parameter of the first parameter of the
    // second parameter.
    auto nested = parse_type_name("TUPLE [INTEGER, ARRAY [LINKED_LIST [STRING]]]");
    ASSERT_TRUE(nested);
    ASSERT_EQ(nested->parameters.size(), 2u);
    EXPECT_EQ(nested->parameters[1].parameters[0].parameters[0].class_name, "STRING");

    // Each of these is refused: empty or blank text, unbalanced brackets, empty brackets, an empty
    // parameter after a comma, brackets with no class name before them, and a mark with no class
    // after it.
    for (const char* bad : {"", "   ", "ARRAY [INTEGER", "ARRAY [INTEGER,]", "ARRAY []", "[INTEGER]", "ARRAY [A]]",
                            "ARRAY [[A]", "detachable"})
        EXPECT_FALSE(parse_type_name(bad)) << "'" << bad << "'";
}

TEST(TypeNames, RunningTypesOfNames) {
    // The list's type_info is asked for once beforehand, so that this instantiation exists when
    // its name is looked up.
    model::register_all_types();
    (void)model::LINKED_LIST<model::Ref<model::MAP_POSITION>>::type_info();
    // The parameter is taken as a Ref to MAP_POSITION, so the result is the very object that
    // type_info returns.
    const auto list = type_of_name("LINKED_LIST [MAP_POSITION]");
    ASSERT_TRUE(list.valid());
    EXPECT_EQ(list.type, &model::LINKED_LIST<model::Ref<model::MAP_POSITION>>::type_info());
    // Old basic names are translated here too: INTEGER, with blanks or with the expanded mark,
    // gives the 32-bit integer's basic type.
    EXPECT_EQ(type_of_name(" INTEGER ").type, &model::basic_type(model::TypeCode::INTEGER_32));
    EXPECT_EQ(type_of_name("expanded INTEGER").type, &model::basic_type(model::TypeCode::INTEGER_32));
    EXPECT_TRUE(type_of_name("NONE").none);
    const auto special = type_of_name("SPECIAL [detachable ANY]");
    ASSERT_TRUE(special.valid());
    EXPECT_EQ(special.static_type->shape, Shape::special);
    EXPECT_EQ(special.static_type->generic_code, reference_code);
    // Not types of this program: no reference forms of the basic types, no
    // expanded records, no tuples; a generic class needs its parameter.
    for (const char* name : {"reference INTEGER_32", "expanded MAP_POSITION", "TUPLE [INTEGER, STRING]", "LINKED_LIST",
                             "MAP_POSITION [INTEGER]", "NO_SUCH_CLASS", "LINKED_LIST [INTEGER_16]"})
        EXPECT_FALSE(type_of_name(name).valid()) << name;
}
