// Every record class, filled with non-trivial values, survives encode then decode, and a
// stream we wrote encodes again to the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sample_records.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

using namespace ks::testing;

// Type erasure lets checks on unrelated record classes sit in one vector: RoundTrip hides the
// record type inside the closure, Cases collects the results, and the first test calls them.
struct Case {
    std::string name;
    // Being a void function of its own, a failed ASSERT inside returns from this check only, so
    // the loop over the cases goes on to the next one.
    std::function<void()> check;
};

// The record is taken by value and copied into the closure, so callers may pass temporaries.
// Nested records held by shared_ptr, such as standardLevel, are still shared with the caller's
// copy, so don't change them through the original before the check has run.
template <class T>
Case RoundTrip(std::string name, T record) {
    return {std::move(name), [record] {
                const serial::Bytes bytes = serial::Encode(record);
                // Decoding starts from a default-constructed record, which may already hold
                // content: a new BonusHighscoreContainer has filled slots. A null or shorter list
                // in the stream therefore has to replace the defaults, not merge with them.
                T decoded;
                std::string error;
                // Fatal, because comparing a record that was only partly decoded would add nothing
                // but noise.
                ASSERT_TRUE(serial::Decode(bytes, decoded, &error)) << error;
                EXPECT_TRUE(serial::DeepEqual(record, decoded));
                // A second check that doesn't lean on DeepEqual: whatever Decode drops or alters,
                // if Encode writes it, changes these bytes.
                EXPECT_EQ(serial::Encode(decoded), bytes);
            }};
}

std::vector<Case> Cases() {
    std::vector<Case> v;
    v.push_back(RoundTrip("Profile, full", SampleProfile()));
    v.push_back(RoundTrip("Profile, new", Profile()));
    Profile nulls = SampleProfile();
    nulls.profileName.reset();
    nulls.tipsShowed.setNull();
    nulls.mahjongLevelsPlayed.setNull();
    // The two level pointers swap roles against the sample: standardLevel, set there, becomes
    // null, and collectorsLevel, unset there, gets a default Level. This covers both an absent
    // record and a present but unfilled one.
    nulls.standardLevel.reset();
    nulls.collectorsLevel = std::make_shared<Level>();
    v.push_back(RoundTrip("Profile with null members", nulls));
    v.push_back(RoundTrip("ProfileLevel", *SampleProfileLevel(7, 2)));
    // The star copies the castle into RoundTrip's parameter before the temporary profile dies at
    // the end of the statement.
    v.push_back(RoundTrip("ProfileCastle", *SampleProfile().standardCastles[0]));
    v.push_back(RoundTrip("ProfileRes", *SampleProfileLevel(7, 2)->resourcesLeft[0]));
    v.push_back(RoundTrip("SettingsSave", SampleSettings()));
    v.push_back(RoundTrip("SettingsSave, new", SettingsSave()));
    v.push_back(RoundTrip("Level", SampleLevel()));
    v.push_back(RoundTrip("Level, new", Level()));
    Level gaps = SampleLevel();
    gaps.cards.push_back(nullptr);
    // With the sample's 3 cards, these 300 nulls and the card after them the deck has 304 entries.
    // A run of 300 is more than one byte can count (255), and the real card at the end shows that
    // reading resumes at the right place.
    for (int i = 0; i < 300; ++i) gaps.deck.push_back(nullptr);
    gaps.deck.push_back(PlainCard(1, 2, 3, 4));
    gaps.remainingEmeralds.setNull();
    v.push_back(RoundTrip("Level with null cards and a null list", gaps));
    v.push_back(RoundTrip("LevelCard", *SampleLevel().cards[1]));
    v.push_back(RoundTrip("LevelKeyCard", *SpecialCard<LevelKeyCard>(1, 2, 3)));
    v.push_back(RoundTrip("LevelLockCard", *SpecialCard<LevelLockCard>(1, 2, 3)));
    v.push_back(RoundTrip("LevelSickleCard", *SpecialCard<LevelSickleCard>(1, 2, 3)));
    v.push_back(RoundTrip("LevelHammerCard", *SpecialCard<LevelHammerCard>(1, 2, 3)));
    v.push_back(RoundTrip("LevelRes", *Piece(1, 20003, -1.5f, 2.5f)));
    v.push_back(RoundTrip("SerialPlayedCard", *SampleLevel().playedCards[1]));
    v.push_back(RoundTrip("MapLevelsDataContainer", SampleMap()));
    v.push_back(RoundTrip("MapLevelData", *SampleMap().levels[2]));
    v.push_back(RoundTrip("CastlePriceContainer", SampleCastles()));
    v.push_back(RoundTrip("CastlePriceCastle", *SampleCastles().castles[1]));
    v.push_back(RoundTrip("CastleObjectPrice", *SampleCastles().castles[0]->castleObjects[2]));
    v.push_back(RoundTrip("BonusHighscoreContainer", SampleBonusHighscores()));
    v.push_back(RoundTrip("BonusHighscoreContainer, new", BonusHighscoreContainer()));
    v.push_back(RoundTrip("BonusHighscoreData", *SampleBonusHighscores().solitaires[0]));
    // Empty strings must come back as empty, which is a different case from the null profileName
    // above.
    v.push_back(RoundTrip("BonusHighscoreRecord", *Best("", "", 0.5f)));
    v.push_back(RoundTrip("MahjongLevel", SampleMahjongLevel()));
    v.push_back(RoundTrip("MahjongLevelToken", *SampleMahjongLevel().tokens[5]));
    v.push_back(RoundTrip("MahjongHighscoreContainer", SampleMahjongHighscores()));
    SettingsSave odd;
    // NaN compares unequal to itself, so this case passes only if DeepEqual doesn't rely on plain
    // == for floats.
    odd.musicVolume = std::numeric_limits<float>::quiet_NaN();
    // Plain == holds between -0.0f and 0.0f, so a sign lost in Decode would show up in the
    // re-encoded bytes.
    odd.soundVolume = -0.0f;
    odd.ambientVolume = std::numeric_limits<float>::infinity();
    // The explicit length 3 is needed: built from the literal alone, the string would stop at the
    // NUL and hold just "a".
    odd.langPrefix = std::string("a\0b", 3);
    v.push_back(RoundTrip("SettingsSave with odd floats and an embedded NUL", odd));
    return v;
}

TEST(RoundTrip, EveryRecordSurvivesEncodeAndDecode) {
    for (const auto& c : Cases()) {
        // Adds the case name to failure messages, which would otherwise all point at the same
        // lines in RoundTrip.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// One object in the graph stays one object: the emerald on the board and in the resource
// lists is the same record after loading, so collecting it updates both views.
TEST(RoundTrip, SharedRecordsStayShared) {
    const Level level = SampleLevel();
    // Checks the sample first: without sharing here, the comparisons after decoding would mean
    // nothing. The cast goes up to the base class so that both pointers have one type, and == then
    // compares addresses, not contents.
    ASSERT_EQ(level.cards[7], std::static_pointer_cast<LevelCard>(level.allEmeralds[0]));
    Level decoded;
    ASSERT_TRUE(serial::Decode(serial::Encode(level), decoded));
    EXPECT_EQ(decoded.cards[7], std::static_pointer_cast<LevelCard>(decoded.allEmeralds[0]));
    EXPECT_EQ(decoded.allEmeralds[0], decoded.remainingEmeralds[0]);
    // Guards the opposite error, where separate pieces (the emerald and the coin) collapse into
    // one object.
    EXPECT_NE(decoded.allEmeralds[0], decoded.allEmeralds[1]);
}

// Subclasses held by a base-class list come back as themselves.
TEST(RoundTrip, CardClassesComeBackAsThemselves) {
    Level decoded;
    ASSERT_TRUE(serial::Decode(serial::Encode(SampleLevel()), decoded));
    // Fatal, since the lines below index up to card 7. The positions follow the order of l.cards
    // in SampleLevel.
    ASSERT_EQ(decoded.cards.size(), 9u);
    EXPECT_EQ(typeid(*decoded.cards[0]), typeid(LevelCard));
    EXPECT_EQ(typeid(*decoded.cards[3]), typeid(LevelKeyCard));
    EXPECT_EQ(typeid(*decoded.cards[4]), typeid(LevelLockCard));
    EXPECT_EQ(typeid(*decoded.cards[5]), typeid(LevelSickleCard));
    EXPECT_EQ(typeid(*decoded.cards[6]), typeid(LevelHammerCard));
    EXPECT_EQ(typeid(*decoded.cards[7]), typeid(LevelRes));
    EXPECT_EQ(std::dynamic_pointer_cast<LevelRes>(decoded.cards[7])->resId, 1703);
}

// DeepEqual must see a difference anywhere, or the round trips above prove nothing.
TEST(RoundTrip, DeepEqualNoticesEachKindOfChange) {
    const Profile base = SampleProfile();
    // An entry is useful only if it moves a field away from its sample value. The "card class"
    // entry puts a lock card where the sample has a key card with the same position and rotation
    // (1, 2, 90), so the class alone differs.
    std::vector<std::pair<const char*, std::function<void(Profile&)>>> changes = {
        {"int", [](Profile& p) { p.cash -= 1; }},
        {"float", [](Profile& p) { p.timePlayedSec = 59.25f; }},
        {"bool", [](Profile& p) { p.isShopVisited = true; }},
        {"enum", [](Profile& p) { p.gameMode = ProfileGameMode::TIMED; }},
        {"string", [](Profile& p) { p.profileName = "Zoe"; }},
        {"null string", [](Profile& p) { p.profileName.reset(); }},
        {"list item", [](Profile& p) { p.tipsShowed[0] = 9; }},
        {"null list", [](Profile& p) { p.awards.setNull(); }},
        {"empty list", [](Profile& p) { p.awards.clear(); }},
        {"array item", [](Profile& p) { p.mahjongLevelsUnlocked[50] = true; }},
        {"nested record", [](Profile& p) { p.standardFlowLevels[1]->stars = 3; }},
        {"card class",
         [](Profile& p) { p.standardLevel->cards[3] = SpecialCard<LevelLockCard>(1, 2, 90); }},
        {"deep card field", [](Profile& p) { p.standardLevel->cards[1]->seals[2] = 0; }},
        {"null record", [](Profile& p) { p.standardLevel.reset(); }},
    };
    for (const auto& [what, change] : changes) {
        Profile changed = SampleProfile();
        // The sample shares nothing with `base`, so changing it leaves `base` alone.
        change(changed);
        EXPECT_FALSE(serial::DeepEqual(base, changed)) << what;
    }
    // The control: a DeepEqual that always returned false would pass the loop. The two profiles
    // are built separately, so equality must come from contents, not addresses.
    EXPECT_TRUE(serial::DeepEqual(base, SampleProfile()));
}

}  // namespace
}  // namespace ks
