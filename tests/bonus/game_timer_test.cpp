// The bonus games' seconds counter on a still screen: the frame loop sleeps while nothing
// changes, and the counter still turns over when each second ends.
#include "bonus/game_timer.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine_test_util.h"

namespace ks {
namespace {

GameTimer* g_timer = nullptr;

TEST(GameTimer, TheShownSecondTurnsOverOnTimeWhileTheLoopSleeps) {
    SceneRegistry::Shared().Register("GameTimerStill", [](Scene& s) {
        Node& n = s.root().AddChild("Time");
        n.AddText("", 0.5f, Font::SANS_BOLD);
        g_timer = &n.Add<GameTimer>(TimerType::Mahjong);
        g_timer->timeLabel = &n;
    });
    test::HeadlessEngine h;
    h.engine.LoadScene("GameTimerStill");
    h.Frames(3);
    ASSERT_NE(g_timer, nullptr);
    g_timer->ResetTime();
    // A fake clock: the next frame comes after the sleep the loop would take.
    int sleeps = 0, turns = 0;
    std::string shown = g_timer->text;
    while (g_timer->timer < 6.5f) {
        h.engine.Step();
        const double sleep = h.engine.pacer().SleepBefore(h.engine.time.time);
        sleeps += sleep > 0 ? 1 : 0;
        h.backend.SetFrameTime(sleep > 0 ? static_cast<float>(sleep) : 1.f / 60);
        if (g_timer->text == shown) continue;
        shown = g_timer->text;
        ++turns;
        EXPECT_EQ(shown, GameTimer::Format(static_cast<float>(turns)));
        // Shown in the first frame at or after the second's end, not up to a sleep later.
        EXPECT_LE(g_timer->timer - static_cast<float>(turns), 1.f / 60 + 1e-3f)
            << "second " << turns;
    }
    EXPECT_EQ(turns, 6);
    EXPECT_GT(sleeps, 6 * 5) << "the screen is still between the seconds, so the loop sleeps";
}

}  // namespace
}  // namespace ks
