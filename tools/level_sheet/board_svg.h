#pragma once
// A board drawn as an SVG picture of the 1920 x 1080 layout: cards as plain rectangles
// (face up when nothing covers them, else backs), special cards and pieces with their own
// marks, and every cover marked on its card. Used by the contact sheets.
#include <string>
#include <vector>

#include "board_layout.h"

namespace ks::design {

struct BoardFace {
    int color = -1, seq = -1;  // the value shown on a face-up card; -1 for none
};

// `faces`, when given, holds one value per object of `layout`.
std::string BoardSvg(const BoardLayout& layout, const std::vector<BoardFace>& faces = {},
                     int stockCards = -1, const std::string& title = {});

}  // namespace ks::design
