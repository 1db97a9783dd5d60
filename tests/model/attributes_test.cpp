// A record declared through an attribute list (attributes.hpp): one list
// gives its descriptor, fields, accessors and make(), and they agree.
#include "model/attributes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/containers/date.hpp"
#include "model/e.hpp"
#include "model/containers/string_8.hpp"

namespace {

using namespace model;

#define LISTED_ATTRIBUTES(A)               \
    A(std::int32_t, plain, 7, rw)          \
    A(Ref<DATE>, date, nullptr, ro)        \
    A(Ref<STRING_8>, label, nullptr, text) \
    A(std::int32_t, secret, 0, e)          \
    A(float, ratio, 0.0f, e)               \
    A(bool, flag, true, rw)

class LISTED : public Object {
    MODEL_RECORD(LISTED)
public:
    LISTED() = default;
    MODEL_MAKE(LISTED_ATTRIBUTES)
    MODEL_ACCESSORS(LISTED_ATTRIBUTES)

private:
    MODEL_FIELDS(LISTED_ATTRIBUTES)
};

// Built, not registered: the program's type registry stays as it is.
const TypeInfo& LISTED::type_info() {
    static const TypeInfo info = RecordBuilder<LISTED>("LISTED") MODEL_DESCRIBE(LISTED_ATTRIBUTES).build();
    return info;
}

template <class T>
T stored(const Object& o, const char* name) {
    const Attribute* a = o.type().attribute(name);
    EXPECT_NE(a, nullptr) << name;
    return a ? *static_cast<const T*>(a->address_in(o)) : T{};
}

TEST(AttributeLists, DescriptorNamesTypesAndOrderFollowTheList) {
    // References first, then each basic type in the store's order; within a
    // type, the list's order; scrambled values under their "_e" names.
    std::vector<std::pair<std::string, TypeCode>> got;
    for (const Attribute& a : LISTED::type_info().attributes) got.emplace_back(a.name, a.slot.code);
    const std::vector<std::pair<std::string, TypeCode>> want = {
        {"date", TypeCode::REFERENCE},   {"label", TypeCode::REFERENCE},     {"flag", TypeCode::BOOLEAN},
        {"plain", TypeCode::INTEGER_32}, {"secret_e", TypeCode::INTEGER_32}, {"ratio_e", TypeCode::REAL_32},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(LISTED::type_info().class_name, "LISTED");
    ASSERT_NE(LISTED::type_info().create, nullptr);
    Ref<Object> made(LISTED::type_info().create());
    EXPECT_EQ(stored<std::int32_t>(*made, "plain"), 7);
    EXPECT_TRUE(stored<bool>(*made, "flag"));
}

TEST(AttributeLists, AccessorsReachTheDescribedFieldsAndScrambledOnesHoldTheEncodedForm) {
    auto r = make_ref<LISTED>();
    r->set_plain(-3);
    r->set_flag(false);
    r->set_secret(1234);
    r->set_ratio(2.5f);
    r->set_label("north");
    EXPECT_EQ(r->plain(), -3);
    EXPECT_FALSE(r->flag());
    EXPECT_EQ(r->secret(), 1234);
    EXPECT_EQ(r->ratio(), 2.5f);
    EXPECT_EQ(r->label(), "north");
    EXPECT_EQ(stored<std::int32_t>(*r, "plain"), -3);
    EXPECT_FALSE(stored<bool>(*r, "flag"));
    EXPECT_EQ(stored<std::int32_t>(*r, "secret_e"), E::encoded_integer(1234));
    EXPECT_EQ(stored<float>(*r, "ratio_e"), E::encoded_real(2.5f));
    EXPECT_EQ(stored<Ref<STRING_8>>(*r, "label").get(), r->label_string().get());

    // The string object itself is kept, not a copy.
    auto shared = STRING_8::make("south");
    r->set_label_string(shared);
    EXPECT_EQ(r->label_string().get(), shared.get());
    EXPECT_EQ(r->label(), "south");
}

TEST(AttributeLists, MakeTakesEveryAttributeInTheListsOrderScrambledOnesDecoded) {
    auto date = DATE::make(1940, 5, 10);
    auto label = STRING_8::make("east");
    auto r = LISTED::make(11, date, label, 99, 0.5f, false);
    EXPECT_EQ(r->plain(), 11);
    EXPECT_EQ(r->date().get(), date.get());
    EXPECT_EQ(r->label_string().get(), label.get());
    EXPECT_EQ(r->secret(), 99);
    EXPECT_EQ(r->ratio(), 0.5f);
    EXPECT_FALSE(r->flag());
}

TEST(AttributeLists, EverySetterAdvancesTheEditRevision) {
    auto r = make_ref<LISTED>();
    const std::uint64_t before = edit_revision();
    r->set_plain(1);
    r->set_flag(false);
    r->set_secret(2);
    r->set_ratio(1.0f);
    r->set_label("x");
    r->set_label_string(nullptr);
    EXPECT_EQ(edit_revision() - before, 6u);

    // Writing what a field holds already is no edit: caches keyed by the
    // revision stay valid.
    const std::uint64_t settled = edit_revision();
    r->set_plain(1);
    r->set_flag(false);
    r->set_secret(2);
    r->set_ratio(1.0f);
    r->set_label_string(nullptr);
    EXPECT_EQ(edit_revision(), settled);
}

}  // namespace
