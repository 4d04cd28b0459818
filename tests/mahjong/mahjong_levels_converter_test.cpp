/*
 * Checks the conversion of text layout sources into packaged level records in three stages: the
 * parser on plain strings, the building of a level from tiles, and whole runs over a scratch
 * folder. The run tests share a fixture that writes three good sources before each test, so a test
 * spoils just the part it wants refused and then calls Run. Output files are read back as bytes,
 * which are decoded and compared with a freshly built level or held against bytes saved earlier.
 */
#include "mahjong_levels_converter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "serial/record_codec.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

TEST(MahjongLevelsConverterParse, AcceptsWhatEditorsWrite) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<MahjongLayoutTile> tiles;
    };
    const std::vector<MahjongLayoutTile> two = {{0, 100, 200}, {1, 144, 260}};
    const Case cases[] = {
        {"plain lines", "0|100|200\n1|144|260\n", two},
        {"no newline at the end", "0|100|200\n1|144|260", two},
        {"blank and white lines", "\n0|100|200\n   \n\t\n1|144|260\n\n", two},
        {"Windows line ends", "0|100|200\r\n\r\n1|144|260\r\n", two},
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "0|100|200\n1|144|260\n",
         two},
        {"spaces around the numbers", "  0 | 100 |200  \n1|+144| 260\n", two},
        {"negative coordinates", "0|-40|-5\n", {{0, -40, -5}}},
        {"nothing at all", "", {}},
        {"only blank lines", "\n\n  \r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list starts with a stale tile, so a parser that appended to it instead of replacing
        // it would fail. The cases without tiles also show that the list is emptied.
        std::vector<MahjongLayoutTile> tiles{{9, 9, 9}};
        std::string error;
        ASSERT_TRUE(MahjongLevelsConverter::ParseSource(c.text, tiles, &error)) << error;
        EXPECT_EQ(tiles, c.tiles);
    }
}

TEST(MahjongLevelsConverterParse, NamesTheBadLine) {
    struct Case {
        std::string text;
        const char* line;  // the start of the error
    };
    const Case cases[] = {
        {"0|100\n", "line 1:"},
        {"0|100|200\n0|100|200|300\n", "line 2:"},
        {"0|100|200\n\n0||200\n", "line 3:"},
        {"0|1e2|200\n", "line 1:"},
        {"0|100|2.5\n", "line 1:"},
        {"0|100|200x\n", "line 1:"},
        {"one|100|200\n", "line 1:"},
        {"0|99999999999|200\n", "line 1:"},
        {"0|100|200\n\r\n-1|100|200\n", "line 3: layer -1"},
        {"0 100 200\n", "line 1:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<MahjongLayoutTile> tiles{{9, 9, 9}};
        std::string error;
        EXPECT_FALSE(MahjongLevelsConverter::ParseSource(c.text, tiles, &error));
        // A search from position 0 backwards can match at the very start only, so this is a prefix
        // test and the wording after it stays free.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
        EXPECT_EQ(tiles, (std::vector<MahjongLayoutTile>{{9, 9, 9}})) << "left untouched";
    }
}

TEST(MahjongLevelsConverterLevel, KeepsSourceOrderAndPlacesEachTile) {
    MahjongLevelsConverter converter;
    converter.sizeX = 12.5f;
    // The layers run 2, 0, 1 so that any sorting by layer would break the comparison by index
    // below.
    const std::vector<MahjongLayoutTile> tiles = {{2, 300, 700}, {0, 960, 540}, {1, 10, 20}};
    const MahjongLevel level = converter.MakeLevel(tiles);
    ASSERT_EQ(level.tokens.size(), tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        const auto& token = *level.tokens[i];
        const auto p =
            MahjongLayout::TablePosition(tiles[i].layer, tiles[i].baseX, tiles[i].baseY, 12.5f);
        EXPECT_EQ(token.layer, tiles[i].layer);
        EXPECT_EQ(token.baseX, tiles[i].baseX);
        EXPECT_EQ(token.baseY, tiles[i].baseY);
        // A layout gives places only, so the kind stays 0 until a deal sets it.
        EXPECT_EQ(token.index, 0);
        EXPECT_FLOAT_EQ(token.x, p.x);
        EXPECT_FLOAT_EQ(token.y, p.y);
        EXPECT_FLOAT_EQ(token.z, p.z);
    }
    // Without tiles the token list must still exist rather than be null.
    EXPECT_FALSE(converter.MakeLevel({}).tokens.isNull());
}

// A scratch folder with layout sources, removed afterwards.
class MahjongLevelsConverterRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep test programs running side by side out of
        // each other's folder.
        root_ = fs::temp_directory_path() /
                ("ks_mahjong_converter_" + std::to_string(::getpid()) + "_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        // Only the source folder is made here. The empty range test relies on the output folder
        // not existing until a run writes to it.
        fs::create_directories(root_ / "src");
        converter_.firstLevel = 1;
        converter_.lastLevel = 3;
        for (int n = 1; n <= 3; ++n) WriteSource(n, Grid(n));
    }
    void TearDown() override { fs::remove_all(root_); }

    // 144 tiles in rows of twelve, shifted per layout so the layouts differ.
    static std::string Grid(int n, int count = 144) {
        std::string text;
        // Tile i lies on layer i / 72, in column i % 12 and row (i % 72) / 12. With n = 2, tile 85
        // is on layer 1, column 1, row 1, which gives "1|190|220".
        for (int i = 0; i < count; ++i)
            text += std::to_string(i / 72) + "|" + std::to_string(100 + 88 * (i % 12) + n) + "|" +
                    std::to_string(100 + 120 * ((i % 72) / 12)) + "\n";
        return text;
    }
    void WriteSource(int n, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before a run reads it. Opening it replaces the old content.
        std::ofstream(root_ / "src" / MahjongLevelsConverter::SourceName(n), std::ios::binary)
            << text;
    }
    bool Run(std::string* log = nullptr, std::string* errors = nullptr) {
        std::ostringstream out, err;
        const bool ok = converter_.Run(root_ / "src", root_ / "out", out, err);
        if (log) *log = out.str();
        if (errors) *errors = err.str();
        return ok;
    }
    fs::path Output(int n) const { return root_ / "out" / MahjongLevelsConverter::OutputName(n); }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened comes back as an empty string, not as an error.
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root_;
    MahjongLevelsConverter converter_;
};

TEST_F(MahjongLevelsConverterRun, WritesEveryLayoutAsARecordTheGameCanRead) {
    std::string log;
    ASSERT_TRUE(Run(&log));
    EXPECT_EQ(log, "Tokens: 144\nTokens: 144\nTokens: 144\nLevels saved\n");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::string bytes = ReadFile(Output(n));
        MahjongLevel level;
        std::string error;
        ASSERT_TRUE(serial::Decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), level, &error))
            << error;
        std::vector<MahjongLayoutTile> source;
        ASSERT_TRUE(MahjongLevelsConverter::ParseSource(Grid(n), source, nullptr));
        // The comparison goes by content, as the decoded level and the rebuilt one hold separate
        // token objects.
        EXPECT_TRUE(serial::DeepEqual(level, converter_.MakeLevel(source)));
    }
    EXPECT_FALSE(fs::exists(Output(4)));
}

TEST_F(MahjongLevelsConverterRun, ABadSourceLeavesThePackagedLayoutsAlone) {
    ASSERT_TRUE(Run());
    const std::string before = ReadFile(Output(1));
    struct Case {
        const char* what;
        int layout;
        std::string text;  // empty: the file is missing
        const char* message;
    };
    const Case cases[] = {
        {"a tile short", 2, Grid(2, 143), "Level-2.txt: 143 tiles, a layout needs 144"},
        {"a tile too many", 3, Grid(3, 145), "Level-3.txt: 145 tiles, a layout needs 144"},
        {"a broken line", 2, Grid(2) + "0|1|\n", "Level-2.txt: line 145:"},
        {"a missing file", 3, "", "Level-3.txt: cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text.empty())
            fs::remove(root_ / "src" / MahjongLevelsConverter::SourceName(c.layout));
        else
            WriteSource(c.layout, c.text);
        WriteSource(1, Grid(7));  // a good change that must not be written either
        std::string errors;
        EXPECT_FALSE(Run(nullptr, &errors));
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // Grid(7) starts at x 107 where Grid(1) starts at 101, so the bytes would differ if layout
        // 1 had been written before the fault in a later source was found.
        EXPECT_EQ(ReadFile(Output(1)), before);
        // Both sources are put back so that the next case again starts from three good files.
        WriteSource(1, Grid(1));
        WriteSource(c.layout, Grid(c.layout));
    }
}

TEST_F(MahjongLevelsConverterRun, AnEmptyRangeIsAnError) {
    // The fixture's last level is 3, so starting at 4 leaves no level to convert.
    converter_.firstLevel = 4;
    std::string errors;
    EXPECT_FALSE(Run(nullptr, &errors));
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(fs::exists(root_ / "out"));
}

}  // namespace
}  // namespace ks
