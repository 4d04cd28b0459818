// Our records against streams that the .NET serializer itself wrote from the same classes:
// decoding gives the fields the streams hold, and encoding what was decoded gives .NET's
// bytes. And the streams the game wrote before its lists named their library (id 0 in the
// member types of every list of records) still read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bonus/records/bonus_highscore_container.h"
#include "maingame/records/level.h"
#include "profile/records/profile.h"
#include "profile/records/settings_save.h"
#include "serial/nrbf_reader.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

const fs::path kDotNet = fs::path(KS_SHARED_DIR) / "nrbf" / "fixtures" / "keepstone";
const fs::path kOwn = fs::path(KS_SOURCE_DIR) / "tests" / "records" / "fixtures";

serial::Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first offset where two streams differ, or -1.
long FirstDifference(const serial::Bytes& a, const serial::Bytes& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// Every library id that a member type or a class array names is one the stream defines.
void ExpectDefinedLibraries(const serial::Bytes& bytes) {
    serial::Document doc;
    serial::ReadError error;
    ASSERT_TRUE(serial::ReadNrbf(bytes, doc, &error)) << error.ToString();
    int named = 0;
    for (const auto& cls : doc.classes) {
        for (const auto& t : cls.memberTypes) {
            if (t.binaryType != serial::BinaryType::CLASS) continue;
            ++named;
            EXPECT_FALSE(doc.LibraryName(t.libraryId).empty())
                << cls.name << " names library " << t.libraryId << " for " << t.className;
        }
    }
    EXPECT_GT(named, 0);
}

struct Fixture {
    const char* file;
    std::function<void(const serial::Bytes&)> check;
};

template <class T>
std::function<void(const serial::Bytes&)> Decoded(std::function<void(const T&)> fields) {
    return [fields](const serial::Bytes& bytes) {
        T record;
        std::string error;
        ASSERT_TRUE(serial::Decode(bytes, record, &error)) << error;
        fields(record);
        const serial::Bytes again = serial::Encode(record);
        EXPECT_EQ(FirstDifference(again, bytes), -1)
            << "our encoding differs from .NET's (" << again.size() << " against "
            << bytes.size() << " bytes)";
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
             for (size_t i = 0; i < 18; ++i)
                 if (i != 3) EXPECT_EQ(c.solitaires.items()[i]->records.size(), 0u) << i;
         })},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        const serial::Bytes bytes = ReadFile(kDotNet / f.file);
        ASSERT_FALSE(bytes.empty());
        f.check(bytes);
    }
}

// Every kind of record list and array we write names our library for its element class.
TEST(LibraryIds, EveryClassTypedMemberNamesADefinedLibrary) {
    Profile p;
    p.profileName = "Zoë";
    p.standardFlowLevels.push_back(std::make_shared<ProfileLevel>());
    p.standardCastles.push_back(std::make_shared<ProfileCastle>());
    p.standardLevel = std::make_shared<Level>();
    p.standardLevel->cards.push_back(std::make_shared<LevelCard>());
    p.standardLevel->allEmeralds.push_back(std::make_shared<LevelRes>());
    p.standardLevel->playedCards.push_back(std::make_shared<SerialPlayedCard>());
    ExpectDefinedLibraries(serial::Encode(p));
    BonusHighscoreContainer best;
    best.solitaires.items()[0]->records.push_back(std::make_shared<BonusHighscoreRecord>());
    ExpectDefinedLibraries(serial::Encode(best));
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
    EXPECT_GT(zeros, 0) << "the fixture no longer shows the old form";
    Profile p;
    std::string why;
    ASSERT_TRUE(serial::Decode(old, p, &why)) << why;
    EXPECT_EQ(p.profileName, std::optional<std::string>("Player"));
    EXPECT_FALSE(p.standardFlowLevels.isNull());
    // Saved again, it takes the right form.
    ExpectDefinedLibraries(serial::Encode(p));
}

}  // namespace
}  // namespace ks
