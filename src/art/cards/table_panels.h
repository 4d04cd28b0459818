#pragma once
// The stock's tray and the combo panel of the table.
#include <string>

namespace ks::art {

// The tray under the stock: kDeckWidth x kDeckHeight, with a well for the fanned cards.
std::string DeckSvg(int set);

// The combo panel: kComboPanelWidth x kComboPanelHeight, with a dark window in the middle
// where the game writes the combo.
std::string ComboPanelSvg(int set);

}  // namespace ks::art
