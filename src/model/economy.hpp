// ECONOMY: turn lengths and the collection of production points.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// Holds only booleans and integers and no references, so under standard_is_equal two records are
// equal exactly when these ten values are.
class ECONOMY : public Object {
    MODEL_RECORD(ECONOMY)
public:
    // Gives the same defaults as make().
    ECONOMY() = default;
    // The built-in defaults.
    static Ref<ECONOMY> make();

    bool seasonal() const { return seasonal_; }
    bool alternate() const { return alternate_; }
    bool collect() const { return collect_; }
    bool normalized() const { return normalized_; }
    std::int32_t turn_length() const { return turn_length_; }
    std::int32_t spring_length() const { return spring_length_; }
    std::int32_t summer_length() const { return summer_length_; }
    std::int32_t fall_length() const { return fall_length_; }
    std::int32_t winter_length() const { return winter_length_; }
    std::int32_t normalization_period() const { return normalization_period_; }

    // The setters store any value; nothing checks that the season lengths agree with each other or
    // with turn_length.
    void set_seasonal(bool v) { assign(seasonal_, v); }
    void set_alternate(bool v) { assign(alternate_, v); }
    void set_collect(bool v) { assign(collect_, v); }
    void set_normalized(bool v) { assign(normalized_, v); }
    void set_turn_length(std::int32_t v) { assign(turn_length_, v); }
    void set_spring_length(std::int32_t v) { assign(spring_length_, v); }
    void set_summer_length(std::int32_t v) { assign(summer_length_, v); }
    void set_fall_length(std::int32_t v) { assign(fall_length_, v); }
    void set_winter_length(std::int32_t v) { assign(winter_length_, v); }
    void set_normalization_period(std::int32_t v) { assign(normalization_period_, v); }

private:
    bool seasonal_ = true;
    bool alternate_ = true;
    bool collect_ = true;
    bool normalized_ = false;
    std::int32_t turn_length_ = 1;
    // The four season lengths default to 14, 7, 14 and 28, 63 in all. Nothing here ties them to
    // turn_length_ or normalization_period_.
    std::int32_t spring_length_ = 14;
    std::int32_t summer_length_ = 7;
    std::int32_t fall_length_ = 14;
    std::int32_t winter_length_ = 28;
    std::int32_t normalization_period_ = 14;
};

}  // namespace model
