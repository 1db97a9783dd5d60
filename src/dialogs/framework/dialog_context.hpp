// What the map tool dialogs use of the editor's window, one small role each.
// A dialog takes only the roles it needs; the window implements each role
// once (editing::EditorMainWindow), and a test answers one with a few lines.
//
// The dialogs sit below the editing layer, which calls
// `dialogs::provide_dialogs`: so the roles are declared here, in the words
// the dialogs need, and the window implements them next to its own.
//
// Nothing here keeps a campaign: a dialog asks for the open one at each use,
// because undo, redo, New and Open replace it while a dialog object lives on.
#pragma once

#include <cstdint>

#include "campaign_files/default_tables.hpp"
#include "engine/game.hpp"
#include "model/campaign.hpp"
#include "model/linked_list.hpp"
#include "model/map_position.hpp"
#include "model/game_object.hpp"
#include "platform/geometry.hpp"
#include "render/window_surfaces.hpp"

namespace dialogs {

// The open campaign and its rules engine; null while none is open.
class OpenCampaign {
public:
    virtual ~OpenCampaign() = default;
    virtual model::Ref<model::CAMPAIGN> campaign() = 0;
    virtual engine::GAME* game() = 0;
};

// The positions selected on the map, and the map's size and view.
class MapSelection {
public:
    virtual ~MapSelection() = default;
    using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;
    // The window's selection list (never null while a campaign is open).
    virtual model::Ref<PositionList> selection_list() = 0;
    virtual std::int32_t map_width() = 0;
    virtual std::int32_t map_height() = 0;
    virtual std::int32_t map_offset_x() = 0;
    virtual std::int32_t map_offset_y() = 0;
    virtual std::int32_t max_visible_horizontal_tiles() = 0;
    virtual std::int32_t max_visible_vertical_tiles() = 0;
};

// The check marks of the menus, by command id (the edit layer, the edit
// mode and the view switches are read this way).
class MenuChecks {
public:
    virtual ~MenuChecks() = default;
    virtual bool is_checked(int command) = 0;
};

// Edits the window makes for a dialog: the owner and controller of the
// selected tiles, as one undo step with its repairs and redraw.
class MapEdits {
public:
    virtual ~MapEdits() = default;
    virtual void set_owner_controller(std::int32_t owner, std::int32_t controller) = 0;
};

// The default rule tables read at start-up, against which the rule table
// dialogs mark their values.
class RuleDefaults {
public:
    virtual ~RuleDefaults() = default;
    virtual campaign_files::DefaultTables default_tables() = 0;
};

// What the fading tool windows use of the editor's window: its map area
// (they fade only over it), the held object a draw-mode click places, the
// unit prototypes read at start-up, the view, and its undo history.
class ToolWindowHost {
public:
    virtual ~ToolWindowHost() = default;
    using PrototypeList = model::GAME_LIST<model::Ref<model::GAME_OBJECT>>;
    // The map area in the window's client coordinates.
    virtual platform::Rect map_rect() = 0;
    virtual model::Ref<PrototypeList> unit_sprite_data_list() = 0;
    // The object the next draw-mode click places (null for none), shown in
    // the current-sprite box beside the palette.
    virtual void set_last_sprite_selected(const model::Ref<model::GAME_OBJECT>& object) = 0;
    // The view centred on the position, and the map drawn again.
    virtual void center_map_on_map_position(const model::MAP_POSITION& position) = 0;
    // Undo and redo emptied, before a write that records no undo step.
    virtual void empty_history() = 0;
};

// The window's 3-D unit and flag sheets, from which the country data
// dialog draws its orientation preview, and what keeps them usable.
class UnitSheets {
public:
    virtual ~UnitSheets() = default;
    // The window's surfaces and cell tables; null while it has none.
    virtual render::WindowSurfaces* surfaces() = 0;
    virtual bool die_error_raised() = 0;
    // Ticks or clears the 3-D units menu item and loads the unit sheet of
    // the style the menu then shows.
    virtual void show_three_d_units(bool on) = 0;
    // Lost surfaces restored and the map's surface data drawn again.
    virtual void restore_surfaces() = 0;
};

// The roles a dialog may use. Texts, the fatal guard and the wait cursor
// come from the dialog's parent, the main window (shell::MainWindowServices).
struct DialogContext {
    OpenCampaign& open;
    MapSelection& map;
    MenuChecks& menus;
    MapEdits& edits;
    // Null where no default tables are kept: the rule dialogs then mark
    // nothing.
    RuleDefaults* defaults = nullptr;
    // Null where no window stands behind the dialogs: the fading tool
    // windows then prepare nothing and never fade.
    ToolWindowHost* tools = nullptr;
    // Null where no window stands behind the dialogs: the orientation
    // preview then draws only its background.
    UnitSheets* unit_sheets = nullptr;
};

}  // namespace dialogs
