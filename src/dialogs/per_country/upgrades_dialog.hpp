// The upgrade values of the six majors: for each of 26 targets (unit types 1
// to 18, then resources 0 to 7) one to three values, each labelled by the
// technology it goes with, 0 to 100 in steps of 5. Labels carry "*" while a
// value differs from the default upgrade table. A target a country's list
// does not reach yet shows 0; the first value written there extends the
// list with zero entries up to 26. Restore Defaults and Apply Changes copy
// whole three-value entries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "campaign_files/default_tables.hpp"
#include "dialogs/framework/per_country_table_dialog.hpp"
#include "model/records/research.hpp"

namespace dialogs {

class UPGRADES_DIALOG : public PerCountryTableDialog {
public:
    static constexpr int template_id = 142;
    static constexpr int target_count = 26;
    static constexpr int row_count = 6;
    static constexpr int country_list = 4308, target_list = 4309, value_frame = 4303, restore_id = 4316,
                         apply_id = 4317;
    static constexpr int edit_id(int row) { return std::array{4313, 4314, 4315, 4321, 4324, 4327}[std::size_t(row - 1)]; }
    static constexpr int bar_id(int row) { return std::array{4310, 4311, 4312, 4322, 4325, 4328}[std::size_t(row - 1)]; }
    static constexpr int label_id(int row) { return std::array{4304, 4305, 4306, 4320, 4323, 4326}[std::size_t(row - 1)]; }
    static platform::DialogTemplate dialog_template_142();

    // A target (1 to 26): the technology of each of its rows 1 to 3 (-1: the
    // row is hidden), and the key of the value frame's caption.
    struct Target {
        std::array<int, 3> technologies;
        const char* frame_key;
    };
    static const Target& target(int number);
    // Entries a country's upgrade list must hold before the dialog writes.
    static constexpr std::int32_t entries = 26;

    UPGRADES_DIALOG(platform::Window* parent, DialogContext& context);

protected:
    void fill() override;
    void show_more() override;

private:
    PerCountryTable table();
    int target_number();
    model::RESEARCH& research(std::int32_t country);
    // Entry t of a country's list, or null when the list does not reach it.
    model::Ref<model::ARRAY<std::int32_t>> entry(std::int32_t country, int t);
    // Entry t, the list first extended with zero entries up to 26.
    model::ARRAY<std::int32_t>& entry_to_write(std::int32_t country, int t);
    model::Ref<model::ARRAY<std::int32_t>> default_entry(int t);

    std::optional<campaign_files::DefaultTables> defaults_;
};

}  // namespace dialogs
