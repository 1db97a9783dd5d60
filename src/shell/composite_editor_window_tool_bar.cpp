// The tool bar: New and Open while no campaign is open, then 31 entries in
// three check groups and five view switches. Each button sends the command id
// of its menu entry. The tips are rectangles computed from the button widths
// the bar is made with, not measured from the buttons.
#include <array>

#include "texts/command_ids.hpp"
#include "shell/composite_editor_window.hpp"
#include "shell/main_window_pictures.hpp"

namespace shell {

namespace {

using Kind = platform::ToolBar::ButtonKind;

enum class ButtonSource { standard, own, none };

struct ToolBarButton {
    Kind kind;
    ButtonSource source;
    int slot;
    int command;
    std::string_view tip_key;
};

constexpr ToolBarButton sep{Kind::separator, ButtonSource::none, 0, 0, {}};

// The buttons that `set_tool_bar` adds after the three of the start-up, in
// tool-bar order.
constexpr std::array<ToolBarButton, 28> full_buttons = {{
    {Kind::push, ButtonSource::standard, 8, texts::command::save, "#SAVE="},
    sep,
    {Kind::push, ButtonSource::standard, 3, texts::command::undo, "#UNDO="},
    {Kind::push, ButtonSource::standard, 4, texts::command::redo, "#REDO="},
    sep,
    {Kind::check_group, ButtonSource::own, 0, texts::command::unlock_scroll, "#UNLOCK_SCROLL="},
    {Kind::check_group, ButtonSource::own, 1, texts::command::lock_scroll, "#LOCK_SCROLL="},
    sep,
    {Kind::check_group, ButtonSource::own, 2, texts::command::draw, "#DRAW="},
    {Kind::check_group, ButtonSource::own, 3, texts::command::select_items, "#SELECT_ITEMS="},
    {Kind::check_group, ButtonSource::standard, 5, texts::command::remove_items, "#REMOVE_ITEMS="},
    sep,
    {Kind::check_group, ButtonSource::own, 4, texts::command::edit_tile_layer, "#EDIT_TILE_LAYER="},
    {Kind::check_group, ButtonSource::own, 5, texts::command::edit_river_layer, "#EDIT_RIVER_LAYER="},
    {Kind::check_group, ButtonSource::own, 6, texts::command::edit_terrain_layer, "#EDIT_TERRAIN_LAYER="},
    {Kind::check_group, ButtonSource::own, 7, texts::command::edit_road_layer, "#EDIT_ROAD_LAYER="},
    {Kind::check_group, ButtonSource::own, 8, texts::command::edit_rail_layer, "#EDIT_RAIL_LAYER="},
    {Kind::check_group, ButtonSource::own, 9, texts::command::edit_resource_layer, "#EDIT_RESOURCE_LAYER="},
    {Kind::check_group, ButtonSource::own, 10, texts::command::edit_symbol_layer, "#EDIT_SYMBOL_LAYER="},
    {Kind::check_group, ButtonSource::own, 11, texts::command::edit_text_layer, "#EDIT_TEXT_LAYER="},
    {Kind::check_group, ButtonSource::own, 12, texts::command::edit_unit_layer, "#EDIT_UNIT_LAYER="},
    {Kind::check_group, ButtonSource::own, 13, texts::command::edit_weather_layer, "#EDIT_WEATHER_LAYER="},
    sep,
    {Kind::check, ButtonSource::own, 14, texts::command::mini_map, "#VIEW_MINI_MAP="},
    {Kind::check, ButtonSource::own, 15, texts::command::grid, "#TOGGLE_GRID="},
    {Kind::check, ButtonSource::own, 16, texts::command::borders, "#TOGGLE_BORDERS="},
    {Kind::check, ButtonSource::own, 17, texts::command::all_layers, "#VIEW_ALL_LAYERS="},
    {Kind::check, ButtonSource::own, 18, texts::command::national_colors, "#VIEW_NATIONAL_COLORS="},
}};

// Width of a button and of a separator as the tips assume them.
constexpr int tip_width = 23;
constexpr int separator_gap = 8;

// The tip rectangle for the first tool: 8 pixels in, as high as the bar.
platform::Rect first_tip_area(const platform::ToolBar& bar) {
    const platform::Rect client = platform::Rect::from_size(0, 0, bar.rect().width(), bar.rect().height());
    return {client.left + 8, client.top, client.left + 8 + tip_width, client.bottom};
}

}  // namespace

platform::ToolBar& COMPOSITE_EDITOR_WINDOW::tool_bar() const {
    return control<platform::ToolBar>(tool_bar_id);
}

void COMPOSITE_EDITOR_WINDOW::add_tool_tip(platform::Rect& area, std::string_view key) {
    tool_bar().add_tip(area, localized_text(key));
    // The next tool's rectangle follows this one.
    area.left += tip_width;
    area.right = area.left + tip_width;
}

void COMPOSITE_EDITOR_WINDOW::create_start_up_tool_bar() {
    platform::ToolBar& bar = create_tool_bar(tool_bar_id);
    bar.fit_to_window();
    const int standard = bar.add_images(standard_tool_bar_images());
    bar.add_button(Kind::separator, 0, 0);
    bar.add_button(Kind::push, standard + 6, texts::command::new_campaign);
    bar.add_button(Kind::push, standard + 7, texts::command::open);
    platform::Rect area = first_tip_area(bar);
    add_tool_tip(area, "#NEW=");
    add_tool_tip(area, "#OPEN=");
}

void COMPOSITE_EDITOR_WINDOW::set_tool_bar() {
    guarded("set_tool_bar", [&] {
        platform::ToolBar& bar = tool_bar();
        const int standard = bar.add_images(standard_tool_bar_images());
        const int own = bar.add_images(tool_bar_images());
        for (const ToolBarButton& b : full_buttons)
            bar.add_button(b.kind, (b.source == ButtonSource::standard ? standard : own) + b.slot, b.command);

        // The tips of all 25 buttons, New and Open again among them: the
        // start-up's two give way to the new ones.
        bar.remove_tips();
        platform::Rect area = first_tip_area(bar);
        add_tool_tip(area, "#NEW=");
        add_tool_tip(area, "#OPEN=");
        for (std::size_t i = 0; i < full_buttons.size(); ++i) {
            const ToolBarButton& b = full_buttons[i];
            if (b.kind == Kind::separator) continue;
            add_tool_tip(area, b.tip_key);
            // A separator follows tools 3, 5, 7, 10 and 20.
            if (i + 1 < full_buttons.size() && full_buttons[i + 1].kind == Kind::separator) {
                area.left += separator_gap;
                area.right += separator_gap;
            }
        }
    });
}

}  // namespace shell
