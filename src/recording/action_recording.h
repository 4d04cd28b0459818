#pragma once
// Recordings of a game's actions as JSON lines. The first line says what was played, each
// further line is one action with the frame of the game's screen it was taken at, and a bot's
// run ends with its result line, so that a replay can be checked against it:
//   {"recording": 1, ...what was played...}
//   {"frame": 93, "action": "PressCard", "card": 12}
//   {"result": {...}}
// Each game names its header's fields and its actions; this holds the file's shape, the
// reading of its lines with their errors, and the queue that takes a screen's actions by frame.
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/signal.h"

namespace ks {

using RecordingJson = nlohmann::ordered_json;

// {"frame": F, "action": NAME, ...args}, the arguments in their order.
std::string RecordingActionLine(uint64_t frame, std::string_view action,
                                const RecordingJson& args = RecordingJson::object());
std::string RecordingResultLine(const std::string& resultJson);

// What a game reads from the lines of its recordings. Errors are said without the line's
// number, which the reading adds.
struct RecordingReader {
    // The first line; "" when it is the game's header, else what is wrong.
    std::function<std::string(const nlohmann::json& line)> header;
    // An action line; its frame, or nullopt with what is wrong.
    std::function<std::optional<uint64_t>(const nlohmann::json& line, std::string& error)> action;
};

// Reads a recording line by line. Returns the result line's object as written (empty when the
// recording has none); on a fault nullopt, with "line N: what is wrong" in `error`. Blank
// lines are skipped; frames may not go backwards.
std::optional<std::string> ReadRecording(std::string_view text, const RecordingReader& reader,
                                         std::string& error);

// The first line that is not blank, as JSON (discarded when it does not read), to tell which
// game a recording is of.
nlohmann::json RecordingFirstLine(std::string_view text);

// The "frame" of an action line, when it is a whole number of zero or more.
std::optional<uint64_t> RecordingFrame(const nlohmann::json& line);
// A field of a line (a card, a pile, a tile, a layout) when it is a whole number of zero or
// more.
std::optional<int> RecordingNumber(const nlohmann::json& line, const char* name);

// A recording being written: the header line at once, then each line as it comes, flushed.
class RecordingFile {
  public:
    RecordingFile(const std::string& path, const std::string& headerLine);
    bool isOpen() const { return out_.good(); }
    void WriteAction(uint64_t frame, std::string_view action,
                     const RecordingJson& args = RecordingJson::object());
    void WriteResult(const std::string& resultJson);

  private:
    std::ofstream out_;
};

// The actions of one game screen by frame, counted from the screen's start. A scheduled action
// is taken at the start of its frame, after the pointer's events (where a press of the
// pointer lands); one whose frame has passed is taken at the next frame. Every action taken,
// scheduled or not, is told to `performed` with its frame: a recording listens there.
template <class Action>
class ScreenActions {
  public:
    using Perform = std::function<bool(const Action&)>;

    Signal<const Action&, uint64_t> performed;
    // A scheduled action was refused when its frame came.
    Signal<const Action&, uint64_t> refused;

    // The screen `owner` started (frame 0 is now) and takes its actions through `perform`;
    // when it ends, nothing more is taken (unless another screen has started since).
    void OnScreenStarted(const void* owner, Perform perform);
    void OnScreenEnded(const void* owner);
    uint64_t Frame() const;
    void Schedule(const Action& a, uint64_t frame) { queue_.push_back({a, frame}); }
    bool isAnyScheduled() const { return !queue_.empty(); }
    // The screen took an action.
    void Told(const Action& a) { performed(a, Frame()); }

  private:
    void RunDue();
    struct Scheduled {
        Action action;
        uint64_t frame;
    };
    std::vector<Scheduled> queue_;
    Perform perform_;
    const void* owner_ = nullptr;
    uint64_t start_ = 0;
    int token_ = 0;
};

// The engine's frame counter and its hook after the pointer's events, for ScreenActions.
namespace recording_detail {
uint64_t EngineFrame();
int ConnectAfterInput(std::function<void()> f);
void DisconnectAfterInput(int token);
// Actions still to come are counted in frames: the loop may not sleep on a quiet screen.
void KeepFramesComing();
}  // namespace recording_detail

template <class Action>
void ScreenActions<Action>::OnScreenStarted(const void* owner, Perform perform) {
    OnScreenEnded(owner_);
    owner_ = owner;
    perform_ = std::move(perform);
    start_ = recording_detail::EngineFrame();
    token_ = recording_detail::ConnectAfterInput([this] { RunDue(); });
}

template <class Action>
void ScreenActions<Action>::OnScreenEnded(const void* owner) {
    if (owner != owner_) return;
    if (token_) recording_detail::DisconnectAfterInput(token_);
    token_ = 0;
    perform_ = nullptr;
    owner_ = nullptr;
}

template <class Action>
uint64_t ScreenActions<Action>::Frame() const {
    const uint64_t now = recording_detail::EngineFrame();
    return now >= start_ ? now - start_ : 0;
}

template <class Action>
void ScreenActions<Action>::RunDue() {
    if (!perform_) return;
    const uint64_t now = Frame();
    // Taken in the order they were scheduled.
    std::vector<Scheduled> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->frame <= now) {
            due.push_back(*it);
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Scheduled& s : due)
        if (!perform_ || !perform_(s.action)) refused(s.action, now);
    if (!queue_.empty()) recording_detail::KeepFramesComing();
}

}  // namespace ks
