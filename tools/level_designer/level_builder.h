#pragma once
// Builds the board of one planned level: the shape, then the special cards, the covers and
// the coin and emerald pieces, placed from the row's seed so the same row always gives the
// same board, and tried again until the board keeps every rule and can be cleared.
#include <string>

#include "board_layout.h"
#include "campaign_plan.h"

namespace ks::design {

bool BuildLevelBoard(const PlanRow& row, BoardLayout& out, std::string* error);

// The header line written at the top of the level's source.
std::string LevelSourceHeader(const PlanRow& row);

// Counts of a built board, in the plan's terms (for the plan and the level checks).
PlanRow CountBoard(const BoardLayout& layout);
// The first count in which a board differs from its plan row ("ice: planned 3, found 2"),
// or empty when all agree.
std::string CompareCounts(const PlanRow& plan, const PlanRow& board);

}  // namespace ks::design
