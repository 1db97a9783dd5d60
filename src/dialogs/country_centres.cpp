// The country data dialog's centre frames: towns move between a candidate
// list and the capitals, industrial or supply centres with Add and Remove,
// and the capitals are reordered with Up and Down. The first position of
// each list keeps its place.
#include "dialogs/country_data_dialog.hpp"

#include <algorithm>

namespace dialogs {

using namespace platform;

namespace {

using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;

// Rows come out in ascending order; remove_centres' offset count and add_centres' back-to-front
// erase both depend on that.
std::vector<int> selected_rows(const ListBox& list) {
    std::vector<int> rows;
    for (int r = 0; r < list.count(); ++r)
        if (list.is_selected(r)) rows.push_back(r);
    return rows;
}

}  // namespace

// One row per frame: candidate list, centre list, Add and Remove ids, the record's list getter and
// whether it is the left frame. Capitals use the left candidates; industrial and supply centres
// share the right ones. Static, so references into it stay valid.
const COUNTRY_DATA_DIALOG::CentreFrame* COUNTRY_DATA_DIALOG::centre_frames() {
    static const CentreFrame frames[3] = {
        {cities_left, capitals, 1957, 1958, &model::COUNTRY::capitals_list, true},
        {cities_right, industrial_centers, 1959, 1960, &model::COUNTRY::industrial_centers_list, false},
        {cities_right, supply_centers, 1981, 1982, &model::COUNTRY::supply_centers_list, false},
    };
    return frames;
}

void COUNTRY_DATA_DIALOG::centre_button(Control& button) {
    if (button.id() == up_button || button.id() == down_button) {
        move_capital(button.id() == up_button ? -1 : 1);
        return;
    }
    for (int f = 0; f < 3; ++f) {
        const CentreFrame& frame = centre_frames()[f];
        if (button.id() == frame.add) add_centres(frame);
        else if (button.id() == frame.remove) remove_centres(frame);
    }
}

// Up needs a single selection at row 2 or later and Down one from row 1 to the last but one, as
// row 0 never moves and nothing may pass above it. With 4 capitals, row 1 may go down but not up,
// and row 3 only up.
void COUNTRY_DATA_DIALOG::capital_selected() {
    const std::vector<int> rows = selected_rows(control<ListBox>(capitals));
    const auto& list = record().capitals_list();
    const int count = list ? list->count() : 0;
    const bool one = rows.size() == 1;
    control<Control>(up_button).enable(one && rows[0] >= 2);
    control<Control>(down_button).enable(one && rows[0] >= 1 && rows[0] + 1 != count);
}

// Villages must be filled before cities: the village pass clears the list and the city pass
// appends. The notify re-runs the capital or candidate selection handling for the rebuilt lists.
void COUNTRY_DATA_DIALOG::refill_frame(const CentreFrame& frame) {
    if (frame.left) {
        set_village_list1();
        set_city_list1();
        set_capital_list();
        notify(control<ListBox>(capitals), 0);
        return;
    }
    set_village_list2();
    set_city_list2();
    if (frame.centre == industrial_centers) set_industrial_center_list();
    else set_supply_center_list();
    notify(control<ListBox>(cities_right), 0);
}

void COUNTRY_DATA_DIALOG::add_centres(const CentreFrame& frame) {
    const model::Ref<PositionList>& centres = (record().*frame.list)();
    // A list is never started here: its first position has a fixed place.
    if (!centres || centres->is_empty()) {
        warn("#COUNTRY_DATA_WARNING_5=");
        return;
    }
    auto& kept = frame.left ? current_city_list1_ : current_city_list2_;
    const std::vector<int> rows = selected_rows(control<ListBox>(frame.candidates));
    // kept holds the candidates' coordinates in list row order; a selection past its end adds
    // nothing.
    if (!rows.empty() && rows.back() >= static_cast<int>(kept.size())) return;
    for (int r : rows) {
        const auto [x, y] = kept[static_cast<std::size_t>(r)];
        centres->extend(model::MAP_POSITION::make(x, y));
    }
    // Erased from the back so the earlier indexes stay valid.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) kept.erase(kept.begin() + *r);
    refill_frame(frame);
}

void COUNTRY_DATA_DIALOG::remove_centres(const CentreFrame& frame) {
    const model::Ref<PositionList>& centres = (record().*frame.list)();
    if (centres) {
        int removed = 0;
        for (int r : selected_rows(control<ListBox>(frame.centre))) {
            // The list is 1-based and shrinks as items go, so row r is item r - removed + 1: with
            // rows 1 and 3 selected, item 2 goes first, then row 3 is item 3. Row 0, the first
            // position, is never removed.
            if (r == 0 || r - removed + 1 > centres->count()) continue;
            centres->remove_i_th(r - removed + 1);
            ++removed;
        }
    }
    refill_frame(frame);
}

void COUNTRY_DATA_DIALOG::move_capital(int by) {
    const std::vector<int> rows = selected_rows(control<ListBox>(capitals));
    const model::Ref<PositionList>& list = record().capitals_list();
    if (rows.empty() || !list) return;
    const int s = rows.front();
    // Rows s and s + by; the first capital never moves.
    const int a = s + 1, b = s + 1 + by;
    // a and b are 1-based positions; row 1 moving up gives b = 1, which is refused.
    if (std::min(a, b) < 2 || std::max(a, b) > list->count()) return;
    const model::Ref<model::MAP_POSITION> first = list->i_th(a), second = list->i_th(b);
    list->put_i_th(second, a);
    list->put_i_th(first, b);
    set_capital_list();
    // The selection follows the moved capital.
    control<ListBox>(capitals).set_selected(s + by, true);
    notify(control<ListBox>(capitals), 0);
}

}  // namespace dialogs
