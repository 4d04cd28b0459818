#pragma once
// The moves a player makes in the main game, as objects: a name, its arguments, whether it
// is allowed now, and its effect. The pointer, the keyboard, the bot, replays and tests all
// go through these, so that a move is checked and recorded in one place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/signal.h"

namespace ks {

class Card;

enum class PlayerActionKind {
    PRESS_CARD,        // a board card, by its place in the board list (with the wand out:
                       // the card it takes)
    TURN_STOCK,        // the stock: a card onto the waste, or the relaxed redeal
    UNDO,              // take the last move back
    REMOVE_SELECTED,   // the wand: out, or away again
    REMOVE_RANDOM,     // the lightning strikes a free card
    SHUFFLE,           // the shuffle of the board and the stock
    PLAY_WILD_CARD,    // a held wild card or joker onto the waste, by its value (13 a joker);
                       // from the picker when it is open
    OPEN_WILD_CARDS,   // the picker of the held cards (two or more)
    CLOSE_WILD_CARDS,  // the picker closed without a play
};

struct PlayerAction {
    PlayerActionKind kind = PlayerActionKind::TURN_STOCK;
    int card = -1;  // PRESS_CARD: index in Board::boardCards; PLAY_WILD_CARD: the value

    static PlayerAction PressCard(int index) { return {PlayerActionKind::PRESS_CARD, index}; }
    static PlayerAction TurnStock() { return {PlayerActionKind::TURN_STOCK, -1}; }
    static PlayerAction Undo() { return {PlayerActionKind::UNDO, -1}; }
    static PlayerAction Of(PlayerActionKind k) { return {k, -1}; }
    static PlayerAction PlayWildCard(int value) {
        return {PlayerActionKind::PLAY_WILD_CARD, value};
    }

    // "PressCard", "TurnStock", "Undo", "RemoveSelected", "RemoveRandom", "Shuffle",
    // "PlayWildCard", "OpenWildCards", "CloseWildCards".
    std::string Name() const;
    // Whether the action carries a number (the card's index, or the wild card's value).
    bool hasCard() const {
        return kind == PlayerActionKind::PRESS_CARD || kind == PlayerActionKind::PLAY_WILD_CARD;
    }
    // The action and its arguments, for messages: "PressCard card 3".
    std::string Describe() const;
    bool operator==(const PlayerAction& o) const { return kind == o.kind && card == o.card; }
};

class PlayerActions {
  public:
    // Whether the action would do something now (a card press that only shakes the card
    // counts: the press was taken).
    static bool isAllowed(const PlayerAction& a);
    // Takes the action if it is allowed; false, and nothing happens, when it is not.
    static bool Perform(const PlayerAction& a);
    // Takes the action at the start of frame `frame` of the main game (counted from the
    // screen's start), after the pointer's events: where a press of the pointer would land.
    // An action whose frame has passed is taken at the next frame. With `target`, a card
    // press is for that card wherever it then lies in the board list.
    static void Schedule(const PlayerAction& a, uint64_t frame, const Card* target = nullptr);
    // Scheduled actions not yet taken.
    static bool isAnyScheduled();
    // Frames since the main-game screen started.
    static uint64_t Frame();
    // The board index of a card, or -1.
    static int IndexOf(const Card& c);

    // Every action taken, with its frame; a recording listens here.
    static inline Signal<const PlayerAction&, uint64_t> performed;
    // A scheduled action was refused when its frame came.
    static inline Signal<const PlayerAction&, uint64_t> refused;

    // Called by the main-game screen when it starts and ends.
    static void OnScreenStarted();
    static void OnScreenEnded();
};

}  // namespace ks
