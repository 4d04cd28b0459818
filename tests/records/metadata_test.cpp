// The class names, member names, member order and member types we write are those of the
// record tables, so files keep their meaning across versions and producers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sample_records.h"
#include "serial/nrbf_reader.h"
#include "serial/record_binding.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

using namespace ks::testing;
using Members = std::vector<std::pair<std::string, std::string>>;

// Reads back what the encoder wrote and holds its class metadata against a table of expected
// members. Streams encodes the sample records; for each class found in them Notation turns the
// member types into short texts, and the result must equal the entry in Table for that class.
// Generic lists have no entry and are checked by their fixed shape, with ListElement taking their
// names apart. The comparison runs both ways, so a class unknown to the table and an entry that no
// sample writes both fail. A separate test covers the values of new records.
const std::string kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "Int32", "Single", "Boolean", "String"; "Class:X" for an enumeration or record X;
// "Array:Int32" / "Array:X" for arrays; "List:X" for generic lists of X.
const Members kLevelCard = {{"color", "Int32"},
                            {"seq", "Int32"},
                            {"id", "Int32"},
                            {"x", "Single"},
                            {"y", "Single"},
                            {"coverType", "Class:CardCoverType"},
                            {"rotation", "Int32"},
                            {"currRibbons", "Int32"},
                            {"maxRibbons", "Int32"},
                            {"currChains", "Int32"},
                            {"maxChains", "Int32"},
                            {"seals", "Array:Int32"},
                            {"sealsPoint", "Array:Int32"},
                            {"maxSeals", "Int32"},
                            {"isButterfly", "Boolean"},
                            {"isWildCard", "Boolean"},
                            {"isForcedFront", "Boolean"}};

// Puts a class's own members before those of its base, the order in which the table expects them:
// LevelRes has type and resId first and then the 17 members of LevelCard, 19 in all. The first
// argument is taken by value, so the caller's lists stay as they are.
Members WithBase(Members own, const Members& base) {
    own.insert(own.end(), base.begin(), base.end());
    return own;
}

// An enumeration is written like a class with a single member, the field value__ that .NET gives
// each enumeration for its number.
const Members kEnum = {{"value__", "Int32"}};

// Order counts, because the entries are compared as whole vectors. The card classes without
// members of their own share kLevelCard. The map is built at the first call and the same object is
// returned after that, so iterators from separate calls can be compared.
const std::map<std::string, Members>& Table() {
    static const std::map<std::string, Members> table = {
        {"Level",
         {{"cards", "List:LevelCard"},
          {"deck", "List:LevelCard"},
          {"waste", "List:LevelCard"},
          {"allEmeralds", "List:LevelRes"},
          {"remainingEmeralds", "List:LevelRes"},
          {"playedCards", "List:SerialPlayedCard"},
          {"undos", "Int32"},
          {"removeSelected", "Int32"},
          {"removeRandom", "Int32"},
          {"shuffles", "Int32"},
          {"cardsPlayed", "Int32"},
          {"currCombo", "Int32"},
          {"currMulti", "Int32"},
          {"decksFliped", "Int32"},
          {"cashCollected", "Int32"},
          {"emeraldsAtStart", "Int32"},
          {"redeals", "Int32"},
          {"isLevelPlayed", "Boolean"},
          {"collectedEmeralds", "Int32"},
          {"combosMade", "Int32"}}},
        {"LevelCard", kLevelCard},
        {"LevelSickleCard", kLevelCard},
        {"LevelHammerCard", kLevelCard},
        {"LevelKeyCard", kLevelCard},
        {"LevelLockCard", kLevelCard},
        {"LevelRes", WithBase({{"type", "Int32"}, {"resId", "Int32"}}, kLevelCard)},
        {"SerialPlayedCard", {{"color", "Int32"}, {"seq", "Int32"}, {"isTool", "Boolean"}}},
        {"CardCoverType", kEnum},
        {"ProfileRes", {{"id", "Int32"}, {"x", "Single"}, {"y", "Single"}, {"type", "Int32"}}},
        {"ProfileLevel",
         {{"level", "Int32"},
          {"cardsLeft", "Int32"},
          {"resourcesLeft", "List:ProfileRes"},
          {"emeraldsLeft", "List:ProfileRes"},
          {"cashCollected", "Int32"},
          {"stars", "Int32"},
          {"isUnlocked", "Boolean"},
          {"isPlayed", "Boolean"},
          {"flowType", "Class:ProfileFlow"},
          {"mode", "Class:ProfileGameMode"}}},
        {"ProfileCastle",
         {{"castleId", "Int32"},
          {"isFullyBuildAndPlayedOnce", "Boolean"},
          {"isCaptionShowed", "Boolean"},
          {"isBuilt", "Boolean"},
          {"objectsBuild", "List:System.Int32"}}},
        {"Profile",
         {{"profileName", "String"},
          {"currCardSet", "Int32"},
          {"currReverseSet", "Int32"},
          {"currTitleCastleId", "Int32"},
          {"currStandardScreen", "Class:ProfileScreen"},
          {"currCollectorsScreen", "Class:ProfileScreen"},
          {"collectedEmeralds", "List:System.Int32"},
          {"collectedCoins", "List:System.Int32"},
          {"usedEmeralds", "List:System.Int32"},
          {"standardFlowLevels", "List:ProfileLevel"},
          {"collectorsFlowLevels", "List:ProfileLevel"},
          {"standardCastles", "List:ProfileCastle"},
          {"collectorsCastles", "List:ProfileCastle"},
          {"powerUps", "List:System.Int32"},
          {"awards", "List:System.Int32"},
          {"awaitingAwards", "List:System.Int32"},
          {"tipsShowed", "List:System.Int32"},
          {"lastStandardLevel", "Int32"},
          {"lastCollectorsLevel", "Int32"},
          {"unlockedBonusSolitaires", "List:System.Int32"},
          {"bonusSolitairesAwaitingToUnlock", "List:System.Int32"},
          {"currBonusSolitaireLogic", "Int32"},
          {"bonusSolitaireOut", "Class:BonusScreenOut"},
          {"currMahjongLevel", "Int32"},
          {"mahjongOut", "Class:BonusScreenOut"},
          {"unlockedMahjongGates", "List:System.Int32"},
          {"mahjongGatesAwaitingToUnlock", "List:System.Int32"},
          {"mahjongLevelsPlayed", "Array:Boolean"},
          {"mahjongLevelsUnlocked", "Array:Boolean"},
          {"flowType", "Class:ProfileFlow"},
          {"gameMode", "Class:ProfileGameMode"},
          {"wildCards", "List:System.Int32"},
          {"currStandardLevel", "Int32"},
          {"currCollectorsLevel", "Int32"},
          {"currStandardCastle", "Int32"},
          {"currCollectorsCastle", "Int32"},
          {"cash", "Int32"},
          {"levelsSinceWildCard", "Int32"},
          {"levelsSinceJoker", "Int32"},
          {"cashAccumulated", "Int32"},
          {"queensPlayed", "Int32"},
          {"kingsPlayed", "Int32"},
          {"sealsPlayed", "Int32"},
          {"chainsPlayed", "Int32"},
          {"ribbonsPlayed", "Int32"},
          {"bonusGamesWon", "Int32"},
          {"combosOf6Made", "Int32"},
          {"maxComboMade", "Int32"},
          {"timePlayedSec", "Single"},
          {"timePlayedMin", "Single"},
          {"stars", "Int32"},
          {"levelsWith3Stars", "Int32"},
          {"icePlayed", "Int32"},
          {"standardLevel", "Class:Level"},
          {"collectorsLevel", "Class:Level"},
          {"nextStandardLevelToGo", "Int32"},
          {"nextCollectorsLevelToGo", "Int32"},
          {"isEndingSceneStandardAvailable", "Boolean"},
          {"isEndingSceneCollectorsAvailable", "Boolean"},
          {"isStandardMapFirstScrollShowed", "Boolean"},
          {"isCollectorsMapFirstScrollShowed", "Boolean"},
          {"isEndingSceneStandardShowed", "Boolean"},
          {"isEndingSceneCollectorsShowed", "Boolean"},
          {"isShopVisited", "Boolean"},
          {"isShopTutorialShowed", "Boolean"},
          {"isShopTwistShowed", "Boolean"},
          {"isFirstTimeOnMainGame", "Boolean"},
          {"isLevelReplayed", "Boolean"},
          {"isNotAllCastlePopUpToBeShowedSE", "Boolean"},
          {"isNotAllCastlePopUpToBeShowedCE", "Boolean"}}},
        {"ProfileFlow", kEnum},
        {"ProfileGameMode", kEnum},
        {"ProfileScreen", kEnum},
        {"BonusScreenOut", kEnum},
        {"SettingsSave",
         {{"musicVolume", "Single"},
          {"soundVolume", "Single"},
          {"ambientVolume", "Single"},
          {"snowIntencity", "Single"},
          {"brightness", "Single"},
          {"isFullscreen", "Boolean"},
          {"isCustomCursor", "Boolean"},
          {"isAutoPlay", "Boolean"},
          {"isMahjongLight", "Boolean"},
          {"isTutorial", "Boolean"},
          {"isBonusSolitaireTimerOn", "Boolean"},
          {"isMahjongTimerOn", "Boolean"},
          {"langPrefix", "String"}}},
        {"MapLevelData",
         {{"x", "Int32"}, {"y", "Int32"}, {"levelId", "Int32"}, {"emeralds", "Int32"}}},
        {"MapLevelsDataContainer", {{"levels", "List:MapLevelData"}}},
        {"CastleObjectPrice",
         {{"objectId", "Int32"}, {"castleId", "Int32"}, {"price", "Int32"}, {"layer", "Int32"}}},
        {"CastlePriceCastle", {{"castleId", "Int32"}, {"castleObjects", "List:CastleObjectPrice"}}},
        {"CastlePriceContainer", {{"castles", "List:CastlePriceCastle"}}},
        {"BonusHighscoreRecord",
         {{"time", "String"}, {"profileName", "String"}, {"timer", "Single"}}},
        {"BonusHighscoreData", {{"records", "List:BonusHighscoreRecord"}}},
        {"BonusHighscoreContainer", {{"solitaires", "Array:BonusHighscoreData"}}},
        {"MahjongHighscoreContainer", {{"mahjongs", "Array:BonusHighscoreData"}}},
        {"MahjongLevel", {{"tokens", "List:MahjongLevelToken"}}},
        {"MahjongLevelToken",
         {{"x", "Single"},
          {"y", "Single"},
          {"z", "Single"},
          {"layer", "Int32"},
          {"index", "Int32"},
          {"baseX", "Int32"},
          {"baseY", "Int32"}}},
    };
    return table;
}

// The 1 after the backquote is .NET's mark for one type parameter, and the double bracket opens
// that parameter's name together with its library.
const std::string kListPrefix = "System.Collections.Generic.List`1[[";

// The element of a generic list's name, checking that it names the right library.
std::string ListElement(const std::string& listName) {
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the prefix.
    EXPECT_EQ(listName.rfind(kListPrefix, 0), 0u) << listName;
    EXPECT_EQ(listName.substr(listName.size() - 2), "]]") << listName;
    // Drops the prefix and the closing brackets: a name ending in [[ProfileLevel, L]] leaves
    // ProfileLevel, L.
    const std::string arg =
        listName.substr(kListPrefix.size(), listName.size() - kListPrefix.size() - 2);
    // The first comma parts the element from its library. Library names can have commas of their
    // own, as kMscorlib shows, so a search from the end would cut in the wrong place.
    const auto comma = arg.find(", ");
    const std::string element = arg.substr(0, comma);
    const std::string library = arg.substr(comma + 2);
    // The element decides the library: System.Int32 must name mscorlib, and ProfileLevel must name
    // our own.
    EXPECT_EQ(library,
              element.rfind("System.", 0) == 0 ? kMscorlib : std::string(serial::kRecordLibrary))
        << listName;
    return element;
}

// Gives a member type in the notation of the table, so that a mismatch prints as readable text. An
// unexpected type gets a text that no entry holds and thereby fails the comparison, naming itself
// in the message.
std::string Notation(const serial::MemberType& t) {
    using serial::BinaryType;
    switch (t.binaryType) {
        case BinaryType::PRIMITIVE:
            return std::string(serial::PrimitiveTypeName(t.primitive));
        case BinaryType::STRING:
            return "String";
        case BinaryType::PRIMITIVE_ARRAY:
            return "Array:" + std::string(serial::PrimitiveTypeName(t.primitive));
        // An array of records has the same type as a single record and differs only by the []
        // ending its class name: BonusHighscoreData[] becomes Array:BonusHighscoreData, while
        // Level becomes Class:Level.
        case BinaryType::CLASS:
            if (t.className.ends_with("[]"))
                return "Array:" + t.className.substr(0, t.className.size() - 2);
            return "Class:" + t.className;
        // The only system classes the table expects as members are generic lists, so another one
        // fails the checks in ListElement.
        case BinaryType::SYSTEM_CLASS:
            return "List:" + ListElement(t.className);
        default:
            return "unexpected " + std::string(serial::BinaryTypeName(t.binaryType));
    }
}

// The samples together must write each class in the table at least once; a class added there needs
// an object in one of them.
std::vector<serial::Bytes> Streams() {
    return {serial::Encode(SampleProfile()),
            serial::Encode(SampleSettings()),
            serial::Encode(SampleMap()),
            serial::Encode(SampleCastles()),
            serial::Encode(SampleBonusHighscores()),
            serial::Encode(SampleMahjongLevel()),
            serial::Encode(SampleMahjongHighscores())};
}

TEST(Metadata, EveryClassIsWrittenAsTheTablesSay) {
    std::set<std::string> seen;
    for (const auto& bytes : Streams()) {
        serial::Document doc;
        serial::ReadError error;
        ASSERT_TRUE(serial::ReadNrbf(bytes, doc, &error)) << error.ToString();
        // Exactly one library record: mscorlib appears as text inside the list names but gets no
        // record, because system classes are written without a library id. The check is fatal
        // because the next line indexes the list.
        ASSERT_EQ(doc.libraries.size(), 1u);
        EXPECT_EQ(doc.libraries[0].second, serial::kRecordLibrary);
        for (const auto& ci : doc.classes) {
            // Class records can also come without member types, and then there would be nothing
            // below to translate.
            ASSERT_TRUE(ci.typesFromRecord) << ci.name;
            if (ci.system) {
                // A generic list: its backing array, its count and its change counter.
                const std::string element = ListElement(ci.name);
                // Order matters as well as the names, and the indices below rely on this being
                // fatal.
                ASSERT_EQ(ci.memberNames,
                          (std::vector<std::string>{"_items", "_size", "_version"}));
                // A list of numbers keeps a primitive array, whose notation has no System. in
                // front, and a list of records keeps a class array: a list of LevelCard has
                // LevelCard[] and so gives Array:LevelCard.
                EXPECT_EQ(Notation(ci.memberTypes[0]),
                          element == "System.Int32" ? "Array:Int32" : "Array:" + element);
                EXPECT_EQ(Notation(ci.memberTypes[1]), "Int32");
                EXPECT_EQ(Notation(ci.memberTypes[2]), "Int32");
                // Lists are done here, as the table has no entry for them and they do not count as
                // seen.
                continue;
            }
            SCOPED_TRACE(ci.name);
            EXPECT_EQ(doc.LibraryName(ci.libraryId), serial::kRecordLibrary);
            const auto it = Table().find(ci.name);
            ASSERT_NE(it, Table().end()) << "a class the tables do not name";
            Members written;
            for (std::size_t k = 0; k < ci.memberNames.size(); ++k) {
                written.emplace_back(ci.memberNames[k], Notation(ci.memberTypes[k]));
            }
            // One comparison covers number, order, names and types, so two Single members such as
            // x and y changing places would be caught though their types agree.
            EXPECT_EQ(written, it->second);
            seen.insert(ci.name);
        }
    }
    // The other direction: without it, a class that the samples stopped writing would drop out of
    // the test unnoticed.
    for (const auto& [name, members] : Table())
        EXPECT_TRUE(seen.count(name)) << name << " never written";
}

// The values a freshly made record holds, from the records' descriptions.
TEST(Metadata, NewRecordsHoldTheDescribedValues) {
    // Nothing is set on it, so each value comes from the record's own initialisation. The 1s and
    // the 2 matter because plain zeroing would lose them.
    const Profile p;
    EXPECT_FALSE(p.profileName.has_value());
    EXPECT_EQ(p.currReverseSet, 2);
    EXPECT_EQ(p.lastStandardLevel, 1);
    EXPECT_EQ(p.lastCollectorsLevel, 1);
    EXPECT_EQ(p.currMahjongLevel, 1);
    EXPECT_EQ(p.currStandardScreen, ProfileScreen::NONE);
    ASSERT_EQ(p.mahjongLevelsPlayed.size(), 100u);
    ASSERT_EQ(p.mahjongLevelsUnlocked.size(), 100u);
    for (std::size_t k = 0; k < 100; ++k)
        EXPECT_FALSE(p.mahjongLevelsPlayed[k] || p.mahjongLevelsUnlocked[k]);
    // Empty is not null: a new profile has a list to add to, while its level below starts as null.
    EXPECT_FALSE(p.tipsShowed.isNull());
    EXPECT_EQ(p.standardLevel, nullptr);

    const SettingsSave s;
    EXPECT_EQ(s.musicVolume, 0.5f);
    EXPECT_TRUE(s.isAutoPlay && s.isMahjongLight && s.isTutorial && s.isBonusSolitaireTimerOn &&
                s.isMahjongTimerOn);
    EXPECT_FALSE(s.isFullscreen || s.isCustomCursor);
    EXPECT_EQ(s.langPrefix, std::optional<std::string>(""));

    const Level l;
    EXPECT_TRUE(l.cards.empty() && !l.cards.isNull() && !l.playedCards.isNull());
    EXPECT_FALSE(l.isLevelPlayed);
    const LevelCard c;
    // Four zeros; the parentheses make it a count and a value, where braces would make the two
    // elements 4 and 0.
    EXPECT_EQ(c.seals.items(), std::vector<int>(4, 0));
    EXPECT_EQ(c.sealsPoint.items(), std::vector<int>(4, 0));

    const BonusHighscoreContainer b;
    ASSERT_EQ(b.solitaires.size(), 18u);
    // The pointer is tested before it is followed: the 18 slots must hold empty records from the
    // start and not nulls.
    for (const auto& d : b.solitaires) EXPECT_TRUE(d && d->records.empty());
    EXPECT_EQ(MahjongHighscoreContainer().mahjongs.size(), 100u);
}

}  // namespace
}  // namespace ks
