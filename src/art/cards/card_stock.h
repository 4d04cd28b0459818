#pragma once
// The parts every card picture shares: the blank card and its corner marks.
#include <string>
#include <string_view>

#include "art/cards/card_style.h"
#include "art/cards/drawing.h"
#include "art/svg.h"

namespace ks::art {

// The blank card: a rounded outline filled with card stock that warms slightly to the edges.
void AddCardStock(svg::Document& doc, const Ids& ids, unsigned paper, unsigned shade,
                  unsigned edge);

// A mark drawn for the top-left corner, repeated upside down in the bottom-right corner.
std::string CornerMarks(const std::string& topLeftMark);

// A rank ("A", "10", "K") as it stands in the top-left corner, with room below for a pip.
std::string RankMark(const CardStyle& style, std::string_view rank, unsigned fill);

// Centre of the small pip under the corner's rank, and its height.
inline constexpr double kIndexX = 34;
inline constexpr double kIndexPipY = 101;
inline constexpr double kIndexPipSize = 38;

// The rank's corner text for seq 0 (Ace) to 12 (King).
std::string_view RankText(int seq);

}  // namespace ks::art
