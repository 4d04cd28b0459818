/*
 * Compares the camera's pixel size with the last one seen and rescales the backdrop when it
 * differs; the starting -1 values force this on the first update.
 */
#include "ui/full_pop_up.h"

#include <algorithm>

#include "engine/engine.h"

namespace ks {

void FullPopUp::Resize() {
    if (!windowBack || width <= 0 || height <= 0) return;
    const Camera& cam = Engine::Get().camera();
    const Vec3 tr = cam.TopRight(10);
    const float x = tr.x - cam.position.x, y = tr.y - cam.position.y;
    // The larger ratio covers both axes: a view of 20 by 10 over 17.78 by 10 gives max(1, 1.125) =
    // 1.125.
    windowBack->transform.SetScale(std::max(2 * y / height, 2 * x / width));
}

void FullPopUp::Update(float dt) {
    const Camera& cam = Engine::Get().camera();
    if (cam.pixelWidth() != lastW_ || cam.pixelHeight() != lastH_) {
        lastW_ = cam.pixelWidth();
        lastH_ = cam.pixelHeight();
        Resize();
    }
    PopUp::Update(dt);
}

}  // namespace ks
