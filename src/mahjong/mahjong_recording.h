#pragma once
// The moves a player makes in mahjong, as objects with a name and arguments, and the
// recordings of them (the JSON lines of recording/action_recording.h):
//   {"recording": 1, "mahjong": 3, "seed": 7, "solvable": false}
//   {"frame": 64, "action": "ClickTile", "tile": 12}
//   {"frame": 90, "action": "Shuffle"}
//   {"result": {"layout": 3, ...}}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recording/action_recording.h"

namespace ks {

enum class MahjongActionKind {
    CLICK_TILE,  // a free tile: picks it, lets it go again, or matches it with the picked one
    HINT,        // the hint (its pair is chosen at random, so a replay takes it too)
    SHUFFLE,
    UNDO,
    REDO,
};

struct MahjongAction {
    MahjongActionKind kind = MahjongActionKind::CLICK_TILE;
    int tile = -1;  // CLICK_TILE: the tile's place in the table list

    static MahjongAction ClickTile(int tile) { return {MahjongActionKind::CLICK_TILE, tile}; }
    static MahjongAction Of(MahjongActionKind k) { return {k, -1}; }

    // "ClickTile", "Hint", "Shuffle", "Undo", "Redo".
    std::string Name() const;
    // The action and its argument, for messages: "ClickTile tile 3".
    std::string Describe() const;
    // The arguments of its recorded line.
    RecordingJson Args() const;
    bool operator==(const MahjongAction& o) const { return kind == o.kind && tile == o.tile; }
};

struct MahjongRecordingHeader {
    int layout = 1;  // 1 to 50
    uint64_t seed = 0;
    bool solvable = false;  // the deal was made solvable
};

struct MahjongRecordedAction {
    uint64_t frame = 0;
    MahjongAction action;
};

struct MahjongRecording {
    MahjongRecordingHeader header;
    std::vector<MahjongRecordedAction> actions;
    std::string result;  // the recorded run's result line, empty when it has none
};

std::string MahjongRecordingHeaderLine(const MahjongRecordingHeader& h);
// Whether a recording's first line is a mahjong game's.
bool isMahjongRecording(std::string_view text);
// Reads a recording; on a fault returns nullopt with the line and what is wrong.
std::optional<MahjongRecording> ParseMahjongRecording(std::string_view text, std::string& error);

}  // namespace ks
