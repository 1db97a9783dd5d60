// Every dialog template laid out on the Qt backend, in the font it really
// shows: each label (static text, check box, radio button, group box and
// push button caption) fits in its rectangle, wrapped as a static text wraps.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/script_lists/advanced_ai_dialog.hpp"
#include "dialogs/campaign/advanced_dialog.hpp"
#include "dialogs/per_country/advanced_research_dialog.hpp"
#include "dialogs/weather/advanced_weather_dialog.hpp"
#include "dialogs/campaign/campaign_data_dialog.hpp"
#include "dialogs/rule_tables/combat_dialog.hpp"
#include "dialogs/per_country/combat_target_dialog.hpp"
#include "dialogs/per_country/cost_dialog.hpp"
#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/per_country/delay_dialog.hpp"
#include "dialogs/per_country/diplomacy_dialog.hpp"
#include "dialogs/rule_tables/economy_dialog.hpp"
#include "dialogs/parts/import_export_form.hpp"
#include "dialogs/map_tools/map_size_dialog.hpp"
#include "dialogs/rule_tables/morale_dialog.hpp"
#include "dialogs/rule_tables/movement_cost_dialog.hpp"
#include "dialogs/rule_tables/naval_damage_dialog.hpp"
#include "dialogs/production/production_queue_dialog.hpp"
#include "dialogs/map_tools/properties_dialog.hpp"
#include "dialogs/rule_tables/reinforce_reformation_dialog.hpp"
#include "dialogs/map_tools/rename_dialog.hpp"
#include "dialogs/per_country/research_dialog.hpp"
#include "dialogs/rule_tables/resource_dialog.hpp"
#include "dialogs/script_lists/script_list_dialog.hpp"
#include "dialogs/map_tools/select_map_position_dialog.hpp"
#include "dialogs/map_tools/select_weather_zone_dialog.hpp"
#include "dialogs/map_tools/set_owner_controller_dialog.hpp"
#include "dialogs/map_tools/shift_map_dialog.hpp"
#include "dialogs/rule_tables/terrain_dialog.hpp"
#include "dialogs/map_tools/text_dialog.hpp"
#include "dialogs/per_country/unit_build_dialog.hpp"
#include "dialogs/per_country/upgrades_dialog.hpp"
#include "dialogs/weather/weather_zone_dialog.hpp"
#include "editing/qt_window_fixture.hpp"
#include "platform/backend.hpp"
#include "platform/qt/qt_backend.hpp"
#include "shell/about_dialog.hpp"
#include "shell/apply_dialog.hpp"
#include "shell/video_mode_dialog.hpp"

namespace {

using namespace dialogs;
using platform::ControlKind;
using platform::DialogTemplate;

std::vector<DialogTemplate> every_template() {
    return {shell::ABOUT_DIALOG::dialog_template_107(),
            shell::VIDEO_MODE_DIALOG::dialog_template_108(),
            MAP_SIZE_DIALOG::dialog_template_109(),
            SHIFT_MAP_DIALOG::dialog_template_110(),
            SET_OWNER_CONTROLLER_DIALOG::dialog_template_111(),
            UNIT_BUILD_DIALOG::dialog_template_112(),
            CAMPAIGN_DATA_DIALOG::dialog_template_113(),
            TERRAIN_DIALOG::dialog_template_115(),
            RESOURCE_DIALOG::dialog_template_116(),
            COUNTRY_DATA_DIALOG::dialog_template_117(),
            PROPERTIES_DIALOG::dialog_template_118(),
            RENAME_DIALOG::dialog_template_119(),
            COMBAT_TARGET_DIALOG::dialog_template_120(),
            ADD_UNIT_DIALOG::dialog_template_122(),
            COST_DIALOG::dialog_template_123(),
            DELAY_DIALOG::dialog_template_124(),
            RESEARCH_DIALOG::dialog_template_125(),
            ECONOMY_DIALOG::dialog_template_127(),
            DIPLOMACY_DIALOG::dialog_template_128(),
            WEATHER_ZONE_DIALOG::dialog_template_129(),
            SELECT_WEATHER_ZONE_DIALOG::dialog_template_130(),
            ScriptListDialog::dialog_template_131(),
            ImportExportForm::dialog_template_132(),
            PRODUCTION_QUEUE_DIALOG::dialog_template_133(),
            ADVANCED_DIALOG::dialog_template_134(),
            SELECT_MAP_POSITION_DIALOG::dialog_template_135(),
            MOVEMENT_COST_DIALOG::dialog_template_136(),
            COMBAT_DIALOG::dialog_template_137(),
            ADVANCED_RESEARCH_DIALOG::dialog_template_139(),
            NAVAL_DAMAGE_DIALOG::dialog_template_140(),
            REINFORCE_REFORMATION_DIALOG::dialog_template_141(),
            UPGRADES_DIALOG::dialog_template_142(),
            MORALE_DIALOG::dialog_template_143(),
            ADVANCED_WEATHER_DIALOG::dialog_template_144(),
            TEXT_DIALOG::dialog_template_145(),
            shell::APPLY_DIALOG::dialog_template_146(),
            ADVANCED_AI_DIALOG::dialog_template_147()};
}

bool has_caption(ControlKind kind) {
    return kind == ControlKind::static_text || kind == ControlKind::check_box || kind == ControlKind::radio_button ||
           kind == ControlKind::group_box || kind == ControlKind::push_button;
}

class QtDialogLayout : public editing_test::QtApplicationTest {};

TEST_F(QtDialogLayout, EveryLabelOfEveryTemplateFitsInTheFontReallyUsed) {
    // The units follow the font the backend shows the dialogs in.
    const platform::Size units = platform::backend().dialog_base_units();
    EXPECT_EQ(DialogTemplate{}.base_units(), units);
    const platform::Size letter = platform::qt::caption_room(ControlKind::static_text, "x", 1000);
    EXPECT_EQ(units.height, letter.height) << "eight vertical units are one line of the font";

    int checked = 0;
    for (const DialogTemplate& t : every_template()) {
        for (const platform::ControlTemplate& c : t.controls) {
            if (!has_caption(c.kind) || c.caption.empty()) continue;
            const platform::Rect r = t.to_pixels(c.x, c.y, c.width, c.height);
            // Labels and boxes may carry a mark at their end ("*": a value
            // changed from its default, a part that is not available).
            const bool marked = (c.kind == ControlKind::static_text || c.kind == ControlKind::check_box) &&
                                std::any_of(c.caption.begin(), c.caption.end(), [](unsigned char ch) { return std::isalpha(ch) != 0; });
            const platform::Size room = platform::qt::caption_room(c.kind, c.caption + (marked ? "*" : ""), r.width());
            ++checked;
            EXPECT_LE(room.width, r.width()) << "template " << t.resource_id << ", " << platform::kind_name(c.kind)
                                             << " " << c.id << " \"" << c.caption << "\" is cut on the right";
            if (c.kind == ControlKind::static_text) {
                EXPECT_LE(room.height, r.height()) << "template " << t.resource_id << ", static text " << c.id << " \""
                                                   << c.caption << "\" loses a line";
            }
        }
    }
    EXPECT_GT(checked, 500) << "every template's labels were looked at";
}

}  // namespace
