#pragma once
// Sizes and frame counts shared by every picture of a card set.
//
// Every picture uses the same scale: one user unit on a cover, seal or piece is as long as one
// user unit on a card. A picture shown at (its width / kCardWidth) card widths therefore lines
// up with the card it lies on. Covers that lie over a whole card (ice, bush, scissors, chain,
// ribbon and their effects) have exactly the card's size and share its centre.
namespace ks::art {

// Poker proportion, 2.5 by 3.5.
inline constexpr double kCardWidth = 250;
inline constexpr double kCardHeight = 350;
inline constexpr double kCardCornerRadius = 16;

// Pictures that sit on an anchor point or lie among the cards: square unless noted.
inline constexpr double kSealSize = 84;
inline constexpr double kPieceSize = 140;  // coin and emerald
inline constexpr double kButterflyWidth = 150;
inline constexpr double kButterflyHeight = 120;
inline constexpr double kFragmentSize = 50;  // one falling seal fragment
inline constexpr double kDropletSize = 50;   // one drop or shard of breaking ice

// The stock's tray: room for a fan of about 1.85 card widths, with a margin.
inline constexpr double kDeckWidth = 560;
inline constexpr double kDeckHeight = 420;
inline constexpr double kComboPanelWidth = 480;
inline constexpr double kComboPanelHeight = 140;

// The bare key that flies from the key card to the lock and turns there. It is drawn leaning
// 55 degrees to the left (bow up left, tip down right), so turning it 55 degrees to the right
// stands it upright over the keyhole. Put its tip on the lock's key point.
inline constexpr double kKeyAnimSize = 200;
inline constexpr double kKeyTipX = 150;
inline constexpr double kKeyTipY = 140;
inline constexpr double kKeyLean = 55;  // degrees

// Where the key goes in on the lock card (the keyhole's centre), in card units.
inline constexpr double kLockKeyPointX = 125;
inline constexpr double kLockKeyPointY = 222;

// Frame and image counts of the sequences.
inline constexpr int kRibbonFrames = 15;  // frame 0 is the ribbon at rest
inline constexpr int kRibbonSets = 2;
inline constexpr int kEmeraldFrames = 16;
inline constexpr int kKeyAnimFrames = 16;
inline constexpr int kButterflyFrames = 8;  // frame 0 is the butterfly at rest
inline constexpr int kSealTypes = 6;        // seal types 1 to 6
inline constexpr int kSealFragmentFrames = 8;
inline constexpr int kChainBreakFrames = 8;
inline constexpr int kVineBreakFrames = 8;
inline constexpr int kIceDroplets = 4;
inline constexpr int kWildCardValues = 14;  // 0 Ace .. 12 King, 13 the joker
inline constexpr int kJokerValue = 13;

}  // namespace ks::art
