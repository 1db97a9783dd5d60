// A 20,000-line offensive plan script and a host that answers for the
// largest map a campaign allows (512 by 256 tiles), land of country 5 up to
// column 500 and a city every few tiles, so that every plan of the script
// passes its check. A smoke run cuts lines and map alike (bench_size.hpp).
#pragma once

#include <string>
#include <vector>

#include "../bench_size.hpp"
#include "model/records/campaign.hpp"
#include "scripts/frame/host.hpp"

namespace bench_scripts {

using namespace scripts;

class BenchHost : public ScriptHost {
public:
    void show_progress(std::string_view text) override { last_.assign(text); }
    std::string localized_text(std::string_view) override { return "Offensive plans"; }
    std::int32_t map_width() const override { return bench::bench_size(512); }
    std::int32_t map_height() const override { return bench::bench_size(256); }
    std::int32_t tile_type_id(std::int32_t x, std::int32_t) const override { return x < land_columns() ? 1 : 2; }
    std::int32_t tile_country_id(std::int32_t x, std::int32_t) const override { return x < land_columns() ? 5 : 0; }
    // Land up to column 500 of 512.
    static std::int32_t land_columns() { return bench::bench_size(512) - 12; }
    std::optional<std::int32_t> resource_id(std::int32_t x, std::int32_t y) const override {
        if ((x + y) % 7 == 0) return 4;  // a city every few tiles
        return std::nullopt;
    }
    const std::vector<ResourcePiece>& resource_pieces() const override { return pieces_; }
    model::CAMPAIGN& campaign() override { return *campaign_; }
    // The land plans ask the engine nothing.
    bool coastal_position_within(std::int32_t, std::int32_t, std::int32_t) const override { return true; }
    float distance_between(std::int32_t, std::int32_t, std::int32_t, std::int32_t) const override { return 0.0f; }
    bool country_active(std::int32_t) const override { return false; }
    bool country_has_capital(std::int32_t) const override { return true; }
    std::optional<CountryTies> country_ties(std::int32_t) const override { return CountryTies{}; }
    std::optional<TerrainPiece> terrain_at(std::int32_t, std::int32_t) const override { return TerrainPiece{1, 1}; }

private:
    model::Ref<model::CAMPAIGN> campaign_ = model::CAMPAIGN::make(
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, model::DATE::make(1939, 9, 1),
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::string last_;
    std::vector<ResourcePiece> pieces_{{true, 6, 5}};
};

// One offensive block of 26 lines; blocks until the file has 20,000 lines.
inline std::string offensive_script(std::int32_t& lines) {
    std::string out = "; offensive plans\n";
    lines = 1;
    const std::int32_t columns = BenchHost::land_columns() - 10, rows = bench::bench_size(256) - 6;
    for (int b = 0; lines + 26 <= bench::bench_size(20000); ++b) {
        const int x = 1 + (b * 2) % columns, y = 1 + (b * 3) % rows;
        const int gx = x + (7 - (x + y) % 7) % 7;  // (gx + y) % 7 == 0: a city
        out += "{\n#NAME= Offensive " + std::to_string(b) +
               "\n#POPUP= Attack\n#FLAG= 1\n#TYPE= 1\n#COUNTRY_ID= 5\n#TRIGGER= 60\n#LEVEL= 2\n#SIZE= 4\n"
               "#LENGTH= 12\n#BUILD_LENGTH= 3\n#GOAL_POSITION= " +
               std::to_string(gx) + "," + std::to_string(y) +
               "\n#GOAL_POSITION=\n#DATE= 1941/6/22\n#STEAL= 1\n#FRIENDLY_POSITION= " + std::to_string(x) + "," +
               std::to_string(y) + "\n#FRIENDLY_POSITION= " + std::to_string(x + 1) + "," + std::to_string(y) +
               "\n#VARIABLE_CONDITION= 5 [1] [50] [0]\n#VARIABLE_CONDITION= 4 [2] [100] [0]\n"
               "#TACTICAL_CONDITION= " + std::to_string(gx) + "," + std::to_string(y) +
               " [1]\n#ACTIVATE_POSITION= " + std::to_string(x) + "," + std::to_string(y) +
               " [0, 3] [1, 5] [1]\n#CANCEL_POSITION= " + std::to_string(x) + "," + std::to_string(y) +
               " [0, 5] [0, 2] [2]\n#GV= 1[1,100]\n#LINK= 0[0]\n}\n";
        lines += 26;
    }
    return out;
}

}  // namespace bench_scripts
