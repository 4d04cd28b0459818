// The games' own options file: what it reads, what it keeps, and how it falls back.
#include <gtest/gtest.h>

#include "profile/game_options.h"
#include "profile_test_util.h"

namespace ks {
namespace {

constexpr std::string_view kKey = GameOptions::kBonusWinnableDealsOnly;

TEST(GameOptions, ValuesReadWithFallbacks) {
    struct Case {
        std::string text;
        bool fallback;
        bool expected;
    };
    const std::string key(kKey);
    const Case cases[] = {
        {"", false, false},                     // nothing stored
        {"", true, true},                       //
        {(key + "=1\n"), false, true},          // stored on
        {(key + "=0\n"), true, false},          // stored off
        {(key + " = true \r\n"), false, true},  // spaces and a CR line end
        {(key + "=maybe\n"), true, true},       // a value that does not read
        {(key + "=on"), false, true},
        {("#" + key + "=1\n"), false, false},                // a comment
        {(key + "\n"), false, false},                        // no "="
        {(key + "=1\n" + key + "=0\n"), true, false},        // the last line wins
        {("\x01\xff garbage\n" + key + "=1"), false, true},  // damage around it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameOptions::Parse(c.text).GetBool(kKey, c.fallback), c.expected);
    }
}

TEST(GameOptions, StoredThroughTheStorageKeepingUnknownLines) {
    test::SaveFolder folder;
    // No file: the fallback.
    EXPECT_FALSE(GameOptions::Load(folder.storage).GetBool(kKey, false));
    // Another version's option survives our write.
    folder.WriteRaw(GameOptions::kFile, "mahjong.solvable_deals_only=1\n");
    ASSERT_TRUE(GameOptions::Store(folder.storage, kKey, true));
    EXPECT_EQ(folder.Text(GameOptions::kFile),
              "mahjong.solvable_deals_only=1\n" + std::string(kKey) + "=1\n");
    ASSERT_TRUE(GameOptions::Store(folder.storage, kKey, false));
    const GameOptions back = GameOptions::Load(folder.storage);
    EXPECT_FALSE(back.GetBool(kKey, true));
    EXPECT_TRUE(back.GetBool("mahjong.solvable_deals_only", false));
    // A folder standing where the file should be: reads as no file, the write fails.
    folder.storage.Remove(GameOptions::kFile);
    std::filesystem::create_directory(folder.storage.PathOf(GameOptions::kFile));
    EXPECT_TRUE(GameOptions::Load(folder.storage).GetBool(kKey, true));
    EXPECT_FALSE(GameOptions::Store(folder.storage, kKey, true));
}

}  // namespace
}  // namespace ks
