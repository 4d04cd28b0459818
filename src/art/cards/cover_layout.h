#pragma once
// Where covers sit on a card, drawn to match the art: offsets of a cover picture's centre from
// the card's centre, in card units, y down. The main game may take these as its ribbon, chain
// and seal tables.
#include <utility>
#include <vector>

namespace ks::art {

using CardOffset = std::pair<double, double>;

// The k-th of `count` ribbons (count 1 to 7, clamped): bands spread evenly down the card.
std::vector<CardOffset> RibbonOffsets(int count);

// The chains for `count` chains (1 to 4, clamped).
std::vector<CardOffset> ChainOffsets(int count);

// Seal anchor points: seven places for a seal, none over the top-left corner index. A card
// holds at most four seals.
std::vector<CardOffset> SealAnchors();

}  // namespace ks::art
