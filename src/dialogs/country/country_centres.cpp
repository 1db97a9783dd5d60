// The centre frames of the country data dialog: towns move between a
// candidate list and the capitals, industrial or supply centres with Add and
// Remove, and the capitals are reordered with Up and Down. The first position
// of each list keeps its place.
#include "dialogs/country/country_data_dialog.hpp"

#include <algorithm>

namespace dialogs::country_data {

using namespace platform;
using D = COUNTRY_DATA_DIALOG;

namespace {

// Rows built with capital_ending whose resource has this id get the localised resource name of the
// same index appended in parentheses.
constexpr std::int32_t capital_resource = 5;

// Selected row indices in ascending order; add_centres takes the last one as the largest, and
// remove_centres depends on removing earlier rows first.
std::vector<int> selected_rows(const ListBox& list) {
    std::vector<int> rows;
    for (int r = 0; r < list.count(); ++r)
        if (list.is_selected(r)) rows.push_back(r);
    return rows;
}

}  // namespace

// The capitals list routes to capital_selected. Every Add, Remove, Up and Down button routes to
// centre_button, which tells them apart by id.
CountryCentresPanel::CountryCentresPanel(COUNTRY_DATA_DIALOG& dialog) : CountryPanel(dialog) {
    route({D::capitals}, [this](Control&) { capital_selected(); });
    route({1957, 1958, 1959, 1960, D::up_button, D::down_button, 1981, 1982}, [this](Control& b) { centre_button(b); });
}

// Candidates are scanned first, since the fills read candidates_. Each candidate list gets its
// village pass, which clears it, before its city pass, which appends. Up and Down stay disabled
// until capital_selected sees a single fitting row.
void CountryCentresPanel::show() {
    scan_candidates();
    set_village_list1();
    set_city_list1();
    set_capital_list();
    set_village_list2();
    set_city_list2();
    set_industrial_center_list();
    set_supply_center_list();
    control<Control>(D::up_button).enable(false);
    control<Control>(D::down_button).enable(false);
}

// --- showing the lists --------------------------------------------------------

std::string CountryCentresPanel::position_row(std::int32_t x, std::int32_t y, bool capital_ending) const {
    // Example: position 3, 7 gives "(3,7) " followed by the resource's name, plus the appended
    // name only when capital_ending is set and the id is capital_resource.
    std::string row = "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    const auto& resources = campaign()->resource_map();
    // A centre without a resource (after a map edit) shows its position with
    // an empty name.
    const auto* r = resources && x >= 0 && y >= 0 && x < resources->width() && y < resources->height()
                        ? dynamic_cast<const model::RESOURCE*>(resources->item_at(x, y).get())
                        : nullptr;
    // Off-map positions and cells whose item is not a RESOURCE stop here with only the
    // coordinates.
    if (!r) return row;
    row += r->name();
    if (capital_ending && r->id() == capital_resource) row += " (" + dialog().resource_name()[capital_resource] + ")";
    return row;
}

// Clears the list, then appends one row per non-null position in list order; a null list leaves it
// empty.
void CountryCentresPanel::fill_position_list(int list_id,
                                             const PositionList* positions) {
    auto& list = control<ListBox>(list_id);
    list.reset_content();
    if (!positions) return;
    for (const auto& p : positions->items())
        if (p) list.insert(-1, position_row(p->x(), p->y(), true));
}

void CountryCentresPanel::set_capital_list() {
    guarded("set_capital_list", [&] { fill_position_list(D::capitals, record().capitals_list().get()); });
}
void CountryCentresPanel::set_industrial_center_list() {
    guarded("set_industrial_center_list",
            [&] { fill_position_list(D::industrial_centers, record().industrial_centers_list().get()); });
}
void CountryCentresPanel::set_supply_center_list() {
    guarded("set_supply_center_list", [&] { fill_position_list(D::supply_centers, record().supply_centers_list().get()); });
}

// Rebuilds candidates_ over the area common to the map size and both maps, ordered by y then x. A
// cell counts only when its tile belongs to the current country and its resource id is 3
// (village), or 4, 5, or 7 while the campaign has objectives (city). Missing maps leave it empty.
void CountryCentresPanel::scan_candidates() {
    guarded("scan_candidates", [&] {
        candidates_.clear();
        const model::CAMPAIGN& c = *campaign();
        const auto& tiles = c.tile_map();
        const auto& resources = c.resource_map();
        if (!tiles || !resources) return;
        const std::int32_t w = std::min({context().map.map_width(), tiles->width(), resources->width()});
        const std::int32_t h = std::min({context().map.map_height(), tiles->height(), resources->height()});
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                const auto* r = dynamic_cast<const model::RESOURCE*>(resources->item_at(x, y).get());
                if (!r) continue;
                const bool village = r->id() == 3;
                const bool city = r->id() == 5 || r->id() == 4 || (r->id() == 7 && c.objectives());
                if (!village && !city) continue;
                const auto* t = dynamic_cast<const model::TILE*>(tiles->item_at(x, y).get());
                if (!t || t->country_id() != current_country()) continue;
                candidates_.push_back({x, y, city});
            }
    });
}

namespace {

// A null list holds nothing, and null entries are skipped.
bool holds(const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>* list, std::int32_t x, std::int32_t y) {
    if (!list) return false;
    for (const auto& p : list->items())
        if (p && p->x() == x && p->y() == y) return true;
    return false;
}

}  // namespace

// Row r of the list box matches kept[r], because each row and its pair are added together. Only
// the village pass clears both, so the city pass must follow it. Candidates already in an excluded
// record list are left out.
void CountryCentresPanel::fill_candidates(
    int list_id, Positions& kept, bool cities, const std::vector<const PositionList*>& excluded) {
    auto& list = control<ListBox>(list_id);
    if (!cities) {
        list.reset_content();
        kept.clear();
    }
    for (const Candidate& c : candidates_) {
        if (c.city != cities) continue;
        if (std::any_of(excluded.begin(), excluded.end(), [&](const auto* l) { return holds(l, c.x, c.y); }))
            continue;
        list.insert(-1, position_row(c.x, c.y, false));
        kept.emplace_back(c.x, c.y);
    }
}

void CountryCentresPanel::set_village_list1() {
    guarded("set_village_list1",
            [&] { fill_candidates(D::cities_left, current_city_list1_, false, {record().capitals_list().get()}); });
}
void CountryCentresPanel::set_city_list1() {
    guarded("set_city_list1",
            [&] { fill_candidates(D::cities_left, current_city_list1_, true, {record().capitals_list().get()}); });
}
// Both right-hand frames share this list, which omits towns already in either record list.
void CountryCentresPanel::set_village_list2() {
    guarded("set_village_list2", [&] {
        fill_candidates(D::cities_right, current_city_list2_, false,
                        {record().industrial_centers_list().get(), record().supply_centers_list().get()});
    });
}
void CountryCentresPanel::set_city_list2() {
    guarded("set_city_list2", [&] {
        fill_candidates(D::cities_right, current_city_list2_, true,
                        {record().industrial_centers_list().get(), record().supply_centers_list().get()});
    });
}

// --- the buttons ----------------------------------------------------------------

const CountryCentresPanel::CentreFrame* CountryCentresPanel::centre_frames() {
    // Per frame: the candidate list, the centre list, the Add and Remove ids, the COUNTRY getter
    // of its record list, and whether it is the capitals frame.
    static const CentreFrame frames[3] = {
        {D::cities_left, D::capitals, 1957, 1958, &model::COUNTRY::capitals_list, true},
        {D::cities_right, D::industrial_centers, 1959, 1960, &model::COUNTRY::industrial_centers_list, false},
        {D::cities_right, D::supply_centers, 1981, 1982, &model::COUNTRY::supply_centers_list, false},
    };
    return frames;
}

void CountryCentresPanel::centre_button(Control& button) {
    if (button.id() == D::up_button || button.id() == D::down_button) {
        move_capital(button.id() == D::up_button ? -1 : 1);
        return;
    }
    for (int f = 0; f < 3; ++f) {
        const CentreFrame& frame = centre_frames()[f];
        if (button.id() == frame.add) add_centres(frame);
        else if (button.id() == frame.remove) remove_centres(frame);
    }
}

// Row 0 is fixed, so Up needs exactly one selected row at 2 or later, and Down needs one at 1 or
// later that is not the last. Example: with four capitals, row 1 enables only Down and row 3 only
// Up.
void CountryCentresPanel::capital_selected() {
    const std::vector<int> rows = selected_rows(control<ListBox>(D::capitals));
    const auto& list = record().capitals_list();
    const int count = list ? list->count() : 0;
    const bool one = rows.size() == 1;
    control<Control>(D::up_button).enable(one && rows[0] >= 2);
    control<Control>(D::down_button).enable(one && rows[0] >= 1 && rows[0] + 1 != count);
}

// Both candidate passes rerun, which rebuilds kept, then the frame's own centre list. The capitals
// notification is routed to capital_selected, so Up and Down match the new rows.
void CountryCentresPanel::refill_frame(const CentreFrame& frame) {
    if (frame.left) {
        set_village_list1();
        set_city_list1();
        set_capital_list();
        notify(control<ListBox>(D::capitals));
        return;
    }
    set_village_list2();
    set_city_list2();
    if (frame.centre == D::industrial_centers) set_industrial_center_list();
    else set_supply_center_list();
    notify(control<ListBox>(D::cities_right));
}

// Selected candidates are appended in ascending row order; if the largest row lies beyond kept,
// nothing is added.
void CountryCentresPanel::add_centres(const CentreFrame& frame) {
    const model::Ref<PositionList>& centres = (record().*frame.list)();
    // A list is never started here: its first position has a fixed place.
    if (!centres || centres->is_empty()) {
        warn("#COUNTRY_DATA_WARNING_5=");
        return;
    }
    auto& kept = frame.left ? current_city_list1_ : current_city_list2_;
    const std::vector<int> rows = selected_rows(control<ListBox>(frame.candidates));
    if (!rows.empty() && rows.back() >= static_cast<int>(kept.size())) return;
    for (int r : rows) {
        const auto [x, y] = kept[static_cast<std::size_t>(r)];
        centres->extend(model::MAP_POSITION::make(x, y));
    }
    // Erasing from the back keeps earlier indices valid: rows 1 and 3 erase 3, then 1.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) kept.erase(kept.begin() + *r);
    refill_frame(frame);
}

void CountryCentresPanel::remove_centres(const CentreFrame& frame) {
    const model::Ref<PositionList>& centres = (record().*frame.list)();
    if (centres) {
        int removed = 0;
        for (int r : selected_rows(control<ListBox>(frame.centre))) {
            // Row r is the 1-based element r + 1, less one per earlier removal. Row 0, the fixed
            // first position, and rows past the count are skipped. Example: rows 1 and 3 of four
            // remove element 2, then element 3, which was the old fourth.
            if (r == 0 || r - removed + 1 > centres->count()) continue;
            centres->remove_i_th(r - removed + 1);
            ++removed;
        }
    }
    refill_frame(frame);
}

void CountryCentresPanel::move_capital(int by) {
    const std::vector<int> rows = selected_rows(control<ListBox>(D::capitals));
    const model::Ref<PositionList>& list = record().capitals_list();
    if (rows.empty() || !list) return;
    // Only the first selected row moves.
    const int s = rows.front();
    // Rows s and s + by; the first capital never moves.
    const int a = s + 1, b = s + 1 + by;
    // Example: row 2 moved up gives a 3 and b 2, which are swapped; row 1 moved up gives b 1 and
    // is refused.
    if (std::min(a, b) < 2 || std::max(a, b) > list->count()) return;
    const model::Ref<model::MAP_POSITION> first = list->i_th(a), second = list->i_th(b);
    list->put_i_th(second, a);
    list->put_i_th(first, b);
    set_capital_list();
    // The moved row is reselected, and the routed notification brings Up and Down in line with its
    // new place.
    control<ListBox>(D::capitals).set_selected(s + by, true);
    notify(control<ListBox>(D::capitals));
}

}  // namespace dialogs::country_data
