#pragma once
// Drawing layers, back to front. Within a layer, larger depth is drawn first.
#include <string_view>

namespace ks {

constexpr std::string_view kLayers[] = {
    "Background",       // screen backdrops, the castle behind the board
    "CastleObjects",    // castle parts on the castle screen
    "Default",          // anything that names no layer
    "game",             // the board, stock and waste
    "flyingCards",      // cards in flight, above the table
    "WildCards",        // the wild-card row
    "FlyingWildCards",  // wild cards in flight
    "Effects",          // captions, sparkles, flying pieces
    "UI",               // screen controls, pop-ups
    "LoadingDarker",    // the dark layer of a screen change
    "Cursor",           // the game's own mouse cursor
};
constexpr int kLayerCount = static_cast<int>(sizeof(kLayers) / sizeof(kLayers[0]));

// The index of a layer name; unknown names go to "Default".
int LayerIndex(std::string_view name);

}  // namespace ks
