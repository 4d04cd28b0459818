/*
 * Draws one picture in two colourings: the flag picks the metal and ribbon colours first, then the
 * emblem, while the outline stays the same. Shapes are added from back to front: ribbon, rim,
 * disc, emblem, gloss.
 */
#include "art/ui/award_art.h"

#include "art/svg.h"

namespace ks::art {

std::string AwardMedalSvg(bool earned) {
    svg::Document d(100, 120);
    const char* light = earned ? "#fff0b0" : "#e4e4e4";
    const char* mid = earned ? "#e8b23a" : "#a9a9a9";
    const char* dark = earned ? "#8a5a12" : "#5c5c5c";
    d.Defs(svg::RadialGradient("medal", 0.4, 0.35, 0.75, {{0, light}, {0.6, mid}, {1, dark}}));
    // Ribbon tails.
    const char* ribA = earned ? "#b8362a" : "#7d7d7d";
    const char* ribB = earned ? "#2f5fa8" : "#6a6a6a";
    d.Add(svg::Polygon("22,0 48,0 42,58 28,48 16,56", {{"fill", ribA}}));
    d.Add(svg::Polygon("52,0 78,0 84,56 72,48 58,58", {{"fill", ribB}}));
    // The medal and its rim.
    d.Add(svg::Circle(50, 74, 40, {{"fill", dark}}));
    // The disc is smaller than the dark circle and sits 2 units higher. Both tops meet at y 34,
    // but the bottoms are at 110 and 114, so the rim looks thicker below.
    d.Add(svg::Circle(50, 72, 38, {{"fill", "url(#medal)"}}));
    d.Add(svg::Circle(
        50, 72, 29,
        {{"fill", "none"}, {"stroke", dark}, {"stroke-width", "3"}, {"opacity", "0.6"}}));
    if (earned) {
        // A five-pointed star.
        d.Add(svg::Polygon("50,50 56,65 72,66 60,76 64,92 50,83 36,92 40,76 28,66 44,65",
                           {{"fill", "#fff7d6"}, {"stroke", dark}, {"stroke-width", "2"}}));
    } else {
        // A keyhole.
        d.Add(svg::Circle(50, 66, 8, {{"fill", "#3e3e3e"}}));
        // The slot starts at y 70, inside the circle that ends at 74, so the two join without a
        // gap.
        d.Add(svg::Polygon("45,70 55,70 58,90 42,90", {{"fill", "#3e3e3e"}}));
    }
    d.Add(svg::Ellipse(40, 56, 14, 7, {{"fill", "#ffffff"}, {"opacity", "0.35"}}));
    return d.str();
}

}  // namespace ks::art
