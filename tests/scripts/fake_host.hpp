// A small campaign for the script tests: a 12 by 10 map of land owned by
// country 5, with water in columns 10 and 11 (the water at (10, 2) owned by
// country 5, the rest by the sea), land-and-water tiles without owner at
// (9, 3) and (9, 4) (a port), a few resources (a city at (8, 2) near the
// coast, another inland at (4, 4)), and resource sprite pieces whose order
// matters to the fortification lookup. Of the minor countries, 9 is active
// and has a capital, 8 has a capital and 10 has none. It records the progress
// texts, and its campaign record takes what the loaders load.
//
// Its engine queries are stand-ins: column 9 borders the sea, so a coast lies
// 9 - x steps from column x; a distance is the larger of the column and the
// row difference.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "scripts/frame/host.hpp"
#include "scripts/test_campaign.hpp"

namespace scripts::testing {

class FakeHost : public ScriptHost {
public:
    FakeHost() {
        // resource ids: 0 port, 1 oil, 2 mine, 3 village, 4 city, 5 capital,
        // 6 fortification, 7 fortress
        resources = {{{9, 4}, 0}, {{8, 8}, 1}, {{6, 6}, 2}, {{5, 5}, 3}, {{4, 4}, 4},
                     {{2, 2}, 5}, {{7, 3}, 6}, {{3, 3}, 7}, {{8, 2}, 4}};
        pieces = {{false, 4, 0}, {true, 6, 5}, {true, 6, 1}, {true, 7, 16}, {true, 6, 64}};
    }

    void show_progress(std::string_view text) override {
        ++progress_count;
        last_progress = std::string(text);
    }
    void progress_ended() override { ended_after.push_back(last_progress); }
    std::string localized_text(std::string_view key) override { return "<" + std::string(key) + ">"; }

    std::int32_t map_width() const override { return width; }
    std::int32_t map_height() const override { return height; }
    std::int32_t tile_type_id(std::int32_t x, std::int32_t y) const override {
        check(x, y);
        if (const auto it = types.find({x, y}); it != types.end()) return it->second;
        if (x >= 10) return 2;
        if (x == 9 && (y == 4 || y == 3)) return 3;
        return 1;
    }
    std::int32_t tile_country_id(std::int32_t x, std::int32_t y) const override {
        check(x, y);
        if (const auto it = owners.find({x, y}); it != owners.end()) return it->second;
        if (x == 10 && y == 2) return 5;
        if (x >= 10 || (x == 9 && (y == 4 || y == 3))) return 0;
        return 5;
    }
    std::optional<std::int32_t> resource_id(std::int32_t x, std::int32_t y) const override {
        check(x, y);
        const auto it = resources.find({x, y});
        if (it == resources.end()) return std::nullopt;
        return it->second;
    }
    const std::vector<ResourcePiece>& resource_pieces() const override { return pieces; }
    model::CAMPAIGN& campaign() override { return *open_campaign; }
    bool coastal_position_within(std::int32_t x, std::int32_t y, std::int32_t maximum_steps) const override {
        check(x, y);
        coast_searches.push_back(maximum_steps);
        return 9 - x <= maximum_steps;
    }
    float distance_between(std::int32_t x, std::int32_t y, std::int32_t to_x, std::int32_t to_y) const override {
        check(x, y);
        check(to_x, to_y);
        return static_cast<float>(std::max(std::abs(x - to_x), std::abs(y - to_y)));
    }
    bool country_active(std::int32_t id) const override { return active_countries.count(id) != 0; }
    bool country_has_capital(std::int32_t id) const override { return countries_with_capital.count(id) != 0; }
    std::optional<CountryTies> country_ties(std::int32_t id) const override {
        auto it = ties.find(id);
        if (it == ties.end()) return std::nullopt;
        return it->second;
    }
    std::optional<TerrainPiece> terrain_at(std::int32_t x, std::int32_t y) const override {
        auto it = terrain.find({x, y});
        if (it == terrain.end()) return std::nullopt;
        return it->second;
    }

    std::int32_t width = 12;
    std::int32_t height = 10;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> resources;
    std::vector<ResourcePiece> pieces;
    model::Ref<model::CAMPAIGN> open_campaign = small_campaign();
    // Countries whose mobilization is 100, and countries with a capital.
    std::set<std::int32_t> active_countries = {9};
    std::set<std::int32_t> countries_with_capital = {8, 9};
    // Countries' ties and the terrain layer, filled by the tests that need them.
    std::map<std::int32_t, CountryTies> ties;
    std::map<std::pair<std::int32_t, std::int32_t>, TerrainPiece> terrain;
    // Tiles whose surface type or owner differs from the map above (a type
    // of 0 stands for a cell that holds no tile).
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> types;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> owners;
    int progress_count = 0;
    std::string last_progress;
    // The last progress text as each operation told the host it ended.
    std::vector<std::string> ended_after;
    // The step limits of the coast searches asked, in order.
    mutable std::vector<std::int32_t> coast_searches;

private:
    // The checks promise to test the range before they look at a tile.
    void check(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) throw std::logic_error("tile query off the map");
    }
};

}  // namespace scripts::testing
