// The pieces drawn over the map's landscape: level markers and their badges, the emeralds
// of a level, the traveller, the birds, and the bars behind the map's labels and buttons.
#include <cmath>
#include <string>

#include "art/map/map_art.h"
#include "art/svg.h"

namespace ks::art {

namespace {

using svg::Hex;
using svg::Num;

// Draws the small pictures laid over the map, each as a complete SVG document with a fixed canvas,
// except the bar, which takes its size from the caller. The public methods share no state and may
// be called in any order; a look or flag chooses colours and extra parts. Within a picture, what
// is added later covers what was added before, so shadows come first and emblems last. StarPoints
// and Gem give stars and emeralds the same shape wherever they appear.
std::string StarPoints(double cx, double cy, double r) {
    std::string pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        pts += Num(cx + rr * std::cos(a)) + "," + Num(cy + rr * std::sin(a)) + " ";
    }
    return pts;
}

// A four-cornered stone whose widest points lie a quarter of r above the middle. The outline's
// width follows r, 2.24 for a radius of 16, so small and large gems look alike. The pale triangle
// on the upper right is its lit facet.
std::string Gem(double cx, double cy, double r, unsigned fill, unsigned edge) {
    std::string out;
    const std::string pts = Num(cx) + "," + Num(cy - r) + " " + Num(cx + r * 0.85) + "," +
                            Num(cy - r * 0.25) + " " + Num(cx) + "," + Num(cy + r) + " " +
                            Num(cx - r * 0.85) + "," + Num(cy - r * 0.25);
    out += svg::Polygon(pts, {{"fill", Hex(fill)},
                              {"stroke", Hex(edge)},
                              {"stroke-width", Num(r * 0.14)},
                              {"stroke-linejoin", "round"}});
    out += svg::Polygon(Num(cx) + "," + Num(cy - r) + " " + Num(cx + r * 0.85) + "," +
                            Num(cy - r * 0.25) + " " + Num(cx) + "," + Num(cy - r * 0.05),
                        {{"fill", "#ffffff"}, {"opacity", "0.35"}});
    return out;
}

}  // namespace

// Every look has the same disc and differs in its three colours and what is laid on it, so a
// marker can change look without moving.
std::string MapMarkerSvg(MarkerLook look) {
    svg::Document d(100, 100);
    struct Colours {
        unsigned face, rim, shine;
    };
    // Starts at zero, so a look without a case of its own would come out black and not in random
    // colours.
    Colours c{};
    switch (look) {
        case MarkerLook::LOCKED:
            c = {0x8d8a84, 0x4f4c48, 0xb9b5ae};
            break;
        case MarkerLook::OPEN:
            c = {0xfff1c2, 0xc9962e, 0xffffff};
            break;
        case MarkerLook::NORMAL:
            c = {0x58b04a, 0x2b6a24, 0x9be08a};
            break;
        case MarkerLook::TIMED:
            c = {0x3f8fd6, 0x1f4f86, 0x9fd0ff};
            break;
        case MarkerLook::RELAXED:
            c = {0xb07ad6, 0x5f3a86, 0xdcbcf5};
            break;
        case MarkerLook::HARD:
            c = {0xd24a3a, 0x7a1f16, 0xf59a8a};
            break;
    }
    // The bright spot lies left of and above the centre, which makes the flat disc look domed.
    d.Defs(svg::RadialGradient("face", 0.4, 0.35, 0.7,
                               {{0, Hex(c.shine)}, {0.55, Hex(c.face)}, {1, Hex(c.rim)}}));
    d.Add(svg::Ellipse(52, 88, 36, 9, {{"fill", "#000"}, {"opacity", "0.3"}}));
    // A dark disc, a little larger and 2 lower than the face, shows as a rim underneath.
    d.Add(svg::Circle(50, 48, 40, {{"fill", "#3a2a1a"}}));
    d.Add(svg::Circle(50, 46, 37,
                      {{"fill", "url(#face)"}, {"stroke", Hex(c.rim)}, {"stroke-width", "5"}}));
    d.Add(svg::Circle(
        50, 46, 29,
        {{"fill", "none"}, {"stroke", "#ffffff"}, {"stroke-width", "2"}, {"opacity", "0.45"}}));
    if (look == MarkerLook::LOCKED) {
        // A padlock under the number's place.
        d.Add(svg::Path("M43 73 v-4 a7 7 0 0 1 14 0 v4",
                        {{"fill", "none"}, {"stroke", "#3d3a36"}, {"stroke-width", "3"}}));
        // Drawn after the shackle, whose ends at y = 73 reach below the body's top at 72 and are
        // hidden by it.
        d.Add(
            svg::RoundRect(40, 72, 20, 12, 2,
                           {{"fill", "#5f5b55"}, {"stroke", "#2f2c28"}, {"stroke-width", "1.5"}}));
    }
    // This ring has radius 42, outside the face's 37, so it reads as a glow around the marker.
    if (look == MarkerLook::OPEN)
        d.Add(svg::Circle(
            50, 46, 42,
            {{"fill", "none"}, {"stroke", "#ffe27a"}, {"stroke-width", "4"}, {"opacity", "0.9"}}));
    // Mode emblems along the bottom rim.
    const svg::Attrs mark = {{"fill", "#ffffff"}, {"opacity", "0.9"}};
    // The emblems sit near (50, 76), the place of the padlock. LOCKED and OPEN get none, so two
    // signs never meet there.
    if (look == MarkerLook::TIMED) {
        d.Add(svg::Circle(50, 76, 8,
                          {{"fill", "#1f4f86"}, {"stroke", "#ffffff"}, {"stroke-width", "2"}}));
        // The clock's hands: one up, one to the right, both from the centre at (50, 76).
        d.Add(svg::Line(50, 76, 50, 71, {{"stroke", "#ffffff"}, {"stroke-width", "2"}}));
        d.Add(svg::Line(50, 76, 54, 76, {{"stroke", "#ffffff"}, {"stroke-width", "2"}}));
    } else if (look == MarkerLook::HARD) {
        d.Add(svg::Polygon("42,80 50,68 58,80",
                           {{"fill", "#7a1f16"}, {"stroke", "#ffffff"}, {"stroke-width", "2"}}));
    } else if (look == MarkerLook::RELAXED) {
        d.Add(svg::Ellipse(50, 76, 9, 5,
                           {{"fill", "#5f3a86"}, {"stroke", "#ffffff"}, {"stroke-width", "2"}}));
    } else if (look == MarkerLook::NORMAL) {
        d.Add(svg::Circle(50, 77, 4, mark));
    }
    return d.str();
}

// Uses the same 100 by 100 canvas as MapMarkerSvg and fills only its upper right corner, so laid
// over a marker at the same size it lands on the rim and leaves the middle free.
std::string MapMarkerNotAllEmeraldsSvg() {
    svg::Document d(100, 100);
    d.Add(svg::Circle(80, 22, 17,
                      {{"fill", "#fff4d8"}, {"stroke", "#2a6a3a"}, {"stroke-width", "3"}}));
    d.Add(Gem(80, 22, 11, 0x9aa49c, 0x4f5a52));
    d.Add(svg::Text(80, 29, "?", 16,
                    {{"text-anchor", "middle"}, {"font-weight", "bold"}, {"fill", "#1f4a2a"}}));
    return d.str();
}

// Lights the stars from the left: 2 gives two bright and one dull. Zero or less lights none, and
// more than three lights all three, so no range check is needed.
std::string MapStarsBadgeSvg(int stars) {
    svg::Document d(150, 50);
    d.Add(svg::RoundRect(8, 8, 134, 36, 18, {{"fill", "#3a2410"}, {"opacity", "0.75"}}));
    for (int i = 0; i < 3; ++i) {
        // Centres at 40, 75 and 110 are even about the middle of the 150 wide canvas. The middle
        // star stands 3 higher.
        const double cx = 40 + 35 * i, cy = 25 - (i == 1 ? 3 : 0);
        const bool on = i < stars;
        d.Add(svg::Polygon(StarPoints(cx, cy, 17), {{"fill", on ? "#ffd23f" : "#6b5a44"},
                                                    {"stroke", on ? "#8a5a10" : "#3a2a1a"},
                                                    {"stroke-width", "2.5"},
                                                    {"stroke-linejoin", "round"}}));
    }
    return d.str();
}

// Both states have the same outline and size and differ in colour alone, so one can replace the
// other in place.
std::string MapEmeraldSvg(bool collected) {
    svg::Document d(40, 40);
    if (collected)
        d.Add(Gem(20, 20, 16, 0x2fcf6a, 0x0f5a2a));
    else
        d.Add(Gem(20, 20, 16, 0x5a645c, 0x2a302c));
    return d.str();
}

std::string MapTravelerSvg() {
    svg::Document d(80, 120);
    d.Add(svg::Ellipse(40, 114, 24, 6, {{"fill", "#000"}, {"opacity", "0.3"}}));
    // Cloak, head, hat and staff with a pennant.
    d.Add(svg::Line(62, 112, 62, 14,
                    {{"stroke", "#5a3a1a"}, {"stroke-width", "5"}, {"stroke-linecap", "round"}}));
    d.Add(svg::Path("M62 14 L78 20 L62 27 Z",
                    {{"fill", "#e8c24e"}, {"stroke", "#8a5a10"}, {"stroke-width", "1.5"}}));
    d.Add(svg::Path("M22 110 C 22 70 28 52 40 50 C 52 52 58 70 58 110 Z",
                    {{"fill", "#2f5f9a"}, {"stroke", "#1a2f4f"}, {"stroke-width", "3"}}));
    d.Add(svg::Path("M30 62 L40 100 L50 62 Z", {{"fill", "#ffe7a8"}, {"opacity", "0.85"}}));
    d.Add(svg::Circle(40, 40, 12,
                      {{"fill", "#f2c9a0"}, {"stroke", "#7a4a2a"}, {"stroke-width", "2"}}));
    d.Add(svg::Path("M24 36 C 30 18 50 18 56 36 Z",
                    {{"fill", "#a4483a"}, {"stroke", "#5a2418"}, {"stroke-width", "2"}}));
    d.Add(svg::Circle(40, 20, 4, {{"fill", "#ffd23f"}}));
    // The hand comes last: it spans x 52 to 64 and so covers both the cloak's edge and the staff
    // at 62, which makes it seem to grip the staff.
    d.Add(svg::Circle(58, 76, 6,
                      {{"fill", "#f2c9a0"}, {"stroke", "#7a4a2a"}, {"stroke-width", "1.5"}}));
    return d.str();
}

// Both poses have the same canvas and the body at the same spot, so switching between them beats
// the wings without the bird jumping.
std::string MapBirdSvg(bool wingsUp) {
    svg::Document d(100, 50);
    const std::string wings =
        wingsUp
            ? "M50 28 C 38 6 18 4 4 14 C 20 14 34 20 50 32 C 66 20 80 14 96 14 C 82 4 62 6 50 28 Z"
            : "M50 26 C 38 34 18 44 6 40 C 20 34 34 28 50 22 C 66 28 80 34 94 40 C 82 44 62 34 50 "
              "26 Z";
    d.Add(svg::Path(wings, {{"fill", "#2a2a30"}, {"opacity", "0.85"}}));
    d.Add(svg::Ellipse(50, 27, 6, 9, {{"fill", "#1a1a20"}}));
    return d.str();
}

// Densest at the screen's edge and clear towards the map: the top bar fades downwards, the other
// one upwards with the same stops mirrored.
std::string MapBarSvg(double w, double h, bool top) {
    svg::Document d(w, h);
    // The last two hex digits are the opacity, so cc is 0.8 and 00 is clear. The clear end keeps
    // the brown of its neighbour, so the fade does not drift towards another colour. Both lists
    // name their type because a bare braced list cannot stand in a ?: expression.
    d.Defs(svg::LinearGradient(
        "bar", 0, 0, 0, 1,
        top ? std::initializer_list<std::pair<double, std::string>>{{0, "#2a1a0cee"},
                                                                    {0.7, "#3a2410cc"},
                                                                    {1, "#3a241000"}}
            : std::initializer_list<std::pair<double, std::string>>{
                  {0, "#3a241000"}, {0.3, "#3a2410cc"}, {1, "#2a1a0cee"}}));
    d.Add(svg::Rect(0, 0, w, h, {{"fill", "url(#bar)"}}));
    return d.str();
}

// The frame is the same open or shut, and the opening between the pillars, x 42 to 108, is filled
// in one of two ways. The beam is added afterwards and hides the pillars' tops.
std::string MapGateSvg(bool open) {
    svg::Document d(150, 150);
    d.Defs(svg::LinearGradient("gate-light", 0, 0, 0, 1, {{0, "#fff2b0"}, {1, "#f0a640"}}));
    d.Add(svg::Ellipse(75, 140, 62, 8, {{"fill", "#000"}, {"opacity", "0.28"}}));
    // The stone step and the two red pillars.
    d.Add(svg::RoundRect(16, 128, 118, 12, 3,
                         {{"fill", "#a49a8a"}, {"stroke", "#5a5248"}, {"stroke-width", "2"}}));
    const svg::Attrs pillar = {{"fill", "#b8322a"}, {"stroke", "#5a1610"}, {"stroke-width", "2.5"}};
    d.Add(svg::Rect(26, 50, 16, 80, pillar));
    d.Add(svg::Rect(108, 50, 16, 80, pillar));
    // The opening: dark doors shut, or a lit courtyard with the doors swung back.
    if (open) {
        // The light fills the opening first. The two door leaves then cover 10 units at each side,
        // narrowed as if seen almost edge on.
        d.Add(svg::Rect(42, 62, 66, 66, {{"fill", "url(#gate-light)"}}));
        d.Add(svg::Path("M54 128 L75 80 L96 128 Z", {{"fill", "#ffffff"}, {"opacity", "0.35"}}));
        const svg::Attrs door = {{"fill", "#6b3a1e"}, {"stroke", "#3a1e0c"}, {"stroke-width", "2"}};
        d.Add(svg::Polygon("42,62 52,68 52,124 42,128", door));
        d.Add(svg::Polygon("108,62 98,68 98,124 108,128", door));
    } else {
        const svg::Attrs door = {{"fill", "#7a4424"}, {"stroke", "#3a1e0c"}, {"stroke-width", "2"}};
        // Two leaves of 33 meet at x = 75 and fill the 66 between the pillars.
        d.Add(svg::Rect(42, 62, 33, 66, door));
        d.Add(svg::Rect(75, 62, 33, 66, door));
        // Three rows of studs at y 76, 94 and 112. The columns 52 and 64 mirror 98 and 86 about
        // the seam at 75.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col) {
                const double y = 76 + row * 18;
                d.Add(svg::Circle(52 + col * 12, y, 2.2, {{"fill", "#e8c24e"}}));
                d.Add(svg::Circle(86 + col * 12, y, 2.2, {{"fill", "#e8c24e"}}));
            }
        // The two door rings sit 4 to either side of the seam.
        d.Add(svg::Circle(71, 98, 3.2, {{"fill", "#e8c24e"}, {"stroke", "#8a5a10"}}));
        d.Add(svg::Circle(79, 98, 3.2, {{"fill", "#e8c24e"}, {"stroke", "#8a5a10"}}));
    }
    // The beam with its plaque, and the curved tiled roof over all.
    d.Add(svg::Rect(20, 48, 110, 12,
                    {{"fill", "#8a2a22"}, {"stroke", "#4a120c"}, {"stroke-width", "2"}}));
    d.Add(svg::RoundRect(56, 34, 38, 20, 3,
                         {{"fill", "#1f5a3a"}, {"stroke", "#e8c24e"}, {"stroke-width", "2.5"}}));
    d.Add(svg::Circle(75, 44, 5, {{"fill", "#e8c24e"}}));
    d.Add(
        svg::Path("M6 34 C 30 30 50 18 75 16 C 100 18 120 30 144 34 L 136 24 C 112 20 96 8 75 6 "
                  "C 54 8 38 20 14 24 Z",
                  {{"fill", "#24533a"},
                   {"stroke", "#0f2a1c"},
                   {"stroke-width", "2.5"},
                   {"stroke-linejoin", "round"}}));
    d.Add(svg::Path("M18 26 C 40 22 56 12 75 11 C 94 12 110 22 132 26",
                    {{"fill", "none"}, {"stroke", "#6fae84"}, {"stroke-width", "2"}}));
    return d.str();
}

// A locked tile turns grey and gets a padlock, a played one gets a star, and any other look leaves
// the ivory face bare. The face lies up and to the left of the back, which leaves the back's edge
// showing at the right and below.
std::string MapMahjongLevelSvg(MahjongLevelLook look) {
    svg::Document d(50, 60);
    const bool locked = look == MahjongLevelLook::LOCKED;
    // The tile's back edge gives it its depth; the face is ivory, or grey when locked.
    d.Add(svg::RoundRect(7, 8, 40, 50, 7, {{"fill", "#000"}, {"opacity", "0.3"}}));
    d.Add(svg::RoundRect(5, 5, 40, 50, 7, {{"fill", locked ? "#5f6a62" : "#2f7a4a"}}));
    d.Add(svg::RoundRect(2, 2, 40, 49, 7,
                         {{"fill", locked ? "#b9b5ae" : "#fbf3dc"},
                          {"stroke", locked ? "#6f6b64" : "#8a7a5a"},
                          {"stroke-width", "2"}}));
    if (locked) {
        d.Add(svg::Path("M16 30 v-5 a6 6 0 0 1 12 0 v5",
                        {{"fill", "none"}, {"stroke", "#4f4c48"}, {"stroke-width", "3"}}));
        d.Add(
            svg::RoundRect(13, 29, 18, 13, 2,
                           {{"fill", "#6f6b64"}, {"stroke", "#3f3c38"}, {"stroke-width", "1.5"}}));
    }
    // The star is centred at (38, 10) with radius 9, so it sticks out past the face's corner but
    // stays on the 50 wide canvas.
    if (look == MahjongLevelLook::PLAYED)
        d.Add(svg::Polygon(StarPoints(38, 10, 9), {{"fill", "#ffd23f"},
                                                   {"stroke", "#8a5a10"},
                                                   {"stroke-width", "1.5"},
                                                   {"stroke-linejoin", "round"}}));
    return d.str();
}

// The glow ends in the same yellow at no opacity, so the disc has no visible border and can be
// scaled over the gate.
std::string MapGateBurstSvg() {
    svg::Document d(100, 100);
    d.Defs(svg::RadialGradient("burst", 0.5, 0.5, 0.5,
                               {{0, "#fffbe0"}, {0.4, "#ffe27a"}, {1, "#ffe27a00"}}));
    d.Add(svg::Circle(50, 50, 50, {{"fill", "url(#burst)"}}));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart. They run from 18 to 46 from the centre and end inside the
        // glow's radius of 50, round caps included.
        const double a = i * 3.14159265358979 / 6;
        d.Add(svg::Line(50 + 18 * std::cos(a), 50 + 18 * std::sin(a), 50 + 46 * std::cos(a),
                        50 + 46 * std::sin(a),
                        {{"stroke", "#fff6c0"},
                         {"stroke-width", "3"},
                         {"stroke-linecap", "round"},
                         {"opacity", "0.8"}}));
    }
    return d.str();
}

// Knows "star" and "emerald" by exact spelling. Any other name falls through to the round golden
// coin, so a misspelt one still gives a picture and no error.
std::string MapIconSvg(const std::string& icon) {
    svg::Document d(40, 40);
    if (icon == "star") {
        // Set at y = 21 because a star reaches its full radius upwards but only about 0.81 of it
        // downwards: with radius 18 it spans 3 to 35.6, close to the middle of the 40 high canvas.
        d.Add(svg::Polygon(StarPoints(20, 21, 18), {{"fill", "#ffd23f"},
                                                    {"stroke", "#8a5a10"},
                                                    {"stroke-width", "2.5"},
                                                    {"stroke-linejoin", "round"}}));
    } else if (icon == "emerald") {
        d.Add(Gem(20, 20, 17, 0x2fcf6a, 0x0f5a2a));
    } else {
        d.Add(svg::Circle(20, 20, 17,
                          {{"fill", "#ffd23f"}, {"stroke", "#8a5a10"}, {"stroke-width", "3"}}));
        d.Add(svg::Circle(20, 20, 11,
                          {{"fill", "none"}, {"stroke", "#c9962e"}, {"stroke-width", "2"}}));
    }
    return d.str();
}

}  // namespace ks::art
