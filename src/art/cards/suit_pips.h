#pragma once
// Suit pips drawn as paths, so they look the same at every size and need no font.
#include <string>

#include "art/cards/card_style.h"

namespace ks::art {

// The classic pips: 0 clover, 1 tiles, 2 hearts, 3 pikes. Anything else draws clover.
std::string ClassicPipPath(int color);

// A pip of the style, centred on (cx, cy), `size` units tall, optionally upside down.
std::string Pip(const CardStyle& style, int color, double cx, double cy, double size, unsigned fill,
                bool upsideDown = false);

}  // namespace ks::art
