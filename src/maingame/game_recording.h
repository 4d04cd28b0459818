#pragma once
// Recorded main games, in the JSON lines of recording/action_recording.h: the first line says
// what was played (level, mode, seed), each further line one action, and a bot's run ends
// with its result line, so that a replay can be checked against it:
//   {"recording": 1, "level": 150, "mode": 0, "seed": 7, "collectorsEdition": false}
// (with "powerUps": [4, 5] when the player owned shop items, "wildCards": [3, 13] when held)
//   {"frame": 93, "action": "PressCard", "card": 12}
//   {"frame": 140, "action": "TurnStock"}
//   {"result": {"level": 150, ...}}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maingame/player_actions.h"
#include "recording/action_recording.h"

namespace ks {

struct RecordingHeader {
    int level = 1;
    int mode = 0;
    uint64_t seed = 0;
    bool collectorsEdition = false;
    std::vector<int> powerUps;   // shop items the player owned; written only when there are some
    std::vector<int> wildCards;  // wild cards and jokers held at the start; likewise
};

struct RecordedAction {
    uint64_t frame = 0;
    PlayerAction action;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedAction> actions;
    std::string result;  // the recorded run's result line, empty when it has none
};

std::string RecordingHeaderLine(const RecordingHeader& h);
std::string RecordedActionLine(const RecordedAction& a);

// Reads a recording; on a fault returns nullopt with the line and what is wrong.
std::optional<Recording> ParseRecording(std::string_view text, std::string& error);

// Writes the actions of the running main game to a file as they are taken.
class GameRecorder {
  public:
    GameRecorder(const std::string& path, const RecordingHeader& header);
    ~GameRecorder();
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    bool isOpen() const { return file_.isOpen(); }
    void WriteResult(const std::string& resultJson);

  private:
    RecordingFile file_;
    int token_ = 0;
};

}  // namespace ks
