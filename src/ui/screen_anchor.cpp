/*
 * Lays nodes out from the view's half extents, measured from the camera to its top-right corner.
 * Start does the layout too, so a node added after the last size notice is still placed. The pixel
 * sizes go unused, hence the zeros.
 */
#include "ui/screen_anchor.h"

#include <algorithm>

#include "engine/engine.h"

namespace ks {

namespace {
Vec3 TopRightNow() {
    Camera& cam = Engine::Get().camera();
    return cam.TopRight(10);
}
}  // namespace

void ScreenAnchor::Start() {
    OnScreenSize(0, 0, TopRightNow());
}

void ScreenAnchor::OnScreenSize(int, int, Vec3 topRight) {
    const Camera& cam = Engine::Get().camera();
    const float hx = topRight.x - cam.position.x, hy = topRight.y - cam.position.y;
    Node& n = node();
    const float z = n.transform.localPosition.z;
    n.SetWorldPosition({cam.position.x + static_cast<float>(h_) * hx + offset_.x,
                        cam.position.y + static_cast<float>(v_) * hy + offset_.y, n.WorldDepth()});
    // Restores the exact local depth after the world-space move.
    n.transform.localPosition.z = z;
}

void CoverScreen::Start() {
    OnScreenSize(0, 0, TopRightNow());
}

void CoverScreen::OnScreenSize(int, int, Vec3 topRight) {
    const Camera& cam = Engine::Get().camera();
    const float hx = topRight.x - cam.position.x, hy = topRight.y - cam.position.y;
    // The larger ratio covers both ways: a 20 x 10 view over a 16 x 10 backdrop gives 1.25.
    node().transform.SetScale(std::max(2 * hx / w_, 2 * hy / h_));
}

}  // namespace ks
