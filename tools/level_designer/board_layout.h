#pragma once
// A level's board as a list of objects in stacking order (later lies on top), in layout
// pixels. The level designer builds it, writes it as a level source, and the level checks
// read it back from the packaged records.
#include <array>
#include <string>
#include <vector>

#include "board_geometry.h"

namespace ks {
struct LevelSourceLine;
struct LevelCard;
}  // namespace ks

namespace ks::design {

enum class ObjectKind { CARD, SICKLE, KEY, LOCK, HAMMER, COIN, EMERALD };
enum class Cover { NONE, ICE, BUSH, SCISSORS };

struct BoardObject {
    ObjectKind kind = ObjectKind::CARD;
    double x = 0, y = 0;
    int angle = 0;
    int ribbons = 0, maxRibbons = 0;
    int chains = 0, maxChains = 0;
    int maxSeals = 0;
    std::array<int, 4> seals{};
    Cover cover = Cover::NONE;

    bool isPiece() const { return kind == ObjectKind::COIN || kind == ObjectKind::EMERALD; }
    bool isTool() const {
        return kind == ObjectKind::SICKLE || kind == ObjectKind::KEY || kind == ObjectKind::HAMMER;
    }
    bool isSpecial() const { return isTool() || kind == ObjectKind::LOCK; }
    bool isPlainCard() const { return kind == ObjectKind::CARD; }
    int SealCount() const;
    bool HasColourSeal() const;
    bool HasGroupSeal() const;
    // A card the wild-card and butterfly chances may pick: plain, with nothing on it.
    bool isBare() const {
        return isPlainCard() && cover == Cover::NONE && maxRibbons == 0 && maxChains == 0 &&
               maxSeals == 0;
    }
    Outline outline() const;
};

using BoardLayout = std::vector<BoardObject>;

LevelSourceLine ToSourceLine(const BoardObject& o);
BoardObject FromSourceLine(const LevelSourceLine& line);
// Back from a packaged record, given the converter's board width.
BoardObject FromRecord(const LevelCard& card, float sizeX);

const char* KindName(ObjectKind kind);

}  // namespace ks::design
