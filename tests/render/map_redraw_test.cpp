// Redrawing part of the map after an edit of one tile: the map surface must
// come out pixel for pixel as a full composition leaves it, for tiles in
// the middle, on the map's and the view's edges and just outside the view,
// whatever the edit changed; and a redraw of any part changes nothing
// outside it.
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "map_view_fixture.hpp"
#include "render/cell_placing.hpp"

using namespace render_test;

namespace {

using Pixels = PixelStore;

// Where two pictures differ: how many pixels, and the first of them.
std::string differences(const Pixels& got, const Pixels& want, std::int32_t width) {
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i] && count++ == 0) first = i;
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % static_cast<std::size_t>(width)) +
           ", " + std::to_string(first / static_cast<std::size_t>(width)) + ")";
}

// Every layer filled, in varied ways: three climates, four owners and
// controllers, rivers, terrain, roads and rails, resources, symbols, units
// facing both ways, and texts standing far from their tiles.
Ref<CAMPAIGN> busy_campaign(std::int32_t w, std::int32_t h) {
    auto c = campaign_of(w, h);
    const std::int32_t frozen = add_zone(c, 1), desert = add_zone(c, 2), temperate = add_zone(c, 0);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            TILE& t = tile(c, x, y);
            t.set_index(46 + (x * 7 + y * 3) % 27);
            t.set_country_id(1 + (x / 3 + y / 2) % 4);
            t.set_control_id(1 + (x / 4 + y / 3) % 4);
            t.set_edge_id(0xFFFFF);
            const std::int32_t zone = (x + 2 * y) % 5;
            c->weather_map()->put_at(zone == 0 ? frozen : zone == 1 ? desert : zone == 2 ? temperate : 0, x, y);
            // The pieces of these layers cover their tiles' diamonds here:
            // few enough that the borders under them show.
            if ((x + y) % 5 == 0) c->river_map()->put_at(piece(1 + (x + y) % 15), x, y);
            if ((x * 5 + y) % 7 == 0) c->terrain_map()->put_at(piece(1 + (x * 5 + y) % 160), x, y);
            if ((x + 3 * y) % 6 == 0) c->road_map()->put_at(piece(1 + (x + 3 * y) % 16), x, y);
            if ((2 * x + y) % 9 == 0) c->rail_map()->put_at(piece(1 + (2 * x + y) % 16), x, y);
            if ((x * 3 + y) % 4 == 0) c->resource_map()->put_at(resource(1 + (x + y) % 8), x, y);
            if ((x + 2 * y) % 5 == 0) c->symbol_map()->put_at(piece(1 + x % 8), x, y);
            if ((x + y) % 2 == 0) c->unit_map()->put_at(unit((x + y) % 22, 1 + x % 4, 1 + (x * 3 + y) % 90, y % 3 == 0), x, y);
        }
    // Texts whose places lie a tile or more from their own tiles (offsets
    // count from a box left of and above the tile's).
    for (const std::int32_t d : {0, 5}) {
        if (d != 0 && w < 12) continue;
        c->text_map()->put_at(map_text("Harbour", 14, 300, 10), 2 + d, 2 + d);
        c->text_map()->put_at(map_text("North Ridge", 16, 30, 150), 5 + d, 1 + d);
        c->text_map()->put_at(map_text("Ford", 12, 200, 40), 1 + d, 3 + d);
    }
    return c;
}

// A view of a campaign, composed in full; each case edits one tile, redraws
// it and compares with a full composition from the same start.
struct Redraws {
    explicit Redraws(Rect game) : view(nullptr, game) {}

    // Shows the campaign with the check marks from the view's origin at
    // (ox, oy), composed in full.
    void show(Ref<CAMPAIGN> c, std::set<int> checked, std::int32_t ox = 0, std::int32_t oy = 0) {
        campaign = c;
        view.use(std::move(c));
        view.checked = std::move(checked);
        view.offset_x = ox;
        view.offset_y = oy;
        view.style = 1;
        view.selection->extend(MAP_POSITION::make(ox + 2, oy + 1));
        view.selection->extend(MAP_POSITION::make(ox + 3, oy + 2));
        view.draw_map_layers_on_map_surface();
    }

    // Edits tile (x, y), redraws the part of the map it names (the tile's
    // own, with the part given) and answers how the result differs from a
    // full composition.
    std::string after_edit(std::int32_t x, std::int32_t y, const std::function<void()>& edit, std::optional<Rect> before = {}) {
        PixelBuffer& p = view.map_surface()->pixels();
        const Pixels start = p.pixels();
        edit();
        if (before) view.redraw_map_area(before->unite(view.tile_redraw_area(x, y)));
        else view.redraw_tile(*MAP_POSITION::make(x, y));
        const Pixels redrawn = p.pixels();
        p.pixels() = start;
        p.changed(p.bounds());
        view.draw_map_layers_on_map_surface();
        EXPECT_TRUE(view.fatal.empty());
        return differences(redrawn, p.pixels(), p.width());
    }

    TestView view;
    Ref<CAMPAIGN> campaign;
};

struct Edit {
    const char* what;
    std::function<void(const Ref<CAMPAIGN>&, std::int32_t, std::int32_t)> apply;
};

// Edits that change what a tile shows, or what its neighbours show about it.
const std::vector<Edit>& tile_edits() {
    static const std::vector<Edit> edits = {
        {"tile picture", [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { tile(c, x, y).set_index(20); }},
        {"owner and controller",
         [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
             tile(c, x, y).set_country_id(tile(c, x, y).country_id() % 4 + 1);
             tile(c, x, y).set_control_id(tile(c, x, y).control_id() % 4 + 1);
         }},
        {"sea without an owner", [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { tile(c, x, y).set_country_id(0); }},
        {"edges", [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { tile(c, x, y).set_edge_id(0x50A35); }},
        {"weather zone",
         [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
             c->weather_map()->put_at(c->weather_map()->item_at(x, y) % 3 + 1, x, y);
         }},
        {"river", [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { c->river_map()->put_at(piece(7), x, y); }},
        {"terrain removed", [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { c->terrain_map()->put_at({}, x, y); }},
        {"road and rail",
         [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
             c->road_map()->put_at(piece(3), x, y);
             c->rail_map()->put_at(piece(9), x, y);
         }},
        {"resource", [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { c->resource_map()->put_at(resource(5), x, y); }},
        {"symbol", [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { c->symbol_map()->put_at(piece(6), x, y); }},
        {"unit facing the other way",
         [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { c->unit_map()->put_at(unit(17, 2, 40, true), x, y); }},
        {"unit removed", [](const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { c->unit_map()->put_at({}, x, y); }},
    };
    return edits;
}

struct Place {
    std::int32_t x, y;
};

void expect_redraws_match(Redraws& r, const std::function<Ref<CAMPAIGN>()>& make, const std::set<int>& checked,
                          std::int32_t ox, std::int32_t oy, const std::vector<Place>& places) {
    for (const Edit& e : tile_edits())
        for (const Place& at : places) {
            r.show(make(), checked, ox, oy);
            EXPECT_EQ(r.after_edit(at.x, at.y, [&] { e.apply(r.campaign, at.x, at.y); }), "")
                << e.what << " at " << at.x << "," << at.y;
        }
}

// Every item of the view but the national colours and the grid, which would
// cover the weather borders here.
const std::set<int> every_item = {command::edit_symbol_layer, command::all_layers, command::borders, command::select_items,
                                  command::three_d_units};

// The game rectangle that shows a whole w by h map.
Rect whole(std::int32_t w, std::int32_t h) { return {9, 45, 9 + 64 * w - 64, 45 + 64 * h - 64}; }

Ref<CAMPAIGN> small_map() { return busy_campaign(7, 5); }
Ref<CAMPAIGN> large_map() { return busy_campaign(20, 14); }

}  // namespace

TEST(MapRedraw, ATileReachesThirteenPixelsAboveItsBoxAndNoFurtherOutside) {
    // The resource pictures rise 13 pixels above their tile's box, as the
    // copy of one tile to the screen allows for; nothing else leaves the box.
    static_assert(tile_cell_reach() == Rect{0, -13, 128, 64});
}

TEST(MapRedraw, AnEditOfATileOfAWholeMapComesOutAsAFullComposition) {
    // Corners, edges, the foot of an odd column and the middle.
    Redraws r(whole(7, 5));
    expect_redraws_match(r, small_map, every_item, 0, 0,
                         {{0, 0}, {6, 0}, {0, 4}, {6, 4}, {5, 4}, {1, 0}, {3, 2}, {4, 1}, {0, 2}, {2, 4}});
}

TEST(MapRedraw, AnEditAtTheViewsEdgesOrJustOutsideComesOutAsAFullComposition) {
    // A view of 14 by 10 tiles from (4, 2) of a 20 by 14 map: its first and
    // last rows and columns, and tiles just beyond them whose neighbours
    // show.
    Redraws r({9, 45, 841, 621});
    expect_redraws_match(r, large_map, every_item, 4, 2,
                         {{4, 2}, {5, 2}, {17, 2}, {4, 11}, {5, 11}, {17, 11}, {10, 6}, {3, 5}, {18, 6}, {9, 1}, {10, 12}});
}

TEST(MapRedraw, OtherViewSettingsComeOutAsAFullComposition) {
    // Units in the military style, and the text layer edited with the grid
    // and the national colours: each pass the settings bring is redrawn in
    // its turn.
    const std::set<int> units_military = {command::edit_unit_layer, command::military_units, command::borders};
    const std::set<int> texts = {command::edit_text_layer, command::grid, command::three_d_units, command::national_colors,
                                 command::borders};
    Redraws r(whole(7, 5));
    for (const auto& checked : {units_military, texts}) expect_redraws_match(r, small_map, checked, 0, 0, {{2, 2}, {6, 4}, {1, 3}});
}

TEST(MapRedraw, ATextIsRedrawnWhereItWasAndWhereItGoes) {
    Redraws r(whole(7, 5));
    for (const bool editing_texts : {false, true}) {
        std::set<int> checked = every_item;
        if (editing_texts) checked = {command::edit_text_layer, command::three_d_units};
        r.show(small_map(), checked);
        // A new text, far from its tile: the tile's part covers it.
        EXPECT_EQ(r.after_edit(4, 3, [&] { r.campaign->text_map()->put_at(map_text("Outpost", 14, 20, 10), 4, 3); }), "");
        // A text that moves: the part it had before the edit is redrawn too.
        const Rect before = r.view.tile_redraw_area(2, 2);
        EXPECT_EQ(r.after_edit(2, 2, [&] { r.campaign->text_map()->put_at(map_text("Port", 18, 90, 120), 2, 2); }, before), "");
        const Rect gone = r.view.tile_redraw_area(5, 1);
        EXPECT_EQ(r.after_edit(5, 1, [&] { r.campaign->text_map()->put_at({}, 5, 1); }, gone), "");
    }
}

TEST(MapRedraw, TheTilesPartHoldsItsNeighboursBoxesAndItsText) {
    Redraws r(whole(7, 5));
    r.show(small_map(), every_item);
    // Tile (3, 1)'s box is at (192, 96): its neighbours' boxes reach half
    // a box beyond it on every side.
    EXPECT_EQ(r.view.tile_redraw_area(3, 1), (Rect{128, 64, 384, 192}));
    // The text of (2, 2) stands right of and above its neighbours' boxes.
    const Rect with_text = r.view.tile_redraw_area(2, 2);
    EXPECT_EQ(with_text.left, 64);
    EXPECT_GT(with_text.right, 320);
    EXPECT_LT(with_text.top, 96);
    // The corner tile's part is cut at the surface's edge.
    EXPECT_EQ(r.view.tile_redraw_area(0, 0), (Rect{0, 0, 192, 96}));
}

TEST(MapRedraw, ARedrawChangesNothingOutsideItsPartAndEverythingInside) {
    // From a black surface, any part redrawn shows what a full composition
    // shows there, cut where the part ends (through cells, texts and the
    // selection), and the rest stays black.
    Redraws r(whole(7, 5));
    r.show(small_map(), every_item);
    PixelBuffer& p = r.view.map_surface()->pixels();
    const Pixels full = p.pixels();
    // The texts of (2, 2) and (5, 1) stand near (300, 74) and (222, 180).
    for (const Rect part : {Rect{0, 0, 1, 1}, Rect{100, 70, 260, 150}, Rect{37, 111, 38, 300}, Rect{300, 0, 520, 40},
                            Rect{-50, 188, 900, 192}, Rect{240, 150, 250, 300}, Rect{320, 60, 330, 100},
                            Rect{0, 0, 1000, 1000}}) {
        p.fill(p.bounds(), 0);
        r.view.redraw_map_area(part);
        Pixels want(p.pixels().size(), 0);
        const Rect in = part.intersect(p.bounds());
        for (std::int32_t y = in.top; y < in.bottom; ++y)
            for (std::int32_t x = in.left; x < in.right; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width()) + static_cast<std::size_t>(x);
                want[i] = full[i];
            }
        EXPECT_EQ(differences(p.pixels(), want, p.width()), "") << part.left << "," << part.top << " " << part.right << ","
                                                                << part.bottom;
    }
    EXPECT_TRUE(r.view.fatal.empty());
    // The map surface keeps no clipper after a redraw.
    EXPECT_EQ(r.view.map_surface()->clipper(), nullptr);
}

TEST(MapRedraw, ABoxOfTilesReachesWhatItsTilesReachTogether) {
    // A view of 14 by 10 tiles from (4, 2) of a 20 by 14 map. Boxes that
    // begin and end on even and odd columns, one column alone, one holding
    // texts that stand far from their tiles, and boxes running off the view.
    Redraws r({9, 45, 841, 621});
    r.show(large_map(), every_item, 4, 2);
    struct Box {
        std::int32_t left, top, right, bottom;
    };
    for (const Box b : {Box{6, 4, 9, 7}, Box{5, 3, 8, 5}, Box{7, 5, 7, 8}, Box{8, 3, 8, 3}, Box{9, 5, 12, 9},
                        Box{2, 1, 5, 3}, Box{15, 9, 19, 13}}) {
        Rect together;
        for (std::int32_t y = b.top; y <= b.bottom; ++y)
            for (std::int32_t x = b.left; x <= b.right; ++x) together = together.unite(r.view.tile_redraw_area(x, y));
        EXPECT_EQ(r.view.box_redraw_area(b.left, b.top, b.right, b.bottom), together) << b.left << "," << b.top;
    }
    EXPECT_TRUE(r.view.box_redraw_area(6, 4, 5, 7).empty());
    // A box far outside the view reaches nothing of it.
    EXPECT_TRUE(r.view.box_redraw_area(0, 12, 1, 13).empty());
}

TEST(MapRedraw, AnEditOfABoxOfTilesComesOutAsAFullComposition) {
    // Owners and controllers, as the owner dialog sets them on a selection,
    // and other edits of every tile of a box, redrawn as one part.
    Redraws r({9, 45, 841, 621});
    const std::set<int> with_colours = {command::edit_tile_layer, command::select_items, command::all_layers, command::grid,
                                        command::national_colors, command::borders, command::three_d_units};
    struct Box {
        std::int32_t left, top, right, bottom;
    };
    for (const auto& checked : {every_item, with_colours})
        for (const Box b : {Box{6, 4, 9, 7}, Box{5, 3, 8, 5}, Box{7, 5, 7, 8}, Box{9, 5, 12, 9}, Box{2, 1, 5, 3}})
            for (const Edit& e : tile_edits()) {
                const std::string_view what = e.what;
                if (what != "owner and controller" && what != "edges" && what != "unit removed") continue;
                r.show(large_map(), checked, 4, 2);
                PixelBuffer& p = r.view.map_surface()->pixels();
                const Pixels start = p.pixels();
                for (std::int32_t y = b.top; y <= b.bottom; ++y)
                    for (std::int32_t x = b.left; x <= b.right; ++x) e.apply(r.campaign, x, y);
                const Rect area = r.view.box_redraw_area(b.left, b.top, b.right, b.bottom);
                EXPECT_NE(area, p.bounds());
                r.view.redraw_map_area(area);
                const Pixels redrawn = p.pixels();
                p.pixels() = start;
                p.changed(p.bounds());
                r.view.draw_map_layers_on_map_surface();
                EXPECT_EQ(differences(redrawn, p.pixels(), p.width()), "") << e.what << " in the box from " << b.left << "," << b.top;
            }
    EXPECT_TRUE(r.view.fatal.empty());
}

TEST(MapRedraw, BandsOfAnyHeightComposeWhatCopiesMadeOneByOneCompose) {
    // A whole composition makes its cell copies band by band: whatever the
    // bands' height and the threads that make them, the picture (and the
    // count of copies that had to be clipped) are those of the copies made
    // one by one as they are asked for.
    const std::set<int> with_colours = {command::edit_tile_layer, command::select_items, command::all_layers, command::grid,
                                        command::national_colors, command::borders, command::three_d_units};
    struct View {
        Rect game;
        std::int32_t ox, oy;
    };
    // The whole map; a view in its middle; one of no whole number of tiles.
    for (const View at : {View{whole(20, 14), 0, 0}, View{{9, 45, 841, 621}, 4, 2}, View{{9, 45, 790, 587}, 3, 3}})
        for (const auto& checked : {every_item, with_colours}) {
            Redraws r(at.game);
            r.view.set_band_rows(0);
            r.show(large_map(), checked, at.ox, at.oy);
            PixelBuffer& p = r.view.map_surface()->pixels();
            const Pixels plain = p.pixels();
            auto compose = [&] {
                std::fill(p.pixels().begin(), p.pixels().end(), 0u);
                p.changed(p.bounds());
                const std::uint64_t before = r.view.map_surface()->clipped_copies();
                r.view.draw_map_layers_on_map_surface();
                return r.view.map_surface()->clipped_copies() - before;
            };
            const std::uint64_t clipped = compose();
            // Made by the calling thread alone (a small frame) and by three.
            for (const std::optional<unsigned> threads : {std::optional<unsigned>{}, {3u}})
                for (const std::optional<std::int32_t> rows : {std::optional<std::int32_t>(1), {7}, {64}, {}}) {
                    r.view.set_band_rows(rows);
                    r.view.set_band_threads(threads);
                    const std::string where = std::to_string(at.game.right) + " with bands of " + std::to_string(rows.value_or(-1)) +
                                              " on " + std::to_string(threads.value_or(0)) + " threads";
                    EXPECT_EQ(compose(), clipped) << where;
                    EXPECT_EQ(differences(p.pixels(), plain, p.width()), "") << where;
                }
            EXPECT_TRUE(r.view.fatal.empty());
        }
}
