/*
 * Estimates how much of an outline stays in sight by carrying 192 sample points from its own frame
 * onto the layout and testing them against the outlines above.
 */
#pragma once
// Template part of board_geometry.h.

namespace ks::design {

template <class It>
double VisibleFraction(const Outline& o, It aboveBegin, It aboveEnd) {
    constexpr int kCols = 12, kRows = 16;
    int visible = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            // Samples sit at cell centres: on a 130 pixel wide card, column 0 gives about -59.6.
            const double lx = ((c + 0.5) / kCols - 0.5) * o.width;
            const double ly = ((r + 0.5) / kRows - 0.5) * o.height;
            const Point p = o.ToLayout(lx, ly);
            bool hidden = false;
            for (It it = aboveBegin; it != aboveEnd && !hidden; ++it) hidden = it->Contains(p);
            visible += hidden ? 0 : 1;
        }
    }
    return static_cast<double>(visible) / (kCols * kRows);
}

}  // namespace ks::design
