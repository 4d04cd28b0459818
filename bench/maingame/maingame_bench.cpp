// The coverage check on a full board, one frame of a level in play, and a whole bot level.
#include <benchmark/benchmark.h>

#include "engine/random.h"
#include "engine_test_util.h"
#include "maingame/board.h"
#include "maingame/card_geometry.h"
#include "maingame/coverage.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_bot.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_screen.h"

namespace ks {
namespace {

// 60 cards in overlapping rows and slight turns, like a crowded level.
std::vector<CardOutline> CrowdedBoard() {
    std::vector<CardOutline> cards;
    // The fixed seed gives the same turns, and so the same overlaps, in every run.
    Random rng(11);
    for (int i = 0; i < 60; ++i) {
        CardOutline o;
        // Columns run from x = -7.5 to 7.35. The 60 cards fill two rows of 28 and put 4 in a
        // third; for example, card 59 is in row 2, column 3.
        const float x = -7.5f + 0.55f * static_cast<float>(i % 28);
        const float y = 3.5f - 1.1f * static_cast<float>(i / 28) - 0.3f * static_cast<float>(i % 3);
        // The turn is applied first and the move second, so a card rotates about its own origin
        // instead of swinging around the board's.
        o.m = Affine2::Translate(x, y) * Affine2::RotateDeg(rng.Range(-20.f, 20.f));
        o.size = {card_geometry::kCardWidth, card_geometry::kCardHeight};
        cards.push_back(o);
    }
    return cards;
}

void BM_CoverageCheck60(benchmark::State& state) {
    const auto cards = CrowdedBoard();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeCoverage(cards));
}
BENCHMARK(BM_CoverageCheck60);

// Brings a level up to the point where the player can act, so benchmarks start from a settled
// board. The override holds the address of the profile member, so an instance must stay where it
// was built.
struct LevelInPlay {
    test::HeadlessEngine h;
    Profile profile;
    LevelInPlay(int level) {
        MainGameScreen::Register();
        MainGameBot::Options o;
        o.level = level;
        profile = MainGameBot::MakeProfile(o);
        MainGameProfile::SetOverride(&profile);
        h.engine.LoadScene("MainGame");
        // The game logic may not exist during the first steps, hence the null test; the limit of
        // 600 steps ends the wait in any case.
        for (int i = 0;
             i < 600 && !(GameLogic::instance && GameLogic::instance->state == GameState::NORMAL);
             ++i)
            h.engine.Step();
    }
    ~LevelInPlay() { MainGameProfile::SetOverride(nullptr); }
};

void BM_FrameOfALevelInPlay(benchmark::State& state) {
    LevelInPlay play(120);
    for (auto _ : state) play.h.engine.Step();
}
BENCHMARK(BM_FrameOfALevelInPlay);

void BM_BoardCoverCheckInPlay(benchmark::State& state) {
    LevelInPlay play(120);
    // No engine step runs between calls, so the check is measured apart from the rest of the
    // frame.
    for (auto _ : state) Board::instance->CheckCover(false);
}
BENCHMARK(BM_BoardCoverCheckInPlay);

// Engine set-up and scene loading are inside the timed loop, so the figure covers more than the
// play itself.
void BM_WholeBotLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        test::HeadlessEngine h;
        MainGameScreen::Register();
        // Reseeded in every iteration so that each one starts from the same random sequence.
        Random::Shared().Seed(5);
        MainGameBot::Options o;
        o.level = level;
        Profile p = MainGameBot::MakeProfile(o);
        MainGameProfile::SetOverride(&p);
        MainGameBot& bot = h.engine.persistent().AddChild("Bot").Add<MainGameBot>(h.backend, o);
        h.engine.LoadScene("MainGame");
        while (!bot.isDone()) h.engine.Step();
        state.counters["frames"] = static_cast<double>(bot.result().frames);
        // Cleared before the profile it points to goes out of scope at the end of the iteration.
        MainGameProfile::SetOverride(nullptr);
    }
}
BENCHMARK(BM_WholeBotLevel)->Arg(20)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ks
