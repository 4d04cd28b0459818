#pragma once
// Fixed numbers of the main game.
namespace ks::maingame {

inline constexpr float kCardFlySpeed = 2;        // flight progress per second at factor 1
inline constexpr float kCardLight = 0.25f;       // highlight alpha at full strength
inline constexpr int kGoldAmount = 4;            // gold of one coin piece
inline constexpr float kDebushTrailTime = 1;     // seconds a sickle trail flies
inline constexpr float kRibbonDestroySpeed = 1;  // ribbon-cut animation progress per second
inline constexpr int kMaxStandardLevels = 200;
inline constexpr int kMaxCELevels = 200;
inline constexpr int kCollectorsFirstLevel = 201;
inline constexpr int kCollectorsLastLevel = 320;
inline constexpr int kMaxMulti = 20;
inline constexpr int kEmptyWasteRank = -100000;  // no card fits an empty waste
inline constexpr int kJoker = 13;

// Star thresholds on the objects left on the board.
inline constexpr int kMaxCardsFor3Stars = 0;
inline constexpr int kMaxCardsFor2Stars = 3;
inline constexpr int kMaxCardsFor1Stars = 8;

}  // namespace ks::maingame
