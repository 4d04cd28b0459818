#pragma once
// A main-game level: a packaged level file, or the player's level in progress kept in the
// profile. Including this header gives every card record as well.
#include <memory>

#include "maingame/records/card_cover_type.h"
#include "maingame/records/level_card.h"
#include "maingame/records/level_res.h"
#include "maingame/records/level_special_card.h"
#include "maingame/records/serial_played_card.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct Level {
    serial::List<std::shared_ptr<LevelCard>> cards;  // board, in stacking order (later on top)
    serial::List<std::shared_ptr<LevelCard>> deck;   // stock; the last is turned next
    serial::List<std::shared_ptr<LevelCard>> waste;  // the last is the top card
    serial::List<std::shared_ptr<LevelRes>> allEmeralds;
    serial::List<std::shared_ptr<LevelRes>> remainingEmeralds;
    serial::List<std::shared_ptr<SerialPlayedCard>> playedCards;
    int undos = 0;
    int removeSelected = 0;
    int removeRandom = 0;
    int shuffles = 0;
    int cardsPlayed = 0;
    int currCombo = 0;
    int currMulti = 0;
    int decksFliped = 0;
    int cashCollected = 0;
    int emeraldsAtStart = 0;
    int redeals = 0;
    bool isLevelPlayed = false;
    int collectedEmeralds = 0;
    int combosMade = 0;
};

template <>
struct serial::RecordBinding<Level> {
    static constexpr std::string_view kClassName = "Level";
    static constexpr auto Fields() {
        using R = Level;
        return std::make_tuple(
            serial::Field("cards", &R::cards), serial::Field("deck", &R::deck),
            serial::Field("waste", &R::waste), serial::Field("allEmeralds", &R::allEmeralds),
            serial::Field("remainingEmeralds", &R::remainingEmeralds),
            serial::Field("playedCards", &R::playedCards), serial::Field("undos", &R::undos),
            serial::Field("removeSelected", &R::removeSelected),
            serial::Field("removeRandom", &R::removeRandom),
            serial::Field("shuffles", &R::shuffles), serial::Field("cardsPlayed", &R::cardsPlayed),
            serial::Field("currCombo", &R::currCombo), serial::Field("currMulti", &R::currMulti),
            serial::Field("decksFliped", &R::decksFliped),
            serial::Field("cashCollected", &R::cashCollected),
            serial::Field("emeraldsAtStart", &R::emeraldsAtStart),
            serial::Field("redeals", &R::redeals),
            serial::Field("isLevelPlayed", &R::isLevelPlayed),
            serial::Field("collectedEmeralds", &R::collectedEmeralds),
            serial::Field("combosMade", &R::combosMade));
    }
};

}  // namespace ks
