#pragma once
// One card of a level: a board card, a stock card or a waste card. Special cards and coin
// and emerald pieces are subclasses, held in the same lists and saved under their own
// class names.
#include "maingame/records/card_cover_type.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct LevelSickleCard;
struct LevelHammerCard;
struct LevelKeyCard;
struct LevelLockCard;
struct LevelRes;

struct LevelCard {
    LevelCard() = default;
    LevelCard(const LevelCard&) = default;
    LevelCard(LevelCard&&) = default;
    LevelCard& operator=(const LevelCard&) = default;
    LevelCard& operator=(LevelCard&&) = default;
    virtual ~LevelCard() = default;

    int color = 0;  // 0 clover, 1 tiles, 2 hearts, 3 pikes; -1 on special cards
    int seq = 0;    // 0 Ace ... 12 King, 13 joker; -1 on special cards
    int id = 0;     // the card's code in the level source
    float x = 0.0f;
    float y = 0.0f;
    CardCoverType coverType = CardCoverType::NONE;
    int rotation = 0;  // whole degrees
    int currRibbons = 0;
    int maxRibbons = 0;
    int currChains = 0;
    int maxChains = 0;
    serial::Array<int> seals = serial::Array<int>::Sized(4);       // seal type per slot, 0 none
    serial::Array<int> sealsPoint = serial::Array<int>::Sized(4);  // anchor point per slot
    int maxSeals = 0;
    bool isButterfly = false;
    bool isWildCard = false;
    bool isForcedFront = false;
};

template <>
struct serial::RecordBinding<LevelCard> {
    static constexpr std::string_view kClassName = "LevelCard";
    // Where a LevelCard is declared, any of these may stand.
    using Subclasses =
        serial::TypeList<LevelSickleCard, LevelHammerCard, LevelKeyCard, LevelLockCard, LevelRes>;
    static constexpr auto Fields() {
        using R = LevelCard;
        return std::make_tuple(
            serial::Field("color", &R::color), serial::Field("seq", &R::seq),
            serial::Field("id", &R::id), serial::Field("x", &R::x), serial::Field("y", &R::y),
            serial::Field("coverType", &R::coverType), serial::Field("rotation", &R::rotation),
            serial::Field("currRibbons", &R::currRibbons),
            serial::Field("maxRibbons", &R::maxRibbons),
            serial::Field("currChains", &R::currChains), serial::Field("maxChains", &R::maxChains),
            serial::Field("seals", &R::seals), serial::Field("sealsPoint", &R::sealsPoint),
            serial::Field("maxSeals", &R::maxSeals), serial::Field("isButterfly", &R::isButterfly),
            serial::Field("isWildCard", &R::isWildCard),
            serial::Field("isForcedFront", &R::isForcedFront));
    }
};

}  // namespace ks
