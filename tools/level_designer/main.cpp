// level_designer: writes the campaign plan, the level sources and the map texts of both
// campaigns into content/. Authors run it; the build converts what it wrote.
//
//   level_designer all [--seed N] [--content DIR]     plan, levels and maps from a seed
//   level_designer levels [--content DIR]             the levels again from the plan as it stands
//   level_designer maps [--content DIR]               the map texts again from the plan
//   level_designer playtest --data DIR [--deals N]    a greedy player on the packaged levels
//   level_designer catalogue                          every shape family and its variants
//   level_designer shape FAMILY VARIANT               one shape's card places
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "board_layout.h"
#include "campaign_plan.h"
#include "curriculum.h"
#include "level_builder.h"
#include "level_source.h"
#include "map_road.h"
#include "playtest.h"
#include "serial/record_codec.h"
#include "shape_catalogue.h"

namespace {

namespace fs = std::filesystem;
using namespace ks;
using namespace ks::design;

// Taken when --seed is not given. It feeds the plan, the map roads and the playtest deals; boards
// use the seeds stored in the plan rows.
constexpr std::uint64_t kDefaultSeed = 20240607;

// Makes missing folders first. An error there is left in ec and shows when the file cannot be
// opened. Binary mode keeps line ends the same on every platform.
bool WriteText(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Also reads the packaged level records, so the bytes must come through unchanged. If the file
// cannot be opened, text is left as it was.
bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

fs::path PlanPath(const fs::path& content) {
    return content / "design" / "campaign_plan.csv";
}

// The file number is row.source, not row.level; the header line inside names both.
fs::path SourcePath(const fs::path& content, const PlanRow& row) {
    return content / "levels" / (row.campaign == Campaign::STANDARD ? "standard" : "CE") /
           ("Level-" + std::to_string(row.source) + ".txt");
}

// Rebuilds each board from its row alone, so an edited plan row takes effect here. It stops at the
// first failure and leaves the files written before it in place.
bool WriteLevels(const CampaignPlan& plan, const fs::path& content) {
    for (const PlanRow& row : plan.rows) {
        BoardLayout board;
        std::string error;
        if (!BuildLevelBoard(row, board, &error)) {
            std::fprintf(stderr, "level_designer: %s\n", error.c_str());
            return false;
        }
        LevelSource source;
        source.header = LevelSourceHeader(row);
        // The lines keep the board's order, coins and emeralds before the cards that cover them.
        for (const auto& o : board) source.lines.push_back(ToSourceLine(o));
        if (!WriteText(SourcePath(content, row), FormatLevelSource(source))) {
            std::fprintf(stderr, "level_designer: cannot write %s\n",
                         SourcePath(content, row).c_str());
            return false;
        }
    }
    std::printf("wrote %zu level sources\n", plan.rows.size());
    return true;
}

// The road depends on the seed given on the command line, not on the plan. After an all run with
// --seed 5, maps needs --seed 5 again to draw the same road.
bool WriteMaps(const CampaignPlan& plan, const fs::path& content, std::uint64_t seed) {
    for (Campaign campaign : {Campaign::STANDARD, Campaign::COLLECTORS}) {
        const auto rows = plan.Rows(campaign);
        // The campaigns add 1 and 2 to the seed so that each road has its own. The loop below
        // pairs markers[i] with rows[i], one marker for each level.
        const MapRoad road = MakeMapRoad(static_cast<int>(rows.size()),
                                         seed + (campaign == Campaign::STANDARD ? 1 : 2));
        std::string levels, emeralds;
        for (size_t i = 0; i < rows.size(); ++i) {
            levels += std::to_string(rows[i]->level) + "," + std::to_string(road.markers[i].x) +
                      "," + std::to_string(road.markers[i].y) + "\n";
            // No level number is written here, so a line is tied to its level by position and both
            // texts must keep the same order.
            emeralds += std::to_string(rows[i]->emeralds) + "\n";
        }
        const fs::path dir =
            content / "maps" / (campaign == Campaign::STANDARD ? "standard" : "CE");
        if (!WriteText(dir / "MapLevels.txt", levels) ||
            !WriteText(dir / "MapLevelsEmeralds.txt", emeralds)) {
            std::fprintf(stderr, "level_designer: cannot write the map texts in %s\n", dir.c_str());
            return false;
        }
        std::printf("%s map: %zu markers over %d units (%d screens), closest two %.0f apart\n",
                    CampaignName(campaign), rows.size(), road.width, road.width / 1920,
                    ClosestMarkers(road.markers));
    }
    return true;
}

// Reports its own errors, so the caller only has to return.
bool LoadPlan(const fs::path& content, CampaignPlan& plan) {
    std::string text, error;
    if (!ReadText(PlanPath(content), text)) {
        std::fprintf(stderr, "level_designer: cannot read %s\n", PlanPath(content).c_str());
        return false;
    }
    if (!ReadPlanCsv(text, plan, &error)) {
        std::fprintf(stderr, "level_designer: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Returns 2, which tells a wrong call from the 1 that failed work gives.
int Usage() {
    std::fprintf(stderr,
                 "usage: level_designer all [--seed N] [--content DIR]\n"
                 "       level_designer levels|maps [--seed N] [--content DIR]\n"
                 "       level_designer playtest --data DIR [--deals N]\n"
                 "       level_designer catalogue\n"
                 "       level_designer shape FAMILY VARIANT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    fs::path content = "content", data;
    std::uint64_t seed = kDefaultSeed;
    int deals = 40;
    // The bound i + 1 < argc keeps argv[++i] inside the arguments, so an option at the end without
    // a value is ignored, as is an unknown word. Base 0 lets the seed be written in hexadecimal
    // with 0x.
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--content")
            content = argv[++i];
        else if (std::string_view(argv[i]) == "--data")
            data = argv[++i];
        else if (std::string_view(argv[i]) == "--deals")
            deals = std::atoi(argv[++i]);
        else if (std::string_view(argv[i]) == "--seed")
            seed = std::strtoull(argv[++i], nullptr, 0);
    }
    if (command == "catalogue" || command == "all") PrepareShapeCatalogues();
    if (command == "catalogue") {
        for (const auto& family : ShapeFamilies()) {
            const auto& entries = ShapeCatalogue(family);
            int lo = 1000, hi = 0;
            for (const auto& e : entries) lo = std::min(lo, e.cards), hi = std::max(hi, e.cards);
            std::printf("%-8s %4zu variants, %d to %d cards\n", family.c_str(), entries.size(), lo,
                        hi);
        }
        return 0;
    }
    // Without both names the command falls through to Usage.
    if (command == "shape" && argc > 3) {
        BoardLayout layout;
        std::string error;
        if (!BuildShape({argv[2], argv[3]}, layout, &error)) {
            std::printf("%s\n", error.c_str());
            return 1;
        }
        std::printf("%zu cards\n", layout.size());
        for (const auto& o : layout) std::printf("  %.0f %.0f %d\n", o.x, o.y, o.angle);
        return 0;
    }
    if (command == "all") {
        CampaignPlan plan;
        std::string error;
        // MakeCampaignPlan calls this for each finished row; the flush shows progress at once even
        // when output goes to a pipe.
        const bool ok = MakeCampaignPlan(seed, plan, &error, [](const PlanRow& r) {
            std::printf("level %3d  %-8s %-40s cards %2d  %s\n", r.level, r.family.c_str(),
                        r.variant.c_str(), r.cards, r.introduces.c_str());
            std::fflush(stdout);
        });
        if (!ok) {
            std::fprintf(stderr, "level_designer: %s\n", error.c_str());
            return 1;
        }
        // The plan is saved before the level sources are written, so it is on disk for a later
        // levels run even if a board fails.
        if (!WriteText(PlanPath(content), WritePlanCsv(plan))) return 1;
        // Maps are written only once every level has been.
        return WriteLevels(plan, content) && WriteMaps(plan, content, seed) ? 0 : 1;
    }
    if (command == "playtest" && !data.empty()) {
        double sums[2] = {}, perfect[2] = {};
        int counts[2] = {};
        // Levels are numbered through both campaigns: 1 to 200 standard, 201 to 320 collectors.
        for (int level = 1; level <= kStandardLevels + kCollectorsLevels; ++level) {
            const bool ce = level > kStandardLevels;
            std::string bytes;
            // The packaged file carries the running number, so the first collectors level is
            // CE/Levels/Level-201.bytes.
            if (!ReadText(data / (ce ? "CE/Levels" : "Levels") /
                              ("Level-" + std::to_string(level) + ".bytes"),
                          bytes)) {
                std::fprintf(stderr, "level_designer: level %d is not in %s\n", level,
                             data.c_str());
                return 1;
            }
            Level record;
            std::string error;
            if (!serial::Decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), record,
                                &error)) {
                std::fprintf(stderr, "level_designer: level %d: %s\n", level, error.c_str());
                return 1;
            }
            // Each level gets its own seed, fixed by the command's seed.
            const PlaytestResult r =
                Playtest(record, deals, seed + static_cast<std::uint64_t>(level));
            // ce serves as the index: 0 for standard, 1 for collectors.
            sums[ce] += r.cleared, perfect[ce] += r.perfect, ++counts[ce];
            std::printf("level %3d  clears %3.0f%%  clears all %3.0f%%\n", level, r.cleared * 100,
                        r.perfect * 100);
        }
        // Each level weighs the same in the averages. A missing level has already ended the run,
        // so neither count can be 0 here.
        for (int ce = 0; ce < 2; ++ce)
            std::printf("%s: clears %.1f%% of the board on average, all of it in %.1f%% of deals\n",
                        ce ? "collectors" : "standard", sums[ce] / counts[ce] * 100,
                        perfect[ce] / counts[ce] * 100);
        return 0;
    }
    if (command == "levels" || command == "maps") {
        CampaignPlan plan;
        if (!LoadPlan(content, plan)) return 1;
        if (command == "levels") return WriteLevels(plan, content) ? 0 : 1;
        return WriteMaps(plan, content, seed) ? 0 : 1;
    }
    // Reached by an unknown command, and by shape or playtest without what they need.
    return Usage();
}
