/*
 * Gives the colours the sheets share. A table of 66 country colours is built on the first call:
 * eight fixed entries and generated ones for the rest. Side colours reuse the first six. Ground
 * and water colours are keyed by climate, with 1 frozen, 2 desert and any other value temperate,
 * and deep and shallow sea are derived from the plain sea colour.
 */
#include "sheets/palette.hpp"

#include <array>
#include <cmath>

namespace sheets {

namespace {

// Turns hue in degrees and saturation and lightness from 0 to 1 into RGB. f(0), f(8) and f(4) give
// red, green and blue. For h = 20, s = 0.65, l = 0.38: a = 0.247, red = 0.627, and 255 times that
// rounds to 160.
COLORREF from_hsl(double h, double s, double l) {
    auto f = [&](double n) {
        const double k = std::fmod(n + h / 30.0, 12.0);
        const double a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return colorref(static_cast<int>(std::lround(255 * f(0))), static_cast<int>(std::lround(255 * f(8))),
                    static_cast<int>(std::lround(255 * f(4))));
}

}  // namespace

COLORREF national_colour(int id) {
    // A function-local static built by a lambda, so the table is filled once, on the first call,
    // and reused after.
    static const std::array<COLORREF, 66> colours = [] {
        std::array<COLORREF, 66> c{};
        c[0] = colorref(40, 90, 160);
        c[1] = colorref(196, 64, 52);    // strong red
        c[2] = colorref(230, 196, 40);   // yellow
        c[3] = colorref(64, 132, 60);    // green
        c[4] = colorref(150, 30, 110);   // crimson violet
        c[5] = colorref(96, 100, 116);   // field grey
        c[6] = colorref(40, 96, 210);    // blue
        c[7] = colorref(176, 176, 176);  // neutral
        // The minors: hues spread by the golden angle, in three lightness
        // bands, so that neighbours in the id order differ strongly.
        for (int i = 8; i <= 65; ++i) {
            // Hue turns by 137.508 degrees per id, starting at 20. Lightness cycles over three
            // values and saturation over two: id 8 gets hue 20 at 0.38 and 0.65, and id 9 gets hue
            // 157.508 at 0.55 and 0.45.
            const int k = i - 8;
            const double hue = std::fmod(k * 137.508 + 20, 360.0);
            const double lightness = (k % 3 == 0) ? 0.38 : (k % 3 == 1) ? 0.55 : 0.70;
            const double saturation = (k % 2 == 0) ? 0.65 : 0.45;
            c[static_cast<std::size_t>(i)] = from_hsl(hue, saturation, lightness);
        }
        return c;
    }();
    // Ids outside 0 to 65 get the neutral grey of entry 7 and do not index past the table.
    if (id < 0 || id > 65) return colours[7];
    return colours[static_cast<std::size_t>(id)];
}

// 1 to 6 reuse the national colours, 7 is fixed, and every other number, 8 included, gets the
// second fixed colour.
COLORREF side_colour(int n) {
    if (n >= 1 && n <= 6) return national_colour(n);
    if (n == 7) return colorref(120, 176, 226);  // Allied minors
    return colorref(160, 132, 96);               // Axis minors
}

COLORREF ground_colour(int climate) {
    switch (climate) {
        case 1: return colorref(232, 238, 244);
        case 2: return colorref(226, 200, 138);
        default: return colorref(112, 152, 72);
    }
}
COLORREF sea_colour(int climate) {
    switch (climate) {
        case 1: return colorref(126, 166, 200);
        case 2: return colorref(36, 118, 170);
        default: return colorref(44, 94, 164);
    }
}
// Deep sea is the sea colour darkened to 0.72, and shallow water is the sea colour 30 percent
// toward white.
COLORREF deep_sea_colour(int climate) { return shade(sea_colour(climate), 0.72); }
COLORREF beach_colour(int climate) { return climate == 1 ? colorref(210, 214, 220) : colorref(226, 208, 150); }
COLORREF shallow_colour(int climate) { return mix(sea_colour(climate), white, 0.3); }
COLORREF lake_colour(int climate) { return climate == 1 ? colorref(170, 200, 226) : colorref(70, 130, 196); }

}  // namespace sheets
