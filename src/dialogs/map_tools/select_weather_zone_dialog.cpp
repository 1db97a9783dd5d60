/*
 * Lists the campaign's weather zones in a list box and, on OK, hands the chosen row number to the
 * map edits as the weather zone of the selection. `fill` builds the rows and selects row 0, and
 * `apply` reads the selection back. The row index is the value stored, so the row order must match
 * zone numbering.
 */
#include "dialogs/map_tools/select_weather_zone_dialog.hpp"

#include "model/records/weather.hpp"
#include "platform/buttons.hpp"
#include "platform/list_box.hpp"

namespace dialogs {

using namespace platform;

DialogTemplate SELECT_WEATHER_ZONE_DIALOG::dialog_template_130() {
    return form_template(template_id, "Select Weather Zone", 140, 130,
                         {list_box(list_id, 7, 7, 126, 96, control_style::vertical_scroll | control_style::border),
                          push_button(1, "OK", 83, 109, 50, 14, control_style::default_button)});
}

namespace {

FormDescription select_weather_zone_form() {
    FormDescription f;
    f.dialog_template = SELECT_WEATHER_ZONE_DIALOG::dialog_template_130();
    f.class_name = "select_weather_zone_dialog";
    f.caption_key = "#SELECT_WEATHER_ZONE=";
    f.labels = {{1, "#OK="}};
    return f;
}

}  // namespace

SELECT_WEATHER_ZONE_DIALOG::SELECT_WEATHER_ZONE_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, select_weather_zone_form()) {}

void SELECT_WEATHER_ZONE_DIALOG::set_zone_list() {
    guarded("set_zone_list", [&] {
        auto& list = zone_list_;
        list.reset_content();
        // Row n stands for zone n: rows are appended in zone order.
        list.insert(list.count(), "0: (None)");
        const auto& zones = campaign()->weather_zone_list();
        // With no zone list, only the "(None)" row is left, so zone 0 is the only choice.
        if (!zones) return;
        std::int32_t n = 0;
        for (const model::Ref<model::WEATHER>& zone : zones->items()) {
            ++n;
            // A null zone still takes its row, with an empty name, so later rows keep their zone
            // numbers.
            list.insert(list.count(), std::to_string(n) + ": " + (zone ? zone->name() : std::string()));
        }
    });
}

void SELECT_WEATHER_ZONE_DIALOG::fill() {
    set_zone_list();
    zone_list_.set_selection(0);
}

void SELECT_WEATHER_ZONE_DIALOG::apply() {
    const int row = zone_list_.selection();
    // When no row is selected (-1), zone 0 is written, the same as choosing "(None)".
    context().edits.set_weather_map_data(row < 0 ? 0 : row);
}

}  // namespace dialogs
