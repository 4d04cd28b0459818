#pragma once
// The "MainGame" screen: the castle behind the table, the board, the stock and the waste,
// the head-up display, and the game's controller.
#include "engine/scene.h"

namespace ks {

struct MainGameScreen {
    static void Register();
    static void Build(Scene& scene);
    // Where the stock's first fan slot and the waste lie on the table.
    static constexpr float kDrawPointX = -2.41f, kDrawPointY = -3.84f;
    static constexpr float kWastePointX = 2.04f, kWastePointY = -3.84f;
};

}  // namespace ks
