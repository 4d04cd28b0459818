// Our records against streams that the .NET serializer itself wrote from the same classes:
// decoding gives the fields the streams hold, and encoding what was decoded gives .NET's
// bytes. And the streams the game wrote before its lists named their library (id 0 in the
// member types of every list of records) still read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bonus/records/bonus_highscore_container.h"
#include "castles/records/castle_price_container.h"
#include "mahjong/records/mahjong_highscore_container.h"
#include "mahjong/records/mahjong_level.h"
#include "maingame/records/level.h"
#include "map/records/map_levels_data_container.h"
#include "profile/records/profile.h"
#include "profile/records/settings_save.h"
#include "serial/nrbf_reader.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Checks stored streams in both directions through the codec. ReadFile loads a fixture; the
// function made by Decoded turns it into a record, checks its fields and encodes it again, and the
// two streams are then compared by offset and record by record, so a failure shows both where and
// what. ExpectDefinedLibraries looks only at the library ids in the class metadata, and the
// LibraryIds tests use it on records built in memory and on an older stored profile.
const fs::path kDotNet = fs::path(KS_SHARED_DIR) / "nrbf" / "fixtures" / "keepstone";
const fs::path kOwn = fs::path(KS_SOURCE_DIR) / "tests" / "records" / "fixtures";

// Reads the whole file through raw buffer iterators, which skip no whitespace, and in binary mode,
// so no byte is translated. A file that does not open gives an empty result and no error; both
// callers assert that the bytes are not empty.
serial::Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes around an offset, in hex, the one at the offset in brackets.
std::string Around(const serial::Bytes& b, long at) {
    std::string out;
    char buf[4];
    // Shows at most 16 bytes before the offset and 15 after it, clipped to the stream: at = 5 in a
    // 100-byte stream prints bytes 0 to 20. When one stream is a prefix of the other, at equals
    // the shorter one's size, so that one prints its last 16 bytes with none in brackets.
    for (long i = std::max(0L, at - 16); i < std::min<long>(static_cast<long>(b.size()), at + 16);
         ++i) {
        std::snprintf(buf, sizeof buf, "%02x", b[static_cast<size_t>(i)]);
        out += (i == at ? "[" : "") + std::string(buf) + (i == at ? "] " : " ");
    }
    return out;
}

// The first offset where two streams differ, or -1.
long FirstDifference(const serial::Bytes& a, const serial::Bytes& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    // With one stream a prefix of the other, the difference is the end of the shorter: {1, 2}
    // against {1, 2, 3} gives 2.
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// Where two streams differ other than in the numbers they give their objects: both hold the
// same records in the same order, with the same classes, members, values and texts, and
// every reference points to the same record. Empty when they agree.
std::string DifferenceUpToObjectIds(const serial::Bytes& mine, const serial::Bytes& theirs) {
    serial::Document a, b;
    serial::ReadError error;
    if (!serial::ReadNrbf(mine, a, &error)) return "ours does not read: " + error.ToString();
    if (!serial::ReadNrbf(theirs, b, &error)) return "theirs does not read: " + error.ToString();
    if (a.libraries != b.libraries) return "the libraries differ";
    if (a.objects.size() != b.objects.size()) return "the number of objects differs";
    // Pairs the objects by position, and is filled before any object is compared so that a
    // reference to one further on translates too. If ours are numbered 1, 3, 4 and theirs 1, 3, 5,
    // a reference to our 4 must be matched by one to their 5.
    std::map<std::int32_t, std::int32_t> id;  // ours -> theirs
    for (size_t i = 0; i < a.objects.size(); ++i) id[a.objects[i].id] = b.objects[i].id;
    if (id[a.rootId] != b.rootId) return "the roots differ";
    for (size_t i = 0; i < a.objects.size(); ++i) {
        const serial::Object& x = a.objects[i];
        const serial::Object& y = b.objects[i];
        const std::string where = "object " + std::to_string(i) + " (ours " + std::to_string(x.id) +
                                  ", theirs " + std::to_string(y.id) + "): ";
        // The ids themselves may differ but not their sign: value records written in place carry
        // negative ids, so a change of sign means another way of writing.
        if (x.kind != y.kind || x.record != y.record || x.inlineValue != y.inlineValue ||
            x.count != y.count || (x.id < 0) != (y.id < 0))
            return where + "another kind of record";
        // A CLASS_WITH_ID record borrows its class from an earlier object named by metadataId, so
        // that id is translated like a reference before it is compared.
        if (x.record == serial::RecordType::CLASS_WITH_ID && id[x.metadataId] != y.metadataId)
            return where + "other metadata";
        if (x.kind == serial::Object::Kind::STRING && a.TextOf(x) != b.TextOf(y))
            return where + "another text";
        if (x.kind == serial::Object::Kind::CLASS) {
            const auto& cx = a.ClassOf(x);
            const auto& cy = b.ClassOf(y);
            if (cx.name != cy.name || cx.memberNames != cy.memberNames ||
                cx.libraryId != cy.libraryId || cx.memberTypes.size() != cy.memberTypes.size())
                return where + "another class";
            for (size_t m = 0; m < cx.memberTypes.size(); ++m) {
                const auto& tx = cx.memberTypes[m];
                const auto& ty = cy.memberTypes[m];
                if (tx.binaryType != ty.binaryType || tx.primitive != ty.primitive ||
                    tx.className != ty.className || tx.libraryId != ty.libraryId)
                    return where + "another type for " + cx.memberNames[m];
            }
        }
        if (x.kind == serial::Object::Kind::ARRAY) {
            const auto& ax = a.ArrayOf(x);
            const auto& ay = b.ArrayOf(y);
            if (ax.type != ay.type || ax.lengths != ay.lengths ||
                ax.element.binaryType != ay.element.binaryType ||
                ax.element.primitive != ay.element.primitive ||
                ax.element.className != ay.element.className ||
                ax.element.libraryId != ay.element.libraryId)
                return where + "another array";
        }
        const auto vx = a.ValuesOf(x);
        const auto vy = b.ValuesOf(y);
        for (size_t k = 0; k < vx.size(); ++k) {
            if (vx[k].kind != vy[k].kind || vx[k].primitive != vy[k].primitive)
                return where + "value " + std::to_string(k) + " is of another kind";
            if (vx[k].kind == serial::Value::Kind::REFERENCE) {
                if (id[vx[k].id] != vy[k].id)
                    return where + "value " + std::to_string(k) + " refers to another record";
            } else if (vx[k].u != vy[k].u) {
                return where + "value " + std::to_string(k) + " differs";
            }
        }
    }
    return {};
}

// Every library id that a member type or a class array names is one the stream defines.
// Returns how many such names the stream holds.
int ExpectDefinedLibraries(const serial::Bytes& bytes) {
    serial::Document doc;
    serial::ReadError error;
    // A plain EXPECT, since the fatal ASSERT macros return without a value and this function
    // returns an int.
    EXPECT_TRUE(serial::ReadNrbf(bytes, doc, &error)) << error.ToString();
    int named = 0;
    for (const auto& cls : doc.classes) {
        for (const auto& t : cls.memberTypes) {
            // A member holding an array of records has this type too, with a class name ending in
            // []. A generic list is a SYSTEM_CLASS member and is counted through the _items member
            // of its own class.
            if (t.binaryType != serial::BinaryType::CLASS) continue;
            ++named;
            // An empty name is how an id with no library record shows up. The name is counted even
            // when this fails, so the result tells how much was examined, not how much was right.
            EXPECT_FALSE(doc.LibraryName(t.libraryId).empty())
                << cls.name << " names library " << t.libraryId << " for " << t.className;
        }
    }
    return named;
}

// Pairs a stream's file name with its check. The std::function hides the record type, so one array
// can hold checks for settings, profiles and best times.
struct Fixture {
    const char* file;
    std::function<void(const serial::Bytes&)> check;
};

// Builds the check for one record type. The caller names T explicitly, because it cannot be
// deduced from a lambda passed as a std::function. The returned function keeps its own copy of
// fields, as the parameter is gone by the time the check runs.
template <class T>
std::function<void(const serial::Bytes&)> Decoded(std::function<void(const T&)> fields) {
    return [fields](const serial::Bytes& bytes) {
        T record;
        std::string error;
        // A failure here leaves only this lambda, so the loop in the test goes on to the next
        // stream. In the same way a failed ASSERT inside fields ends just the field checks, and
        // the encoding is still compared.
        ASSERT_TRUE(serial::Decode(bytes, record, &error)) << error;
        fields(record);
        const serial::Bytes again = serial::Encode(record);
        // Byte for byte what .NET wrote, object numbers included (its numbering skips a
        // number at each repeated lookup of an object, and so does ours). Where it would
        // not, the record-by-record comparison says what else differs.
        const long at = FirstDifference(again, bytes);
        // The message is built only when the check fails, so Around is not called with -1.
        EXPECT_EQ(at, -1) << "ours: " << Around(again, at) << "\n.NET: " << Around(bytes, at);
        EXPECT_EQ(DifferenceUpToObjectIds(again, bytes), "");
        // The count is not checked, since a stream may rightly name none: the settings hold just
        // numbers, flags and a text.
        ExpectDefinedLibraries(again);
    };
}

TEST(DotNetStreams, DecodeToTheirFieldsAndEncodeToTheSameBytes) {
    if (!fs::exists(kDotNet)) GTEST_SKIP() << "no shared .NET streams here";
    const Fixture fixtures[] = {
        {"settings-en.dat", Decoded<SettingsSave>([](const SettingsSave& s) {
             EXPECT_EQ(s.langPrefix, std::optional<std::string>("en"));
             EXPECT_FLOAT_EQ(s.musicVolume, 0.5f);
             EXPECT_TRUE(s.isAutoPlay);
             EXPECT_FALSE(s.isFullscreen);
         })},
        {"profile-small.dat", Decoded<Profile>([](const Profile& p) {
             EXPECT_EQ(p.profileName, std::optional<std::string>("Tester"));
             EXPECT_EQ(p.currStandardScreen, ProfileScreen::MAP_SCREEN);
             EXPECT_EQ(p.currStandardLevel, 3);
             EXPECT_EQ(p.cash, 123);
             EXPECT_EQ(p.collectedEmeralds.items(), (std::vector<int>{-1, 101}));
             ASSERT_EQ(p.standardFlowLevels.size(), 2u);
             const ProfileLevel& one = *p.standardFlowLevels.items()[0];
             EXPECT_EQ(one.level, 1);
             EXPECT_TRUE(one.isUnlocked && one.isPlayed);
             EXPECT_EQ(one.stars, 3);
             EXPECT_EQ(p.standardFlowLevels.items()[1]->level, 2);
             ASSERT_EQ(p.standardCastles.size(), 1u);
             EXPECT_EQ(p.standardCastles.items()[0]->castleId, 1);
             EXPECT_EQ(p.standardCastles.items()[0]->objectsBuild.items(), std::vector<int>{1});
             EXPECT_FLOAT_EQ(p.timePlayedMin, 7);
             EXPECT_EQ(p.stars, 3);
         })},
        {"profile-level-in-progress.dat", Decoded<Profile>([](const Profile& p) {
             EXPECT_EQ(p.profileName, std::optional<std::string>("L"));
             EXPECT_EQ(p.currStandardScreen, ProfileScreen::MAIN_GAME);
             EXPECT_EQ(p.currStandardLevel, 7);
             ASSERT_NE(p.standardLevel, nullptr);
             const Level& l = *p.standardLevel;
             ASSERT_EQ(l.cards.size(), 3u);
             // The list is declared for LevelCard, so the cast shows that decoding built the class
             // named in the stream and not a plain card.
             const auto* res = dynamic_cast<const LevelRes*>(l.cards.items()[0].get());
             ASSERT_NE(res, nullptr);
             EXPECT_EQ(res->type, 1);
             EXPECT_EQ(res->resId, 702);
             EXPECT_FLOAT_EQ(res->x, 1.5f);
             const auto* key = dynamic_cast<const LevelKeyCard*>(l.cards.items()[1].get());
             ASSERT_NE(key, nullptr);
             EXPECT_EQ(key->rotation, 12);
             const LevelCard& card = *l.cards.items()[2];
             EXPECT_EQ(card.color, 2);
             EXPECT_EQ(card.seq, 11);
             EXPECT_EQ(card.coverType, CardCoverType::BUSH);
             EXPECT_EQ(card.seals.items()[1], 3);
             // The shared references stay shared.
             ASSERT_EQ(l.deck.size(), 1u);
             // Compares addresses, not contents: a decoder that made a second card for the
             // repeated reference would have equal fields and still fail.
             EXPECT_EQ(l.deck.items()[0].get(), l.cards.items()[2].get());
             ASSERT_EQ(l.allEmeralds.size(), 1u);
             EXPECT_EQ(l.allEmeralds.items()[0].get(), l.cards.items()[0].get());
             EXPECT_TRUE(l.isLevelPlayed);
             EXPECT_EQ(l.undos, 4);
         })},
        {"highscores-one-record.dat",
         Decoded<BonusHighscoreContainer>([](const BonusHighscoreContainer& c) {
             ASSERT_EQ(c.solitaires.size(), 18u);
             const auto& records = c.solitaires.items()[3]->records;
             ASSERT_EQ(records.size(), 1u);
             EXPECT_EQ(records.items()[0]->time, std::optional<std::string>("01:02"));
             EXPECT_EQ(records.items()[0]->profileName, std::optional<std::string>("P"));
             EXPECT_FLOAT_EQ(records.items()[0]->timer, 62);
             for (size_t i = 0; i < 18; ++i) {
                 if (i == 3) continue;
                 EXPECT_EQ(c.solitaires.items()[i]->records.size(), 0u) << i;
             }
         })},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        const serial::Bytes bytes = ReadFile(kDotNet / f.file);
        // Fatal for the whole test: a missing or empty file stops the streams after it as well,
        // unlike a failure inside a check.
        ASSERT_FALSE(bytes.empty());
        f.check(bytes);
    }
}

// Every kind of record list and array we write names our library for its element class:
// the players' profiles and their levels, the best times, the map data, the castle prices and
// the mahjong layouts.
TEST(LibraryIds, EveryClassTypedMemberNamesADefinedLibrary) {
    Profile p;
    p.profileName = "Zoë";
    // Each list gets an element because a class's member types enter the stream only when an
    // object of it is written: without the ProfileLevel, its flowType and mode would go
    // unexamined.
    p.standardFlowLevels.push_back(std::make_shared<ProfileLevel>());
    p.standardCastles.push_back(std::make_shared<ProfileCastle>());
    p.standardLevel = std::make_shared<Level>();
    p.standardLevel->cards.push_back(std::make_shared<LevelCard>());
    p.standardLevel->allEmeralds.push_back(std::make_shared<LevelRes>());
    p.standardLevel->playedCards.push_back(std::make_shared<SerialPlayedCard>());
    // A lower bound keeps the check from passing on nothing. Profile itself has 8 such members
    // (two screens, two BonusScreenOut, flowType, gameMode and two levels) and ProfileLevel adds
    // 2, which makes 10 before the lists' arrays are counted.
    EXPECT_GE(ExpectDefinedLibraries(serial::Encode(p)), 10);
    BonusHighscoreContainer best;
    best.solitaires.items()[0]->records.push_back(std::make_shared<BonusHighscoreRecord>());
    // One name from the solitaires array and one from the array inside the list of records.
    EXPECT_GE(ExpectDefinedLibraries(serial::Encode(best)), 2);
    MapLevelsDataContainer map;
    map.levels.push_back(std::make_shared<MapLevelData>());
    EXPECT_GE(ExpectDefinedLibraries(serial::Encode(map)), 1);
    CastlePriceContainer prices;
    prices.castles.push_back(std::make_shared<CastlePriceCastle>());
    prices.castles.items()[0]->castleObjects.push_back(std::make_shared<CastleObjectPrice>());
    EXPECT_GE(ExpectDefinedLibraries(serial::Encode(prices)), 2);
    MahjongLevel layout;
    layout.tokens.push_back(std::make_shared<MahjongLevelToken>());
    EXPECT_GE(ExpectDefinedLibraries(serial::Encode(layout)), 1);
    // A new container is enough, as it already holds its 100 entries.
    EXPECT_GE(ExpectDefinedLibraries(serial::Encode(MahjongHighscoreContainer())), 1);
}

// What the game wrote before: a first run's profile, whose lists of records name library 0.
TEST(LibraryIds, StreamsWithLibraryZeroStillRead) {
    const serial::Bytes old = ReadFile(kOwn / "profile-written-with-library-id-0.dat");
    ASSERT_FALSE(old.empty());
    serial::Document doc;
    serial::ReadError error;
    ASSERT_TRUE(serial::ReadNrbf(old, doc, &error)) << error.ToString();
    int zeros = 0;
    for (const auto& cls : doc.classes)
        for (const auto& t : cls.memberTypes)
            zeros += t.binaryType == serial::BinaryType::CLASS && t.libraryId == 0 ? 1 : 0;
    // Were the fixture replaced by a stream in the newer form, the rest would pass without trying
    // library 0 at all.
    EXPECT_GT(zeros, 0) << "the fixture no longer shows the old form";
    Profile p;
    std::string why;
    ASSERT_TRUE(serial::Decode(old, p, &why)) << why;
    EXPECT_EQ(p.profileName, std::optional<std::string>("Player"));
    EXPECT_FALSE(p.standardFlowLevels.isNull());
    // Saved again, it takes the right form.
    EXPECT_GT(ExpectDefinedLibraries(serial::Encode(p)), 0);
}

}  // namespace
}  // namespace ks
