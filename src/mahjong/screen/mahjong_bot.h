#pragma once
// The mahjong bot: plays one deal on the "Mahjong" screen with the pointer, as a player
// would. It follows the solver's order when the deal can be cleared, and otherwise takes the
// first available pair each time until the table is empty or no pair is left; or it plays a
// recording's actions again at their frames.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "mahjong/mahjong_recording.h"

namespace ks {

class HeadlessBackend;

struct MahjongBotResult {
    int layout = 0;
    uint64_t seed = 0;
    bool won = false;
    int pairs = 0;  // pairs taken off the table
    double seconds = 0;
    uint64_t frames = 0;
    std::string error;
    std::string ToJson() const;
};

class MahjongBot : public Behaviour {
  public:
    // Without a backend the bot calls the screen's click directly. With `replay` it plays
    // those actions at their frames instead.
    MahjongBot(int layout, uint64_t seed, HeadlessBackend* backend = nullptr,
               const std::vector<MahjongRecordedAction>* replay = nullptr)
        : backend_(backend), replay_(replay) {
        result_.layout = layout;
        result_.seed = seed;
    }
    ~MahjongBot() override;
    uint64_t maxFrames = 60 * 60 * 20;
    std::function<void(const MahjongBotResult&)> onFinished;

    bool isDone() const { return done_; }
    const MahjongBotResult& result() const { return result_; }
    void Start() override;
    void Update(float dt) override;

  private:
    void Finish(const std::string& error);
    void Replay();
    void ClickTile(int tile);

    HeadlessBackend* backend_ = nullptr;
    const std::vector<MahjongRecordedAction>* replay_ = nullptr;
    bool replayScheduled_ = false;
    int idleFrames_ = 0;  // frames after the replay's last action
    int refusedToken_ = 0;
    MahjongBotResult result_;
    std::vector<std::pair<int, int>> plan_;
    size_t next_ = 0;
    bool planned_ = false, done_ = false;
    int secondHalf_ = -1;  // the pair's second tile, clicked once the first is picked
    int wait_ = 0;
    static constexpr int kShowFrames = 90;
    int shown_ = 0;
};

}  // namespace ks
