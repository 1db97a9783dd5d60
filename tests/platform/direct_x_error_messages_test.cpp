// The names of display and sound results, and the name a failed display
// call reports under.
#include <gtest/gtest.h>

#include "platform/direct_draw.hpp"
#include "platform/direct_x_error_messages.hpp"

using namespace platform;

TEST(DirectXErrorNames, TablesFollowTheirInsertionRules) {
    const auto& dd = DIRECT_DRAW_ERROR_MESSAGES::error_message_table();
    const auto& ds = DIRECT_SOUND_ERROR_MESSAGES::error_message_table();
    EXPECT_EQ(dd.count(), 114u);
    EXPECT_EQ(ds.count(), 16u);
    struct Row {
        std::uint32_t code;
        const char* draw;   // "" when not a key
        const char* sound;  // "" when not a key
    };
    const Row rows[] = {
        {0, "dd_ok", "ds_ok"},
        {0x887601C2, "dderr_surfacelost", ""},
        {0x80004005, "dderr_generic", "dserr_generic"},
        {7, "dderr_outofmemory", "dserr_outofmemory"},
        {0x8007000E, "", ""},
        {0x80004002, "", ""},
        {0x80070057, "", "dserr_invalidparam"},
        {0x88760005, "dderr_alreadyinitialized", ""},
        {0x887600B6, "dderr_nosurfaceleft", ""},
        {0x887600AA, "dderr_no3_d", ""},
        {0x887800AA, "", "dserr_uninitialized"},
        {0x88760096, "dderr_invalidrect", ""},
        {0x8876017C, "dderr_outofvideomemory", ""},
        {0x88760234, "dderr_primarysurfacealreadyexists", ""},
        {0x88760249, "dderr_cantcreatedc", ""},
        {0x8876021C, "dderr_wasstilldrawing", ""},
        {0x800401F0, "dderr_notinitialized", ""},
        {430, "", "dserr_nointerface"},
        {1, "ddenumret_ok", ""},
    };
    for (const Row& r : rows) {
        const auto code = static_cast<HRESULT>(r.code);
        EXPECT_EQ(dd.has(code), *r.draw != 0) << std::hex << r.code;
        EXPECT_EQ(dd.item(code), r.draw) << std::hex << r.code;
        EXPECT_EQ(ds.has(code), *r.sound != 0) << std::hex << r.code;
        EXPECT_EQ(ds.item(code), r.sound) << std::hex << r.code;
    }
    EXPECT_EQ(&DIRECT_DRAW_ERROR_MESSAGES::error_message_table(), &dd);
}

// A failed display call is reported by its result's name, the sound table
// asked first, and a code neither table has as "Unspecified Errors"; the
// failure carries its code as a failed platform call.
TEST(DirectXErrorNames, AFailedDisplayCallIsNamedByItsResult) {
    const struct {
        std::uint32_t code;
        const char* name;
    } rows[] = {
        {0x8876017C, "dderr_outofvideomemory"},
        {0x887601C2, "dderr_surfacelost"},
        {5, "dderr_invalidparams"},
        {0x80004005, "dserr_generic"},
        {7, "dserr_outofmemory"},
        {0x8007000E, "Unspecified Errors"},
    };
    for (const auto& r : rows) {
        const DirectDrawFailure failure(static_cast<HRESULT>(r.code));
        EXPECT_EQ(failure_result_name(static_cast<HRESULT>(r.code)), r.name) << std::hex << r.code;
        EXPECT_STREQ(failure.what(), r.name) << std::hex << r.code;
        EXPECT_EQ(failure.code(), static_cast<HRESULT>(r.code));
        EXPECT_EQ(failure.kind(), support::FailureKind::com);
    }
}
