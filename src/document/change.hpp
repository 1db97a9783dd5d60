// What changed in the open campaign, as the document tells the views after
// an edit step, a commit, an abort, an undo or a redo, so that a view draws
// again only what it shows of that.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "document/edit_layers.hpp"
#include "model/journal.hpp"

namespace document {

// Whether the objects of the layer are drawn beyond their own cell: a map
// text's name runs over the tiles beside it, as wide as the name is, and a
// text taken away leaves its old place to draw again, which the cell alone
// does not know. The pictures of every other layer stay within the reach a
// view gives one tile (its cells, and its neighbours' borders).
constexpr bool drawn_beyond_cell(EditLayer layer) { return layer == EditLayer::text; }

struct Change {
    // Why the document speaks.
    enum class Cause : std::uint8_t { edit, abort, undo, redo, campaign_replaced };
    // Records beside the map layers, by group.
    enum List : std::uint8_t {
        units = 1 << 0,       // the countries' initial units, units' own values
        centres = 1 << 1,     // capitals, industrial and supply centres
        convoys = 1 << 2,     // convoy routes and the event lists that follow them
        script_stamps = 1 << 3,
        // Records the journal cannot place (a tile's own values among
        // them): a view that shows records draws all it shows again.
        other_records = 1 << 4,
    };
    struct Tile {
        std::int32_t x = 0;
        std::int32_t y = 0;
        friend bool operator==(const Tile&, const Tile&) = default;
    };
    // Past this many tiles a change counts as reaching the whole map: a view
    // draws the whole map faster than that many tiles one by one.
    static constexpr std::size_t max_tiles = 64;

    Cause cause = Cause::edit;
    // The command that made the change has drawn it already (it draws
    // before its redo point, as it always has): a view that draws what the
    // command draws need not draw it again.
    bool shown = false;
    // Anything may differ, the map's size included: the whole view is drawn
    // again.
    bool everything = false;
    // Any tile of the layers may differ (repairs that reach beyond the
    // tiles edited, or more tiles than `max_tiles`).
    bool whole_map = false;
    // The tiles changed, each once, in the order they changed.
    std::vector<Tile> tiles;
    // Tiles x from `left` to `right` and y from `top` to `bottom`, both
    // included (none when left > right).
    struct Box {
        std::int32_t left = 0, top = 0, right = -1, bottom = -1;
        bool empty() const { return left > right || top > bottom; }
        friend bool operator==(const Box&, const Box&) = default;
    };
    // When known, a box holding every tile changed, kept past `max_tiles`:
    // a view may draw that part alone while no record is changed
    // (`other_records`). Unknown for changes that reach the whole map.
    std::optional<Box> bounds;
    // While the box is known: every tile the change listed, repeats
    // allowed, kept past `max_tiles` up to `max_spread` (then none, and
    // `spread_overflowed`): a change spread far and wide may still touch
    // few of the tiles a view shows, and the view draws only those.
    static constexpr std::size_t max_spread = 4096;
    std::vector<Tile> spread;
    bool spread_overflowed = false;
    // The map layers changed (bits of `layer_bit`) and the lists (`List`).
    std::uint16_t layers = 0;
    std::uint8_t lists = 0;

    static constexpr std::uint16_t layer_bit(EditLayer layer) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(layer));
    }
    bool has_layer(EditLayer layer) const { return (layers & layer_bit(layer)) != 0; }
    bool empty() const { return !everything && !whole_map && tiles.empty() && layers == 0 && lists == 0; }

    // A change of the whole campaign.
    static Change all(Cause cause = Cause::edit);
    // The tile (x, y) of the layer changed; `repairs_spread`: the repairs
    // after it may have changed any tile. A cell of a layer drawn beyond its
    // cell reaches the whole map as well.
    static Change at(EditLayer layer, std::int32_t x, std::int32_t y, bool repairs_spread = false);
    // Any tile of the layer may have changed.
    static Change anywhere(EditLayer layer);

    Change& add_layer(EditLayer layer) {
        layers |= layer_bit(layer);
        return *this;
    }
    Change& add_list(List list) {
        lists |= list;
        return *this;
    }
    // Adds the tile once; past `max_tiles` the change reaches the whole map.
    Change& add_tile(std::int32_t x, std::int32_t y);
    // Any tile may have changed, whatever tiles it listed: the list and
    // the box are gone, as when the list overflows.
    Change& reach_whole_map();
    // What either change says.
    Change& merge(const Change& other);
};

// Where an object that an edit changed in place lies, as the edit knows it:
// the layer and tile it stands for, or the list of records it belongs to
// (`list`, a `Change::List`, when not 0), or nothing when the edit does not
// know.
struct Placed {
    EditLayer layer = EditLayer::tile;
    Change::Tile tile;
    std::uint8_t list = 0;
};
using Placer = std::function<std::optional<Placed>(const model::Object* holder)>;

// Places no record: a view draws again the box of the cells touched, or the
// whole map where a record was touched (a unit turned, a list changed).
std::optional<Placed> place_no_record(const model::Object* holder);

// Places the countries' own lists of the campaign as it is when made: each
// initial-unit list among the units (`List::units`), each capital,
// industrial and supply centre list among the centres (`List::centres`).
// The map shows none of them by itself (a unit or a centre is drawn from
// its layer), and the mini map none at all.
class CountryLists {
public:
    explicit CountryLists(const model::CAMPAIGN& campaign);
    std::optional<Placed> operator()(const model::Object* holder) const;

private:
    std::vector<std::pair<const model::Object*, std::uint8_t>> lists_;  // by address
};

// What the journal's record of touched places says changed in the campaign
// since `since`: a cell of one of the campaign's layer maps is that layer's
// tile (any tile, for a layer drawn beyond its cell, as an edit there tells
// it), the whole of one (a resize) any tile of that layer; the script
// stamps are `List::script_stamps`; any other place a
// record of `List::other_records`, unless `place` knows where its holder
// lies. With `place`, the change keeps the box of its tiles (`bounds`).
// Costs what was touched since then, never a walk of the campaign;
// everything when the record does not reach back to `since`.
Change change_since(const model::ChangeJournal& journal, const model::ChangeJournal::TouchPoint& since,
                    const model::CAMPAIGN& campaign, const Placer& place = {});

}  // namespace document
