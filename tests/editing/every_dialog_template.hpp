// The template of every dialog the editor has, for the tests that look at
// all of them.
#pragma once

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
#include "shell/about_dialog.hpp"
#include "shell/apply_dialog.hpp"
#include "shell/video_mode_dialog.hpp"

namespace editing_test {

// Builds a new vector on every call, holding one template from each dialog class listed below. A
// test that goes through every dialog sees only the dialogs named here, so a new dialog must be
// added both here and to the includes above, or those tests never check it.
inline std::vector<platform::DialogTemplate> every_template() {
    using namespace dialogs;
    // The unqualified class names resolve through the using-directive above. The entries run in
    // ascending order of their numeric suffix, and a test that indexes into the result depends on
    // this order.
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

}  // namespace editing_test
