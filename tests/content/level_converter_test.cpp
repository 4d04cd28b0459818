// The level converter: source lines to level records, and its errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "level_converter.h"
#include "level_source.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// A source line with everything but the code and position at zero.
std::string Line(int code, int x = 960, int y = 540,
                 const std::string& rest = "0|0|0|0|0|0|0|0|0|0|0") {
    // Three fields here and eleven in rest make the fourteen that a source line needs. A caller
    // that passes its own rest has to keep to eleven.
    return std::to_string(code) + "|" + std::to_string(x) + "|" + std::to_string(y) + "|" + rest;
}

// For sources that are meant to be good. A parse error is recorded as a failure with its text, but
// the test goes on with whatever was read.
LevelSource Parse(const std::string& text) {
    LevelSource source;
    std::string error;
    EXPECT_TRUE(ParseLevelSource(text, "test.txt", source, &error)) << error;
    return source;
}

// A set drops duplicates, so 52 entries from 52 cards prove that each pair of colour and seq is
// there exactly once.
std::set<std::pair<int, int>> Values(const std::vector<std::shared_ptr<LevelCard>>& cards) {
    std::set<std::pair<int, int>> v;
    for (const auto& c : cards) v.insert({c->color, c->seq});
    return v;
}

// Gives each test an input folder of its own and a silent log, and undoes both afterwards.
class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetLogSink hands back the sink that was in place, which is kept for TearDown.
        quiet_ = SetLogSink([](std::string_view) {});
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("ks_level_converter_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, so the tests that check for a missing
        // output file start from nothing. The "out" folder is not made here.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "in");
    }
    void TearDown() override {
        SetLogSink(quiet_);
        fs::remove_all(dir_);
    }
    void Write(int source, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before a converter opens it.
        std::ofstream(dir_ / "in" / ("Level-" + std::to_string(source) + ".txt")) << text;
    }
    // Both ends of the range are converted. The converter is quiet, so its run does not log each
    // piece.
    LevelConverter Converter(int start, int end, bool ce = false) {
        LevelConverter c;
        c.startLevel = start;
        c.endLevel = end;
        c.isCE = ce;
        c.quiet = true;
        c.inputFolder = dir_ / "in";
        c.outputFolder = dir_ / "out";
        return c;
    }
    fs::path dir_;
    // Holds the sink from before the test, not the silent one that is in use while the test runs.
    LogSink quiet_;
};

TEST(LevelConverter, HeaderOnlySourceGivesAFullStockAndNoBoard) {
    LevelConverter converter;
    // The blank line and the line of spaces make no cards. With nothing dealt, the whole deck of
    // 52 stays in the stock.
    const Level level = converter.BuildLevel(Parse("just a header\n\n   \n"), 5);
    EXPECT_TRUE(level.cards.empty());
    ASSERT_EQ(level.deck.size(), 52u);
    EXPECT_EQ(Values(level.deck.items()).size(), 52u) << "every value exactly once";
    EXPECT_TRUE(level.waste.empty());
    EXPECT_EQ(level.emeraldsAtStart, 0);
    EXPECT_FALSE(level.isLevelPlayed);
}

TEST(LevelConverter, DealtCardsComeOffTheFrontOfTheShuffledStock) {
    std::string text = "header\n";
    // Codes 0 down to -29. Codes of 0 and below are dealt from the deck, and the code itself
    // becomes the card's id, which is checked below.
    for (int i = 0; i < 30; ++i) text += Line(-i, 100 + i * 50, 300) + "\n";
    LevelConverter converter;
    // Two generators with the same seed: one shuffles a deck for reference and the other goes into
    // BuildLevel. They agree as long as BuildLevel draws nothing else before it shuffles, so a new
    // random choice ahead of the shuffle breaks this test.
    Random a(77), b(77);
    Level shuffled;
    LevelConverter::MakeShuffledDeck(shuffled, a);
    const Level level = converter.BuildLevel(Parse(text), 3, b);
    ASSERT_EQ(level.cards.size(), 30u);
    ASSERT_EQ(level.deck.size(), 22u);
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(level.cards[i]->color, shuffled.deck[i]->color) << i;
        EXPECT_EQ(level.cards[i]->seq, shuffled.deck[i]->seq) << i;
        EXPECT_EQ(level.cards[i]->id, -static_cast<int>(i));
    }
    // The stock goes on where the deal stopped: 30 cards are dealt, so stock card 0 is shuffled
    // card 30, and 22 remain.
    for (size_t i = 0; i < 22; ++i) EXPECT_EQ(level.deck[i]->seq, shuffled.deck[30 + i]->seq);
    // Board and stock together must again be one full deck, so no card was both dealt and left in
    // the stock.
    std::vector<std::shared_ptr<LevelCard>> all = level.cards.items();
    all.insert(all.end(), level.deck.begin(), level.deck.end());
    EXPECT_EQ(Values(all).size(), 52u);
}

TEST(LevelConverter, ShufflesDifferByLevelButRepeatForTheSameLevel) {
    LevelConverter converter;
    // Turns the stock into plain numbers from 0 to 51 that can be compared, as the lists
    // themselves hold pointers.
    const auto order = [](const Level& l) {
        std::vector<int> v;
        for (const auto& c : l.deck) v.push_back(c->color * 13 + c->seq);
        return v;
    };
    const LevelSource empty = Parse("h\n");
    // The same converter builds both levels, so this also shows that the first build leaves
    // nothing behind that changes the second.
    EXPECT_EQ(order(converter.BuildLevel(empty, 9)), order(converter.BuildLevel(empty, 9)));
    EXPECT_NE(order(converter.BuildLevel(empty, 9)), order(converter.BuildLevel(empty, 10)));
    std::vector<int> sorted = order(converter.BuildLevel(empty, 9));
    // A deck that was never shuffled would pass the first comparison, so its order is checked as
    // well.
    EXPECT_FALSE(std::is_sorted(sorted.begin(), sorted.end()));
}

TEST(LevelConverter, PiecesGetLevelIdsInFileOrderAndLogThem) {
    std::vector<std::string> log;
    // This converter is not set to quiet, so that its log can be read. The sink refers to the
    // local log, so it has to be taken out again before the test ends.
    const LogSink old = SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    LevelConverter converter;
    // The playing card between the two pieces takes no number, so they get 701 and 702 and not 701
    // and 703.
    const Level level = converter.BuildLevel(
        Parse("h\n" + Line(5001, 960, 540) + "\n" + Line(0) + "\n" + Line(5000, 0, 0) + "\n"), 7);
    // Put back before the first ASSERT, which leaves the test at once when it fails and would
    // otherwise leave the sink pointing at a vector that is gone.
    SetLogSink(old);
    ASSERT_EQ(level.cards.size(), 3u);
    const auto* emerald = dynamic_cast<const LevelRes*>(level.cards[0].get());
    const auto* coin = dynamic_cast<const LevelRes*>(level.cards[2].get());
    ASSERT_NE(emerald, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(emerald->type, 1);
    EXPECT_EQ(emerald->resId, 701);
    // The source position (960, 540) is the middle of the 1920 by 1080 layout, which is the origin
    // of the board.
    EXPECT_FLOAT_EQ(emerald->x, 0.0f);
    EXPECT_FLOAT_EQ(emerald->y, 0.0f);
    EXPECT_EQ(coin->type, 0);
    EXPECT_EQ(coin->resId, 702);
    EXPECT_EQ(level.deck.size(), 51u) << "pieces are not dealt from the deck";
    EXPECT_EQ(log,
              (std::vector<std::string>{"Adding Resource (1) = 701", "Adding Resource (0) = 702"}));
}

TEST(LevelConverter, CollectorsPiecesAreNumberedAsLevelsFrom201) {
    LevelConverter converter;
    converter.isCE = true;
    converter.quiet = true;
    // Source level 1 is stored as level 201, so its first piece gets 201 * 100 + 1 = 20101.
    const Level level =
        converter.BuildLevel(Parse("h\n" + Line(5001) + "\n" + Line(5001, 100, 100) + "\n"), 1);
    EXPECT_EQ(dynamic_cast<const LevelRes&>(*level.cards[0]).resId, 20101);
    EXPECT_EQ(dynamic_cast<const LevelRes&>(*level.cards[1]).resId, 20102);
    EXPECT_EQ(converter.StoredLevelNumber(120), 320);
    EXPECT_EQ(converter.OutputPath(1).filename(), "Level-201.bytes");
}

TEST(LevelConverter, PositionsMapTheLayoutOntoTheBoard) {
    struct Case {
        int x, y, angle;
        float sizeX, wantX, wantY;
        int wantRotation;
    };
    // x goes from 0..1920 to a board sizeX wide and centred on 0: for 480 on a width of 16 that is
    // (0.25 - 0.5) * 16 = -4. y is turned over and always spans 10, whatever the width: 810 gives
    // (0.5 - 0.75) * 10 = -2.5. Turning y over reverses the sense of rotation, so the angle
    // changes its sign.
    const Case cases[] = {
        {960, 540, 0, 17.0f, 0.0f, 0.0f, 0},
        {0, 0, 30, 17.0f, -8.5f, 5.0f, -30},
        {1920, 1080, -45, 20.0f, 10.0f, -5.0f, 45},
        {480, 810, 90, 16.0f, -4.0f, -2.5f, -90},
    };
    for (const Case& c : cases) {
        LevelConverter converter;
        converter.sizeX = c.sizeX;
        const Level level =
            converter.BuildLevel(Parse("h\n0|" + std::to_string(c.x) + "|" + std::to_string(c.y) +
                                       "|" + std::to_string(c.angle) + "|0|0|0|0|0|0|0|0|0|0\n"),
                                 1);
        // The records hold floats, so the positions are compared with a small tolerance.
        EXPECT_NEAR(level.cards[0]->x, c.wantX, 1e-4) << c.x;
        EXPECT_NEAR(level.cards[0]->y, c.wantY, 1e-4) << c.y;
        EXPECT_EQ(level.cards[0]->rotation, c.wantRotation);
    }
}

TEST(LevelConverter, CodesMakeTheirRecordClasses) {
    LevelConverter converter;
    const Level level =
        converter.BuildLevel(Parse("h\n" + Line(101) + "\n" + Line(102) + "\n" + Line(103) + "\n" +
                                   Line(104) + "\n" + Line(7) + "\n" + Line(-4) + "\n"),
                             2);
    ASSERT_EQ(level.cards.size(), 6u);
    EXPECT_NE(dynamic_cast<const LevelSickleCard*>(level.cards[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const LevelKeyCard*>(level.cards[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<const LevelLockCard*>(level.cards[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<const LevelHammerCard*>(level.cards[3].get()), nullptr);
    // The four tool cards carry -1 for colour and seq, so they cannot be taken for a card of the
    // deck, and they keep their source code as id.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(level.cards[static_cast<size_t>(i)]->color, -1);
        EXPECT_EQ(level.cards[static_cast<size_t>(i)]->seq, -1);
        EXPECT_EQ(level.cards[static_cast<size_t>(i)]->id, 101 + i);
    }
    // A positive code of no meaning is an Ace of clover of its own, not dealt.
    EXPECT_EQ(typeid(*level.cards[4]), typeid(LevelCard));
    EXPECT_EQ(level.cards[4]->color, 0);
    EXPECT_EQ(level.cards[4]->seq, 0);
    EXPECT_EQ(level.cards[4]->id, 7);
    EXPECT_EQ(level.cards[5]->id, -4);
    EXPECT_EQ(level.deck.size(), 51u) << "only the card of code -4 is dealt";
}

TEST(LevelConverter, CoversCountersAndSeals) {
    // The expected lists hold the four seal slots in source order, each with the anchor computed
    // for the same slot.
    struct Case {
        std::string fields;  // ribbons .. cover, 11 fields
        CardCoverType cover;
        std::vector<int> seals, anchors;
    };
    // Cover codes 2, 4 and 5 have a meaning and 3 falls back to none. The anchors depend on the
    // maximum as well as on the slot: a seal in the last slot gets anchor 3 when the maximum is
    // three and 4 when it is four. With a maximum of one or five the anchors stay 0, even though
    // the seals are kept.
    const Case cases[] = {
        {"0|0|0|0|0|0|0|0|0|0|2", CardCoverType::BUSH, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"0|0|0|0|0|0|0|0|0|0|4", CardCoverType::ICE, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"0|0|0|0|0|0|0|0|0|0|5", CardCoverType::SCISSORS, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"0|0|0|0|0|0|0|0|0|0|3", CardCoverType::NONE, {0, 0, 0, 0}, {0, 0, 0, 0}},
        // angle|ribbons|max|chains|max|max seals|seal 0..3|cover
        {"0|0|0|0|0|1|0|0|0|4|0", CardCoverType::NONE, {0, 0, 0, 4}, {0, 0, 0, 0}},
        {"0|0|0|0|0|2|2|0|6|0|0", CardCoverType::NONE, {2, 0, 6, 0}, {1, 0, 3, 0}},
        {"0|0|0|0|0|3|1|5|0|3|0", CardCoverType::NONE, {1, 5, 0, 3}, {1, 0, 0, 3}},
        {"0|0|0|0|0|4|1|2|3|4|0", CardCoverType::NONE, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"0|0|0|0|0|5|1|2|3|4|0", CardCoverType::NONE, {1, 2, 3, 4}, {0, 0, 0, 0}},
        {"0|0|0|0|0|1|2|3|0|0|0", CardCoverType::NONE, {2, 3, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        LevelConverter converter;
        const Level level = converter.BuildLevel(Parse("h\n0|960|540|" + c.fields + "\n"), 1);
        const LevelCard& card = *level.cards[0];
        EXPECT_EQ(card.coverType, c.cover) << c.fields;
        EXPECT_EQ(card.seals.items(), c.seals) << c.fields;
        EXPECT_EQ(card.sealsPoint.items(), c.anchors) << c.fields;
    }
    LevelConverter converter;
    // After the angle come 2 of 3 ribbons, 1 of 4 chains and at most 2 seals. Current and maximum
    // differ in both pairs, so a converter that swapped them would be caught.
    const Level level = converter.BuildLevel(Parse("h\n0|960|540|0|2|3|1|4|2|5|1|0|0|4\n"), 1);
    const LevelCard& counters = *level.cards[0];
    EXPECT_EQ(counters.currRibbons, 2);
    EXPECT_EQ(counters.maxRibbons, 3);
    EXPECT_EQ(counters.currChains, 1);
    EXPECT_EQ(counters.maxChains, 4);
    EXPECT_EQ(counters.maxSeals, 2);
    EXPECT_EQ(counters.coverType, CardCoverType::ICE);
}

TEST(LevelSource, BadLinesNameTheFileAndLine) {
    struct Case {
        std::string line, what;
    };
    // Fields are counted from 0, so x is field 1 and the cover is field 13. A number must be whole
    // and present, as an empty field is not read as 0, and it must fit: 99999999999 is too large
    // for a 32-bit int.
    const Case cases[] = {
        {"0|960|540", "found 3"},
        {"0|960|540|0|0|0|0|0|0|0|0|0|0", "found 13"},
        {"0|x|540|0|0|0|0|0|0|0|0|0|0|0", "field 1"},
        {"0|9.5|540|0|0|0|0|0|0|0|0|0|0|0", "field 1"},
        {"0|960||0|0|0|0|0|0|0|0|0|0|0", "field 2"},
        {"0|960|540|0|0|0|0|0|0|0|0|0|0|99999999999", "field 13"},
    };
    for (const Case& c : cases) {
        LevelSource source;
        std::string error;
        // The bad line is the fourth: a header, a good line and a blank line come before it. The
        // reported number therefore counts lines of the file, not of the parsed cards.
        EXPECT_FALSE(ParseLevelSource("header\n" + Line(0) + "\n\n" + c.line + "\n", "Level-4.txt",
                                      source, &error))
            << c.line;
        EXPECT_NE(error.find("Level-4.txt:4:"), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
}

TEST(LevelSource, FormatReadsBackTheSameLines) {
    LevelSource source;
    source.header = "Keepstone level";
    LevelSourceLine a;
    // Between them the two lines give a value to each counter, the cover and some of the seals,
    // with negative numbers among them, so a field that is dropped or swapped on the way shows up.
    a.code = 5001, a.x = 12, a.y = -3, a.angle = -45, a.seals = {1, 0, 6, 0}, a.maxSeals = 2,
    a.cover = 4;
    LevelSourceLine b;
    b.code = -2, b.ribbons = 3, b.maxRibbons = 3, b.chains = 1, b.maxChains = 2;
    source.lines = {a, b};
    LevelSource back;
    std::string error;
    ASSERT_TRUE(ParseLevelSource(FormatLevelSource(source), "x", back, &error)) << error;
    EXPECT_EQ(back.header, source.header);
    EXPECT_EQ(back.lines, source.lines);
}

TEST_F(TempFolder, RunWritesEveryLevelOfTheRangeAndReadsBack) {
    Write(1, "h\n" + Line(0) + "\n");
    Write(2, "h\n" + Line(5001) + "\n" + Line(0, 100, 100) + "\n");
    std::vector<std::string> log;
    // Replaces the silent sink for the length of the run, to see what a quiet converter still
    // logs.
    SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    LevelConverter converter = Converter(1, 2, true);
    std::string error;
    const bool ok = converter.Run(&error);
    // Silent again before anything can end the test, because the collecting sink refers to the
    // local log, which is gone by the time TearDown runs.
    SetLogSink([](std::string_view) {});
    ASSERT_TRUE(ok) << error;
    // Level 2 holds a piece, but a quiet converter does not log it, so the closing line is all
    // there is.
    EXPECT_EQ(log, std::vector<std::string>{"Levels saved"});
    // Input files are numbered from 1, while the outputs of a collector's run are numbered from
    // 201.
    for (int i : {1, 2}) {
        std::ifstream in(dir_ / "out" / ("Level-" + std::to_string(200 + i) + ".bytes"),
                         std::ios::binary);
        ASSERT_TRUE(in) << i;
        // The extra parentheses make this a variable. Without them C++ would read the line as the
        // declaration of a function.
        const serial::Bytes bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        Level level;
        ASSERT_TRUE(serial::Decode(bytes, level, &error)) << error;
        LevelSource source;
        std::ifstream text(dir_ / "in" / ("Level-" + std::to_string(i) + ".txt"));
        const std::string s((std::istreambuf_iterator<char>(text)),
                            std::istreambuf_iterator<char>());
        ASSERT_TRUE(ParseLevelSource(s, "x", source, &error));
        // Builds the level again from the same source and number. The shuffle repeats for the same
        // number, so the decoded file must match in full, card values included.
        EXPECT_TRUE(serial::DeepEqual(level, converter.BuildLevel(source, i))) << i;
    }
}

TEST_F(TempFolder, ABadLineOrAMissingFileStopsTheRun) {
    Write(1, "h\n" + Line(0) + "\n");
    Write(2, "h\n" + Line(0) + "\n0|1|2|3\n");
    Write(3, "h\n");
    std::string error;
    LevelConverter bad = Converter(1, 3);
    EXPECT_FALSE(bad.Run(&error));
    EXPECT_NE(error.find("Level-2.txt:3:"), std::string::npos) << error;
    // Levels are written as they are converted: the one before the fault is already on disk and
    // stays there. The source of level 3 is good, so its absence shows that the run ended.
    EXPECT_TRUE(fs::exists(dir_ / "out" / "Level-1.bytes"));
    EXPECT_FALSE(fs::exists(dir_ / "out" / "Level-3.bytes")) << "the run stops at the bad level";

    // Level 3 has a source and level 4 has none, so the error must name the absent file.
    LevelConverter missing = Converter(3, 4);
    EXPECT_FALSE(missing.Run(&error));
    EXPECT_NE(error.find("Level-4.txt"), std::string::npos) << error;

    std::string many = "h\n";
    // Code 0 is a dealt card, and 53 of them ask for one more than the deck holds. They all lie on
    // the same spot, which does not matter to the converter.
    for (int i = 0; i < 53; ++i) many += Line(0) + "\n";
    Write(5, many);
    LevelConverter tooMany = Converter(5, 5);
    EXPECT_FALSE(tooMany.Run(&error));
    EXPECT_NE(error.find("53 dealt cards"), std::string::npos) << error;
}

TEST_F(TempFolder, ALevelConvertsTheSameInAnyRange) {
    for (int i = 1; i <= 3; ++i) Write(i, "h\n" + Line(0) + "\n" + Line(5001, 10, 10) + "\n");
    std::string error;
    LevelConverter all = Converter(1, 3);
    ASSERT_TRUE(all.Run(&error)) << error;
    // Opens the file in binary mode, so that the bytes are compared exactly as written.
    const auto read = [&](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Read before the second run, which writes to the same path.
    const std::string first = read(dir_ / "out" / "Level-2.bytes");
    LevelConverter one = Converter(2, 2);
    ASSERT_TRUE(one.Run(&error)) << error;
    // Equal bytes show that level 2 does not depend on level 1 having been converted before it.
    // One random generator carried through the whole range would break this.
    EXPECT_EQ(read(dir_ / "out" / "Level-2.bytes"), first);
}

}  // namespace
}  // namespace ks
