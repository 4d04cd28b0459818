/*
 * Draws the pictures of the main game as SVG documents and turns them into images. Each method
 * adds shapes from back to front, since later shapes paint over earlier ones, so the order of the
 * Add calls is the layering. Gradients are defined under an id and used through a url(#id) fill,
 * and the two must match. Apart from Backdrop, the methods keep their images in function statics,
 * built on the first call and shared afterwards.
 */
#include "maingame/main_game_art.h"

#include <cmath>
#include <string>

#include "art/svg.h"

namespace ks {

namespace {
// Ten corners 36 degrees apart, outer and inner radius in turn. The start at -90 degrees puts a
// tip on top, because y grows downwards: around (55, 55) with radii 50 and 21 the first corners
// are (55, 5) and about (67.3, 38).
std::string StarPoints(double cx, double cy, double outer, double inner) {
    std::string pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -3.14159265 / 2 + i * 3.14159265 / 5;
        const double r = i % 2 == 0 ? outer : inner;
        pts += svg::Num(cx + r * std::cos(a)) + "," + svg::Num(cy + r * std::sin(a)) + " ";
    }
    return pts;
}
}  // namespace

ImageRef MainGameArt::FocusFrame() {
    static ImageRef img = [] {
        // 1.2 times a card of 130 x 182: a glow, a gold band, and a dark edge on the card.
        svg::Document d(156, 218);
        // A stroke lies half on each side of its outline, so this one covers 0 to 8 and just
        // touches the edge of the canvas. A wider one would be cut off.
        d.Add(svg::RoundRect(
            4, 4, 148, 210, 18,
            {{"fill", "none"}, {"stroke", "#ffb21e"}, {"stroke-width", "8"}, {"opacity", "0.55"}}));
        d.Add(svg::RoundRect(8, 8, 140, 202, 15,
                             {{"fill", "none"}, {"stroke", "#ffd84a"}, {"stroke-width", "7"}}));
        // This light line covers 8.5 to 10.5, inside the gold band's 4.5 to 11.5, and reads as a
        // shine on it.
        d.Add(svg::RoundRect(9.5, 9.5, 137, 199, 14,
                             {{"fill", "none"}, {"stroke", "#fff8d0"}, {"stroke-width", "2"}}));
        d.Add(svg::RoundRect(12.5, 12.5, 131, 193, 11,
                             {{"fill", "none"}, {"stroke", "#3a2208"}, {"stroke-width", "2.5"}}));
        return Image::FromSvg("mg-focus", d.str());
    }();
    return img;
}

ImageRef MainGameArt::Plaque() {
    static ImageRef img = [] {
        svg::Document d(390, 155);
        d.Defs(svg::LinearGradient("pq", 0, 0, 0, 1,
                                   {{0, "#6b3f1f"}, {0.5, "#4e2c14"}, {1, "#2f1a0b"}}));
        // The shadow is the same shape four units lower. It ends at 151 while the body with its
        // border ends at 149, so a thin strip shows below.
        d.Add(svg::RoundRect(4, 8, 382, 143, 30, {{"fill", "#000000"}, {"opacity", "0.35"}}));
        d.Add(svg::RoundRect(4, 4, 382, 143, 30,
                             {{"fill", "url(#pq)"}, {"stroke", "#d9a55a"}, {"stroke-width", "4"}}));
        d.Add(svg::RoundRect(14, 14, 362, 123, 22,
                             {{"fill", "none"},
                              {"stroke", "#f2d39a"},
                              {"stroke-width", "1.5"},
                              {"opacity", "0.6"}}));
        return Image::FromSvg("mg-plaque", d.str());
    }();
    return img;
}

ImageRef MainGameArt::ResultPanel() {
    static ImageRef img = [] {
        svg::Document d(720, 420);
        d.Defs(svg::LinearGradient("rp", 0, 0, 0, 1, {{0, "#f7e7c2"}, {1, "#d9bf88"}}));
        d.Add(svg::RoundRect(8, 14, 704, 400, 40, {{"fill", "#000000"}, {"opacity", "0.4"}}));
        d.Add(svg::RoundRect(8, 8, 704, 400, 40,
                             {{"fill", "#5a3418"}, {"stroke", "#e7b868"}, {"stroke-width", "6"}}));
        // At 16 percent opacity the light gradient only tints the brown panel beneath it.
        d.Add(svg::RoundRect(28, 28, 664, 360, 28, {{"fill", "url(#rp)"}, {"opacity", "0.16"}}));
        d.Add(svg::RoundRect(28, 28, 664, 360, 28,
                             {{"fill", "none"}, {"stroke", "#f3d9a4"}, {"stroke-width", "2"}}));
        return Image::FromSvg("mg-result", d.str());
    }();
    return img;
}

ImageRef MainGameArt::Star(bool earned) {
    // Both stars are built on the first call, whichever is asked for.
    static ImageRef on = [] {
        svg::Document d(110, 110);
        d.Defs(svg::RadialGradient("st", 0.45, 0.35, 0.7,
                                   {{0, "#fff6b0"}, {0.6, "#ffc928"}, {1, "#d88a00"}}));
        // The shadow's centre is four units lower; its lowest tips reach about 99.5 and stay
        // within the 110 canvas.
        d.Add(svg::Polygon(StarPoints(55, 59, 50, 21), {{"fill", "#000000"}, {"opacity", "0.3"}}));
        d.Add(svg::Polygon(StarPoints(55, 55, 50, 21), {{"fill", "url(#st)"},
                                                        {"stroke", "#8a5200"},
                                                        {"stroke-width", "3"},
                                                        {"stroke-linejoin", "round"}}));
        return Image::FromSvg("mg-star-on", d.str());
    }();
    static ImageRef off = [] {
        svg::Document d(110, 110);
        // Same centre, radii and border width as the earned star, so exchanging one for the other
        // does not shift the outline.
        d.Add(svg::Polygon(StarPoints(55, 55, 50, 21), {{"fill", "#3a2a1c"},
                                                        {"stroke", "#7d6243"},
                                                        {"stroke-width", "3"},
                                                        {"stroke-linejoin", "round"},
                                                        {"opacity", "0.85"}}));
        return Image::FromSvg("mg-star-off", d.str());
    }();
    return earned ? on : off;
}

ImageRef MainGameArt::TimerDisc() {
    static ImageRef img = [] {
        svg::Document d(100, 100);
        d.Add(svg::Circle(50, 53, 44, {{"fill", "#000000"}, {"opacity", "0.35"}}));
        // With half its border the disc reaches 46.5 from the centre, which fits the canvas of
        // 100.
        d.Add(svg::Circle(50, 50, 44,
                          {{"fill", "#7a1a1a"}, {"stroke", "#ffd27a"}, {"stroke-width", "5"}}));
        d.Add(svg::Circle(
            50, 50, 34,
            {{"fill", "none"}, {"stroke", "#ffffff"}, {"stroke-width", "2"}, {"opacity", "0.35"}}));
        return Image::FromSvg("mg-timer", d.str());
    }();
    return img;
}

ImageRef MainGameArt::Vignette() {
    static ImageRef img = [] {
        svg::Document d(1920, 1080);
        // The first two stops share a colour, so the middle stays even and the darkening starts
        // only at 55 percent of the radius.
        d.Defs(svg::RadialGradient("vg", 0.5, 0.45, 0.75,
                                   {{0, "#0c1a10"}, {0.55, "#0c1a10"}, {1, "#050b07"}}));
        d.Add(svg::Rect(0, 0, 1920, 1080, {{"fill", "url(#vg)"}, {"opacity", "0.45"}}));
        d.Defs(svg::LinearGradient("band", 0, 0, 0, 1, {{0, "#000000"}, {1, "#000000"}}));
        // 830 plus 250 is 1080, so the strip ends exactly at the bottom edge.
        d.Add(svg::Rect(0, 830, 1920, 250, {{"fill", "#1a0e05"}, {"opacity", "0.35"}}));
        return Image::FromSvg("mg-vignette", d.str());
    }();
    return img;
}

// The picture depends on the flag, so there is no single static image; the document is built on
// each call and each variant has its own name.
ImageRef MainGameArt::Backdrop(bool collectors) {
    svg::Document d(1920, 1080);
    const std::string sky = collectors ? "#2c3f6e" : "#5f95c9";
    const std::string sky2 = collectors ? "#c48a6a" : "#f4d9a6";
    // The last stop is at 0.7, so the sky keeps its lower colour from y = 756 down.
    d.Defs(svg::LinearGradient("sky", 0, 0, 0, 1, {{0, sky}, {0.7, sky2}}));
    d.Defs(svg::LinearGradient("hill", 0, 0, 0, 1, {{0, "#5e8f3e"}, {1, "#2d5220"}}));
    d.Add(svg::Rect(0, 0, 1920, 1080, {{"fill", "url(#sky)"}}));
    // The far hills come first and let some sky through; the near hills are painted over them.
    // Both paths run down to the bottom corners to close the shape.
    d.Add(svg::Path("M0 620 Q 300 470 640 600 T 1280 560 T 1920 600 L1920 1080 L0 1080 Z",
                    {{"fill", "#4d7a3a"}, {"opacity", "0.8"}}));
    d.Add(svg::Path("M0 760 Q 480 640 960 740 T 1920 720 L1920 1080 L0 1080 Z",
                    {{"fill", "url(#hill)"}}));
    return Image::FromSvg(collectors ? "mg-backdrop-ce" : "mg-backdrop", d.str());
}

}  // namespace ks
