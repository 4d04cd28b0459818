#pragma once
// The glow drawn around a card that the pointer may press.
#include <string>

namespace ks::art {

// Room the glow takes outside the card on every side, in card units.
inline constexpr double kHighlightMargin = 20;

// A soft warm glow hugging the card's outline: (kCardWidth + 2 * kHighlightMargin) by
// (kCardHeight + 2 * kHighlightMargin), centred on the card, transparent over the card itself
// so the face stays as it is.
std::string CardHighlightSvg(int set);

}  // namespace ks::art
