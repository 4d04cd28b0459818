#pragma once
// Keeps a node at a place relative to the window's sides (a corner, an edge's middle, the
// centre) plus an offset in world units, whatever the window's size. CoverScreen scales a
// backdrop of a given size so it covers the whole window.
#include "ui/screen_size_sensitive.h"

namespace ks {

class ScreenAnchor : public ScreenSizeSensitive {
  public:
    // -1 left/bottom, 0 centre, 1 right/top.
    ScreenAnchor(int horizontal, int vertical, Vec2 offset)
        : h_(horizontal), v_(vertical), offset_(offset) {}
    void OnScreenSize(int widthPx, int heightPx, Vec3 topRight) override;
    void Start() override;

  private:
    int h_, v_;
    Vec2 offset_;
};

class CoverScreen : public ScreenSizeSensitive {
  public:
    CoverScreen(float width, float height) : w_(width), h_(height) {}
    void OnScreenSize(int widthPx, int heightPx, Vec3 topRight) override;
    void Start() override;

  private:
    float w_, h_;
};

}  // namespace ks
