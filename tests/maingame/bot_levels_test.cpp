// The player bot plays every packaged level of both campaigns in every mode to its end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "engine/random.h"
#include "engine_test_util.h"
#include "maingame/main_game_bot.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_screen.h"
#include "profile/constants.h"

namespace ks::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kStride = 9;  // the sanitizer build samples the levels
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Step of the level loop: 9 plays levels 1, 10, 19 and so on. GCC defines the macro tested first,
// Clang answers through __has_feature, whose call sits in a block of its own because a compiler
// without it could not parse the condition.
constexpr int kStride = 9;
#else
constexpr int kStride = 1;
#endif
#else
constexpr int kStride = 1;
#endif

// Plays one level in a fresh engine and returns the bot's result. The edition flag, the shared
// random generator and the profile override are global, so they are set before the scene loads,
// and the flag and the override are put back at the end.
BotResult PlayLevel(int level, ProfileGameMode mode, uint64_t seed, bool usePointer = false) {
    HeadlessEngine h;
    MainGameScreen::Register();
    Constants::isCE = level > 200;
    Random::Shared().Seed(seed);
    MainGameBot::Options o;
    o.level = level;
    o.mode = mode;
    o.seed = seed;
    o.usePointer = usePointer;
    Profile p = MainGameBot::MakeProfile(o);
    MainGameProfile::SetOverride(&p);
    // The bot is added before LoadScene and its reference is used after it, so it hangs under the
    // persistent node and not in the scene.
    MainGameBot& bot = h.engine.persistent().AddChild("Bot").Add<MainGameBot>(h.backend, o);
    h.engine.LoadScene("MainGame");
    // Ten frames beyond the bot's own limit let it end by itself; a bot still not done is reported
    // as an error.
    for (uint64_t i = 0; i < o.maxFrames + 10 && !bot.isDone(); ++i) h.engine.Step();
    BotResult r = bot.result();
    if (!bot.isDone()) r.error = "the bot did not finish";
    // The override points at the local p, which is destroyed before h, so it must be cleared
    // before the engine is torn down.
    MainGameProfile::SetOverride(nullptr);
    Constants::isCE = false;
    return r;
}

bool Packaged(int level) {
    Resources r(KS_BUILD_DATA_DIR);
    return r.Exists(level > 200 ? "CE/Levels/Level-" + std::to_string(level)
                                : "Levels/Level-" + std::to_string(level));
}

TEST(BotLevels, EveryLevelEndsInEveryMode) {
    ASSERT_TRUE(Packaged(1)) << "no packaged levels";
    int played = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int level = 1; level <= 320; level += kStride) {
        if (!Packaged(level)) continue;
        for (int m = 0; m < 4; ++m) {
            const BotResult r = PlayLevel(level, static_cast<ProfileGameMode>(m),
                                          1000u + static_cast<uint64_t>(level));
            ++played;
            EXPECT_TRUE(r.error.empty()) << r.ToJson();
            EXPECT_TRUE(r.finished) << r.ToJson();
            EXPECT_GE(r.stars, 0);
            EXPECT_LE(r.stars, 3);
            EXPECT_GE(r.cardsPlayed, 1) << r.ToJson();
            // Three stars mean a cleared board, except in mode 2, where cards may be left.
            if (r.stars == 3 && m != 2) {
                EXPECT_EQ(r.cardsLeft, 0) << r.ToJson();
            }
        }
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("bot: %d levels played in %.1f s\n", played, secs);
    EXPECT_GT(played, 0);
}

TEST(BotLevels, ClicksOnTheScreenPlayAsTheActionsDo) {
    // The pointer's way in: the same choices made as clicks at screen points give the same
    // game, frame for frame.
    for (int level : {3, 40, 150, 240}) {
        if (!Packaged(level)) continue;
        for (ProfileGameMode mode : {ProfileGameMode::NORMAL, ProfileGameMode::RELAXED}) {
            const uint64_t seed = 500u + static_cast<uint64_t>(level);
            const BotResult byActions = PlayLevel(level, mode, seed);
            const BotResult byPointer = PlayLevel(level, mode, seed, true);
            EXPECT_TRUE(byPointer.error.empty()) << byPointer.ToJson();
            EXPECT_EQ(byPointer.ToJson(), byActions.ToJson());
        }
    }
}

TEST(BotLevels, TheSameSeedPlaysTheSameGame) {
    ASSERT_TRUE(Packaged(40)) << "no packaged levels";
    const BotResult a = PlayLevel(40, ProfileGameMode::NORMAL, 77);
    // PlayLevel builds a new engine but works on global state, so something the first game left
    // behind could show up here as a difference.
    const BotResult b = PlayLevel(40, ProfileGameMode::NORMAL, 77);
    EXPECT_EQ(a.ToJson(), b.ToJson());
}

}  // namespace
}  // namespace ks::test
