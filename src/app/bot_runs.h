#pragma once
// The bots' runs of the command line: one main-game level (--bot --level), one deal of a
// bonus game (--bot --bonus) or of a mahjong layout (--bot --mahjong), each with its
// recording (--record FILE) or played again from one (--replay FILE). A run makes its
// player, puts its bot among the run-wide objects and opens its screen; when the frame loop
// ends it prints its result line and, for a replay, checks it against the recorded one. The
// whole campaign's bot is app/campaign_bot.h.
#include <memory>
#include <optional>
#include <string>

#include "bonus/bo_sol_recording.h"
#include "mahjong/mahjong_recording.h"
#include "maingame/game_recording.h"

namespace ks {

class Engine;
class HeadlessBackend;
struct Options;

// A recording read for --replay: of the main game, of a bonus game or of mahjong.
struct Replay {
    std::optional<Recording> mainGame;
    std::optional<BoSolRecording> bonus;
    std::optional<MahjongRecording> mahjong;
};

// Reads the recording of --replay and sets the run's options from its first line; nullopt
// (the reason printed) when it cannot be read.
std::optional<Replay> LoadReplay(Options& o);

class BotRun {
  public:
    virtual ~BotRun() = default;
    // Prints the result line (and ends the recording with it). Returns the exit status: 0, 3
    // when the run did not end as it should, 4 when a replay ended otherwise than recorded.
    virtual int Report() = 0;
};

// The run of --bot (or --replay) other than the campaign's, with its screen loaded.
std::unique_ptr<BotRun> StartBotRun(Engine& engine, HeadlessBackend& backend, const Options& o,
                                    const Replay* replay);

// Exit status when a replay ended otherwise than recorded.
inline constexpr int kReplayDiffersStatus = 4;

}  // namespace ks
