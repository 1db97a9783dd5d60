/*
 * Runs the advanced AI dialog for both sides through one code path, with each side described by a
 * static Side: its control ids and a member pointer to the campaign's exclusion list. fill() first
 * rebuilds the exclusion lists, which sorts the campaign lists by row and drops stale entries. It
 * then rebuilds the candidate lists by scanning every map tile. Each candidate list box line i
 * corresponds to entry i of the side's TilePosition vector, and Add relies on that to turn
 * selections into tiles. Add and Remove change the campaign list directly and then rebuild both
 * kinds of list in the same order as fill().
 */
#include "dialogs/script_lists/advanced_ai_dialog.hpp"

#include <algorithm>
#include <string>

#include "model/records/campaign.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"

namespace dialogs {

namespace {

using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;
using platform::control_style::border;
using platform::control_style::horizontal_scroll;
using platform::control_style::multiple_selection;
using platform::control_style::vertical_scroll;

// Template 147 holds two mirrored halves; both sides reuse the same label keys, such as TEXT_3 for
// both Resources captions.
FormDescription advanced_ai_form() {
    using namespace platform;
    using D = ADVANCED_AI_DIALOG;
    // All four lists allow multiple selection, which is what Add, Remove and Select All work on;
    // the two exclusion lists also scroll sideways.
    const std::uint32_t list = multiple_selection | vertical_scroll | border;
    return {form_template(147, "Advanced AI Data", 666, 394,
                          {push_button(answer::ok, "OK", 604, 373, 50, 14, control_style::default_button),
                           list_box(D::advanced_ai_list1, 24, 36, 114, 318, list),
                           list_box(D::advanced_ai_list2, 198, 36, 114, 318, list | horizontal_scroll),
                           push_button(D::advanced_ai_button1, "Add", 144, 126, 48, 18),
                           push_button(D::advanced_ai_button2, "Remove", 144, 150, 48, 18),
                           static_text(D::advanced_ai_static2, "Resources:", 24, 24, 90, 8),
                           static_text(D::advanced_ai_static3, "Exclusion List:", 198, 24, 90, 8),
                           list_box(D::advanced_ai_list3, 354, 36, 114, 318, list),
                           list_box(D::advanced_ai_list4, 528, 36, 114, 318, list | horizontal_scroll),
                           group_box(D::advanced_ai_static4, "Allied Planning", 342, 6, 312, 360),
                           push_button(D::advanced_ai_button3, "Add", 474, 126, 48, 18),
                           push_button(D::advanced_ai_button4, "Remove", 474, 150, 48, 18),
                           static_text(D::advanced_ai_static5, "Resources:", 354, 24, 90, 8),
                           static_text(D::advanced_ai_static6, "Exclusion List:", 528, 24, 90, 8),
                           push_button(D::advanced_ai_button5, "<-Select All", 144, 198, 48, 18),
                           push_button(D::advanced_ai_button6, "Select All->", 144, 222, 48, 18),
                           group_box(D::advanced_ai_static1, "Axis Planning", 12, 6, 312, 360),
                           push_button(D::advanced_ai_button7, "<-Select All", 474, 198, 48, 18),
                           push_button(D::advanced_ai_button8, "Select All->", 474, 222, 48, 18)}),
            "advanced_ai_dialog",
            "#ADVANCED_AI=",
            {{D::advanced_ai_static1, "#ADVANCED_AI_TEXT_1="},
             {D::advanced_ai_static2, "#ADVANCED_AI_TEXT_3="},
             {D::advanced_ai_static3, "#ADVANCED_AI_TEXT_4="},
             {D::advanced_ai_static4, "#ADVANCED_AI_TEXT_2="},
             {D::advanced_ai_static5, "#ADVANCED_AI_TEXT_3="},
             {D::advanced_ai_static6, "#ADVANCED_AI_TEXT_4="},
             {D::advanced_ai_button1, "#ADVANCED_AI_TEXT_5="},
             {D::advanced_ai_button2, "#ADVANCED_AI_TEXT_6="},
             {D::advanced_ai_button3, "#ADVANCED_AI_TEXT_5="},
             {D::advanced_ai_button4, "#ADVANCED_AI_TEXT_6="},
             {D::advanced_ai_button5, "#ADVANCED_AI_TEXT_7="},
             {D::advanced_ai_button6, "#ADVANCED_AI_TEXT_8="},
             {D::advanced_ai_button7, "#ADVANCED_AI_TEXT_7="},
             {D::advanced_ai_button8, "#ADVANCED_AI_TEXT_8="},
             {answer::ok, "#OK="}}};
}

// The resource at a tile; none off the map (an exclusion may lie there
// after the map shrank) or where the tile holds none.
const model::RESOURCE* resource_at(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) {
    // With no resource map, or a tile outside it, there is no resource.
    const auto& map = campaign.resource_map();
    if (!map || !map->valid(x, y)) return nullptr;
    // dynamic_cast yields nullptr when the tile is empty or holds an item that is not a RESOURCE.
    return dynamic_cast<const model::RESOURCE*>(map->item_at(x, y).get());
}

// For example, tile x 12, y 5 gives "(12,5) " followed by the resource's name.
std::string item_text(std::int32_t x, std::int32_t y, const model::RESOURCE& resource) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") " + resource.name();
}

// Villages (3), cities (4), capitals (5) and fortresses (7); fortifications
// (6) and ports, oil and mines are never left out.
bool candidate(const model::RESOURCE& resource) { return resource.id() >= 3 && resource.id() != 6; }

// Null references never match; the scan is linear, so each tile checked in set_resource_lists
// walks the whole list.
bool listed(const PositionList& list, std::int32_t x, std::int32_t y) {
    for (const auto& p : list.items())
        if (p && p->x() == x && p->y() == y) return true;
    return false;
}

// Sorts the list by row, keeping the order of the entries of one row;
// entries are written back only where the order changed.
void sort_by_row(PositionList& list) {
    // The entries are copied out so the sort works on a vector, and the campaign list is touched
    // only through put_i_th.
    std::vector<model::Ref<model::MAP_POSITION>> sorted(list.items().begin(), list.items().end());
    // stable_sort keeps the list order within a row; a null reference sorts as row 0.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return (a ? a->y() : 0) < (b ? b->y() : 0);
    });
    // The list is 1-based and the vector 0-based. For rows [A:5, B:2, C:5] the sorted order is [B,
    // A, C], so positions 1 and 2 are written and position 3 is left alone.
    for (std::int32_t i = 1; i <= list.count(); ++i)
        if (list.i_th(i) != sorted[static_cast<std::size_t>(i - 1)]) list.put_i_th(sorted[static_cast<std::size_t>(i - 1)], i);
}

}  // namespace

// The control ids of one side's two lists and four buttons, plus the campaign accessor for that
// side's exclusion list.
struct ADVANCED_AI_DIALOG::Side {
    int candidates, exclusions, add, remove, select_candidates, select_exclusions;
    const model::Ref<PositionList>& (model::CAMPAIGN::*list)() const;
};

// Built once on first call; the address of this object is what resources_of compares to tell the
// sides apart.
const ADVANCED_AI_DIALOG::Side& ADVANCED_AI_DIALOG::axis() {
    static const Side side{advanced_ai_list1,   advanced_ai_list2,   advanced_ai_button1,
                           advanced_ai_button2, advanced_ai_button5, advanced_ai_button6,
                           &model::CAMPAIGN::axis_exclusion_position_list};
    return side;
}

const ADVANCED_AI_DIALOG::Side& ADVANCED_AI_DIALOG::allied() {
    static const Side side{advanced_ai_list3,   advanced_ai_list4,   advanced_ai_button3,
                           advanced_ai_button4, advanced_ai_button7, advanced_ai_button8,
                           &model::CAMPAIGN::allied_exclusion_position_list};
    return side;
}

platform::DialogTemplate ADVANCED_AI_DIALOG::dialog_template_147() { return advanced_ai_form().dialog_template; }

// Each side gets four handlers. The lambdas hold a pointer to the function-local static Side,
// which outlives the dialog.
ADVANCED_AI_DIALOG::ADVANCED_AI_DIALOG(platform::Window* parent, DialogContext& context)
    : DialogForm(parent, context, advanced_ai_form()) {
    for (const Side* side : {&axis(), &allied()}) {
        on_notify(side->add, [this, side](int) { add(*side); });
        on_notify(side->remove, [this, side](int) { remove(*side); });
        on_notify(side->select_candidates, [this, side](int) { select_all(side->candidates); });
        on_notify(side->select_exclusions, [this, side](int) { select_all(side->exclusions); });
    }
}

// The exclusions are pruned first, so the candidate scan that follows filters against the pruned
// list.
void ADVANCED_AI_DIALOG::fill() {
    set_exclusion_lists();
    set_resource_lists();
}

std::vector<TilePosition>& ADVANCED_AI_DIALOG::resources_of(const Side& side) {
    // The comparison is by address, so it works only with the objects returned by axis() and
    // allied().
    return &side == &axis() ? axis_resource_list_ : allied_resource_list_;
}

void ADVANCED_AI_DIALOG::set_exclusion_lists() {
    guarded("set_exclusion_lists", [&] {
        const model::Ref<model::CAMPAIGN> c = campaign();
        for (const Side* side : {&axis(), &allied()}) {
            auto& shown = control<platform::ListBox>(side->exclusions);
            shown.reset_content();
            // The member pointer picks the axis or allied list of the campaign; a null list leaves
            // the list box empty.
            const model::Ref<PositionList>& list = ((*c).*(side->list))();
            if (!list) continue;
            // Sorting before the scan makes the shown lines follow row order. Line s of the list
            // box is then entry s + 1 of the list, and remove() relies on that.
            sort_by_row(*list);
            // i advances only when an entry is kept. After remove_i_th(i) the next entry moves
            // into position i: with three entries and the second one stale, the loop checks the
            // former third entry at i = 2.
            for (std::int32_t i = 1; i <= list->count();) {
                const model::Ref<model::MAP_POSITION>& p = list->i_th(i);
                const model::RESOURCE* resource = p ? resource_at(*c, p->x(), p->y()) : nullptr;
                if (!resource) {
                    list->remove_i_th(i);
                    continue;
                }
                // Only entries that pass the check are shown, so the list box and the pruned
                // campaign list have the same length and order.
                shown.insert(shown.count(), item_text(p->x(), p->y(), *resource));
                ++i;
            }
        }
    });
}

void ADVANCED_AI_DIALOG::set_resource_lists() {
    guarded("set_resource_lists", [&] {
        const model::Ref<model::CAMPAIGN> c = campaign();
        // The scan bounds come from the context's map; resource_at still checks each tile against
        // the resource map itself.
        const std::int32_t width = context().map.map_width();
        const std::int32_t height = context().map.map_height();
        for (const Side* side : {&axis(), &allied()}) {
            std::vector<TilePosition>& resources = resources_of(*side);
            // The vector is cleared and refilled in step with the list box, so index i in both
            // names the same tile.
            resources.clear();
            auto& shown = control<platform::ListBox>(side->candidates);
            shown.reset_content();
            const model::Ref<PositionList>& excluded = ((*c).*(side->list))();
            // Rows form the outer loop, so candidates come row by row and left to right within a
            // row.
            for (std::int32_t y = 0; y < height; ++y)
                for (std::int32_t x = 0; x < width; ++x) {
                    const model::RESOURCE* resource = resource_at(*c, x, y);
                    if (!resource || !candidate(*resource) || (excluded && listed(*excluded, x, y))) continue;
                    shown.insert(shown.count(), item_text(x, y, *resource));
                    // The tile is pushed right after its line is inserted, which keeps
                    // resources[i] paired with list line i.
                    resources.push_back({x, y});
                }
        }
    });
}

void ADVANCED_AI_DIALOG::add(const Side& side) {
    const model::Ref<model::CAMPAIGN> c = campaign();
    const model::Ref<PositionList>& list = ((*c).*(side.list))();
    const std::vector<TilePosition>& resources = resources_of(side);
    // With no exclusion list for the side nothing is added, but the rebuild below still runs.
    if (list)
        for (int s : control<platform::ListBox>(side.candidates).selected_positions()) {
            // Positions outside the vector are skipped, as they would be if the list box and the
            // vector ever differed in length.
            if (s < 0 || static_cast<std::size_t>(s) >= resources.size()) continue;
            const TilePosition p = resources[static_cast<std::size_t>(s)];
            // A tile already in the list is not added a second time.
            if (!listed(*list, p.x, p.y)) list->extend(model::MAP_POSITION::make(p.x, p.y));
        }
    // The rebuild clears the selections and shows the added tiles moved from the candidate list to
    // the exclusion list.
    set_exclusion_lists();
    set_resource_lists();
}

void ADVANCED_AI_DIALOG::remove(const Side& side) {
    const model::Ref<model::CAMPAIGN> c = campaign();
    const model::Ref<PositionList>& list = ((*c).*(side.list))();
    if (list) {
        // The entries removed before one stood in front of it.
        int removed = 0;
        for (int s : control<platform::ListBox>(side.exclusions).selected_positions()) {
            const std::int32_t i = s - removed + 1;
            // Positions that fall outside the current list are skipped and do not count as
            // removed.
            if (i < 1 || i > list->count()) continue;
            list->remove_i_th(i);
            ++removed;
        }
    }
    set_exclusion_lists();
    set_resource_lists();
}

void ADVANCED_AI_DIALOG::select_all(int list_id) {
    auto& list = control<platform::ListBox>(list_id);
    // If every line is already selected, all are cleared; otherwise all are selected. An empty
    // list counts as all selected, and the loop does nothing.
    const bool all = list.selected_count() == list.count();
    for (int i = 0; i < list.count(); ++i) list.set_selected(i, !all);
}

}  // namespace dialogs
