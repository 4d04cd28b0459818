#pragma once
// The orthographic camera: it shows `height` world units (10 by default, the 1080-pixel
// design height) from bottom to top; the width follows the window. y points up.
#include "engine/math.h"

namespace ks {

class Camera {
  public:
    Vec2 position{0, 0};  // world point at the window's centre
    float height = 10;

    void SetViewport(int widthPx, int heightPx) {
        widthPx_ = widthPx > 0 ? widthPx : 1;
        heightPx_ = heightPx > 0 ? heightPx : 1;
    }
    int pixelWidth() const { return widthPx_; }
    int pixelHeight() const { return heightPx_; }
    float pixelsPerUnit() const { return static_cast<float>(heightPx_) / height; }
    float width() const {
        return height * static_cast<float>(widthPx_) / static_cast<float>(heightPx_);
    }
    float aspect() const { return static_cast<float>(widthPx_) / static_cast<float>(heightPx_); }

    Vec2 ScreenToWorld(Vec2 px) const {
        const float ppu = pixelsPerUnit();
        return {position.x + (px.x - static_cast<float>(widthPx_) / 2) / ppu,
                position.y - (px.y - static_cast<float>(heightPx_) / 2) / ppu};
    }
    Vec2 WorldToScreen(Vec2 w) const {
        const float ppu = pixelsPerUnit();
        return {(w.x - position.x) * ppu + static_cast<float>(widthPx_) / 2,
                static_cast<float>(heightPx_) / 2 - (w.y - position.y) * ppu};
    }
    // The world position of the window's top-right corner, at the given depth.
    Vec3 TopRight(float depth = 10) const {
        return {position.x + width() / 2, position.y + height / 2, depth};
    }

  private:
    int widthPx_ = 1920, heightPx_ = 1080;
};

}  // namespace ks
