#pragma once
// When the frame loop runs the next frame. While the picture changes, frames follow each
// other at the display's rate. Once a few frames in a row have painted nothing, the loop
// sleeps until the next wake-up something asked for, an event, or a short longest wait,
// whichever comes first, so a still screen costs next to nothing. A quiet screen (nothing
// on it changes unannounced) sleeps after every frame, until what it announced is due. Times are
// seconds of the run's clock; the frames after a sleep see the real time that passed.
#include <algorithm>
#include <functional>
#include <vector>

namespace ks {

class FramePacer {
  public:
    // Frames that must paint nothing before the loop sleeps.
    static constexpr int kStillFramesBeforeSleep = 3;
    // The longest sleep: what an unannounced timer (a counter in a state machine) may be
    // late by, at most.
    static constexpr double kLongestSleep = 0.1;
    // The longest sleep of a quiet screen: a safety net only, as everything on it announces
    // its changes.
    static constexpr double kQuietLongestSleep = 1.0;

    // A frame starts at `now`: wake-ups that are due are done with.
    void BeginFrame(double now) {
        while (!wakes_.empty() && wakes_.front() <= now) {
            std::pop_heap(wakes_.begin(), wakes_.end(), std::greater<>());
            wakes_.pop_back();
        }
    }
    // Something wants a frame at `when` (at the display's rate when it is not later than
    // the frame being run).
    void RequestFrameAt(double when) {
        // Callers that ask every frame for the same moment keep one entry.
        if (std::find(wakes_.begin(), wakes_.end(), when) != wakes_.end()) return;
        if (wakes_.size() >= kMostWakes) return;  // the longest sleep still bounds the wait
        wakes_.push_back(when);
        std::push_heap(wakes_.begin(), wakes_.end(), std::greater<>());
    }
    // The frame ended; `painted` says whether it changed the picture, `busy` whether work
    // is waiting that needs frames (a screen to load), `quiet` whether nothing will change
    // before an event or a frame asked for (every behaviour said so).
    void EndFrame(bool painted, bool busy, bool quiet = false) {
        stillFrames_ = painted || busy ? 0 : stillFrames_ + 1;
        quiet_ = quiet && !busy;
    }
    // Seconds the loop may sleep before the next frame (an event wakes it sooner), or 0 for
    // the next frame at the display's rate. A quiet screen sleeps at once, painted or not,
    // and up to the quiet longest sleep: nothing on it needs polling.
    double SleepBefore(double now) const {
        if (!quiet_ && stillFrames_ < kStillFramesBeforeSleep) return 0;
        const double longest = quiet_ ? kQuietLongestSleep : kLongestSleep;
        if (wakes_.empty()) return longest;
        const double until = wakes_.front() - now;
        if (until <= 0) return 0;
        return until < longest ? until : longest;
    }
    int stillFrames() const { return stillFrames_; }

    // The time from one frame to the next while the picture changes: the display's rate,
    // or half of it at rest, when no input came for a while and nothing on screen moves
    // faster than about a pixel per frame (a bobbing arrow, a pulse, a fade): such things
    // step through the same whole pixels, in half the paints. `pixelsPerSecond` is how fast
    // the fastest edge moved at the last paint. An event still wakes a resting loop at once.
    static constexpr double kFrameInterval = 1.0 / 60;
    static constexpr double kRestFrameInterval = 1.0 / 30;
    static constexpr double kInputBeforeRest = 0.5;  // seconds
    static constexpr double kRestfulSpeed = 90;      // pixels a second
    static double FrameInterval(double secondsSinceInput, double pixelsPerSecond) {
        const bool rest = secondsSinceInput >= kInputBeforeRest && pixelsPerSecond <= kRestfulSpeed;
        return rest ? kRestFrameInterval : kFrameInterval;
    }
    // How fast the fastest edge moved: `pixels` since the paint before, `seconds` ago. A move
    // after a long still spell counts as made in one resting frame (it may be the start of
    // a flight).
    static double Speed(int pixels, double seconds) {
        return pixels / std::max(std::min(seconds, kRestFrameInterval), 1e-3);
    }

  private:
    static constexpr size_t kMostWakes = 256;
    std::vector<double> wakes_;  // a min-heap of the moments asked for
    int stillFrames_ = 0;
    bool quiet_ = false;
};

}  // namespace ks
