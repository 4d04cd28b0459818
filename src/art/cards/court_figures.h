#pragma once
// The drawn court figures of the Jack, Queen and King.
#include <string>

#include "art/cards/card_style.h"
#include "art/cards/drawing.h"
#include "art/svg.h"

namespace ks::art {

// The framed, double-ended figure of a court card (seq 10 Jack, 11 Queen, 12 King) of suit
// `color`. Adds what it needs to the document's defs.
std::string CourtPanel(const CardStyle& style, int color, int seq, const Ids& ids,
                       svg::Document& doc);

}  // namespace ks::art
