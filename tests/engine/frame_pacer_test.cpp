#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

// A fake clock: each frame takes a sixtieth of a second unless the pacer lets it sleep.
struct Loop {
    FramePacer pacer;
    double now = 0;
    // Runs one frame; returns how long the loop then sleeps.
    double Frame(bool painted, bool busy = false, bool quiet = false) {
        pacer.BeginFrame(now);
        pacer.EndFrame(painted, busy, quiet);
        now += 1.0 / 60;
        const double sleep = pacer.SleepBefore(now);
        now += sleep;
        return sleep;
    }
};

TEST(FramePacer, SleepsOnlyAfterSeveralStillFramesAndNeverPastTheLongestSleep) {
    Loop l;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(l.Frame(true), 0) << "a changing picture keeps the rate";
    for (int i = 1; i < FramePacer::kStillFramesBeforeSleep; ++i) EXPECT_EQ(l.Frame(false), 0);
    EXPECT_DOUBLE_EQ(l.Frame(false), FramePacer::kLongestSleep);
    EXPECT_DOUBLE_EQ(l.Frame(false), FramePacer::kLongestSleep);
    EXPECT_EQ(l.Frame(true), 0) << "a painted frame wakes the loop up";
    EXPECT_EQ(l.Frame(false), 0);
    // Work waiting (a screen to load) keeps the rate even with nothing painted.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(l.Frame(false, true), 0);
}

TEST(FramePacer, AQuietScreenSleepsAfterEveryFrameUntilWhatItAskedFor) {
    Loop l;
    EXPECT_DOUBLE_EQ(l.Frame(true, false, true), FramePacer::kQuietLongestSleep)
        << "painted, but nothing more will change unannounced: no still frames to wait for";
    l.pacer.RequestFrameAt(l.now + 0.3);
    EXPECT_NEAR(l.Frame(true, false, true), 0.3 - 1.0 / 60, 1e-9) << "until the step asked for";
    EXPECT_EQ(l.Frame(true, true, true), 0) << "work waiting is never quiet";
    EXPECT_EQ(l.Frame(false, false, false), 0) << "not quiet: still frames first";
    l.pacer.RequestFrameAt(l.now + 1.0 / 60);
    EXPECT_EQ(l.Frame(true, false, true), 0) << "a frame asked for at once comes at once";
}

TEST(FramePacer, WakesForTheEarliestRequestAndForgetsItOnceServed) {
    Loop l;
    for (int i = 0; i < FramePacer::kStillFramesBeforeSleep; ++i) l.Frame(false);
    // Asked for frames 0.03 and 0.5 seconds from now: the sleep ends at the first.
    const double start = l.now;
    l.pacer.RequestFrameAt(start + 0.5);
    l.pacer.RequestFrameAt(start + 0.03);
    EXPECT_DOUBLE_EQ(l.pacer.SleepBefore(start), 0.03);
    l.now = start + 0.03;
    l.pacer.BeginFrame(l.now);  // the frame that was asked for
    l.pacer.EndFrame(false, false);
    EXPECT_NEAR(l.pacer.SleepBefore(l.now), FramePacer::kLongestSleep, 1e-12)
        << "the served request is gone; the later one is further off than the longest sleep";
    l.now = start + 0.45;
    l.pacer.BeginFrame(l.now);
    l.pacer.EndFrame(false, false);
    EXPECT_NEAR(l.pacer.SleepBefore(l.now), 0.05, 1e-9) << "the later request is still there";
    // A request for the frame being run itself means: the next frame at the display's rate.
    l.pacer.BeginFrame(l.now);
    l.pacer.RequestFrameAt(l.now);
    l.pacer.EndFrame(false, false);
    EXPECT_EQ(l.pacer.SleepBefore(l.now + 1.0 / 60), 0);
}

TEST(FramePacer, SleptTimeAddsUpToTheTimeThatPassed) {
    // A counter decreased by each frame's time, as timers are, sees the real time.
    Loop l;
    double timer = 2.0, frameStart = 0;
    while (timer > 0) {
        const double before = frameStart;
        l.Frame(false);
        frameStart = l.now;
        timer -= frameStart - before;
    }
    EXPECT_NEAR(l.now, 2.0, FramePacer::kLongestSleep + 1.0 / 60);
    EXPECT_GE(l.now, 2.0);
}

TEST(FramePacer, HalvesTheRateOnlyAtRestWithNothingMovingFast) {
    struct Case {
        const char* what;
        double sinceInput, pixels, secondsSincePaint, interval;
    };
    constexpr double full = FramePacer::kFrameInterval, rest = FramePacer::kRestFrameInterval;
    const Case cases[] = {
        {"a bobbing arrow, no input for a while", 5, 1, 1.0 / 30, rest},
        {"a pulse or a fade, nothing moves", 5, 0, 1.0 / 60, rest},
        {"the same arrow just after the pointer moved", 0.1, 1, 1.0 / 30, full},
        {"a card flying", 5, 12, 1.0 / 60, full},
        {"a flight's first step after a long still spell", 5, 12, 2.0, full},
        {"one pixel after a long still spell", 5, 1, 2.0, rest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            FramePacer::FrameInterval(
                c.sinceInput, FramePacer::Speed(static_cast<int>(c.pixels), c.secondsSincePaint)),
            c.interval)
            << c.what;
}

}  // namespace
}  // namespace ks
