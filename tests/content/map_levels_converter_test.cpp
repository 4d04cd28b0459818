// The map level converter and how the game reads its record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "map_levels_converter.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Feeds level and emerald texts to the converter, in memory through its Build and from disk
// through Run, and checks the entries, the log lines, the error texts and the record that
// ReadMapLevels gives back. This helper serves the in-memory cases that must succeed. It collects
// the log in a local vector, so the old sink has to be back in place before the function returns
// and that vector dies. Failure is an EXPECT because gtest's ASSERT macros need a function
// returning void.
MapLevelsDataContainer Build(MapLevelsConverter c, const std::string& levels,
                             const std::string& emeralds, std::vector<std::string>* log = nullptr) {
    MapLevelsDataContainer out;
    std::string error;
    std::vector<std::string> lines;
    const LogSink old = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    const bool ok = c.Build(levels, emeralds, out, &error);
    SetLogSink(old);
    EXPECT_TRUE(ok) << error;
    if (log) *log = lines;
    return out;
}

TEST(MapLevelsConverter, LinesBecomeEntriesInOrder) {
    MapLevelsConverter c;
    c.levels = 3;
    std::vector<std::string> log;
    const auto out = Build(c, "1,120,80\n2,300,950\n3,-40,0\n4,1,1\n", "2\n0\n5\n", &log);
    ASSERT_EQ(out.levels.size(), 3u) << "only `levels` lines are read";
    EXPECT_EQ(out.levels[0]->levelId, 1);
    EXPECT_EQ(out.levels[0]->x, 120);
    EXPECT_EQ(out.levels[0]->y, 80);
    EXPECT_EQ(out.levels[0]->emeralds, 2);
    EXPECT_EQ(out.levels[1]->emeralds, 0);
    EXPECT_EQ(out.levels[2]->x, -40);
    EXPECT_EQ(out.levels[2]->emeralds, 5);
    // Comparing the whole vector also fails if the unread fourth line is logged.
    EXPECT_EQ(log, (std::vector<std::string>{"Level 1  xy: 120, 80  emeralds: 2",
                                             "Level 2  xy: 300, 950  emeralds: 0",
                                             "Level 3  xy: -40, 0  emeralds: 5"}));
}

TEST(MapLevelsConverter, CollectorsRunLogsPositionsOnly) {
    MapLevelsConverter c;
    c.levels = 1;
    c.isCE = true;
    std::vector<std::string> log;
    // The carriage returns must not spoil the last number of a line. Level 201 and its emerald are
    // still read, though the log leaves both out.
    Build(c, "201,10,20\r\n", "1\r\n", &log);
    EXPECT_EQ(log, std::vector<std::string>{"Level: 10, 20"});
}

TEST(MapLevelsConverter, MissingEmeraldLinesCountAsNone) {
    MapLevelsConverter c;
    c.levels = 3;
    c.quiet = true;
    // A short emerald text is filled up with zeros, while one longer than `levels` is refused in
    // the cases below.
    const auto out = Build(c, "1,0,0\n2,0,0\n3,0,0\n", "4\n");
    EXPECT_EQ(out.levels[0]->emeralds, 4);
    EXPECT_EQ(out.levels[1]->emeralds, 0);
    EXPECT_EQ(out.levels[2]->emeralds, 0);
}

TEST(MapLevelsConverter, BadTextsAreRefusedWithTheirLine) {
    struct Case {
        int levels;
        std::string levelsText, emeraldsText, what;
    };
    // A level text may be longer than `levels` but not shorter; for emeralds it is the other way
    // round. The malformed cases keep a good first line, so the expected 2 shows that lines are
    // counted from 1.
    const Case cases[] = {
        {3, "1,0,0\n2,0,0\n", "", "2 lines for 3 levels"},
        {1, "1,0,0\n", "1\n2\n", "MapLevelsEmeralds.txt: 2 lines for 1 levels"},
        {2, "1,0,0\n2;5;5\n", "", "MapLevels.txt:2:"},
        {2, "1,0,0\n2,5\n", "", "MapLevels.txt:2:"},
        {2, "1,0,0\n2,5,x\n", "", "MapLevels.txt:2:"},
        {2, "1,0,0\n2,5,5\n", "1\nmany\n", "MapLevelsEmeralds.txt:2:"},
    };
    for (const Case& k : cases) {
        MapLevelsConverter c;
        c.levels = k.levels;
        c.quiet = true;
        MapLevelsDataContainer out;
        std::string error;
        EXPECT_FALSE(c.Build(k.levelsText, k.emeraldsText, out, &error)) << k.levelsText;
        EXPECT_NE(error.find(k.what), std::string::npos) << error;
    }
}

TEST(MapLevelsConverter, TheGameTurnsYAndRenumbersTheCollectorsLevels) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("ks_map_levels_converter_test_" + std::to_string(::getpid()));
    // A failed ASSERT skips the removal at the end, so leftovers may be here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before Run
    // reads it.
    std::ofstream(dir / "MapLevels.txt") << "7,100,80\n9,200,1080\n13,300,0\n";
    std::ofstream(dir / "MapLevelsEmeralds.txt") << "1\n2\n3\n";
    for (bool ce : {false, true}) {
        MapLevelsConverter c;
        c.levels = 3;
        c.isCE = ce;
        c.quiet = true;
        c.inputFolder = dir;
        // Neither `data` nor `data/CE` exists yet; Run has to create the folders itself.
        c.outputFile = dir / "data" / (ce ? "CE/MapLevels.bytes" : "MapLevelsStandard.bytes");
        std::string error;
        ASSERT_TRUE(c.Run(&error)) << error;
        std::ifstream in(c.outputFile, std::ios::binary);
        // Without the extra parentheses this would declare a function.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        std::vector<MapLevelData> levels;
        ASSERT_TRUE(ReadMapLevels(bytes, ce, levels, &error)) << error;
        ASSERT_EQ(levels.size(), 3u);
        // The y read back is 1080 minus the stored one: 80 gives 1000, 1080 gives 0 and 0 gives
        // 1080. x stays as written.
        EXPECT_EQ(levels[0].y, 1000) << "a stored y of 80";
        EXPECT_EQ(levels[1].y, 0);
        EXPECT_EQ(levels[2].y, 1080);
        EXPECT_EQ(levels[2].x, 300);
        EXPECT_EQ(levels[2].emeralds, 3);
        // Collector's ids follow the position, so 7, 9 and 13 become 201, 202 and 203. The
        // standard record keeps its ids, gaps included.
        if (ce) {
            EXPECT_EQ(levels[0].levelId, 201);
            EXPECT_EQ(levels[1].levelId, 202);
            EXPECT_EQ(levels[2].levelId, 203);
        } else {
            EXPECT_EQ(levels[0].levelId, 7);
            EXPECT_EQ(levels[2].levelId, 13);
        }
    }
    MapLevelsConverter missing;
    missing.inputFolder = dir / "nowhere";
    std::string error;
    EXPECT_FALSE(missing.Run(&error));
    EXPECT_NE(error.find("MapLevels.txt"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ks
