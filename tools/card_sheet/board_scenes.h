#pragma once
// Scenes of cards as they lie on the board: overlapping, turned, iced, chained, tied.
#include <string>

namespace ks::tools {

// The board: covered cards face down, forced-up and special cards partly covered, covers on
// their cards, pieces, the stock fan on its tray and the waste.
std::string BoardScene(int set);

// Every ribbon and chain layout and every seal anchor, each on its own card.
std::string LayoutScene(int set);

}  // namespace ks::tools
