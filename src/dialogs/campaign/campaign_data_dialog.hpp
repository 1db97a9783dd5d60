// The open campaign's general data: start and end dates, the side that
// starts, the centre of the view when the campaign opens, the scenario flag,
// the description and the author; its Advanced button shows the option
// switches (ADVANCED_DIALOG).
//
// Every accepted change is in the campaign at once. The six number boxes
// take typing: a text that is no whole number within its field's range
// stays in its box and stores nothing, and OK is refused while one is
// there. No way of closing is allowed while the start date lies after the
// end date; closing with the dates in order lowers the countdown start to
// the turns that remain.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/framework/dialog_form.hpp"
#include "model/records/map_position.hpp"

namespace dialogs {

class ADVANCED_DIALOG;

// The days of a month in the Gregorian calendar (year 0 is a leap year).
std::int32_t days_in_month(std::int32_t year, std::int32_t month);

// The day rule: before a date's month or year changes, a day beyond the new
// month's length becomes that length; the day's range becomes 1 to it.
struct DayRule {
    std::int32_t day;
    std::int32_t last_day;
};
DayRule day_rule(std::int32_t day, std::int32_t month, std::int32_t year);

// The typed text a number box takes: a whole 32-bit number within the
// range, both bounds included.
std::optional<std::int32_t> accepted_number(const std::string& text, std::int32_t minimum, std::int32_t maximum);

class CAMPAIGN_DATA_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 113;
    // Spin fields 1 to 6: start day, start year, end day, end year, centre
    // column, centre row.
    static constexpr int edit_ids[6] = {1613, 1614, 1615, 1616, 1617, 1618};
    static constexpr int bar_ids[6] = {1620, 1621, 1622, 1623, 1624, 1625};
    static constexpr int start_month_id = 1626, end_month_id = 1627;
    static constexpr int axis_id = 1628, allies_id = 1629;
    static constexpr int description_id = 1619, author_id = 1633, scenario_id = 1630, advanced_id = 1631;
    static platform::DialogTemplate dialog_template_113();

    CAMPAIGN_DATA_DIALOG(platform::Window* parent, DialogContext& context);
    ~CAMPAIGN_DATA_DIALOG() override;

    // The centre position object the campaign had when the dialog was last
    // set up, for the command's re-centring.
    const model::Ref<model::MAP_POSITION>& old_center_position() const { return old_center_position_; }
    // The one advanced options dialog, made on first use.
    ADVANCED_DIALOG& advanced_dialog();
    std::vector<std::string> month_names() const;
    // The campaign being edited, for the advanced options dialog.
    model::Ref<model::CAMPAIGN> edited_campaign() const { return campaign(); }
    engine::GAME& rules_engine() const { return game(); }

protected:
    void before_fields() override;
    void fill() override;
    void apply() override;
    void cancelled() override;
    void after_scroll(platform::ScrollBar& bar, int code) override;

private:
    enum class Which { start, end };
    void set_month_combos();
    void show_previously_entered_info();
    model::DATE& date_of(Which which) const;
    // Runs the day rule for a coming month or year of a date, writing the
    // day box and narrowing the day's range; answers the day to store with
    // the new month or year.
    std::int32_t run_day_rule(Which which, std::int32_t from_day, std::int32_t month, std::int32_t year);
    void store_date(Which which, std::int32_t year, std::int32_t month, std::int32_t day);
    void month_chosen(Which which);
    void day_typed(Which which);
    void year_typed(Which which);
    void year_notified(Which which, int code);
    // The stored value that number box k shows.
    std::int32_t stored_value(int k) const;
    void year_stepped(Which which, std::int32_t year);
    void center_typed(int k);
    void lower_countdown_start();
    bool dates_in_order() const;
    std::string field_words(int k) const;

    std::array<platform::EditBox*, 6> edits_ = from_template(edit_ids);
    std::array<platform::ScrollBar*, 6> bars_ = from_template(bar_ids);
    platform::ComboBox& start_month_ = from_template(start_month_id);
    platform::ComboBox& end_month_ = from_template(end_month_id);
    platform::RadioButton& axis_ = from_template(axis_id);
    platform::RadioButton& allies_ = from_template(allies_id);
    platform::EditBox& description_ = from_template(description_id);
    platform::EditBox& author_ = from_template(author_id);

    model::Ref<model::MAP_POSITION> old_center_position_;
    std::unique_ptr<ADVANCED_DIALOG> advanced_;
    // Per date: the day as it was before a year began to be typed, from
    // which the day rule starts until the typing ends.
    std::optional<std::int32_t> day_before_typing_[2];
    // The day rule is writing a day box: that is no typing of the day.
    bool writing_day_ = false;
};

}  // namespace dialogs
