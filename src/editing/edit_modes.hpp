// Scroll lock, edit modes and edit layers. These settings have no variables
// of their own: they are the check marks of the main menu, mirrored on the
// tool bar's three check groups. Choosing a layer points the window's current
// layer at that layer's map and palette, closes the modeless dialog of
// another layer, sets which modes the layer allows and redraws map and
// palette.
//
// The window supplies what the commands act on through its roles, so the
// rules here are tested without a window.
#pragma once

#include <array>

#include "document/document.hpp"
#include "editing/window_roles.hpp"
#include "model/records/campaign.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "platform/menu.hpp"
#include "texts/command_ids.hpp"

namespace editing {

// The ids of the commands these rules act on.
namespace command = texts::command;

using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;

// What choosing a layer does.
struct LayerRules {
    int command = 0;
    EditLayer layer = EditLayer::tile;
    // The layer has a palette (and a sprite sheet and prototypes).
    bool palette = false;
    // Choosing the layer brings the maps into line first: the five layers
    // and the unit map are repaired.
    bool map_checks = false;
    bool closes_add_unit_dialog = true;
    bool closes_text_dialog = true;
};

// The rules of the layers, in command order.
const std::array<LayerRules, 10>& layer_rules();
// The rules of a layer command (40026 to 40035); null for any other id.
const LayerRules* layer_rules_of(int command);

using document::layer_map;
// The checked layer command of the menu, or 0 when none is checked.
int checked_edit_layer(const platform::Menu& menu);

class EditModes {
public:
    // A layer with map checks has `document` repair its maps when it is
    // chosen (none without a document).
    EditModes(Prompts& prompts, Viewport& viewport, WindowBars& bars, WindowPalette& palette,
              WindowDialogs& dialogs, document::Document* document = nullptr)
        : prompts_(prompts),
          viewport_(viewport),
          bars_(bars),
          palette_(palette),
          dialogs_(dialogs),
          document_(document) {}

    void lock_scroll();
    void unlock_scroll();
    void draw_mode();
    void select_mode();
    void remove_mode();
    // A layer command, 40026 to 40035.
    void edit_layer(int command);

    // The editing state a new or opened campaign starts in: scrolling
    // unlocked and draw mode, on menu and tool bar.
    void set_initial_state();

    bool checked(int command) { return bars_.main_menu().is_checked(command); }

    // The modes the checked edit layer offers, enabled on menu and tool bar,
    // the others greyed: after something enabled the whole Map menu (a move
    // ended or cancelled), the weather layer still takes no draw or remove
    // mode, nor the text and symbol layers select mode.
    void offer_modes_of_edit_layer();

private:
    // The modes offered on `layer` (the unit layer leaves select mode as
    // the layer before it left it).
    void offer_modes(EditLayer layer);
    // Menu and tool bar of the mode group: `mode` checked, the others not.
    void check_mode(int mode);
    void enable_mode(int mode, bool enabled);
    void for_help();

    Prompts& prompts_;
    Viewport& viewport_;
    WindowBars& bars_;
    WindowPalette& palette_;
    WindowDialogs& dialogs_;
    document::Document* document_;
};

}  // namespace editing
