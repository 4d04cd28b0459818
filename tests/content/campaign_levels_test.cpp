// The packaged levels and map data of both campaigns, as the build made them from content/:
// every level decodes, keeps to the board's rules, can be cleared, matches its row of the
// campaign plan and its map entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board_analysis.h"
#include "board_layout.h"
#include "campaign_plan.h"
#include "curriculum.h"
#include "fixed_deals.h"
#include "level_builder.h"
#include "level_converter.h"
#include "level_source.h"
#include "map_levels_converter.h"
#include "map_road.h"
#include "playtest.h"
#include "read_file.h"
#include "serial/record_codec.h"

namespace ks::design {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

// Everything the checks need, read once for the whole suite.
struct Campaigns {
    // Read from the source tree, while the levels and maps come from the build's output, so the
    // tests compare what was planned with what was packaged.
    CampaignPlan plan;
    std::map<int, Level> levels;  // by level number, 1-320
    // Load puts each level number either here or in levels, so errors.at(level) has the reason
    // whenever levels lacks that level.
    std::map<int, std::string> errors;
    // Indexed from 0 within each campaign: level 1 is standardMap[0] and level 201 is
    // collectorsMap[0].
    std::vector<MapLevelData> standardMap, collectorsMap;
    // Shared by the plan and both maps. It holds the reason of the last of these reads to fail,
    // and is empty when all three succeeded.
    std::string mapError;

    // The static local is filled on the first call and then shared by the tests as const, so the
    // 320 level files are read once per process and no test can replace the data for another.
    static const Campaigns& Get() {
        static const Campaigns c = Load();
        return c;
    }

    // Doesn't stop at a failure: each one is stored under its level or in mapError, so that the
    // tests can report it by name and still check the rest.
    static Campaigns Load() {
        Campaigns c;
        std::string error;
        if (!ReadPlanCsv(ReadFile(fs::path(KS_SOURCE_DIR) / "content/design/campaign_plan.csv"),
                         c.plan, &error))
            c.mapError = error;
        const fs::path data = KS_BUILD_DATA_DIR;
        for (int level = 1; level <= kStandardLevels + kCollectorsLevels; ++level) {
            // The collector's levels have a folder of their own but keep the running number, so
            // level 201 is CE/Levels/Level-201.bytes and not Level-1.
            const fs::path file = data / (level > kStandardLevels ? "CE/Levels" : "Levels") /
                                  ("Level-" + std::to_string(level) + ".bytes");
            const std::string bytes = ReadFile(file);
            Level record;
            std::string why;
            const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
            // Tested before decoding, so an empty read is reported with its path as a missing file
            // and not as a decoding error.
            if (bytes.empty())
                c.errors[level] = file.string() + " is missing";
            else if (!serial::Decode(raw, record, &why))
                c.errors[level] = why;
            else
                c.levels[level] = std::move(record);
        }
        for (bool ce : {false, true}) {
            const std::string bytes =
                ReadFile(data / (ce ? "CE/MapLevels.bytes" : "MapLevelsStandard.bytes"));
            const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
            std::string why;
            if (!ReadMapLevels(raw, ce, ce ? c.collectorsMap : c.standardMap, &why))
                c.mapError = why;
        }
        return c;
    }
};

// Keeps the order of the record's cards. The cover graph reads that order as the stacking order,
// so sorting or skipping entries here would change which card covers which. The stock is left out,
// since it does not lie on the board.
BoardLayout Board(const Level& level) {
    BoardLayout board;
    for (const auto& card : level.cards) board.push_back(FromRecord(*card, kDefaultBoardSizeX));
    return board;
}

// One check on one level: returns the first problem, or empty.
using LevelCheck =
    std::function<std::string(int level, const Level&, const BoardLayout&, const PlanRow&)>;

// An empty string means the check passed. Just the first problem is kept, so one bad level gives
// at most one failure per check.
std::string First(const std::vector<std::string>& problems) {
    return problems.empty() ? "" : problems.front();
}

// The checks every level must pass. (The main game's bot, once it can play a level to its
// end, joins this table as "the bot finishes it".)
const std::vector<std::pair<const char*, LevelCheck>>& LevelChecks() {
    // Built once. The test runs each row of this table on each decoded level, so a new rule needs
    // just a new entry. The name goes into the failure message, and since the inputs are const,
    // the order of the entries doesn't affect the results.
    static const std::vector<std::pair<const char*, LevelCheck>> checks = {
        {"board geometry", [](int, const Level&, const BoardLayout& b,
                              const PlanRow&) { return First(CheckLayoutGeometry(b)); }},
        {"special cards and covers", [](int, const Level&, const BoardLayout& b,
                                        const PlanRow&) { return First(CheckPieces(b)); }},
        {"can be cleared",
         [](int, const Level&, const BoardLayout& b, const PlanRow&) {
             // Clearing the board is not enough to pass: a simulation that cleared it but still
             // reported problems fails with the first of them.
             const ClearResult r = SimulateClearing(b);
             return r.clearedAll && r.problems.empty() ? std::string() : First(r.problems);
         }},
        {"matches its plan row",
         [](int, const Level& l, const BoardLayout& b, const PlanRow& row) {
             // The count is made from the board, which does not hold the stock, so the stock is
             // compared separately, from the record's deck.
             PlanRow counted = CountBoard(b);
             if (static_cast<int>(l.deck.size()) != row.stock)
                 return std::string("stock differs from the plan");
             return CompareCounts(row, counted);
         }},
        {"deals one full deck",
         [](int, const Level& l, const BoardLayout&, const PlanRow&) {
             // Counts the cards and collects their values, because either alone can mislead: 52
             // cards may hold a duplicate, and 52 different values may come with a 53rd card.
             std::set<int> values;
             int dealt = 0;
             // Goes through pointers, so the two lists are not copied into the braces.
             for (const auto* list : {&l.cards, &l.deck})
                 for (const auto& c : *list)
                     if (typeid(*c) == typeid(LevelCard))
                         ++dealt, values.insert(c->color * 13 + c->seq);
             return dealt == 52 && values.size() == 52 ? std::string()
                                                       : "the board and stock are not one deck";
         }},
        {"stock and board in balance",
         [](int, const Level& l, const BoardLayout& b, const PlanRow&) {
             // Both ends are allowed, 10 and 36. With 52 cards dealt in all and nothing but
             // playing cards in the stock, that leaves 16 to 42 of them for the board.
             const int stock = static_cast<int>(l.deck.size());
             int bare = 0;
             for (const auto& o : b) bare += o.isBare() ? 1 : 0;
             if (stock < 10 || stock > 36) return "a stock of " + std::to_string(stock);
             if (bare < 4)
                 return std::string("fewer than four bare cards for wild cards and butterflies");
             return std::string();
         }},
        {"piece ids",
         [](int level, const Level& l, const BoardLayout&, const PlanRow&) {
             // Counts the pieces alone, in the order of the record. Other cards in between are
             // passed over and use up no number.
             int k = 0;
             for (const auto& c : l.cards) {
                 const auto* res = dynamic_cast<const LevelRes*>(c.get());
                 if (!res) continue;
                 // The third piece of level 57 must be 5703. k is raised inside the comparison, so
                 // the message below already names the piece at fault, counted from 1.
                 if (res->resId != level * 100 + ++k)
                     return "piece " + std::to_string(k) + " has id " + std::to_string(res->resId);
             }
             // Two digits are left for the piece. A 101st piece of level 5 would get 601, the id
             // of the first piece of level 6.
             return k < 100 ? std::string() : std::string("too many pieces for unique ids");
         }},
    };
    return checks;
}

class CampaignLevels : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a plan
    // of full length. The message shows the reason stored by Load.
    void SetUp() override {
        const Campaigns& c = Campaigns::Get();
        ASSERT_EQ(c.plan.rows.size(), static_cast<size_t>(kStandardLevels + kCollectorsLevels))
            << c.mapError;
    }
};

TEST_F(CampaignLevels, EveryLevelDecodesAndPassesEveryCheck) {
    const Campaigns& c = Campaigns::Get();
    // Failures are counted over all levels, and the test ends at the eleventh, so a fault common
    // to the whole campaign does not flood the output.
    int failures = 0;
    for (const PlanRow& row : c.plan.rows) {
        const auto it = c.levels.find(row.level);
        if (it == c.levels.end()) {
            // Levels that could not be decoded are reported here with their reason. The other
            // tests pass over them or ask for a full set first.
            ADD_FAILURE() << "level " << row.level << ": " << c.errors.at(row.level);
            if (++failures > 10) return;
            continue;
        }
        const BoardLayout board = Board(it->second);
        // A failed check does not end the level: the later ones still run, so one run shows what
        // else is wrong with it.
        for (const auto& [name, check] : LevelChecks()) {
            const std::string problem = check(row.level, it->second, board, row);
            if (problem.empty()) continue;
            ADD_FAILURE() << "level " << row.level << ", " << name << ": " << problem;
            if (++failures > 10) return;
        }
    }
}

TEST_F(CampaignLevels, PieceIdsAreUniqueAcrossBothCampaigns) {
    std::set<int> ids;
    // A repeated id enters the set once but is counted here each time, so the two sizes differ as
    // soon as any id is used twice.
    size_t pieces = 0;
    for (const auto& [level, record] : Campaigns::Get().levels)
        for (const auto& card : record.cards)
            if (const auto* res = dynamic_cast<const LevelRes*>(card.get()))
                ids.insert(res->resId), ++pieces;
    EXPECT_EQ(ids.size(), pieces);
    // Without this, the test would pass with no levels loaded at all, as both counts would be 0.
    EXPECT_GT(pieces, 320u);
}

TEST_F(CampaignLevels, MapDataMatchesTheLevels) {
    const Campaigns& c = Campaigns::Get();
    // The sizes asserted next guard the indexing below, which does not check its range.
    ASSERT_TRUE(c.mapError.empty()) << c.mapError;
    ASSERT_EQ(c.standardMap.size(), static_cast<size_t>(kStandardLevels));
    ASSERT_EQ(c.collectorsMap.size(), static_cast<size_t>(kCollectorsLevels));
    for (int level = 1; level <= kStandardLevels + kCollectorsLevels; ++level) {
        const bool ce = level > kStandardLevels;
        // The collector's map starts at level 201, so level 320 is its entry 119.
        const MapLevelData& entry = ce ? c.collectorsMap[static_cast<size_t>(level - 201)]
                                       : c.standardMap[static_cast<size_t>(level - 1)];
        EXPECT_EQ(entry.levelId, level);
        EXPECT_GE(entry.emeralds, 0);
        EXPECT_LE(entry.emeralds, 5);
        const auto it = c.levels.find(level);
        // The map entry's own limits have been checked by now. Just the comparison with the level
        // needs the decoded record.
        if (it == c.levels.end()) continue;
        int emeralds = 0;
        // Counts the emeralds among the level's pieces, type 1, so that the map promises the
        // number that really lies on the board.
        for (const auto& card : it->second.cards)
            if (const auto* res = dynamic_cast<const LevelRes*>(card.get()))
                emeralds += res->type == 1 ? 1 : 0;
        EXPECT_EQ(entry.emeralds, emeralds) << "level " << level;
    }
}

TEST_F(CampaignLevels, MapMarkersWindAcrossTheMapApart) {
    const Campaigns& c = Campaigns::Get();
    for (const auto* map : {&c.standardMap, &c.collectorsMap}) {
        std::vector<MapPoint> points;
        // Starting values beyond any marker, so the first one replaces both. For an empty map the
        // width becomes -2^30 - 2^30 = -2^31, which still fits a 32-bit int and fails the width
        // check below.
        int minX = 1 << 30, maxX = -(1 << 30);
        for (const MapLevelData& m : *map) {
            points.push_back({m.x, m.y});
            minX = std::min(minX, m.x), maxX = std::max(maxX, m.x);
            // Loaded y counts up from the bottom; markers keep clear of both edges.
            EXPECT_GE(m.y, kMapBottomMargin - 1);
            EXPECT_LE(m.y, 1080 - kMapTopMargin + 1);
        }
        EXPECT_GE(ClosestMarkers(points), kMarkerSpacing) << "markers overlap";
        EXPECT_GT(maxX - minX, 3 * 1920) << "the map is several screens wide";
        // Starts at 1, since each marker is compared with the one before it. This is the upper
        // limit to the spacing checked above: markers must not crowd, yet the next level must stay
        // within two and a half spacings.
        for (size_t i = 1; i < map->size(); ++i)
            EXPECT_LT(std::hypot((*map)[i].x - (*map)[i - 1].x, (*map)[i].y - (*map)[i - 1].y),
                      2.5 * kMarkerSpacing)
                << "the road jumps at level " << (*map)[i].levelId;
    }
}

TEST_F(CampaignLevels, FixedDealsHaveTheirValues) {
    const Campaigns& c = Campaigns::Get();
    // Asserted first, because at() throws for a level that was not loaded.
    ASSERT_TRUE(c.levels.count(1) && c.levels.count(2));
    const Level& one = c.levels.at(1);
    // An upper limit and not an exact number: the level may use fewer values than its fixed deal
    // provides.
    EXPECT_LE(LevelOneValuesNeeded(one), kLevelOneValues);
    for (const auto& card : one.cards)
        EXPECT_EQ(typeid(*card), typeid(LevelCard)) << "level 1 holds playing cards only";
    const Level& two = c.levels.at(2);
    EXPECT_LE(LevelTwoValuesNeeded(two), kLevelTwoValues);
    // Level 2's fixed deal gives its first two cards the Ace of hearts and the 3 of tiles;
    // the emerald tip counts on them being the only cards over its emerald.
    const BoardLayout board = Board(two);
    const CoverGraph graph = BuildCoverGraph(board);
    // Indexes of the plain cards in board order, so plain[0] and plain[1] are the first two cards
    // and get the first two values of the deal.
    std::vector<int> plain;
    for (size_t i = 0; i < board.size(); ++i)
        if (board[i].isPlainCard()) plain.push_back(static_cast<int>(i));
    ASSERT_GE(plain.size(), 2u);
    int emeralds = 0;
    for (size_t i = 0; i < board.size(); ++i) {
        if (board[i].kind != ObjectKind::EMERALD) continue;
        ++emeralds;
        // Compares the whole list, so a third card over the emerald fails as well as a missing
        // one.
        EXPECT_EQ(graph.above[i], (std::vector<int>{plain[0], plain[1]}));
    }
    // A level without an emerald would skip the check in the loop and pass. A second emerald would
    // leave the tip unclear.
    EXPECT_EQ(emeralds, 1);
    // Nothing may lie on the two cards, so that both are open from the start.
    for (int card : {plain[0], plain[1]})
        EXPECT_TRUE(graph.above[static_cast<size_t>(card)].empty());
}

TEST_F(CampaignLevels, CoversComeInOneAtATimeThenTogether) {
    const Campaigns& c = Campaigns::Get();
    // Turns an introduction's name into the plan columns that show it. For the pairs either half
    // counts, so a tool that turns up before its cover is found too. An unknown name gives false,
    // and its introduction then fails the check of the first level.
    const auto has = [](const PlanRow& r, const std::string& name) {
        if (name == "ice") return r.ice > 0;
        if (name == "bushes+sickle") return r.bushes > 0 || r.sickles > 0;
        if (name == "ribbons+scissors") return r.ribbonCards > 0 || r.scissors > 0;
        if (name == "chains+hammer") return r.chainCards > 0 || r.hammers > 0;
        if (name == "key+lock") return r.keys > 0 || r.locks > 0;
        if (name == "colour seals") return r.colourSealCards > 0;
        if (name == "group seals") return r.groupSealCards > 0;
        return false;
    };
    for (const Introduction& intro : Introductions()) {
        // 0 stands for "not found yet". Once it is set, later rows are not looked at, so this
        // finds the first row in the plan's order.
        int first = 0;
        for (const PlanRow& r : c.plan.rows)
            if (!first && has(r, intro.name)) first = r.level;
        EXPECT_EQ(first, intro.level) << intro.name;
        const PlanRow* row = c.plan.Find(intro.level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->introduces, intro.name);
        // The level that brings in a cover must hold none of the others, not even those the player
        // has already met.
        for (const Introduction& other : Introductions()) {
            if (other.name == intro.name) continue;
            EXPECT_FALSE(has(*row, other.name)) << intro.name << " comes in alone";
        }
    }
    // Late levels mix several.
    int mixed = 0;
    for (const PlanRow& r : c.plan.rows) {
        int kinds = 0;
        for (const Introduction& intro : Introductions()) kinds += has(r, intro.name) ? 1 : 0;
        // && binds tighter than ?:, so a row adds 1 when it is past level 150 and holds at least
        // three kinds. That leaves 170 rows, of which more than 100 must be mixed.
        mixed += r.level > 150 && kinds >= 3 ? 1 : 0;
    }
    EXPECT_GT(mixed, 100);
}

TEST_F(CampaignLevels, TheCollectorsCampaignIsHarder) {
    const Campaigns& c = Campaigns::Get();
    double standardCards = 0, collectorsCards = 0;
    // The conditional yields the variable itself and not a copy, so += adds to the sum of the
    // row's own campaign.
    for (const PlanRow& r : c.plan.rows)
        (r.campaign == Campaign::STANDARD ? standardCards : collectorsCards) += r.cards;
    double firstCollectors = 0, lastCollectors = 0;
    for (const PlanRow& r : c.plan.rows) {
        // Each sum covers twenty levels, 201 to 220 and 301 to 320, so dividing each term by 20
        // makes it their average.
        if (r.level > 200 && r.level <= 220) firstCollectors += r.difficulty / 20.0;
        if (r.level > 300) lastCollectors += r.difficulty / 20.0;
    }
    // Bigger boards with more covers; the climb starts again lower, since the collector's
    // castles ask for most of its emeralds, and rises all the way.
    EXPECT_GT(collectorsCards / kCollectorsLevels, standardCards / kStandardLevels + 4);
    EXPECT_GT(lastCollectors, firstCollectors + 20) << "the collector's campaign climbs";
}

// A greedy player on random deals: the campaign starts gentle, grows harder, the collector's
// campaign is harder on the whole and ends hardest, and no level is out of reach.
TEST_F(CampaignLevels, DifficultyRisesAndNoLevelIsHopeless) {
    const Campaigns& c = Campaigns::Get();
    std::map<int, double> cleared;
    for (const auto& [level, record] : c.levels) {
        // The last argument depends on the level number alone, 1057 for level 57, so a run can be
        // repeated and adding a level does not disturb the results of the others.
        const PlaytestResult r = Playtest(record, 16, 1000 + static_cast<std::uint64_t>(level));
        cleared[level] = r.cleared;
        EXPECT_GT(r.cleared, 0.2) << "level " << level;
    }
    // Needed before the averages: cleared[l] would quietly add a 0 for a level that is absent and
    // pull its average down.
    ASSERT_EQ(cleared.size(), static_cast<size_t>(kStandardLevels + kCollectorsLevels));
    // Both ends are included, so mean(1, 20) divides by 20.
    const auto mean = [&](int from, int to) {
        double sum = 0;
        for (int l = from; l <= to; ++l) sum += cleared[l];
        return sum / (to - from + 1);
    };
    EXPECT_GT(mean(1, 20), 0.95);
    // The margins keep small differences from passing as a climb: if the first twenty levels
    // average 0.96, levels 181 to 200 must stay below 0.86.
    EXPECT_LT(mean(181, 200), mean(1, 20) - 0.1);
    EXPECT_LT(mean(201, 320), mean(1, 200) - 0.04);
    EXPECT_LT(mean(301, 320), mean(181, 200)) << "the collector's end is the hardest";
    EXPECT_LT(mean(301, 320), mean(201, 220) - 0.15);
}

// The committed sources are what the designer makes of the plan: a change to the designer
// that is not followed by a new run shows here.
TEST_F(CampaignLevels, SourcesAreTheDesignersWorkFromThePlan) {
    const Campaigns& c = Campaigns::Get();
    // A sample with both ends of each campaign, 1 and 200, 201 and 320, the second fixed deal, and
    // a few levels in between.
    for (int level : {1, 2, 57, 143, 200, 201, 288, 320}) {
        const PlanRow* row = c.plan.Find(level);
        ASSERT_NE(row, nullptr);
        BoardLayout board;
        std::string error;
        ASSERT_TRUE(BuildLevelBoard(*row, board, &error)) << error;
        LevelSource built;
        built.header = LevelSourceHeader(*row);
        for (const auto& o : board) built.lines.push_back(ToSourceLine(o));
        // The source file is named by the row's source number within its campaign folder, not by
        // the running level number that the packaged files use.
        const fs::path file = fs::path(KS_SOURCE_DIR) / "content/levels" /
                              (row->campaign == Campaign::STANDARD ? "standard" : "CE") /
                              ("Level-" + std::to_string(row->source) + ".txt");
        // Compare line by line, so a difference names its line.
        std::stringstream committed(ReadFile(file)), expected(FormatLevelSource(built));
        std::string a, b;
        for (int line = 1; std::getline(expected, b); ++line) {
            // False when the committed file ends early. The message then shows an empty text for
            // its side and not what was left in a.
            const bool more = static_cast<bool>(std::getline(committed, a));
            if (!more || a != b) {
                ADD_FAILURE() << file << ":" << line << ": \"" << (more ? a : "")
                              << "\", the designer makes \"" << b << "\"";
                // One missing or added line would shift the lines after it, so just the first
                // difference is reported.
                break;
            }
        }
        // The loop follows the expected text, so surplus lines at the end of the committed file
        // show up here.
        EXPECT_FALSE(std::getline(committed, a))
            << file << " has more lines than the designer makes";
    }
}

}  // namespace
}  // namespace ks::design
