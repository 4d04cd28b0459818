/*
 * Reads the text of the tip table into tip definitions and translates condition names both ways.
 * Each line has six fixed words, followed by if, arrow and light groups that ParseTipTable walks
 * with one index. Besides spelling, it checks that conditions, arrows and lighters suit the tip's
 * screen. The first fault ends the parse: the caller gets nothing but the error text, never part
 * of a table.
 */
#include "features/tutorial_tip.h"

#include <array>
#include <charconv>
#include <sstream>

#include "engine/word_lines.h"

namespace ks {

namespace {

// A name's place is its enum value: FromName casts the index and TipConditionName indexes with the
// value. A new condition must go in at the same place here and in the enum. The table must use
// these exact spellings, so changing one makes lines that use the old one fail.
constexpr std::array<std::string_view, kTipConditionCount> kConditionNames = {
    "No_Condition",
    "Tip_Showed",
    "No_Playable_Cards",
    "Missed_Card",
    "Coin_Collected",
    "Level_Passed",
    "Any_Castle_Part_Built",
    "Any_Castle_Part_Available",
    "Is_2_Or_Ace",
    "Is_Ice_Card",
    "Is_Ribbon",
    "Is_Chain",
    "Is_Bush",
    "Is_Key_And_Lock",
    "Is_Color_Seal",
    "Is_Group_Seal",
    "Is_Key_Uncovered",
    "Is_Hammer_Played",
    "Is_Sickle_Played",
    "Is_Scissors_Played",
    "Is_WildCard",
    "Is_Joker",
    "Is_Combo",
    "Is_Gold_Ammount",
    "Is_Butterfly",
    "Is_Timed_Mode",
    "Emerald_Can_Be_Taken",
};
// These lists follow the same rule: their order must be that of their enums.
constexpr std::array<std::string_view, 3> kPositionNames = {"STANDARD", "LOWER", "LOWEST"};
constexpr std::array<std::string_view, 4> kSideNames = {"FROM_TOP", "FROM_RIGHT", "FROM_BOTTOM",
                                                        "FROM_LEFT"};
constexpr std::array<std::string_view, 7> kTargetNames = {
    "TRANSFORM", "AVAILABLE_CASTLE_BUTTON", "KEY_CARD", "SICKLE_CARD", "WILD_CARD",
    "JOKER",     "LAST_DECK_CARD"};
constexpr std::array<std::string_view, 10> kLighterNames = {
    "Key_Card",      "Lock_Card",    "Sickle_Card",  "Bushed_Cards",     "Iced_Card",
    "Chained_Cards", "Ribbon_Cards", "Sealed_Cards", "Uncovered_Hammer", "Butterfly"};

// Matches the whole name, case included, and gives its index as the enum value: LOWER is at 1, so
// it becomes the position with value 1. An unknown name gives nothing.
template <class E, size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The whole word must be a number that fits an int: 12 and -3 pass; 12x, +5 and an empty word do
// not. After a failure out may still have changed, as 12x leaves 12 in it.
bool ParseInt(std::string_view s, int& out) {
    const auto* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool ParseSeconds(const std::string& s, float& out) {
    std::istringstream in(s);
    in >> out;
    // Nothing may follow the number: 1.5 passes, 1.5s does not. Both ends of the range, 0 and 60,
    // are allowed.
    return in && in.peek() == std::char_traits<char>::eof() && out >= 0 && out <= 60;
}

std::optional<ProfileScreen> ScreenFromName(std::string_view s) {
    if (s == "main") return ProfileScreen::MAIN_GAME;
    if (s == "map") return ProfileScreen::MAP_SCREEN;
    if (s == "castle") return ProfileScreen::CASTLE_SCREEN;
    return std::nullopt;
}

bool isCardTarget(TutorialArrowTarget t) {
    // Every target but these two counts as a card, so a new target that is not a card must be
    // added here or it is refused outside the main game.
    return t != TutorialArrowTarget::TRANSFORM && t != TutorialArrowTarget::AVAILABLE_CASTLE_BUTTON;
}

// The conditions each screen can answer; the others would never hold there.
bool isConditionOfScreen(TipCondition c, ProfileScreen s) {
    switch (c) {
        case TipCondition::No_Condition:
        case TipCondition::Tip_Showed:
        case TipCondition::Level_Passed:
        case TipCondition::Is_Gold_Ammount:
        case TipCondition::Is_Timed_Mode:
            return true;
        case TipCondition::Any_Castle_Part_Built:
        case TipCondition::Any_Castle_Part_Available:
            return s == ProfileScreen::CASTLE_SCREEN;
        default:
            // A condition not listed above belongs to the main game alone, and so will a new one
            // until it gets a case.
            return s == ProfileScreen::MAIN_GAME;
    }
}

bool isKeyword(const std::string& w) {
    // These words end a list of conditions, so no condition can bear one of them as its name.
    return w == "if" || w == "arrow" || w == "light";
}

}  // namespace

std::optional<TipCondition> TipConditionFromName(std::string_view name) {
    return FromName<TipCondition>(kConditionNames, name);
}

std::string_view TipConditionName(TipCondition c) {
    const auto i = static_cast<size_t>(c);
    // A value outside the list, even a negative one, which becomes huge as size_t, gives "?"
    // instead of reading past the end.
    return i < kConditionNames.size() ? kConditionNames[i] : std::string_view("?");
}

// For example, "tip 7 main Tag 1.5 LOWER if Is_Combo=3 arrow FROM_TOP KEY_CARD" becomes tip 7 with
// a delay of 1.5 seconds, one condition with value 3 and one arrow. Tips keep the order of their
// lines.
std::optional<std::vector<TutorialTipDef>> ParseTipTable(std::string_view text,
                                                         std::string& error) {
    std::vector<TutorialTipDef> out;
    for (const WordLine& line : WordLines(text)) {
        const std::vector<std::string>& w = line.words;
        // Used as "return fail(...)": it writes the error and its empty result ends the whole
        // parse, dropping the tips already read.
        auto fail = [&](const std::string& what) {
            error = line.Error(what);
            return std::nullopt;
        };
        // The first word is read before the count is tested, so WordLines must give no line
        // without words.
        if (w[0] != "tip" || w.size() < 6)
            return fail("expected: tip ID SCREEN TEXT DELAY POSITION [if ...] [arrow ...]");
        TutorialTipDef t;
        if (!ParseInt(w[1], t.tipId) || t.tipId <= 0)
            return fail("the id is a whole number above 0");
        const auto screen = ScreenFromName(w[2]);
        if (!screen) return fail("the screen is main, map or castle, not " + w[2]);
        // Set before the groups are read, because their checks compare against it.
        t.screen = *screen;
        t.tipTextTag = w[3];
        if (!ParseSeconds(w[4], t.showDelay)) return fail("the delay is 0 to 60 seconds");
        const auto pos = FromName<DisplayerPosition>(kPositionNames, w[5]);
        if (!pos) return fail("the position is STANDARD, LOWER or LOWEST, not " + w[5]);
        t.displayerPosition = *pos;
        // The loop has no step of its own: each branch must leave i on the next keyword. Groups
        // may come in any order and repeat, a second if adding to the conditions of the first.
        for (size_t i = 6; i < w.size();) {
            const std::string& key = w[i++];
            if (key == "if") {
                if (i >= w.size() || isKeyword(w[i])) return fail("if names no condition");
                for (; i < w.size() && !isKeyword(w[i]); ++i) {
                    // Without "=" the whole word is the name and the value stays 0. Level_Passed=5
                    // gives 5, while Level_Passed= is refused because an empty value is no number.
                    const auto eq = w[i].find('=');
                    const std::string name = w[i].substr(0, eq);
                    const auto c = TipConditionFromName(name);
                    if (!c) return fail("unknown condition " + name);
                    if (!isConditionOfScreen(*c, t.screen))
                        return fail(name + " never holds on the " + w[2] + " screen");
                    int v = 0;
                    if (eq != std::string::npos && !ParseInt(w[i].substr(eq + 1), v))
                        return fail("the value of " + name + " is a whole number");
                    // The two vectors run in parallel: value[k] belongs to conditions[k], so they
                    // must always grow together.
                    t.conditions.push_back(*c);
                    t.value.push_back(v);
                }
            } else if (key == "arrow") {
                // Tests that two more words exist before looking at them; a keyword among them
                // means that the side or target was left out.
                if (i + 2 > w.size() || isKeyword(w[i]) || isKeyword(w[i + 1]))
                    return fail("expected: arrow SIDE TARGET[=NAME]");
                TipArrowDef a;
                const auto side = FromName<TutorialArrowSide>(kSideNames, w[i]);
                if (!side) return fail("unknown arrow side " + w[i]);
                a.side = *side;
                const std::string& spec = w[i + 1];
                const auto eq = spec.find('=');
                const auto target = FromName<TutorialArrowTarget>(kTargetNames, spec.substr(0, eq));
                if (!target) return fail("unknown arrow target " + spec.substr(0, eq));
                a.target = *target;
                if (eq != std::string::npos) a.transform = spec.substr(eq + 1);
                // Equal truth values are the two faults: TRANSFORM without a name, or another
                // target with one, such as KEY_CARD=x. "TRANSFORM=" counts as having no name.
                if ((a.target == TutorialArrowTarget::TRANSFORM) == a.transform.empty())
                    return fail("TRANSFORM and only TRANSFORM names what it points at");
                if (isCardTarget(a.target) && t.screen != ProfileScreen::MAIN_GAME)
                    return fail(spec + " points at a card: main game tips only");
                if (a.target == TutorialArrowTarget::AVAILABLE_CASTLE_BUTTON &&
                    t.screen != ProfileScreen::CASTLE_SCREEN)
                    return fail("AVAILABLE_CASTLE_BUTTON is on the castle screen only");
                t.arrows.push_back(std::move(a));
                i += 2;
            } else if (key == "light") {
                if (i >= w.size()) return fail("light names no card type");
                const auto type = FromName<LighterCardType>(kLighterNames, w[i]);
                if (!type) return fail("unknown card type " + w[i]);
                if (t.screen != ProfileScreen::MAIN_GAME)
                    return fail("cards are lighted in the main game only");
                // Takes one type for each light: in "light Key_Card Lock_Card" the second type is
                // read as a keyword and refused, so the word light must be repeated.
                t.cardLighters.push_back(*type);
                ++i;
            } else {
                return fail("expected if, arrow or light, not " + key);
            }
        }
        if (t.conditions.empty()) return fail("a tip needs if and its conditions");
        // Ids are unique over the whole table, not within a screen, so a map tip cannot reuse the
        // id of a main game tip.
        for (const TutorialTipDef& o : out)
            if (o.tipId == t.tipId) return fail("tip " + w[1] + " is listed twice");
        out.push_back(std::move(t));
    }
    // Both of these tips must be in any table that has tips, and on the main game screen. An empty
    // table passes and returns an empty list, which differs from the empty optional of a fault.
    // The error concerns the table as a whole, so it is written without a line's Error.
    for (const int id : {kStockTipId, kWildCardRowTipId}) {
        bool found = false;
        for (const TutorialTipDef& t : out)
            if (t.tipId == id) found = t.screen == ProfileScreen::MAIN_GAME;
        if (!out.empty() && !found) {
            error = "tip " + std::to_string(id) + " must be a main game tip";
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace ks
