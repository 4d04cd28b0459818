/*
 * Draws the two views of a chain link around the origin, leaving the placing to the caller. A ring
 * reaches 25 units to each side and a bar 27, so at a pitch of 40 a ring and a neighbouring bar
 * overlap by 12.
 */
#include "art/cards/chain_links.h"

#include "art/cards/drawing.h"

namespace ks::art {

namespace {
constexpr const char* kSteelLine = "#262c35";
}

std::string ChainRingPath() {
    PathData ring;
    ring.M(-25, 0).A(25, 17, 0, true, true, 25, 0).A(25, 17, 0, true, true, -25, 0).Z();
    // The hole runs against the outer ellipse, so it stays open under SVG's default non-zero rule
    // too, even if the path is used without a fill-rule.
    ring.M(-14, 0).A(14, 7, 0, true, false, 14, 0).A(14, 7, 0, true, false, -14, 0).Z();
    return ring.str();
}

std::string ChainRing(const std::string& fill) {
    return svg::Path(ChainRingPath(), {{"fill", fill},
                                       {"fill-rule", "evenodd"},
                                       {"stroke", kSteelLine},
                                       {"stroke-width", "2.2"}}) +
           svg::Path(PathData().M(-15, -11).Q(0, -16.5, 15, -11).str(),
                     {{"fill", "none"},
                      {"stroke", "#ffffff"},
                      {"stroke-width", "2.4"},
                      {"opacity", "0.85"},
                      {"stroke-linecap", "round"}});
}

std::string ChainBar(const std::string& fill) {
    return svg::RoundRect(-27, -6, 54, 12, 6,
                          {{"fill", fill}, {"stroke", kSteelLine}, {"stroke-width", "2.2"}}) +
           svg::Line(-20, -2.5, 20, -2.5,
                     {{"stroke", "#ffffff"},
                      {"stroke-width", "1.6"},
                      {"opacity", "0.7"},
                      {"stroke-linecap", "round"}});
}

}  // namespace ks::art
