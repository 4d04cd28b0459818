#pragma once
// The moves a player makes in a bonus game, as objects with a name and arguments, and the
// recordings of them (the JSON lines of recording/action_recording.h):
//   {"recording": 1, "bonus": 3, "seed": 7, "collectorsEdition": false}
//   {"frame": 130, "action": "MoveCard", "card": 12, "pile": 4}
//   {"frame": 151, "action": "PressStock"}
//   {"result": {"index": 3, ...}}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recording/action_recording.h"

namespace ks {

enum class BoSolActionKind {
    MOVE_CARD,    // a card (with the cards it carries) onto a pile, as a drop or a click does
    CLICK_CARD,   // the click of Aces Up and of the pyramid: the card's own rule decides
    PRESS_STOCK,  // the stock: its next cards, a redeal or the tableau shuffle
    UNDO,
    REDO,
    HINT,  // the hint (its choice among equal moves is random, so a replay takes it too)
};

struct BoSolAction {
    BoSolActionKind kind = BoSolActionKind::PRESS_STOCK;
    int card = -1;  // MOVE_CARD, CLICK_CARD: the card's id
    int pile = -1;  // MOVE_CARD: the pile it goes to

    static BoSolAction MoveCard(int card, int pile) {
        return {BoSolActionKind::MOVE_CARD, card, pile};
    }
    static BoSolAction ClickCard(int card) { return {BoSolActionKind::CLICK_CARD, card, -1}; }
    static BoSolAction Of(BoSolActionKind k) { return {k, -1, -1}; }

    // "MoveCard", "ClickCard", "PressStock", "Undo", "Redo", "Hint".
    std::string Name() const;
    // The action and its arguments, for messages: "MoveCard card 3 pile 7".
    std::string Describe() const;
    // The arguments of its recorded line.
    RecordingJson Args() const;
    bool operator==(const BoSolAction& o) const {
        return kind == o.kind && card == o.card && pile == o.pile;
    }
};

struct BoSolRecordingHeader {
    int index = 0;  // the game, 0 to 17
    uint64_t seed = 0;
    bool collectorsEdition = false;
};

struct BoSolRecordedAction {
    uint64_t frame = 0;
    BoSolAction action;
};

struct BoSolRecording {
    BoSolRecordingHeader header;
    std::vector<BoSolRecordedAction> actions;
    std::string result;  // the recorded run's result line, empty when it has none
};

std::string BoSolRecordingHeaderLine(const BoSolRecordingHeader& h);
// Whether a recording's first line is a bonus game's.
bool isBoSolRecording(std::string_view text);
// Reads a recording; on a fault returns nullopt with the line and what is wrong.
std::optional<BoSolRecording> ParseBoSolRecording(std::string_view text, std::string& error);

}  // namespace ks
