#pragma once
// The bonus bot: plays one deal on the "BonusSolitaires" screen with the solver's moves, a
// move whenever the table is at rest, through the same calls as the pointer; or plays a
// recording's actions again at their frames.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bonus/bo_sol_recording.h"
#include "bonus/bo_sol_solver.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace ks {

struct BoSolBotResult {
    int index = 0;
    uint64_t seed = 0;
    bool won = false;
    int moves = 0;  // actions taken on the screen
    double seconds = 0;
    uint64_t frames = 0;
    std::string error;
    std::string ToJson() const;
};

class HeadlessBackend;

class BoSolBot : public Behaviour {
  public:
    // With a backend the bot plays with the pointer (drags, clicks) as a player would;
    // without one it schedules the screen's actions, one frame ahead, as a replay does. With
    // `replay` it plays those actions at their frames instead of the solver's moves.
    BoSolBot(int index, uint64_t seed, HeadlessBackend* backend = nullptr,
             const std::vector<BoSolRecordedAction>* replay = nullptr)
        : backend_(backend), replay_(replay) {
        result_.index = index;
        result_.seed = seed;
    }
    ~BoSolBot() override;
    int64_t nodeLimit = 400000;
    // Frames after which the bot gives up.
    uint64_t maxFrames = 60 * 60 * 20;
    std::function<void(const BoSolBotResult&)> onFinished;
    // Frames the bot lets run after the end before it reports (so a screenshot shows the
    // summary that opens).
    int finishDelayFrames = 0;

    bool isDone() const { return done_; }
    const BoSolBotResult& result() const { return result_; }
    void Start() override;
    void Update(float dt) override;

  private:
    void Finish(const std::string& error);
    // The replay's part of a frame; true when the frame is done with.
    bool Replay();
    void ScheduleMove(const BoSolMove& m);
    // One step of a pointer gesture; true while it is still going on.
    bool Gesture();
    void StartGesture(const BoSolMove& m);

    HeadlessBackend* backend_ = nullptr;
    const std::vector<BoSolRecordedAction>* replay_ = nullptr;
    bool replayScheduled_ = false;
    int restFrames_ = 0;  // frames at rest after the replay's last action
    int performedToken_ = 0, refusedToken_ = 0;
    struct Step {
        Vec2 world;
        int button;  // 1 press, -1 release, 0 move only
    };
    std::vector<Step> gesture_;
    size_t gestureAt_ = 0;
    bool verifying_ = false;
    std::vector<std::vector<int>> before_;
    int beforeDraws_ = 0;

    BoSolBotResult result_;
    std::vector<BoSolMove> plan_;
    size_t next_ = 0;
    int pressesLeft_ = 0;
    bool solved_ = false, done_ = false, reported_ = false;
    int delayLeft_ = 0;
    int replans_ = 0;
};

}  // namespace ks
