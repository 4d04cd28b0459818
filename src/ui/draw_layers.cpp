#include "ui/draw_layers.h"

#include "engine/layers.h"

namespace ks {

void UseGameDrawLayers() {
    SetDrawLayers({
        "Background",       // screen backdrops, the castle behind the board
        "CastleObjects",    // castle parts on the castle screen
        "Default",          // anything that names no layer
        "game",             // the board, stock and waste
        "flyingCards",      // cards in flight, above the table
        "WildCards",        // the wild-card row
        "FlyingWildCards",  // wild cards in flight
        "Effects",          // captions, sparkles, flying pieces
        "UI",               // screen controls and the head-up display
        "PopUps",           // pop-ups and the darkening behind them, above every control
        "LoadingDarker",    // the dark layer of a screen change
        "Cursor",           // the game's own mouse cursor
    });
}

}  // namespace ks
