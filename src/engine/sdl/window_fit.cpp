/*
 * Works out the first window's inner rectangle: takes the frame off the usable area, shrinks the
 * size by one common factor if it is too big, then centres the result.
 */
#include "engine/sdl/window_fit.h"

#include <algorithm>
#include <cmath>

namespace ks {

ScreenRect FitWindow(int width, int height, const ScreenRect& usable, const WindowFrame& frame) {
    ScreenRect r{0, 0, std::max(1, width), std::max(1, height)};
    if (usable.w <= 0 || usable.h <= 0) return r;
    const int roomW = std::max(1, usable.w - frame.left - frame.right);
    const int roomH = std::max(1, usable.h - frame.top - frame.bottom);
    if (r.w > roomW || r.h > roomH) {
        // The tighter side decides: 1600 x 1200 in a room of 800 x 800 takes 0.5 and becomes 800 x
        // 600.
        const double scale =
            std::min(static_cast<double>(roomW) / r.w, static_cast<double>(roomH) / r.h);
        r.w = std::clamp(static_cast<int>(std::floor(r.w * scale)), 1, roomW);
        r.h = std::clamp(static_cast<int>(std::floor(r.h * scale)), 1, roomH);
    }
    // Centred in the usable area, frame included.
    const int outerW = r.w + frame.left + frame.right, outerH = r.h + frame.top + frame.bottom;
    r.x = usable.x + (usable.w - outerW) / 2 + frame.left;
    r.y = usable.y + (usable.h - outerH) / 2 + frame.top;
    return r;
}

}  // namespace ks
