/*
 * Holds one static table of unit kinds, each with its order fields, and serves the item pop-up and
 * the order commands from it. A row matches a unit when its unit type equals the unit's id and its
 * class test passes; each field then reads and writes its value through function pointers that
 * cast to the concrete class without checking, so they are reached only through a matching row. A
 * command stands for the index it holds in its field's commands array: writing stores that index,
 * and the menu checks the entry at the unit's current value.
 */
#include "editing/unit_orders.hpp"

#include <algorithm>

#include "model/ids.hpp"
#include "texts/command_ids.hpp"

namespace editing {

namespace {

namespace c = texts::command;

// Matches U and the classes derived from it.
template <class U>
bool is(const model::UNIT& unit) {
    return dynamic_cast<const U*>(&unit) != nullptr;
}

template <class U>
std::int32_t mode_of(const model::UNIT& unit) {
    return static_cast<const U&>(unit).mode();
}
template <class U>
void set_mode(model::UNIT& unit, std::int32_t v) {
    static_cast<U&>(unit).set_mode(v);
}
std::int32_t cap_mode_of(const model::UNIT& unit) { return static_cast<const model::CARRIER&>(unit).cap_mode(); }
void set_cap_mode(model::UNIT& unit, std::int32_t v) { static_cast<model::CARRIER&>(unit).set_cap_mode(v); }
std::int32_t prepared_of(const model::UNIT& unit) { return static_cast<const model::PARATROOPS&>(unit).prepared(); }
// Any nonzero value prepares; zero clears.
void set_prepared(model::UNIT& unit, std::int32_t v) { static_cast<model::PARATROOPS&>(unit).set_prepared(v != 0); }

constexpr std::string_view set_mode_key = "#CMD_SET_MODE=";
constexpr std::string_view set_cap_mode_key = "#CMD_SET_CAP_MODE=";
// An air fleet's mode and a carrier's cover share these commands and one sub-menu.
constexpr std::array<int, 4> auto_intercept_escort_ground{c::cmd_auto, c::cmd_intercept, c::cmd_escort, c::cmd_ground};

const std::vector<UnitOrders>& order_table() {
    // Built on first use; unit_orders and order_field return pointers into it.
    static const std::vector<UnitOrders> table{
        {model::UNIT_ID_CONSTANTS::sub, is<model::SUB>,
         {{set_mode_key, OrderMenu::hunt_silent, {c::cmd_hunt, c::cmd_silent, 0, 0}, true, mode_of<model::SUB>,
           set_mode<model::SUB>}}},
        {model::UNIT_ID_CONSTANTS::air_fleet, is<model::AIR_FLEET>,
         {{set_mode_key, OrderMenu::auto_intercept_escort_ground, auto_intercept_escort_ground, true,
           mode_of<model::AIR_FLEET>, set_mode<model::AIR_FLEET>}}},
        {model::UNIT_ID_CONSTANTS::carrier, is<model::CARRIER>,
         {{set_mode_key, OrderMenu::fighter_naval_tactical_mix, {c::cmd_fighter, c::cmd_naval_tactical, c::cmd_mix, 0},
           false, mode_of<model::CARRIER>, set_mode<model::CARRIER>},
          {set_cap_mode_key, OrderMenu::auto_intercept_escort_ground, auto_intercept_escort_ground, true, cap_mode_of,
           set_cap_mode}}},
        {0, is<model::HQ>,
         {{set_mode_key, OrderMenu::hq_auto_assisted_manual, {c::cmd_auto, c::cmd_hq_auto_assisted, c::cmd_hq_manual, 0},
           true, mode_of<model::HQ>, set_mode<model::HQ>}}},
        {5, is<model::PARATROOPS>,
         {{set_mode_key, OrderMenu::prepare, {0, c::cmd_prepare, 0, 0}, false, prepared_of, set_prepared, true}}},
    };
    return table;
}

// Counts through the last nonzero command, gaps included: {0, cmd_prepare, 0, 0} gives 2.
int entry_count(const OrderField& field) {
    int n = 0;
    for (int i = 0; i < int(field.commands.size()); ++i)
        if (field.commands[std::size_t(i)] != 0) n = i + 1;
    return n;
}

// The value the command stands for in the field, or -1.
std::int32_t value_of(const OrderField& field, int command) {
    for (std::size_t i = 0; i < field.commands.size(); ++i)
        if (field.commands[i] == command) return std::int32_t(i);
    return -1;
}

// A carrier's air cover waits while its air group flies naval tactical.
constexpr std::int32_t carrier_naval_tactical = 1;

}  // namespace

const UnitOrders* unit_orders(const model::UNIT& unit) {
    for (const UnitOrders& row : order_table())
        if (row.unit_type == unit.id() && row.holds(unit)) return &row;
    return nullptr;
}

const OrderField* order_field(const model::UNIT& unit, int command) {
    const UnitOrders* orders = unit_orders(unit);
    // Command 0 marks gaps, so it would match one and is turned away first.
    if (!orders || command == 0) return nullptr;
    for (const OrderField& field : orders->fields)
        if (value_of(field, command) >= 0) return &field;
    return nullptr;
}

bool write_unit_order(model::GAME_OBJECT* object, int command) {
    auto* unit = dynamic_cast<model::UNIT*>(object);
    const OrderField* field = unit ? order_field(*unit, command) : nullptr;
    if (!field) return false;
    // A switch stores the opposite of its current value (prepared 1 becomes 0); other fields store
    // the command's index, so cmd_escort writes 2.
    field->write(*unit, field->toggles ? !field->value(*unit) : value_of(*field, command));
    return true;
}

void append_unit_order_menus(platform::Menu& item_popup, const model::UNIT* unit,
                             const std::function<platform::Menu&(OrderMenu)>& menu_of,
                             const std::function<std::string(std::string_view)>& text_of) {
    const UnitOrders* orders = unit ? unit_orders(*unit) : nullptr;
    if (!orders) return;
    for (const OrderField& field : orders->fields) {
        platform::Menu& menu = menu_of(field.menu);
        item_popup.append_separator();
        item_popup.append_submenu(text_of(field.title_key), menu);
        const int count = entry_count(field);
        std::int32_t value = field.value(*unit);
        // A value outside the entries or on a gap: unprepared paratroops read 0, a gap, and check
        // nothing; an air fleet reading 7 checks ground, the last entry; a carrier mode of 3 skips
        // the marking.
        if (value < 0 || value >= count || field.commands[std::size_t(value)] == 0) {
            if (field.toggles) value = -1;  // a switch that is off checks nothing
            else if (field.other_values_check_last) value = count - 1;
            else continue;
        }
        for (int i = 0; i < count; ++i)
            if (const int command = field.commands[std::size_t(i)]) menu.check(command, i == value);
    }
    // The carrier's cover sub-menu is the last item the loop appended, so enable_at greys it; the
    // constant is the index of cmd_naval_tactical in the mode field.
    if (orders->unit_type == model::UNIT_ID_CONSTANTS::carrier &&
        static_cast<const model::CARRIER&>(*unit).mode() == carrier_naval_tactical)
        item_popup.enable_at(item_popup.count() - 1, false);
}

}  // namespace editing
