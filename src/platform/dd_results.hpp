// The result codes of the DirectDraw stand-in: success, E_NOTIMPL and every
// DDERR_ value, by value and by the lower-case name the failure logs print.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

// A COM result: negative values are failures.
using HRESULT = std::int32_t;

// Failures are the negative values, so `result < 0` finds them. Compare single codes by equality,
// since several constants share a value. In the name table both dd_ok and ddenumret_cancel carry
// zero, and a lookup by code answers dd_ok, the first.
inline constexpr HRESULT DD_OK = 0;
// The casts keep each 32-bit pattern, so codes with the top bit set become negative int32 values
// (a modular conversion guaranteed since C++20). Same value as DDERR_UNSUPPORTED; the name table
// has no row named after E_NOTIMPL, so this code prints as "dderr_unsupported".
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
// Same value as DDERR_GENERIC; the name table has no row of its own for it, so this code prints as
// "dderr_generic".
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
// Most failure codes below share the upper half 0x8876 and differ only in the lower half.
inline constexpr HRESULT DDERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x88760005u);
// The table spells each of these names in lower case, e.g. DDERR_CANNOTATTACHSURFACE as
// "dderr_cannotattachsurface".
inline constexpr HRESULT DDERR_CANNOTATTACHSURFACE = static_cast<HRESULT>(0x8876000Au);
inline constexpr HRESULT DDERR_CANNOTDETACHSURFACE = static_cast<HRESULT>(0x88760014u);
inline constexpr HRESULT DDERR_CURRENTLYNOTAVAIL = static_cast<HRESULT>(0x88760028u);
inline constexpr HRESULT DDERR_EXCEPTION = static_cast<HRESULT>(0x88760037u);
// Shares its value with E_FAIL, so a test against either constant matches the same results.
inline constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT DDERR_HEIGHTALIGN = static_cast<HRESULT>(0x8876005Au);
inline constexpr HRESULT DDERR_INCOMPATIBLEPRIMARY = static_cast<HRESULT>(0x8876005Fu);
inline constexpr HRESULT DDERR_INVALIDCAPS = static_cast<HRESULT>(0x88760064u);
inline constexpr HRESULT DDERR_INVALIDCLIPLIST = static_cast<HRESULT>(0x8876006Eu);
inline constexpr HRESULT DDERR_INVALIDMODE = static_cast<HRESULT>(0x88760078u);
inline constexpr HRESULT DDERR_INVALIDOBJECT = static_cast<HRESULT>(0x88760082u);
inline constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x00000005u);
inline constexpr HRESULT DDERR_INVALIDPIXELFORMAT = static_cast<HRESULT>(0x88760091u);
inline constexpr HRESULT DDERR_INVALIDRECT = static_cast<HRESULT>(0x88760096u);
inline constexpr HRESULT DDERR_LOCKEDSURFACES = static_cast<HRESULT>(0x887600A0u);
// Printed as "dderr_no3_d" in the name table, so a search by name must use that spelling.
inline constexpr HRESULT DDERR_NO3D = static_cast<HRESULT>(0x887600AAu);
inline constexpr HRESULT DDERR_NOALPHAHW = static_cast<HRESULT>(0x887600B4u);
inline constexpr HRESULT DDERR_NOCLIPLIST = static_cast<HRESULT>(0x887600CDu);
inline constexpr HRESULT DDERR_NOCOLORCONVHW = static_cast<HRESULT>(0x887600D2u);
inline constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = static_cast<HRESULT>(0x887600D4u);
inline constexpr HRESULT DDERR_NOCOLORKEY = static_cast<HRESULT>(0x887600D7u);
inline constexpr HRESULT DDERR_NOCOLORKEYHW = static_cast<HRESULT>(0x887600DCu);
inline constexpr HRESULT DDERR_NODIRECTDRAWSUPPORT = static_cast<HRESULT>(0x887600DEu);
inline constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<HRESULT>(0x887600E1u);
inline constexpr HRESULT DDERR_NOFLIPHW = static_cast<HRESULT>(0x887600E6u);
inline constexpr HRESULT DDERR_NOGDI = static_cast<HRESULT>(0x887600F0u);
inline constexpr HRESULT DDERR_NOMIRRORHW = static_cast<HRESULT>(0x887600FAu);
inline constexpr HRESULT DDERR_NOTFOUND = static_cast<HRESULT>(0x887600FFu);
inline constexpr HRESULT DDERR_NOOVERLAYHW = static_cast<HRESULT>(0x88760104u);
inline constexpr HRESULT DDERR_OVERLAPPINGRECTS = static_cast<HRESULT>(0x8876010Eu);
inline constexpr HRESULT DDERR_NORASTEROPHW = static_cast<HRESULT>(0x88760118u);
inline constexpr HRESULT DDERR_NOROTATIONHW = static_cast<HRESULT>(0x88760122u);
inline constexpr HRESULT DDERR_NOSTRETCHHW = static_cast<HRESULT>(0x88760136u);
// Printed as "dderr_not4_bitcolor"; the next constant, one higher, prints as
// "dderr_not4_bitcolorindex".
inline constexpr HRESULT DDERR_NOT4BITCOLOR = static_cast<HRESULT>(0x8876013Cu);
inline constexpr HRESULT DDERR_NOT4BITCOLORINDEX = static_cast<HRESULT>(0x8876013Du);
// Printed as "dderr_not8_bitcolor".
inline constexpr HRESULT DDERR_NOT8BITCOLOR = static_cast<HRESULT>(0x88760140u);
inline constexpr HRESULT DDERR_NOTEXTUREHW = static_cast<HRESULT>(0x8876014Au);
inline constexpr HRESULT DDERR_NOVSYNCHW = static_cast<HRESULT>(0x8876014Fu);
inline constexpr HRESULT DDERR_NOZBUFFERHW = static_cast<HRESULT>(0x88760154u);
inline constexpr HRESULT DDERR_NOZOVERLAYHW = static_cast<HRESULT>(0x8876015Eu);
inline constexpr HRESULT DDERR_OUTOFCAPS = static_cast<HRESULT>(0x88760168u);
inline constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x00000007u);
inline constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
inline constexpr HRESULT DDERR_OVERLAYCANTCLIP = static_cast<HRESULT>(0x8876017Eu);
inline constexpr HRESULT DDERR_OVERLAYCOLORKEYONLYONEACTIVE = static_cast<HRESULT>(0x88760180u);
inline constexpr HRESULT DDERR_PALETTEBUSY = static_cast<HRESULT>(0x88760183u);
// The codes are not evenly spaced (0x88760183 here is followed by 0x88760190), so no code can be
// worked out from its place in the list.
inline constexpr HRESULT DDERR_COLORKEYNOTSET = static_cast<HRESULT>(0x88760190u);
inline constexpr HRESULT DDERR_SURFACEALREADYATTACHED = static_cast<HRESULT>(0x8876019Au);
inline constexpr HRESULT DDERR_SURFACEALREADYDEPENDENT = static_cast<HRESULT>(0x887601A4u);
inline constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AEu);
inline constexpr HRESULT DDERR_CANTLOCKSURFACE = static_cast<HRESULT>(0x887601B3u);
inline constexpr HRESULT DDERR_SURFACEISOBSCURED = static_cast<HRESULT>(0x887601B8u);
inline constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
inline constexpr HRESULT DDERR_SURFACENOTATTACHED = static_cast<HRESULT>(0x887601CCu);
inline constexpr HRESULT DDERR_TOOBIGHEIGHT = static_cast<HRESULT>(0x887601D6u);
inline constexpr HRESULT DDERR_TOOBIGSIZE = static_cast<HRESULT>(0x887601E0u);
inline constexpr HRESULT DDERR_TOOBIGWIDTH = static_cast<HRESULT>(0x887601EAu);
// Same value as E_NOTIMPL.
inline constexpr HRESULT DDERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT DDERR_UNSUPPORTEDFORMAT = static_cast<HRESULT>(0x887601FEu);
inline constexpr HRESULT DDERR_UNSUPPORTEDMASK = static_cast<HRESULT>(0x88760208u);
// Follows DDERR_UNSUPPORTEDMASK at the next value, 0x88760209.
inline constexpr HRESULT DDERR_INVALIDSTREAM = static_cast<HRESULT>(0x88760209u);
inline constexpr HRESULT DDERR_VERTICALBLANKINPROGRESS = static_cast<HRESULT>(0x88760219u);
inline constexpr HRESULT DDERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8876021Cu);
inline constexpr HRESULT DDERR_XALIGN = static_cast<HRESULT>(0x88760230u);
// From here through DDERR_INVALIDSURFACETYPE the codes run in steps of one, from 0x88760231 to
// 0x88760250, so a new code in that span would collide with an existing one.
inline constexpr HRESULT DDERR_INVALIDDIRECTDRAWGUID = static_cast<HRESULT>(0x88760231u);
inline constexpr HRESULT DDERR_DIRECTDRAWALREADYCREATED = static_cast<HRESULT>(0x88760232u);
inline constexpr HRESULT DDERR_NODIRECTDRAWHW = static_cast<HRESULT>(0x88760233u);
inline constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = static_cast<HRESULT>(0x88760234u);
inline constexpr HRESULT DDERR_NOEMULATION = static_cast<HRESULT>(0x88760235u);
inline constexpr HRESULT DDERR_REGIONTOOSMALL = static_cast<HRESULT>(0x88760236u);
inline constexpr HRESULT DDERR_CLIPPERISUSINGHWND = static_cast<HRESULT>(0x88760237u);
inline constexpr HRESULT DDERR_NOCLIPPERATTACHED = static_cast<HRESULT>(0x88760238u);
inline constexpr HRESULT DDERR_NOHWND = static_cast<HRESULT>(0x88760239u);
inline constexpr HRESULT DDERR_HWNDSUBCLASSED = static_cast<HRESULT>(0x8876023Au);
inline constexpr HRESULT DDERR_HWNDALREADYSET = static_cast<HRESULT>(0x8876023Bu);
inline constexpr HRESULT DDERR_NOPALETTEATTACHED = static_cast<HRESULT>(0x8876023Cu);
inline constexpr HRESULT DDERR_NOPALETTEHW = static_cast<HRESULT>(0x8876023Du);
inline constexpr HRESULT DDERR_BLTFASTCANTCLIP = static_cast<HRESULT>(0x8876023Eu);
inline constexpr HRESULT DDERR_NOBLTHW = static_cast<HRESULT>(0x8876023Fu);
inline constexpr HRESULT DDERR_NODDROPSHW = static_cast<HRESULT>(0x88760240u);
inline constexpr HRESULT DDERR_OVERLAYNOTVISIBLE = static_cast<HRESULT>(0x88760241u);
inline constexpr HRESULT DDERR_NOOVERLAYDEST = static_cast<HRESULT>(0x88760242u);
inline constexpr HRESULT DDERR_INVALIDPOSITION = static_cast<HRESULT>(0x88760243u);
inline constexpr HRESULT DDERR_NOTAOVERLAYSURFACE = static_cast<HRESULT>(0x88760244u);
inline constexpr HRESULT DDERR_EXCLUSIVEMODEALREADYSET = static_cast<HRESULT>(0x88760245u);
inline constexpr HRESULT DDERR_NOTFLIPPABLE = static_cast<HRESULT>(0x88760246u);
inline constexpr HRESULT DDERR_CANTDUPLICATE = static_cast<HRESULT>(0x88760247u);
inline constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x88760248u);
inline constexpr HRESULT DDERR_CANTCREATEDC = static_cast<HRESULT>(0x88760249u);
inline constexpr HRESULT DDERR_NODC = static_cast<HRESULT>(0x8876024Au);
inline constexpr HRESULT DDERR_WRONGMODE = static_cast<HRESULT>(0x8876024Bu);
inline constexpr HRESULT DDERR_IMPLICITLYCREATED = static_cast<HRESULT>(0x8876024Cu);
inline constexpr HRESULT DDERR_NOTPALETTIZED = static_cast<HRESULT>(0x8876024Du);
inline constexpr HRESULT DDERR_UNSUPPORTEDMODE = static_cast<HRESULT>(0x8876024Eu);
inline constexpr HRESULT DDERR_NOMIPMAPHW = static_cast<HRESULT>(0x8876024Fu);
inline constexpr HRESULT DDERR_INVALIDSURFACETYPE = static_cast<HRESULT>(0x88760250u);
// The run of consecutive codes breaks here: after 0x88760250 comes 0x88760258.
inline constexpr HRESULT DDERR_NOOPTIMIZEHW = static_cast<HRESULT>(0x88760258u);
inline constexpr HRESULT DDERR_NOTLOADED = static_cast<HRESULT>(0x88760259u);
inline constexpr HRESULT DDERR_NOFOCUSWINDOW = static_cast<HRESULT>(0x8876025Au);
inline constexpr HRESULT DDERR_DCALREADYCREATED = static_cast<HRESULT>(0x8876026Cu);
inline constexpr HRESULT DDERR_NONONLOCALVIDMEM = static_cast<HRESULT>(0x88760276u);
inline constexpr HRESULT DDERR_CANTPAGELOCK = static_cast<HRESULT>(0x88760280u);
inline constexpr HRESULT DDERR_CANTPAGEUNLOCK = static_cast<HRESULT>(0x88760294u);
inline constexpr HRESULT DDERR_NOTPAGELOCKED = static_cast<HRESULT>(0x887602A8u);
// DDERR_MOREDATA and DDERR_EXPIRED are consecutive codes, 0x887602B2 and 0x887602B3.
inline constexpr HRESULT DDERR_MOREDATA = static_cast<HRESULT>(0x887602B2u);
inline constexpr HRESULT DDERR_EXPIRED = static_cast<HRESULT>(0x887602B3u);
inline constexpr HRESULT DDERR_VIDEONOTACTIVE = static_cast<HRESULT>(0x887602B7u);
inline constexpr HRESULT DDERR_DEVICEDOESNTOWNSURFACE = static_cast<HRESULT>(0x887602BBu);
// Its upper half, 0x8004, differs from the 0x8876 of most codes above.
inline constexpr HRESULT DDERR_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
// Listed last though its value lies between DDERR_NOALPHAHW and DDERR_NOCLIPLIST; the name table
// follows this listing order, not numeric order.
inline constexpr HRESULT DDERR_NOSTEREOHARDWARE = static_cast<HRESULT>(0x887600B5u);
// One above DDERR_NOSTEREOHARDWARE.
inline constexpr HRESULT DDERR_NOSURFACELEFT = static_cast<HRESULT>(0x887600B6u);

// One row of the name table: the lower-case name that the logs print, and its code. The names view
// string literals, so they stay valid for the whole run.
struct ResultName {
    std::string_view name;
    // The table's declared size, 115, must not be smaller than the number of rows written: more
    // rows fail to compile, fewer leave default rows at the end. The two ddenumret_ rows, with
    // codes 0 and 1, have no constant of their own in this header.
    HRESULT code;
};

// Every DirectDraw result name with its code, in the order the failure
// table is built from (two names share code 0; the first one counts).
inline constexpr std::array<ResultName, 115> direct_draw_result_names{{
    {"dd_ok", static_cast<HRESULT>(0x00000000u)},
    {"ddenumret_cancel", static_cast<HRESULT>(0x00000000u)},
    {"ddenumret_ok", static_cast<HRESULT>(0x00000001u)},
    {"dderr_alreadyinitialized", static_cast<HRESULT>(0x88760005u)},
    {"dderr_cannotattachsurface", static_cast<HRESULT>(0x8876000Au)},
    {"dderr_cannotdetachsurface", static_cast<HRESULT>(0x88760014u)},
    {"dderr_currentlynotavail", static_cast<HRESULT>(0x88760028u)},
    {"dderr_exception", static_cast<HRESULT>(0x88760037u)},
    {"dderr_generic", static_cast<HRESULT>(0x80004005u)},
    {"dderr_heightalign", static_cast<HRESULT>(0x8876005Au)},
    {"dderr_incompatibleprimary", static_cast<HRESULT>(0x8876005Fu)},
    {"dderr_invalidcaps", static_cast<HRESULT>(0x88760064u)},
    {"dderr_invalidcliplist", static_cast<HRESULT>(0x8876006Eu)},
    {"dderr_invalidmode", static_cast<HRESULT>(0x88760078u)},
    {"dderr_invalidobject", static_cast<HRESULT>(0x88760082u)},
    {"dderr_invalidparams", static_cast<HRESULT>(0x00000005u)},
    {"dderr_invalidpixelformat", static_cast<HRESULT>(0x88760091u)},
    {"dderr_invalidrect", static_cast<HRESULT>(0x88760096u)},
    {"dderr_lockedsurfaces", static_cast<HRESULT>(0x887600A0u)},
    {"dderr_no3_d", static_cast<HRESULT>(0x887600AAu)},
    {"dderr_noalphahw", static_cast<HRESULT>(0x887600B4u)},
    {"dderr_nocliplist", static_cast<HRESULT>(0x887600CDu)},
    {"dderr_nocolorconvhw", static_cast<HRESULT>(0x887600D2u)},
    {"dderr_nocooperativelevelset", static_cast<HRESULT>(0x887600D4u)},
    {"dderr_nocolorkey", static_cast<HRESULT>(0x887600D7u)},
    {"dderr_nocolorkeyhw", static_cast<HRESULT>(0x887600DCu)},
    {"dderr_nodirectdrawsupport", static_cast<HRESULT>(0x887600DEu)},
    {"dderr_noexclusivemode", static_cast<HRESULT>(0x887600E1u)},
    {"dderr_nofliphw", static_cast<HRESULT>(0x887600E6u)},
    {"dderr_nogdi", static_cast<HRESULT>(0x887600F0u)},
    {"dderr_nomirrorhw", static_cast<HRESULT>(0x887600FAu)},
    {"dderr_notfound", static_cast<HRESULT>(0x887600FFu)},
    {"dderr_nooverlayhw", static_cast<HRESULT>(0x88760104u)},
    {"dderr_overlappingrects", static_cast<HRESULT>(0x8876010Eu)},
    {"dderr_norasterophw", static_cast<HRESULT>(0x88760118u)},
    {"dderr_norotationhw", static_cast<HRESULT>(0x88760122u)},
    {"dderr_nostretchhw", static_cast<HRESULT>(0x88760136u)},
    {"dderr_not4_bitcolor", static_cast<HRESULT>(0x8876013Cu)},
    {"dderr_not4_bitcolorindex", static_cast<HRESULT>(0x8876013Du)},
    {"dderr_not8_bitcolor", static_cast<HRESULT>(0x88760140u)},
    {"dderr_notexturehw", static_cast<HRESULT>(0x8876014Au)},
    {"dderr_novsynchw", static_cast<HRESULT>(0x8876014Fu)},
    {"dderr_nozbufferhw", static_cast<HRESULT>(0x88760154u)},
    {"dderr_nozoverlayhw", static_cast<HRESULT>(0x8876015Eu)},
    {"dderr_outofcaps", static_cast<HRESULT>(0x88760168u)},
    {"dderr_outofmemory", static_cast<HRESULT>(0x00000007u)},
    {"dderr_outofvideomemory", static_cast<HRESULT>(0x8876017Cu)},
    {"dderr_overlaycantclip", static_cast<HRESULT>(0x8876017Eu)},
    {"dderr_overlaycolorkeyonlyoneactive", static_cast<HRESULT>(0x88760180u)},
    {"dderr_palettebusy", static_cast<HRESULT>(0x88760183u)},
    {"dderr_colorkeynotset", static_cast<HRESULT>(0x88760190u)},
    {"dderr_surfacealreadyattached", static_cast<HRESULT>(0x8876019Au)},
    {"dderr_surfacealreadydependent", static_cast<HRESULT>(0x887601A4u)},
    {"dderr_surfacebusy", static_cast<HRESULT>(0x887601AEu)},
    {"dderr_cantlocksurface", static_cast<HRESULT>(0x887601B3u)},
    {"dderr_surfaceisobscured", static_cast<HRESULT>(0x887601B8u)},
    {"dderr_surfacelost", static_cast<HRESULT>(0x887601C2u)},
    {"dderr_surfacenotattached", static_cast<HRESULT>(0x887601CCu)},
    {"dderr_toobigheight", static_cast<HRESULT>(0x887601D6u)},
    {"dderr_toobigsize", static_cast<HRESULT>(0x887601E0u)},
    {"dderr_toobigwidth", static_cast<HRESULT>(0x887601EAu)},
    {"dderr_unsupported", static_cast<HRESULT>(0x80004001u)},
    {"dderr_unsupportedformat", static_cast<HRESULT>(0x887601FEu)},
    {"dderr_unsupportedmask", static_cast<HRESULT>(0x88760208u)},
    {"dderr_invalidstream", static_cast<HRESULT>(0x88760209u)},
    {"dderr_verticalblankinprogress", static_cast<HRESULT>(0x88760219u)},
    {"dderr_wasstilldrawing", static_cast<HRESULT>(0x8876021Cu)},
    {"dderr_xalign", static_cast<HRESULT>(0x88760230u)},
    {"dderr_invaliddirectdrawguid", static_cast<HRESULT>(0x88760231u)},
    {"dderr_directdrawalreadycreated", static_cast<HRESULT>(0x88760232u)},
    {"dderr_nodirectdrawhw", static_cast<HRESULT>(0x88760233u)},
    {"dderr_primarysurfacealreadyexists", static_cast<HRESULT>(0x88760234u)},
    {"dderr_noemulation", static_cast<HRESULT>(0x88760235u)},
    {"dderr_regiontoosmall", static_cast<HRESULT>(0x88760236u)},
    {"dderr_clipperisusinghwnd", static_cast<HRESULT>(0x88760237u)},
    {"dderr_noclipperattached", static_cast<HRESULT>(0x88760238u)},
    {"dderr_nohwnd", static_cast<HRESULT>(0x88760239u)},
    {"dderr_hwndsubclassed", static_cast<HRESULT>(0x8876023Au)},
    {"dderr_hwndalreadyset", static_cast<HRESULT>(0x8876023Bu)},
    {"dderr_nopaletteattached", static_cast<HRESULT>(0x8876023Cu)},
    {"dderr_nopalettehw", static_cast<HRESULT>(0x8876023Du)},
    {"dderr_bltfastcantclip", static_cast<HRESULT>(0x8876023Eu)},
    {"dderr_noblthw", static_cast<HRESULT>(0x8876023Fu)},
    {"dderr_noddropshw", static_cast<HRESULT>(0x88760240u)},
    {"dderr_overlaynotvisible", static_cast<HRESULT>(0x88760241u)},
    {"dderr_nooverlaydest", static_cast<HRESULT>(0x88760242u)},
    {"dderr_invalidposition", static_cast<HRESULT>(0x88760243u)},
    {"dderr_notaoverlaysurface", static_cast<HRESULT>(0x88760244u)},
    {"dderr_exclusivemodealreadyset", static_cast<HRESULT>(0x88760245u)},
    {"dderr_notflippable", static_cast<HRESULT>(0x88760246u)},
    {"dderr_cantduplicate", static_cast<HRESULT>(0x88760247u)},
    {"dderr_notlocked", static_cast<HRESULT>(0x88760248u)},
    {"dderr_cantcreatedc", static_cast<HRESULT>(0x88760249u)},
    {"dderr_nodc", static_cast<HRESULT>(0x8876024Au)},
    {"dderr_wrongmode", static_cast<HRESULT>(0x8876024Bu)},
    {"dderr_implicitlycreated", static_cast<HRESULT>(0x8876024Cu)},
    {"dderr_notpalettized", static_cast<HRESULT>(0x8876024Du)},
    {"dderr_unsupportedmode", static_cast<HRESULT>(0x8876024Eu)},
    {"dderr_nomipmaphw", static_cast<HRESULT>(0x8876024Fu)},
    {"dderr_invalidsurfacetype", static_cast<HRESULT>(0x88760250u)},
    {"dderr_nooptimizehw", static_cast<HRESULT>(0x88760258u)},
    {"dderr_notloaded", static_cast<HRESULT>(0x88760259u)},
    {"dderr_nofocuswindow", static_cast<HRESULT>(0x8876025Au)},
    {"dderr_dcalreadycreated", static_cast<HRESULT>(0x8876026Cu)},
    {"dderr_nononlocalvidmem", static_cast<HRESULT>(0x88760276u)},
    {"dderr_cantpagelock", static_cast<HRESULT>(0x88760280u)},
    {"dderr_cantpageunlock", static_cast<HRESULT>(0x88760294u)},
    {"dderr_notpagelocked", static_cast<HRESULT>(0x887602A8u)},
    {"dderr_moredata", static_cast<HRESULT>(0x887602B2u)},
    {"dderr_expired", static_cast<HRESULT>(0x887602B3u)},
    {"dderr_videonotactive", static_cast<HRESULT>(0x887602B7u)},
    {"dderr_devicedoesntownsurface", static_cast<HRESULT>(0x887602BBu)},
    {"dderr_notinitialized", static_cast<HRESULT>(0x800401F0u)},
    {"dderr_nostereohardware", static_cast<HRESULT>(0x887600B5u)},
    {"dderr_nosurfaceleft", static_cast<HRESULT>(0x887600B6u)}
}};

}  // namespace platform
