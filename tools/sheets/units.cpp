// Unit pictures in the 3-D and the military style.
#include <cmath>
#include <string>

#include "model/ids.hpp"
#include "sheets/palette.hpp"
#include "sheets/sheets.hpp"

namespace sheets {

namespace rs = render::sheets;

namespace {

// Drawing in a unit cell, relative to its top-left corner.
struct Pen {
    // Every drawing call adds the cell origin (ox, oy) to its coordinates, so the pictures below
    // are written in cell-local numbers and the same code draws any cell.
    Canvas& c;
    std::int32_t ox, oy;
    // Builds the four corners clockwise from top-left, (l,t) (r,t) (r,b) (l,b), and fills them as
    // one polygon.
    void rect(double l, double t, double r, double b, COLORREF col) {
        c.polygon({{ox + l, oy + t}, {ox + r, oy + t}, {ox + r, oy + b}, {ox + l, oy + b}}, col);
    }
    // Takes the points by value and shifts that copy in place, so the caller's list keeps its
    // cell-local coordinates.
    void poly(std::vector<PointF> p, COLORREF col) {
        for (auto& q : p) q = {q.x + ox, q.y + oy};
        c.polygon(p, col);
    }
    void oval(double cx, double cy, double rx, double ry, COLORREF col) { c.ellipse(ox + cx, oy + cy, rx, ry, col); }
    void line(double x0, double y0, double x1, double y1, double w, COLORREF col) { c.line(ox + x0, oy + y0, ox + x1, oy + y1, w, col); }
    // Each bound is cast to an integer before the origin is added, so fractional positions are
    // truncated toward zero.
    void text(const std::string& s, double l, double t, double r, double b, COLORREF col, int h) {
        c.text(s, ox + static_cast<std::int32_t>(l), oy + static_cast<std::int32_t>(t), ox + static_cast<std::int32_t>(r),
               oy + static_cast<std::int32_t>(b), col, h, true);
    }
};

constexpr COLORREF dark = colorref(36, 36, 36);
constexpr COLORREF metal = colorref(70, 74, 80);
constexpr COLORREF skin = colorref(226, 184, 150);
// Ground shadows use this exact colour, and outline_figures compares against it to leave shadows
// without a rim.
constexpr COLORREF shadow = colorref(58, 58, 58);

// Draws a figure standing at (x, y), with every size multiplied by s. At s = 1.2 and y = 48, the
// body runs from 36 to 45.6, the legs reach 54, and the head is centred at 32.4 with radius 2.64.
// The helmet and the beret are separate switches. A call can set both, and the beret is then drawn
// over the helmet.
void soldier(Pen& p, double x, double y, double s, COLORREF uniform, bool helmet, bool beret = false) {
    p.line(x, y - 10 * s, x, y - 2 * s, 5 * s, uniform);                    // body
    p.line(x - 1.5 * s, y - 2 * s, x - 2.5 * s, y + 5 * s, 2.2 * s, shade(uniform, 0.7));  // legs
    p.line(x + 1.5 * s, y - 2 * s, x + 2.5 * s, y + 5 * s, 2.2 * s, shade(uniform, 0.7));
    p.oval(x, y - 13 * s, 2.2 * s, 2.2 * s, skin);                          // head
    // The helmet is centred 1.5·s above the head centre and is wider than the head, so it covers
    // the top of the head.
    if (helmet) p.oval(x, y - 14.5 * s, 3 * s, 1.8 * s, shade(uniform, 0.6));
    if (beret) p.oval(x - 0.5 * s, y - 15 * s, 2.8 * s, 1.4 * s, colorref(40, 40, 40));
    p.line(x + 1, y - 9 * s, x + 7 * s, y - 15 * s, 1.3 * s, dark);        // rifle
}

// One dark oval spans l to r, and metal wheels are placed every 6 from l + 4 while x stays below r
// − 2. For l = 12 and r = 66 that gives eight wheels, at 16 through 58.
void tracks(Pen& p, double l, double r, double y) {
    p.oval((l + r) / 2, y, (r - l) / 2, 4, dark);
    for (double x = l + 4; x < r - 2; x += 6) p.oval(x, y, 2, 2, metal);
}

// The fuselage points right, with the nose at cx + length/2 and the tail fin at the left end. The
// wing is fixed in size, so only the length sets how big the aircraft looks.
void plane(Pen& p, double cx, double cy, double length, int engines, COLORREF body) {
    p.poly({{cx - length / 2, cy - 1}, {cx + length / 2 - 4, cy - 3}, {cx + length / 2, cy}, {cx + length / 2 - 4, cy + 3},
            {cx - length / 2, cy + 2}},
           body);
    p.poly({{cx - length / 2, cy}, {cx - length / 2 - 2, cy - 9}, {cx - length / 2 + 5, cy - 1}}, shade(body, 0.8));  // tail
    p.poly({{cx - 4, cy + 1}, {cx + 6, cy + 1}, {cx - 2, cy + 12}, {cx - 10, cy + 12}}, shade(body, 0.75));        // wing
    // Each extra engine is placed 5 further left and 2 lower, so four engines form a short
    // diagonal under the wing.
    for (int e = 0; e < engines; ++e) p.oval(cx + 2 - e * 5, cy + 4 + e * 2, 2.5, 1.8, metal);
    p.oval(cx + length / 2 - 7, cy - 2, 3, 1.5, colorref(170, 210, 236));  // canopy
}

// The trapezoid is narrower at its bottom edge, 6 in from the right and 4 in from the left, which
// gives the hull a bow and a stern. A darker deck line is drawn along the top edge.
void hull(Pen& p, double l, double r, double y, double h, COLORREF body) {
    p.poly({{l, y}, {r, y}, {r - 6, y + h}, {l + 4, y + h}}, body);
    p.line(l, y, r, y, 1.2, shade(body, 0.6));
}

// One unit picture facing right; `later` marks the later look of the type.
void unit_3d(Canvas& c, std::int32_t ox, std::int32_t oy, int type, COLORREF body, bool later, bool ready_paratroops) {
    Pen p{c, ox, oy};
    // A shadow on the ground roots every picture on its tile.
    p.oval(40, 52, 24, 5, shadow);
    // The later look uses white trim. Otherwise the trim is a darker shade of the body colour, and
    // that same value is tested again in the HQ case.
    const COLORREF trim = later ? colorref(250, 250, 250) : shade(body, 0.6);
    // The ready form replaces the picture chosen by type: a transport aircraft with three
    // parachutes under it. It returns early, so it never gets the later-look roundel.
    if (ready_paratroops) {
        plane(p, 38, 22, 40, 2, shade(body, 0.9));
        for (int i = 0; i < 3; ++i) {
            // Each parachute is a triangle spaced 12 apart, starting at x = 24. A line hangs down
            // from it to a small body-coloured figure at y = 45.
            p.poly({{24.0 + i * 12, 36}, {34.0 + i * 12, 36}, {29.0 + i * 12, 31}}, colorref(236, 236, 220));
            p.line(29 + i * 12, 36, 29 + i * 12, 44, 1, dark);
            p.oval(29 + i * 12, 45, 1.8, 1.8, body);
        }
        return;
    }
    switch (type) {
        case 0:  // HQ: command tent and standard
            p.poly({{18, 50}, {32, 30}, {46, 50}}, body);
            p.poly({{26, 50}, {32, 40}, {38, 50}}, shade(body, 0.55));
            p.line(52, 50, 52, 18, 2, dark);
            // The flag is yellow when the trim is the plain darker shade and takes the white trim
            // otherwise, so the standard changes with the later look.
            p.poly({{53, 18}, {68, 22}, {53, 27}}, trim == shade(body, 0.6) ? colorref(230, 200, 40) : trim);
            break;
        case 1:  // corps: two soldiers
            soldier(p, 30, 48, 1.2, body, true);
            soldier(p, 46, 48, 1.2, body, true);
            break;
        case 2:  // army: three soldiers
            soldier(p, 24, 48, 1.2, body, true);
            // The middle soldier is a little larger and 2 higher, so the three figures read as a
            // group in depth.
            soldier(p, 38, 46, 1.3, body, true);
            soldier(p, 52, 48, 1.2, body, true);
            break;
        case 3:  // commando: one soldier in a dark beret with a knife
            // This is the only case that sets beret and not helmet, and the uniform is darkened to
            // 0.8.
            soldier(p, 38, 48, 1.5, shade(body, 0.8), false, true);
            p.line(30, 38, 26, 44, 2, colorref(200, 200, 210));
            break;
        case 4:  // engineers: a bridge span and a soldier with a spade
            p.poly({{14, 46}, {40, 36}, {66, 46}, {60, 46}, {40, 40}, {20, 46}}, metal);
            soldier(p, 40, 50, 1.1, body, true);
            p.line(46, 42, 52, 52, 1.6, colorref(140, 100, 60));
            break;
        case 5:  // paratroops: a canopy over a soldier
            p.poly({{22, 22}, {30, 12}, {40, 9}, {50, 12}, {58, 22}}, colorref(236, 236, 220));
            p.line(24, 22, 38, 36, 0.8, dark);
            p.line(56, 22, 42, 36, 0.8, dark);
            soldier(p, 40, 50, 1.1, body, true);
            break;
        case 6:  // anti-tank gun: low shield, long barrel
            p.oval(34, 48, 6, 6, dark);
            p.poly({{28, 34}, {40, 34}, {42, 46}, {26, 46}}, body);
            p.line(40, 38, 68, 38, 2.5, metal);
            p.line(26, 46, 12, 52, 2, shade(body, 0.7));
            break;
        case 7:  // anti-aircraft gun: barrel to the sky
            p.oval(38, 48, 6, 6, dark);
            p.poly({{28, 38}, {48, 38}, {50, 46}, {26, 46}}, body);
            p.line(40, 38, 58, 12, 3, metal);
            p.line(44, 38, 62, 14, 2, metal);
            break;
        case 8:  // artillery: howitzer
            p.oval(30, 46, 8, 8, dark);
            p.oval(30, 46, 4, 4, metal);
            p.poly({{22, 36}, {38, 32}, {40, 40}, {24, 42}}, body);
            p.line(36, 35, 66, 20, 4, metal);
            p.line(22, 42, 8, 52, 2.5, shade(body, 0.7));
            break;
        case 9:  // rockets: lorry with a launcher rack
            p.rect(14, 36, 62, 46, body);
            p.rect(50, 30, 62, 40, shade(body, 0.8));
            for (int i = 0; i < 4; ++i) p.line(18, 34 - i * 3, 46, 24 - i * 3, 2.2, metal);
            p.oval(22, 48, 5, 5, dark);
            p.oval(54, 48, 5, 5, dark);
            break;
        case 10:  // tank
            tracks(p, 12, 66, 46);
            p.poly({{12, 42}, {66, 42}, {62, 34}, {18, 34}}, body);
            p.poly({{28, 34}, {50, 34}, {46, 25}, {32, 25}}, shade(body, 0.85));
            p.line(48, 29, 72, 27, 3, metal);
            // A thin stripe along the hull in the trim colour is the tank's own sign of the later
            // look, on top of the roundel.
            p.line(18, 38, 60, 38, 1, trim);
            break;
        // Types 11 to 13 differ only in length and engine count, 34/1, 46/2 and 62/4. The
        // strategic bomber also sits 2 higher to leave room for its longer wing and engines.
        case 11: plane(p, 40, 28, 34, 1, body); break;   // air fleet: fighter
        case 12: plane(p, 40, 28, 46, 2, body); break;   // tactical bombers
        case 13: plane(p, 40, 26, 62, 4, body); break;   // strategic bombers
        case 14:  // battleship
            hull(p, 6, 74, 42, 9, body);
            p.rect(30, 30, 48, 42, shade(body, 0.85));
            p.rect(36, 22, 42, 30, shade(body, 0.75));
            // Two gun turrets sit at the bow and stern, at x = 14 and x = 58, and each barrel
            // points right.
            for (double x : {14.0, 58.0}) {
                p.oval(x, 39, 5, 3, metal);
                p.line(x, 38, x + 10, 36, 2, metal);
            }
            break;
        case 15:  // cruiser
            hull(p, 10, 70, 42, 8, body);
            p.rect(32, 32, 46, 42, shade(body, 0.85));
            p.oval(58, 39, 4, 3, metal);
            p.line(58, 38, 66, 36, 1.6, metal);
            break;
        case 16:  // destroyer
            hull(p, 16, 66, 43, 7, body);
            p.rect(34, 35, 42, 43, shade(body, 0.85));
            p.rect(44, 32, 48, 43, metal);
            break;
        case 17:  // carrier: flat deck and island
            hull(p, 6, 74, 40, 10, body);
            p.rect(4, 36, 76, 40, shade(body, 0.7));
            p.rect(50, 26, 58, 36, shade(body, 0.85));
            // The deck marking is drawn over the darker flight deck strip, which overhangs the
            // hull by 2 at each end.
            p.line(10, 38, 70, 38, 0.8, white);
            break;
        case 18:  // submarine
            p.oval(40, 44, 30, 4, shade(body, 0.8));
            p.rect(40, 34, 48, 42, body);
            p.line(44, 34, 44, 28, 1.2, metal);
            p.line(10, 47, 70, 47, 1, colorref(200, 220, 240));
            break;
        case 19:  // partisans: a figure in a cap
            // The partisans ignore the block colour for their clothes. The block colour appears
            // only as two small cap rectangles above the heads.
            soldier(p, 32, 48, 1.3, colorref(90, 80, 60), false);
            soldier(p, 48, 48, 1.2, colorref(70, 70, 70), false);
            p.rect(29, 29, 35, 31, body);
            p.rect(45, 30, 51, 32, body);
            break;
        case 20:  // transport: cargo ship with derricks
            hull(p, 8, 72, 40, 10, body);
            p.rect(54, 28, 64, 40, shade(body, 0.85));
            p.rect(18, 32, 30, 40, colorref(160, 120, 70));
            p.line(34, 40, 34, 20, 1.5, metal);
            p.line(34, 20, 22, 30, 1, metal);
            break;
        // Every type not listed above, not only the amphibious transport, is drawn as the landing
        // craft.
        default:  // amphibious transport: landing craft with ramp
            p.poly({{14, 36}, {60, 36}, {68, 48}, {14, 48}}, body);
            p.poly({{60, 36}, {70, 30}, {72, 34}, {64, 40}}, metal);
            p.rect(18, 30, 26, 36, shade(body, 0.85));
            break;
    }
    // The roundel is drawn last, so it lies over the picture in the top-left corner of the cell.
    if (later) p.oval(12, 14, 4, 4, trim);  // a white roundel marks the later look
}

// A dark rim round every figure keeps it apart from the counter under it.
void outline_figures(Canvas& c) {
    // Neighbours are read from this untouched copy. Reading from c would let a pixel that has just
    // been turned into outline count as a figure for the next pixel, and the rim would creep
    // across the whole background.
    Canvas copy = c;
    for (std::int32_t y = 0; y < c.height(); ++y)
        for (std::int32_t x = 0; x < c.width(); ++x) {
            // Only background pixels can become rim, so the figures keep their size and colours
            // and the rim grows one pixel outward.
            if (copy.get(x, y) != key) continue;
            for (const auto& d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const std::int32_t nx = x + d.first, ny = y + d.second;
                // Pixels on the canvas edge still test their in-range neighbours; a neighbour
                // outside the canvas is skipped, not treated as background.
                if (nx < 0 || ny < 0 || nx >= c.width() || ny >= c.height()) continue;
                const COLORREF n = copy.get(nx, ny);
                // Shadow pixels do not count as figure, so the ground shadow stays without an
                // outline. One qualifying neighbour out of the four is enough, and the loop stops
                // at it.
                if (n != key && n != shadow) {
                    c.set(x, y, outline);
                    break;
                }
            }
        }
}

// Climate 1 is blended with a pale blue-white at weight 0.45 and climate 2 with a sandy colour at
// 0.35. Climate 0, or any other value, keeps the block colour unchanged.
COLORREF climate_tint(COLORREF c, int climate) {
    if (climate == 1) return mix(c, colorref(236, 240, 246), 0.45);
    if (climate == 2) return mix(c, colorref(214, 186, 120), 0.35);
    return c;
}

// Gives the two letters inside the naval symbol. Any type not listed falls to "LC", including type
// 19 if it ever reaches here.
const char* naval_letters(int type) {
    switch (type) {
        case 14: return "BB";
        case 15: return "CA";
        case 16: return "DD";
        case 17: return "CV";
        case 18: return "SS";
        case 20: return "TR";
        default: return "LC";
    }
}

// One military symbol: a framed rectangle (land and air) or a round frame
// (naval), with the sign of the unit's branch inside.
void unit_military(Canvas& c, std::int32_t ox, std::int32_t oy, int type, COLORREF body, bool later, bool ready) {
    Pen p{c, ox, oy};
    // Naval means a valid unit id that is not a valid land id. Types that fail this test, air
    // units included, get the rectangular frame.
    const bool naval = model::valid_unit_id(type) && !model::valid_land_unit_id(type);
    const COLORREF fill = mix(body, white, 0.35);
    const double l = 16, t = 24, r = 64, b = 56;
    // Dark is drawn first and the fill over it 2 smaller, which leaves a 2-pixel ring. For the
    // later look, larger ovals are painted over that result to make two thin rings, which covers
    // the letters, so they are written again.
    if (naval) {
        p.oval(40, 40, 22, 16, dark);
        p.oval(40, 40, 20, 14, fill);
        p.text(naval_letters(type), 20, 30, 60, 50, dark, 13);
        if (later) {
            p.oval(40, 40, 24, 18, dark);
            p.oval(40, 40, 22.5, 16.5, fill);
            p.oval(40, 40, 21, 15, dark);
            p.oval(40, 40, 19.5, 13.5, fill);
            p.text(naval_letters(type), 20, 30, 60, 50, dark, 13);
        }
        // Naval symbols return here, so they never get the ready mark at the end.
        return;
    }
    // The frame is the same two-layer trick as the naval ring: a dark rectangle 2 larger on every
    // side, then the fill. The later look adds a 1-pixel inner line inset 3 to 4.
    p.rect(l - 2, t - 2, r + 2, b + 2, dark);
    p.rect(l, t, r, b, fill);
    if (later) {
        p.rect(l + 3, t + 3, r - 3, b - 3, dark);
        p.rect(l + 4, t + 4, r - 4, b - 4, fill);
    }
    // The two diagonals are inset by 1, so they stop inside the frame's fill.
    auto cross = [&] {
        p.line(l + 1, t + 1, r - 1, b - 1, 2, dark);
        p.line(l + 1, b - 1, r - 1, t + 1, 2, dark);
    };
    // The echelon text sits in a band above the frame, from t − 14 to t − 2, that is y 10 to 22.
    auto echelon = [&](const char* s) { p.text(s, l, t - 14, r, t - 2, dark, 10); };
    switch (type) {
        case 0:  // HQ: staff down the left side
            p.line(l, b, l, b + 10, 2, dark);
            p.text("HQ", l, t, r, b, dark, 15);
            break;
        case 1: cross(); echelon("XXX"); break;
        case 2: cross(); echelon("XXXX"); break;
        case 3: cross(); p.text("C", l + 2, t + 8, l + 16, b - 8, dark, 11); break;
        case 4:  // engineers: the bridge sign
            p.line(l + 10, t + 10, r - 10, t + 10, 2, dark);
            p.line(l + 10, t + 10, l + 10, b - 10, 2, dark);
            p.line(r - 10, t + 10, r - 10, b - 10, 2, dark);
            p.line(40, t + 10, 40, b - 14, 2, dark);
            break;
        case 5:  // paratroops: cross and wings
            cross();
            p.line(l + 12, b - 6, 40, b - 12, 2, dark);
            p.line(r - 12, b - 6, 40, b - 12, 2, dark);
            break;
        case 6:  // anti-tank: the inverted V
            p.line(l + 4, b - 2, 40, t + 4, 2, dark);
            p.line(r - 4, b - 2, 40, t + 4, 2, dark);
            break;
        case 7:  // anti-aircraft: the dome
            // Short straight segments trace a half ellipse, 16 wide and 14 high, above the point
            // (40, b − 2). At i = 0 the curve starts at (24, 54), and it rises to y = 40 at the
            // midpoint.
            for (int i = 0; i <= 16; ++i) {
                const double a0 = M_PI * i / 16, a1 = M_PI * (i + 1) / 16;
                p.line(40 - 16 * std::cos(a0), b - 2 - 14 * std::sin(a0), 40 - 16 * std::cos(a1), b - 2 - 14 * std::sin(a1), 2, dark);
            }
            break;
        // The artillery dot is a filled dark circle of radius 5 at the frame centre.
        case 8: p.oval(40, 40, 5, 5, dark); break;  // artillery: the dot
        case 9:  // rockets: dot and arrow
            p.oval(40, 44, 4, 4, dark);
            p.line(40, 40, 40, t + 4, 2, dark);
            p.poly({{34, t + 10}, {40, t + 2}, {46, t + 10}}, dark);
            break;
        case 10:  // armour: the oval
            // A dark oval with a fill oval 2 smaller inside leaves an open ring for the armour
            // sign.
            p.oval(40, 40, 16, 8, dark);
            p.oval(40, 40, 14, 6, fill);
            break;
        case 11:
        case 12:
        case 13: {  // air: the propeller, with the bomber letters
            // Two dark ovals with fill centres form the twin blades. Only types 12 and 13 add
            // letters, along the bottom of the frame.
            p.oval(33, 40, 7, 4, dark);
            p.oval(47, 40, 7, 4, dark);
            p.oval(33, 40, 5, 2.2, fill);
            p.oval(47, 40, 5, 2.2, fill);
            if (type == 12) p.text("TB", l, b - 12, r, b, dark, 9);
            if (type == 13) p.text("SB", l, b - 12, r, b, dark, 9);
            break;
        }
        default:  // partisans
            cross();
            p.text("P", l + 4, t + 4, l + 18, b - 4, dark, 12);
            break;
    }
    // The red mark sits in the top-right corner, inside the frame.
    if (ready) p.text("!", r - 12, t, r, t + 14, colorref(200, 30, 30), 13);
}

// The block of a sheet row: 1 to 6 majors, 7 Allied minors, 8 Axis minors.
COLORREF block_colour(int block) { return side_colour(block); }

// The later look (a white roundel) marks the higher technology levels and the
// second looks of corps and army.
bool later_level(int level) { return level >= 3; }
// Corps and army count as later when second_look is set. Any column counts as later at level 3 or
// above, for example level 3 but not level 2.
bool later_look(const rs::UnitColumn& u) { return u.second_look || later_level(u.level); }

}  // namespace

// The sheet holds one band of cells for each of the three climates. Inside a band, each of the
// eight blocks takes a row of units_per_row cells.
Canvas unit_3d_sheet() {
    const auto& l = layout("unit_sprites_3d.bmp");
    Canvas c = blank(l);
    for (int climate = 0; climate < 3; ++climate)
        for (int block = 1; block <= 8; ++block)
            for (int column = 1; column <= rs::units_per_row; ++column) {
                // Cell numbers start at 1, since column starts at 1 and block 1 adds no offset.
                // For example, climate 1, block 2, column 1 gives units_per_climate +
                // units_per_row + 1.
                const std::int32_t cell = rs::units_per_climate * climate + rs::units_per_row * (block - 1) + column;
                const CellOrigin o = cell_origin(l, cell);
                const rs::UnitColumn u = rs::unit_column(column);
                unit_3d(c, o.x, o.y, u.unit_type, climate_tint(block_colour(block), climate), later_look(u), u.ready);
            }
    // The carrier levels are drawn in a second pass, at cells given by carrier_level_cell and
    // shifted by the same climate offset.
    for (int climate = 0; climate < 3; ++climate)
        for (int block = 1; block <= 8; ++block)
            for (int level = 0; level < rs::carrier_levels; ++level) {
                const CellOrigin o = cell_origin(l, rs::units_per_climate * climate + rs::carrier_level_cell(block, level));
                // Here the later look depends only on the level index, with no second look, and
                // these carrier cells never get the ready form.
                unit_3d(c, o.x, o.y, rs::carrier_type, climate_tint(block_colour(block), climate), later_level(level), false);
            }
    // The outline runs once, after every cell has been drawn, so each figure on the whole sheet
    // gets its rim in a single pass.
    outline_figures(c);
    return c;
}

// The military sheet has no climate bands and no outline pass. Cell numbers use the
// block-and-column formula from the 3-D sheet without the climate offset, and the colours are not
// tinted.
Canvas unit_military_sheet() {
    const auto& l = layout("unit_sprites_military.bmp");
    Canvas c = blank(l);
    for (int block = 1; block <= 8; ++block)
        for (int column = 1; column <= rs::units_per_row; ++column) {
            const CellOrigin o = cell_origin(l, rs::units_per_row * (block - 1) + column);
            const rs::UnitColumn u = rs::unit_column(column);
            unit_military(c, o.x, o.y, u.unit_type, block_colour(block), later_look(u), u.ready);
        }
    for (int block = 1; block <= 8; ++block)
        for (int level = 0; level < rs::carrier_levels; ++level) {
            const CellOrigin o = cell_origin(l, rs::carrier_level_cell(block, level));
            unit_military(c, o.x, o.y, rs::carrier_type, block_colour(block), later_level(level), false);
        }
    return c;
}

}  // namespace sheets
