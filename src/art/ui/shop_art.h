#pragma once
// The shop's pictures: a panel for one item (for sale, pressed, bought) and the item icons
// named in the power-up catalogue.
#include <string>

namespace ks::art {

enum class ShopPanelLook { FOR_SALE, PRESSED, BOUGHT };
std::string ShopPanelSvg(double w, double h, ShopPanelLook look);
// "counter", "coins", "cards", "lightning", "wand", "eye", "shuffle", "undo", "wild", "luck",
// "joker", "butterfly", "banner"; an unknown name draws a plain medallion.
std::string ShopIconSvg(const std::string& icon);

}  // namespace ks::art
