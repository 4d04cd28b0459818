/*
 * Names where a card is or what is happening to it, and tells which of those states are flights.
 */
#pragma once
#include <cstdint>

namespace ks {

enum class CardState : std::int32_t {
    NONE = 0,
    BOARD = 1,
    FLY = 2,
    FLY_AS_UNDO = 3,
    FLY_AS_WILDCARD = 4,
    FLY_IN = 5,
    FLY_FROM_DECK_TO_WASTE = 6,
    FLY_ADD_TO_DECK = 7,
    FLY_A_WILDCARD_TO_MANAGER = 8,
    DECK = 9,
    WASTE = 10,
    REMOVE = 11,
    SHUFFLE = 12,
    REMOVE_BY_POWER_UP = 13,
    FLY_OUT_AS_POWER_UP = 14,
};

// Every flight state, whose card is in the air.
inline bool isFlightState(CardState s) {
    switch (s) {
        case CardState::FLY:
        case CardState::FLY_AS_UNDO:
        case CardState::FLY_AS_WILDCARD:
        case CardState::FLY_IN:
        case CardState::FLY_FROM_DECK_TO_WASTE:
        case CardState::FLY_ADD_TO_DECK:
        case CardState::FLY_A_WILDCARD_TO_MANAGER:
        case CardState::FLY_OUT_AS_POWER_UP:
            return true;
        // A new flight state has to be added to the cases above, or its card counts as not flying.
        default:
            return false;
    }
}

}  // namespace ks
