// Reading text table lines and looking texts up by key.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "texts/text_manager.h"
#include "texts/text_tag.h"

namespace ks {
namespace {

struct LineCase {
    const char* name;
    std::string line;
    std::optional<TextTag> expected;  // none: the line gives no entry
};

class ParseLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseLine, GivesTheExpectedEntry) {
    const LineCase& c = GetParam();
    EXPECT_EQ(ParseTextLine(c.line), c.expected) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLine,
    ::testing::Values(
        LineCase{"Plain", "{Play} Start the game", TextTag{"PLAY", "Start the game"}},
        // The one character after the first closing brace is skipped, whatever it is.
        LineCase{"SecondBraceSkipped", "{A}{B} x", TextTag{"A", "B} x"}},
        LineCase{"DoubledBraces", "{{Both}} sides", TextTag{"BOTH", " sides"}},
        LineCase{"SeparatorIsAnyCharacter", "{Tab}\tTabbed", TextTag{"TAB", "Tabbed"}},
        LineCase{"NoSeparatorEatsFirstLetter", "{Glued}Text", TextTag{"GLUED", "ext"}},
        LineCase{"TextNotTrimmed", "{Spaced}   two  ", TextTag{"SPACED", "  two  "}},
        LineCase{"KeyTrimmedAfterUpperCasing", "{ mixed Case } v", TextTag{"MIXED CASE", "v"}},
        LineCase{"BraceAtEnd", "{Lonely}", TextTag{"LONELY", ""}},
        LineCase{"CarriageReturnStaysInText", "{Win} Windows\r", TextTag{"WIN", "Windows\r"}},
        LineCase{"Utf8TextKept", "{Gold} Gro\xC3\x9F{0}!", TextTag{"GOLD", "Gro\xC3\x9F{0}!"}},
        // Without a closing brace the whole line is a key as written, with no text.
        LineCase{"NoClosingBrace", "{Not upper", TextTag{"Not upper", ""}},
        LineCase{"EmptyLine", "", std::nullopt}, LineCase{"BlankLine", "   \r", std::nullopt},
        LineCase{"EmptyKey", "{} text", std::nullopt},
        LineCase{"BlankKey", "{  }x text", std::nullopt},
        LineCase{"OnlyBraces", "{{{", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SplitPackagedLines, SplitsAtLineFeedsOnlyAndDropsAByteOrderMark) {
    const auto lines = SplitPackagedLines("\xEF\xBB\xBF{A} a\r\n{B} b\rstill b\n\n{C} c");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "{A} a\r");
    EXPECT_EQ(lines[1], "{B} b\rstill b");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "{C} c");
}

class TableLookup : public ::testing::Test {
  protected:
    void TearDown() override { TextManager::LoadFromText(""); }
};

TEST_F(TableLookup, KeysAreMatchedUpperCased) {
    TextManager::LoadFromText("{Play} Start the game\n{SureToLeave} Leave?\n");
    EXPECT_EQ(TextManager::GetText("play"), "Start the game");
    EXPECT_EQ(TextManager::GetText("PLAY"), "Start the game");
    EXPECT_EQ(TextManager::GetText("sureToLeave"), "Leave?");
    // The asked key is not trimmed: a blank makes it another key.
    EXPECT_EQ(TextManager::GetText(" play"), TextManager::kNoTag);
}

TEST_F(TableLookup, MissingKeyAnswersNoTag) {
    TextManager::LoadFromText("{Play} Go\n");
    EXPECT_EQ(TextManager::GetText("Missing"), "(NO TAG)");
    EXPECT_FALSE(TextManager::HasKey("Missing"));
    TextManager::LoadFromText("");
    EXPECT_EQ(TextManager::GetText("Play"), "(NO TAG)");
}

TEST_F(TableLookup, FirstOfTwoEqualKeysAnswers) {
    TextManager::LoadFromText("{Title} first\n{TITLE} second\n{title} third\n");
    EXPECT_EQ(TextManager::GetText("Title"), "first");
    EXPECT_EQ(TextManager::tags.size(), 3u);  // the later ones are kept, just never found
}

TEST_F(TableLookup, CarriageReturnsBeforeLineFeedsStayInTheTexts) {
    TextManager::LoadFromText("{A} alpha\r\n{B} beta\r\n");
    EXPECT_EQ(TextManager::GetText("A"), "alpha\r");
    EXPECT_EQ(TextManager::GetText("B"), "beta\r");
}

TEST_F(TableLookup, KeyWithoutClosingBraceIsNeverFoundWhenItHasLowerCase) {
    // Such a key keeps its case while lookups upper-case, so only an all-capitals one matches.
    TextManager::LoadFromText("Lower case line\nUPPER LINE\n");
    EXPECT_EQ(TextManager::GetText("Lower case line"), "(NO TAG)");
    EXPECT_TRUE(TextManager::HasKey("upper line"));
    EXPECT_EQ(TextManager::GetText("upper line"), "");
}

TEST_F(TableLookup, ReloadReplacesTheWholeTable) {
    TextManager::LoadFromText("{Old} old\n{Both} one\n");
    TextManager::LoadFromText("{New} new\n{Both} two\n");
    EXPECT_EQ(TextManager::GetText("Old"), "(NO TAG)");
    EXPECT_EQ(TextManager::GetText("Both"), "two");
    EXPECT_EQ(TextManager::tags.size(), 2u);
}

}  // namespace
}  // namespace ks
