// The standing orders of the units that carry one: a submarine hunts or runs
// silent, an air fleet (and a carrier's air cover) acts automatically,
// intercepts, escorts or attacks ground targets, a carrier's air group flies
// as fighters, naval tactical bombers or a mix, a headquarters attaches units
// automatically, assisted or by hand, and paratroops are prepared for a drop
// or not.
//
// One table serves both ends: the item pop-up hangs the sub-menus of the
// selected unit's kind and checks the entry of its current order, and the
// order commands write the value of the chosen entry into the unit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/game_object.hpp"
#include "model/records/unit.hpp"
#include "platform/menu.hpp"

namespace editing {

// The sub-menus the window builds once.
enum class OrderMenu { hunt_silent, auto_intercept_escort_ground, fighter_naval_tactical_mix, hq_auto_assisted_manual, prepare };

// One sub-menu of a unit kind: its title, the menu, and the order field its
// entries set. Entry i of `commands` sets the value i; 0 stands for no entry.
struct OrderField {
    std::string_view title_key;
    OrderMenu menu;
    std::array<int, 4> commands;
    // A value with no entry of its own checks the last entry; otherwise the
    // marks stay as they were.
    bool other_values_check_last;
    std::int32_t (*value)(const model::UNIT& unit);
    void (*write)(model::UNIT& unit, std::int32_t value);
    // The order is a switch: its one entry turns it on and off.
    bool toggles = false;
};

struct UnitOrders {
    std::int32_t unit_type;
    // The unit is of the class that holds the fields.
    bool (*holds)(const model::UNIT& unit);
    std::vector<OrderField> fields;
};

// The orders of the unit, or null for a unit that carries none.
const UnitOrders* unit_orders(const model::UNIT& unit);

// The field of the unit's kind that the order command sets, or null.
const OrderField* order_field(const model::UNIT& unit, int command);

// The order command `command` on the object: the field of its kind that has
// the command gets the command's value (a switch turns over). Answers whether
// the object was changed; an object of another kind is left as it is.
bool write_unit_order(model::GAME_OBJECT* object, int command);

// Hangs the order sub-menus of the unit into the item pop-up, each after a
// separator, under its title's text, with the entry of the unit's current
// order checked and the others unchecked. A carrier whose air group flies
// naval tactical has its cover's sub-menu greyed. Nothing for a unit that
// carries no order (or for no unit).
void append_unit_order_menus(platform::Menu& item_popup, const model::UNIT* unit,
                             const std::function<platform::Menu&(OrderMenu)>& menu_of,
                             const std::function<std::string(std::string_view)>& text_of);

}  // namespace editing
