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
#include <memory>
#include <string>

#include "campaign_files/campaign_folders.hpp"
#include "campaign_files/default_tables.hpp"
#include "campaign_files/map_layer_shift.hpp"
#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/records/game_object.hpp"
#include "platform/geometry.hpp"
#include "platform/gdi.hpp"
#include "render/window_queries.hpp"
#include "render/window_surfaces.hpp"
#include "scripts/frame/host.hpp"
#include "support/error_log_line.hpp"

namespace dialogs {

// The open campaign (`campaign`, which the map's drawing asks too) and its
// rules engine; null while none is open. A dialog holds the campaign through
// a counted reference (form::campaign), so one that New or Open replaces
// lives on while the dialog uses it.
class OpenCampaign : public render::CampaignSource, public render::GameSource {};

// The map's size and the part of it the window shows: the size and view
// offsets are the map drawing's own questions (`MapExtent`). The editor's
// viewport answers the same questions for its own commands.
class MapGeometry : public render::MapExtent {
public:
    virtual std::int32_t max_visible_horizontal_tiles() = 0;
    virtual std::int32_t max_visible_vertical_tiles() = 0;
};

// The positions selected on the map (the window's list is never null while
// a campaign is open), and the map's size and view.
class MapSelection : public MapGeometry, public render::SelectedPositions {
public:
    using PositionList = render::PositionList;
};

// The view moved so that a map position lies at its centre. The editor's
// viewport centres its view for its own commands the same way.
class MapCentring {
public:
    virtual ~MapCentring() = default;
    // Centres the view on the position (as near as the map's edges allow);
    // when `redraw`, the map is composed again and shown.
    virtual void center_map_on_map_position(const model::MAP_POSITION& position, bool redraw) = 0;
};

// The display surfaces that the window draws on, which the display may take
// away while another window is in front. The editor's viewport answers the
// same questions for its own ticks and windows.
class LostSurfaces {
public:
    virtual ~LostSurfaces() = default;
    // Some surface lost its pixels.
    virtual bool lost_surfaces() = 0;
    // Every surface made again (the sheets too once a campaign is open); the
    // pictures drawn on them are not.
    virtual void restore_lost_surfaces() = 0;
};

// Whether the display lets the program draw on it now.
class DisplayUsable {
public:
    virtual ~DisplayUsable() = default;
    virtual bool cooperative_level_usable() = 0;
};

// The display surfaces as a window that brings them back sees them: whether
// the display can be drawn on, what it lost, and what was drawn on them
// (`recover_lost_surfaces` runs the sequence).
class SurfaceRecovery : public DisplayUsable, public LostSurfaces {
public:
    // After the surfaces were restored: the map layers and the mini map's
    // picture drawn on them again, and the mini-map window repainted.
    virtual void reset_map_surface_data() = 0;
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
    // The weather zone of the selected tiles (0 for none), as one undo step.
    virtual void set_weather_map_data(std::int32_t zone) = 0;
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
class ToolWindowHost : public render::MapArea, public MapCentring {
public:
    using PrototypeList = model::GAME_LIST<model::Ref<model::GAME_OBJECT>>;
    virtual model::Ref<PrototypeList> unit_sprite_data_list() = 0;
    // Makes the object the one the next draw-mode click places (null for
    // none), and shows it in the current-sprite box beside the palette.
    virtual void hold_object(const model::Ref<model::GAME_OBJECT>& object) = 0;
    // Undo and redo emptied, before a write that records no undo step.
    virtual void empty_history() = 0;
};

// What the export and import of campaign parts take from the window; its
// error report (`log_error`) is for a failure the program survives: a line
// in the error log and an error box.
class PartTransfer : public support::ErrorReporter {
public:
    // The folder the Import or Export command chose last.
    virtual std::string import_export_path() = 0;
    // Points the window's edited map at the campaign's map of the edited
    // layer, after an import replaced a map.
    virtual void follow_edited_layer() = 0;
};

// The map's size and the shift of its contents, for the map size and shift
// map dialogs. What fails here is told to the user by the window (a
// non-fatal box); the dialogs only learn whether it went through.
class MapReshaping : public render::DrawingEnded, public SurfaceRecovery {
public:
    // The new size of the window's map, its layers and the engine; false
    // when the size was refused.
    virtual bool resize_maps(std::int32_t width, std::int32_t height) = 0;
    // Whether the open campaign's file can be written now.
    virtual bool campaign_file_writable() = 0;
    // The checks of the campaign's AI scripts and of its event scripts.
    virtual bool ai_scripts_verified() = 0;
    virtual bool event_scripts_verified() = 0;
    // Layers, position lists and script files, then the rewritten kinds
    // loaded again.
    virtual void shift_map(const campaign_files::MapShift& shift) = 0;
    // Stores the open campaign into its file, as a save does; on success
    // the campaign counts as saved.
    virtual bool store_campaign() = 0;
    // The main window's mini map: its device context and size (none without
    // a drawing).
    struct MiniMap {
        const platform::DeviceContext* dc = nullptr;
        std::int32_t width = 0, height = 0;
    };
    virtual MiniMap mini_map() = 0;
};

// The window's sprite sheets, for a dialog that shows an object's picture,
// and the recovery of lost display surfaces.
class MapPictures : public render::DrawingEnded, public SurfaceRecovery {
public:
    // The window's surfaces and sprite tables; null while there are none.
    virtual render::WindowSurfaces* surfaces() = 0;
};

// The window's 3-D unit and flag sheets, from which the country data
// dialog draws its orientation preview: the pictures' role, and the 3-D
// units switch.
class UnitSheets : public MapPictures {
public:
    // Ticks or clears the 3-D units menu item and loads the unit sheet of
    // the style the menu then shows.
    virtual void show_three_d_units(bool on) = 0;
};

// The open campaign's script files, for the script dialogs: where they lie,
// and the window's script host that checks and loads them.
class ScriptFiles {
public:
    virtual ~ScriptFiles() = default;
    // The window's script host for the open campaign; its progress goes to
    // the first part of the status bar.
    virtual std::unique_ptr<scripts::ScriptHost> script_host() = 0;
    virtual const campaign_files::CampaignFolders& campaign_folders() = 0;
    // The open campaign's file name; empty before its first save.
    virtual std::string campaign_file_name() = 0;
    // Empties the first part of the status bar.
    virtual void clear_progress() = 0;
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
    // Null where parts are neither exported nor imported.
    PartTransfer* parts = nullptr;
    // Null where the map cannot be resized or shifted.
    MapReshaping* reshaping = nullptr;
    // Null where no surfaces are kept: pictures are then not drawn.
    MapPictures* pictures = nullptr;
    // Null where no window stands behind the dialogs: the orientation
    // preview then draws only its background.
    UnitSheets* unit_sheets = nullptr;
    // Null where no script files are kept: the script dialogs then fail
    // at their first use.
    ScriptFiles* scripts = nullptr;
};

}  // namespace dialogs
