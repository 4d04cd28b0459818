// The tip table as packaged (every mechanic taught, the stock and wild-card tips in their
// roles, texts in every language saying "click"), the faults a damaged table reports, and the
// manager's own conditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "features/tutorial_manager.h"
#include "features/tutorial_tip.h"
#include "profile/records/profile.h"

namespace ks {
namespace {

// Checks the tip table and its texts from the files in the source tree, the parser with short
// tables written in place, and the manager with a bare screen over a local profile. The small
// helpers turn a file into text, parsed tips and single entries for the large test of the packaged
// table. A file that can't be opened reads as empty text rather than as an error, so the callers
// check what they got before going on.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<TutorialTipDef> PackagedTable() {
    std::string error;
    auto table = ParseTipTable(ReadFile(KS_SOURCE_DIR "/content/design/tips.txt"), error);
    EXPECT_TRUE(table) << error;
    // EXPECT_TRUE does not leave the function, so a failed parse still has to return something.
    // The empty table then stops the caller at its size check.
    return table ? *table : std::vector<TutorialTipDef>{};
}

// The pointer leads into the caller's table and is good only while that table lives unchanged. It
// is null when no tip has the id, so callers assert on it before use.
const TutorialTipDef* Find(const std::vector<TutorialTipDef>& table, int id) {
    for (const TutorialTipDef& t : table)
        if (t.tipId == id) return &t;
    return nullptr;
}

// Looks only for the kind of condition; its place in the list and its value play no part.
bool Has(const TutorialTipDef& t, TipCondition c) {
    return std::find(t.conditions.begin(), t.conditions.end(), c) != t.conditions.end();
}

// The text of a key in a table's source, or empty.
std::string TextOf(const std::string& table, const std::string& key) {
    // The closing brace and the space belong to the search, so looking for Tip1 finds "{Tip1} "
    // and never stops at "{Tip12} ".
    const std::string tag = "{" + key + "} ";
    const auto at = table.find(tag);
    if (at == std::string::npos) return {};
    const auto end = table.find('\n', at);
    // On a last line without a newline, end is npos and the length comes out huge; substr then
    // cuts it at the end of the text.
    return table.substr(at + tag.size(), end - at - tag.size());
}

TEST(TipTable, PackagedTableTeachesEveryMechanicWithTextsInEveryLanguage) {
    const std::vector<TutorialTipDef> table = PackagedTable();
    ASSERT_GE(table.size(), 27u);
    // The sets gather what the whole table uses, so a mechanic counts as taught whichever tip
    // carries it.
    std::set<TipCondition> used;
    std::set<LighterCardType> lighted;
    std::set<TutorialArrowTarget> pointed;
    std::set<ProfileScreen> screens;
    for (const TutorialTipDef& t : table) {
        used.insert(t.conditions.begin(), t.conditions.end());
        lighted.insert(t.cardLighters.begin(), t.cardLighters.end());
        for (const TipArrowDef& a : t.arrows) pointed.insert(a.target);
        screens.insert(t.screen);
        // Conditions and values are matched by index, so lists of different length would pair a
        // condition with the wrong number or none.
        EXPECT_EQ(t.conditions.size(), t.value.size());
    }
    // A set counts each kind once, so its size reaches the full count only when no kind is
    // missing.
    EXPECT_EQ(used.size(), static_cast<size_t>(kTipConditionCount)) << "every kind is taught";
    EXPECT_EQ(screens.size(), 3u) << "main game, map and castle screen";
    for (TutorialArrowTarget target :
         {TutorialArrowTarget::TRANSFORM, TutorialArrowTarget::AVAILABLE_CASTLE_BUTTON,
          TutorialArrowTarget::KEY_CARD, TutorialArrowTarget::SICKLE_CARD,
          TutorialArrowTarget::WILD_CARD, TutorialArrowTarget::JOKER,
          TutorialArrowTarget::LAST_DECK_CARD})
        EXPECT_TRUE(pointed.count(target)) << static_cast<int>(target);
    for (LighterCardType covered :
         {LighterCardType::Iced_Card, LighterCardType::Bushed_Cards, LighterCardType::Ribbon_Cards,
          LighterCardType::Chained_Cards, LighterCardType::Sealed_Cards, LighterCardType::Butterfly,
          LighterCardType::Lock_Card, LighterCardType::Key_Card})
        EXPECT_TRUE(lighted.count(covered)) << static_cast<int>(covered);

    // The stock tip points at the stock when nothing fits; the row's tip at a wild card.
    const TutorialTipDef* stock = Find(table, kStockTipId);
    ASSERT_NE(stock, nullptr);
    EXPECT_TRUE(Has(*stock, TipCondition::No_Playable_Cards));
    // Asserted, not expected, since the next line reads the first arrow.
    ASSERT_FALSE(stock->arrows.empty());
    EXPECT_EQ(stock->arrows[0].target, TutorialArrowTarget::LAST_DECK_CARD);
    const TutorialTipDef* row = Find(table, kWildCardRowTipId);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Has(*row, TipCondition::Is_WildCard));
    ASSERT_FALSE(row->arrows.empty());
    EXPECT_EQ(row->arrows[0].target, TutorialArrowTarget::WILD_CARD);
    // Arrows and lighters at cards come with the condition that puts their card there.
    for (const TutorialTipDef& t : table)
        for (const TipArrowDef& a : t.arrows) {
            // A key card is on the table under either of two conditions, so one of them is enough.
            if (a.target == TutorialArrowTarget::KEY_CARD) {
                EXPECT_TRUE(Has(t, TipCondition::Is_Key_And_Lock) ||
                            Has(t, TipCondition::Is_Key_Uncovered))
                    << t.tipId;
            }
            if (a.target == TutorialArrowTarget::JOKER) {
                EXPECT_TRUE(Has(t, TipCondition::Is_Joker)) << t.tipId;
            }
            if (a.target == TutorialArrowTarget::AVAILABLE_CASTLE_BUTTON) {
                EXPECT_TRUE(Has(t, TipCondition::Any_Castle_Part_Available)) << t.tipId;
            }
        }

    // Desktop texts say click, in every language, and never tap.
    const std::pair<const char*, const char*> clickWords[] = {
        {"en", "Click"}, {"de", "Klick"}, {"fr", "Clique"}, {"es", "clic"}, {"pl", "Klik"}};
    // In the same order of languages as clickWords, since one index reads both. These are in lower
    // case because the tip text is lowered before the search.
    const std::pair<const char*, const char*> tapWords[] = {
        {"en", "tap"}, {"de", "tipp"}, {"fr", "touche"}, {"es", "toca"}, {"pl", "dotknij"}};
    for (size_t l = 0; l < 5; ++l) {
        const std::string lang = clickWords[l].first;
        const std::string texts =
            ReadFile(std::string(KS_SOURCE_DIR "/content/local/Texts-Desktop_") + lang + ".txt");
        // Stops at a missing or empty file, which would otherwise fail once for every key and tip.
        ASSERT_FALSE(texts.empty()) << lang;
        for (const char* key : {"TipTitle", "TipClickToGoOn"})
            EXPECT_FALSE(TextOf(texts, key).empty()) << lang << " " << key;
        // This search minds the case: the line must hold the word just as clickWords spells it,
        // "Click" but "clic".
        EXPECT_NE(TextOf(texts, "TipClickToGoOn").find(clickWords[l].second), std::string::npos)
            << lang;
        for (const TutorialTipDef& t : table) {
            std::string text = TextOf(texts, t.tipTextTag);
            EXPECT_FALSE(text.empty()) << lang << " " << t.tipTextTag;
            // The cast to unsigned char matters: accented letters are bytes above 127, and
            // std::tolower must not be given a negative value.
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The space in front ties the match to the start of a word: " tap" finds "tapping" but
            // not "staple".
            EXPECT_EQ(text.find(std::string(" ") + tapWords[l].second), std::string::npos)
                << lang << " " << t.tipTextTag;
        }
        // These tips must name the click themselves. Both sides are lowered here, so "Klick" is
        // also found inside a word such as "anklicken".
        for (int id : {1, 4, 12, 19, 25, 29}) {
            const std::string text = TextOf(texts, "Tip" + std::to_string(id));
            std::string lower = text;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::string word = clickWords[l].second;
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            EXPECT_NE(lower.find(word), std::string::npos) << lang << " tip " << id << ": " << text;
        }
    }
}

// Each row pairs a faulty table with a piece of the message it must raise, so the rest of the
// wording may change freely.
TEST(TipTable, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"tip 1 main Tip1 1.0 STANDARD", "line 1: a tip needs if"},
        {"# head\ntip 1 main Tip1", "line 2: expected: tip ID"},
        {"tip 0 main Tip1 1 STANDARD if No_Condition", "above 0"},
        {"tip x main Tip1 1 STANDARD if No_Condition", "above 0"},
        {"tip 1 shop Tip1 1 STANDARD if No_Condition", "main, map or castle, not shop"},
        {"tip 1 main Tip1 -1 STANDARD if No_Condition", "0 to 60 seconds"},
        {"tip 1 main Tip1 soon STANDARD if No_Condition", "0 to 60 seconds"},
        {"tip 1 main Tip1 1 HIGH if No_Condition", "not HIGH"},
        {"tip 1 main Tip1 1 LOWER if Is_Dragon", "unknown condition Is_Dragon"},
        {"tip 1 main Tip1 1 LOWER if Level_Passed=five", "value of Level_Passed"},
        {"tip 1 main Tip1 1 LOWER if", "if names no condition"},
        {"tip 1 map Tip1 1 LOWER if Is_Ice_Card", "Is_Ice_Card never holds on the map"},
        {"tip 1 main Tip1 1 LOWER if Any_Castle_Part_Built", "never holds on the main"},
        {"tip 1 main Tip1 1 LOWER if No_Condition arrow FROM_TOP", "arrow SIDE TARGET"},
        {"tip 1 main Tip1 1 LOWER if No_Condition arrow UP KEY_CARD", "unknown arrow side UP"},
        {"tip 1 main Tip1 1 LOWER if No_Condition arrow FROM_TOP DOOR", "unknown arrow target"},
        {"tip 1 main Tip1 1 LOWER if No_Condition arrow FROM_TOP TRANSFORM", "only TRANSFORM"},
        {"tip 1 main Tip1 1 LOWER if No_Condition arrow FROM_TOP KEY_CARD=key", "only TRANSFORM"},
        {"tip 1 map Tip1 1 LOWER if No_Condition arrow FROM_TOP JOKER", "main game tips only"},
        {"tip 1 main Tip1 1 LOWER if No_Condition arrow FROM_TOP AVAILABLE_CASTLE_BUTTON",
         "castle screen only"},
        {"tip 1 main Tip1 1 LOWER if No_Condition light Dragons", "unknown card type Dragons"},
        {"tip 1 castle Tip1 1 LOWER if No_Condition light Iced_Card", "main game only"},
        {"tip 1 main Tip1 1 LOWER sparkle if No_Condition",
         "expected if, arrow or light, not sparkle"},
        {"tip 1 main Tip1 1 LOWER if No_Condition\ntip 1 main Tip1 1 LOWER if No_Condition",
         "line 2: tip 1 is listed twice"},
        {"tip 1 main Tip1 1 LOWER if No_Condition", "tip 4 must be a main game tip"},
        {"tip 4 map Tip4 1 LOWER if No_Condition\ntip 19 main T 1 LOWER if No_Condition",
         "tip 4 must be a main game tip"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left from the row before can't satisfy the search.
        std::string error;
        EXPECT_FALSE(ParseTipTable(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
    // A good line with every part, and an empty table.
    std::string error;
    // Puts together what the rows above try singly: a condition with a value and one without, two
    // arrows, one of them at a named transform, a light, and a comment after a tip. Tips 4 and 19
    // are both there as main game tips.
    auto ok = ParseTipTable(
        "tip 4 main Tip4 0.5 LOWEST if Tip_Showed=1 No_Playable_Cards arrow FROM_LEFT "
        "TRANSFORM=waste arrow FROM_TOP LAST_DECK_CARD light Iced_Card\n"
        "tip 19 main Tip19 0 STANDARD if Is_WildCard  # the row\n",
        error);
    // The table is read through ok from here on, so a failed parse has to end the test.
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->size(), 2u);
    const TutorialTipDef& t = (*ok)[0];
    EXPECT_EQ(t.displayerPosition, DisplayerPosition::LOWEST);
    EXPECT_FLOAT_EQ(t.showDelay, 0.5f);
    EXPECT_EQ(t.conditions, (std::vector<TipCondition>{TipCondition::Tip_Showed,
                                                       TipCondition::No_Playable_Cards}));
    // Tip_Showed=1 gives the 1; No_Playable_Cards has no value and is filled with 0, which keeps
    // both lists the same length.
    EXPECT_EQ(t.value, (std::vector<int>{1, 0}));
    ASSERT_EQ(t.arrows.size(), 2u);
    EXPECT_EQ(t.arrows[0].side, TutorialArrowSide::FROM_LEFT);
    EXPECT_EQ(t.arrows[0].transform, "waste");
    EXPECT_EQ(t.arrows[1].target, TutorialArrowTarget::LAST_DECK_CARD);
    EXPECT_EQ(t.cardLighters, std::vector<LighterCardType>{LighterCardType::Iced_Card});
    // A table with no tips at all is accepted, although one that lists only tip 1 is refused for
    // lacking tip 4.
    auto empty = ParseTipTable("# nothing yet\n", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// A screen that answers nothing itself and serves a profile of the test's own.
class BareScreen : public TipScreen {
  public:
    // Keeps a reference, so the profile must outlive the screen and the manager that owns it.
    explicit BareScreen(Profile& p) : p_(p) {}
    bool isTipAllowedNow() const override { return true; }
    // Hands out the test's own profile, not a copy, so later changes to it reach the manager.
    Profile* player() const override { return &p_; }

  private:
    Profile& p_;
};

TEST(TipConditions, TheManagerAnswersTheProfilesOwn) {
    Profile p;
    // The profile is declared first and therefore destroyed last, after the manager and the screen
    // that point to it.
    TutorialManager m(ProfileScreen::MAP_SCREEN, std::make_unique<BareScreen>(p));
    struct Case {
        TipCondition c;
        int v;
        // Each row is asked twice of the same manager, so a changed answer can only come from the
        // profile.
        bool before, after;  // without and with the profile's change below
    };
    // The limits differ: gold holds from the amount itself, so 300 meets 300 but not 301, while a
    // level must be exceeded, so level 6 passes 5 but not 6.
    const Case cases[] = {
        {TipCondition::No_Condition, 0, true, true},
        {TipCondition::Tip_Showed, 2, false, true},
        {TipCondition::Tip_Showed, 3, false, false},
        {TipCondition::Level_Passed, 5, false, true},   // level 6 is past 5
        {TipCondition::Level_Passed, 6, false, false},  // but not past 6
        {TipCondition::Is_Gold_Ammount, 300, false, true},
        {TipCondition::Is_Gold_Ammount, 301, false, false},
        {TipCondition::Is_Timed_Mode, 0, false, true},
        {TipCondition::Is_Ice_Card, 0, false, false},  // the screen's to answer
    };
    // Asked on an untouched profile, where only No_Condition holds.
    for (const Case& c : cases) EXPECT_EQ(m.CheckCondition(c.c, c.v), c.before) << int(c.c);
    // One change for each kind of condition in the table; no new manager is made, so the answers
    // must follow the live profile.
    p.AddShowedTip(2);
    p.currStandardLevel = 6;
    p.cash = 300;
    p.gameMode = ProfileGameMode::TIMED;
    for (const Case& c : cases) EXPECT_EQ(m.CheckCondition(c.c, c.v), c.after) << int(c.c);
    // All conditions of a tip must hold, tested in order.
    TutorialTipDef t;
    t.conditions = {TipCondition::Tip_Showed, TipCondition::Is_Gold_Ammount};
    // Paired by index with the conditions: tip 2 has been shown, which holds by now, and gold of
    // 500, which 300 does not reach. One failing condition is enough to keep the tip back, and
    // raising the cash to 500 is all it takes to release it.
    t.value = {2, 500};
    EXPECT_FALSE(m.isTipToBeShowed(t));
    p.cash = 500;
    EXPECT_TRUE(m.isTipToBeShowed(t));
}

}  // namespace
}  // namespace ks
