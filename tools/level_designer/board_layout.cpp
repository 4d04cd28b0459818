/*
 * Translates board objects between three forms: the designer's BoardObject, a line of a level
 * source, and a packaged level record. ToSourceLine and FromSourceLine map kinds and covers to and
 * from source codes and copy the other fields across, while FromRecord has to recover the kind
 * from the record's class and the position from board units. The seal queries sort the values in
 * the four seal slots into two groups, and outline() hands an object's place and size to the
 * geometry code. Nothing here keeps state between calls.
 */
#include "board_layout.h"

#include <cmath>

#include "level_source.h"
#include "maingame/records/level.h"

namespace ks::design {

namespace {

// Values 1 to 6 are split between this test and the next without overlap. 0 matches neither, so an
// empty slot never counts as a seal.
bool IsGroupSealType(int t) {
    return t == 1 || t == 5;
}
bool IsColourSealType(int t) {
    return t == 2 || t == 3 || t == 4 || t == 6;
}

}  // namespace

int BoardObject::SealCount() const {
    int n = 0;
    // Empty slots may stand anywhere: seals of {2, 0, 5, 0} count as 2.
    for (int s : seals) n += s > 0 ? 1 : 0;
    return n;
}

bool BoardObject::HasColourSeal() const {
    for (int s : seals)
        if (IsColourSealType(s)) return true;
    return false;
}

bool BoardObject::HasGroupSeal() const {
    for (int s : seals)
        if (IsGroupSealType(s)) return true;
    return false;
}

Outline BoardObject::outline() const {
    Outline o;
    o.x = x;
    o.y = y;
    o.angle = angle;
    // Cards and special cards keep Outline's default 130 x 182; only coins and emeralds become 64
    // pixel squares.
    if (isPiece()) o.width = o.height = kPieceSize;
    return o;
}

LevelSourceLine ToSourceLine(const BoardObject& o) {
    LevelSourceLine l;
    switch (o.kind) {
        case ObjectKind::CARD:
            l.code = 0;
            break;
        case ObjectKind::SICKLE:
            l.code = kSourceCodeSickle;
            break;
        case ObjectKind::KEY:
            l.code = kSourceCodeKey;
            break;
        case ObjectKind::LOCK:
            l.code = kSourceCodeLock;
            break;
        case ObjectKind::HAMMER:
            l.code = kSourceCodeHammer;
            break;
        case ObjectKind::COIN:
            l.code = kSourceCodeCoin;
            break;
        case ObjectKind::EMERALD:
            l.code = kSourceCodeEmerald;
            break;
    }
    // Positions go out as whole pixels, halves rounded away from zero: 412.5 becomes 413.
    l.x = static_cast<int>(std::lround(o.x));
    l.y = static_cast<int>(std::lround(o.y));
    l.angle = o.angle;
    l.ribbons = o.ribbons;
    l.maxRibbons = o.maxRibbons;
    l.chains = o.chains;
    l.maxChains = o.maxChains;
    l.maxSeals = o.maxSeals;
    l.seals = o.seals;
    switch (o.cover) {
        case Cover::NONE:
            l.cover = 0;
            break;
        case Cover::ICE:
            l.cover = kSourceCoverIce;
            break;
        case Cover::BUSH:
            l.cover = kSourceCoverBush;
            break;
        case Cover::SCISSORS:
            l.cover = kSourceCoverScissors;
            break;
    }
    return l;
}

BoardObject FromSourceLine(const LevelSourceLine& l) {
    BoardObject o;
    switch (l.code) {
        case kSourceCodeSickle:
            o.kind = ObjectKind::SICKLE;
            break;
        case kSourceCodeKey:
            o.kind = ObjectKind::KEY;
            break;
        case kSourceCodeLock:
            o.kind = ObjectKind::LOCK;
            break;
        case kSourceCodeHammer:
            o.kind = ObjectKind::HAMMER;
            break;
        // The kind starts as CARD, and a code below kSourceCodeResource that has no case above
        // leaves it so. From that code upwards, whatever is not the coin code reads as an emerald.
        default:
            if (l.code >= kSourceCodeResource)
                o.kind = l.code == kSourceCodeCoin ? ObjectKind::COIN : ObjectKind::EMERALD;
            break;
    }
    o.x = l.x;
    o.y = l.y;
    o.angle = l.angle;
    o.ribbons = l.ribbons;
    o.maxRibbons = l.maxRibbons;
    o.chains = l.chains;
    o.maxChains = l.maxChains;
    o.maxSeals = l.maxSeals;
    o.seals = l.seals;
    o.cover = l.cover == kSourceCoverIce        ? Cover::ICE
              : l.cover == kSourceCoverBush     ? Cover::BUSH
              : l.cover == kSourceCoverScissors ? Cover::SCISSORS
                                                : Cover::NONE;
    return o;
}

// sizeX must be the board width the converter used, and not zero. Half of it moves the origin from
// the centre to the left edge before scaling: with sizeX 20, an x of 5 lies 15/20, or three
// quarters, of the way across.
BoardObject FromRecord(const LevelCard& card, float sizeX) {
    BoardObject o;
    // The record's class is the only sign of its kind here; one that matches none of the casts
    // stays a CARD.
    if (const auto* res = dynamic_cast<const LevelRes*>(&card))
        o.kind = res->type == 0 ? ObjectKind::COIN : ObjectKind::EMERALD;
    else if (dynamic_cast<const LevelSickleCard*>(&card))
        o.kind = ObjectKind::SICKLE;
    else if (dynamic_cast<const LevelKeyCard*>(&card))
        o.kind = ObjectKind::KEY;
    else if (dynamic_cast<const LevelLockCard*>(&card))
        o.kind = ObjectKind::LOCK;
    else if (dynamic_cast<const LevelHammerCard*>(&card))
        o.kind = ObjectKind::HAMMER;
    // Back to layout pixels: the board's origin is the layout's centre, 10 units its height.
    o.x = std::round((static_cast<double>(card.x) + sizeX / 2.0) / sizeX * kSourceWidth);
    // Board y counts up and layout y down, hence the subtraction: on the 1080 pixel layout a card
    // at y = 2 gives 1080 - 7/10 * 1080 = 324.
    o.y = std::round(kSourceHeight - (static_cast<double>(card.y) + 5.0) / 10.0 * kSourceHeight);
    // Layout angles run clockwise, the record's rotation the other way.
    o.angle = -card.rotation;
    o.ribbons = card.currRibbons;
    o.maxRibbons = card.maxRibbons;
    o.chains = card.currChains;
    o.maxChains = card.maxChains;
    o.maxSeals = card.maxSeals;
    // A record may hold fewer than four seals; the slots left over keep their 0 and count as
    // empty.
    for (size_t i = 0; i < 4 && i < card.seals.size(); ++i) o.seals[i] = card.seals[i];
    o.cover = card.coverType == CardCoverType::ICE        ? Cover::ICE
              : card.coverType == CardCoverType::BUSH     ? Cover::BUSH
              : card.coverType == CardCoverType::SCISSORS ? Cover::SCISSORS
                                                          : Cover::NONE;
    return o;
}

const char* KindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::CARD:
            return "card";
        case ObjectKind::SICKLE:
            return "sickle";
        case ObjectKind::KEY:
            return "key";
        case ObjectKind::LOCK:
            return "lock";
        case ObjectKind::HAMMER:
            return "hammer";
        case ObjectKind::COIN:
            return "coin";
        case ObjectKind::EMERALD:
            return "emerald";
    }
    return "?";
}

}  // namespace ks::design
