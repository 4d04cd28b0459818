/*
 * Draws the four tools as SVG fragments, each built back to front by appending to a string, so
 * later pieces hide the joints of earlier ones. The motifs don't touch the document: they refer to
 * gradients by id, so AddToolDefs has to run on the same document with an equal Ids. This lets a
 * caller draw one motif twice, full size and as a small corner copy, with one set of gradients.
 */
#include "art/cards/tool_motifs.h"

#include <algorithm>
#include <cmath>

#include "art/cards/card_size.h"

namespace ks::art {

namespace {

constexpr unsigned kOutline = 0x2a2320;
constexpr unsigned kWood = 0x9a6436, kWoodDark = 0x5e3a1c;

// Round joins keep the dark line from running out into spikes at sharp points such as the blade's
// tip.
std::string Outlined(const std::string& d, const std::string& fill, unsigned stroke = kOutline,
                     double width = 2.4) {
    return svg::Path(d, {{"fill", fill},
                         {"stroke", svg::Hex(stroke)},
                         {"stroke-width", svg::Num(width)},
                         {"stroke-linejoin", "round"}});
}

}  // namespace

// The gradients are given in the coordinates of the shapes that use them, not as fractions of a
// shape: steel runs over the blade's height, head over the hammer head's -28 to 28, and brass from
// corner to corner of the padlock's body. Moving a shape within its own coordinates means moving
// its gradient too.
void AddToolDefs(svg::Document& doc, const Ids& ids, const CardStyle& style) {
    doc.Defs(
        UserLinearGradient(ids("steel"), 0, 60, 0, 240,
                           {{0, 0xf4f7fb}, {0.45, 0xb9c3cf}, {0.55, 0x8e9aa8}, {1, 0xdfe5ec}}));
    doc.Defs(UserLinearGradient(ids("head"), 0, -28, 0, 28,
                                {{0, 0xf4f7fb}, {0.4, 0xc3ccd6}, {0.6, 0x8794a3}, {1, 0xb9c3cf}}));
    doc.Defs(UserLinearGradient(ids("wood"), 0, 0, 24, 0,
                                {{0, Lighter(kWood, 0.25)}, {0.5, kWood}, {1, kWoodDark}}));
    doc.Defs(UserLinearGradient(
        ids("brass"), 60, 160, 190, 290,
        {{0, Lighter(style.ink.gold, 0.45)}, {0.5, style.ink.gold}, {1, style.ink.goldDark}}));
    // The shaft, from x -7 to 7, uses the middle half of this gradient, from 0.25 to 0.75, which
    // shades it like a round bar.
    doc.Defs(UserLinearGradient(
        ids("gold"), -14, 0, 14, 0,
        {{0, Lighter(style.ink.gold, 0.5)}, {0.45, style.ink.gold}, {1, style.ink.goldDark}}));
}

std::string SickleMotif(const Ids& ids) {
    std::string s;
    // Blade: a crescent sweeping up from the handle.
    PathData blade;
    // The outer curve climbs to the tip at (150, 58) and the inner one returns to (96, 210). The
    // open root between the two ends lies under the collar, which is drawn later around (92, 218).
    blade.M(92, 228).C(196, 240, 238, 118, 150, 58).C(192, 122, 170, 200, 96, 210).Z();
    s += Outlined(blade.str(), ids.Url("steel"));
    PathData edge;
    // This highlight keeps just inside the blade's inner curve, so it reads as the ground cutting
    // edge.
    edge.M(104, 214).C(168, 204, 190, 130, 158, 72);
    s += svg::Path(edge.str(), {{"fill", "none"},
                                {"stroke", "#ffffff"},
                                {"stroke-width", "3"},
                                {"opacity", "0.8"},
                                {"stroke-linecap", "round"}});
    // Collar and wooden grip.
    s += svg::Group(
        svg::RoundRect(
            -11, 0, 22, 92, 9,
            {{"fill", ids.Url("wood")}, {"stroke", svg::Hex(kOutline)}, {"stroke-width", "2.4"}}) +
            svg::Rect(-13, -4, 26, 14,
                      {{"fill", "#8e9aa8"}, {"stroke", svg::Hex(kOutline)}, {"stroke-width", "2"}}),
        {{"transform", Place(92, 218, 24, 1)}});
    return s;
}

// Handle and head are drawn upright around the point where they meet, then given the same 28
// degree turn about (140, 118). Both transforms must stay equal or the head comes loose. The
// handle's foot, 178 units down, ends near (56, 275).
std::string HammerMotif(const Ids& ids) {
    std::string s;
    // Handle first, then the steel head across its top.
    s += svg::Group(
        svg::RoundRect(
            -10, 0, 20, 178, 8,
            {{"fill", ids.Url("wood")}, {"stroke", svg::Hex(kOutline)}, {"stroke-width", "2.4"}}) +
            svg::Rect(-10, 120, 20, 6, {{"fill", svg::Hex(kWoodDark)}}) +
            svg::Rect(-10, 132, 20, 6, {{"fill", svg::Hex(kWoodDark)}}),
        {{"transform", Place(140, 118, 28, 1)}});
    std::string head;
    head += svg::RoundRect(
        -60, -24, 120, 48, 6,
        {{"fill", ids.Url("head")}, {"stroke", svg::Hex(kOutline)}, {"stroke-width", "2.6"}});
    // The two striking faces overlap the ends of the head by 8 units (-60 to -52 here) and stand 4
    // units taller on each side, so no seam shows.
    head += svg::RoundRect(
        -70, -28, 18, 56, 4,
        {{"fill", ids.Url("head")}, {"stroke", svg::Hex(kOutline)}, {"stroke-width", "2.4"}});
    head += svg::RoundRect(
        52, -28, 18, 56, 4,
        {{"fill", ids.Url("head")}, {"stroke", svg::Hex(kOutline)}, {"stroke-width", "2.4"}});
    head += svg::Rect(-50, -17, 100, 5, {{"fill", "#ffffff"}, {"opacity", "0.7"}});
    s += svg::Group(head, {{"transform", Place(140, 118, 28, 1)}});
    return s;
}

std::string PadlockMotif(const Ids& ids) {
    std::string s;
    // Shackle behind the body.
    PathData shackle;
    // The arc's ends are 82 apart, twice its radius of 41, so it is exactly a half circle; the
    // sweep flag sends it over the top. Changing the width between the legs needs a new radius.
    shackle.M(84, 176).L(84, 128).A(41, 41, 0, false, true, 166, 128).L(166, 176);
    // The same path is stroked twice, 24 wide in the outline colour and then 18 wide in steel,
    // which leaves a dark line of 3 units on each side.
    s += svg::Path(shackle.str(), {{"fill", "none"},
                                   {"stroke", svg::Hex(kOutline)},
                                   {"stroke-width", "24"},
                                   {"stroke-linecap", "round"}});
    s += svg::Path(shackle.str(), {{"fill", "none"},
                                   {"stroke", ids.Url("steel")},
                                   {"stroke-width", "18"},
                                   {"stroke-linecap", "round"}});
    s += svg::Path(
        PathData().M(80, 170).L(80, 128).A(45, 45, 0, false, true, 110, 86).str(),
        {{"fill", "none"}, {"stroke", "#ffffff"}, {"stroke-width", "3"}, {"opacity", "0.7"}});
    // Body with rivets and the keyhole on the key point.
    s += svg::RoundRect(
        58, 160, 134, 124, 20,
        {{"fill", ids.Url("brass")}, {"stroke", svg::Hex(kOutline)}, {"stroke-width", "3"}});
    s += svg::RoundRect(
        68, 170, 114, 104, 14,
        {{"fill", "none"}, {"stroke", "#fff3c4"}, {"stroke-width", "2"}, {"opacity", "0.7"}});
    // Every rivet is 18 units in from the two nearest edges of the body, as in 76 - 58 and 284 -
    // 266.
    for (double rx : {76.0, 174.0})
        for (double ry : {178.0, 266.0})
            s += svg::Circle(rx, ry, 4,
                             {{"fill", "#fff0b8"}, {"stroke", "#7a5a18"}, {"stroke-width", "1.4"}});
    // The keyhole is placed by the shared key point and not by the body's numbers, so moving the
    // body alone leaves the hole behind.
    const double kx = kLockKeyPointX, ky = kLockKeyPointY;
    s += svg::Circle(kx, ky, 24, {{"fill", "#7a5a18"}, {"opacity", "0.35"}});
    PathData hole;
    hole.Circle(kx, ky - 7, 10);
    hole.M(kx - 5, ky - 2).L(kx - 9, ky + 20).L(kx + 9, ky + 20).L(kx + 5, ky - 2).Z();
    s += svg::Path(hole.str(), {{"fill", "#1e1610"}});
    return s;
}

// Only the bit and the bow are squeezed sideways, about x = 0, which is the shaft's axis, so they
// close in on the shaft while it keeps its width. At 82 degrees the factor is about 0.14 and the
// bit's far edge moves from x = 30 to about 4, behind the shaft's half width of 7.
std::string KeyMotif(const Ids& ids, double turnDeg) {
    // Turning about its length, the flat bow and bit narrow while the round shaft does not.
    const double c = std::max(0.12, std::cos(turnDeg * 3.14159265358979 / 180));
    const std::string squeeze = "scale(" + svg::Num(c) + " 1)";
    const std::string line = svg::Hex(kOutline);
    PathData bit;
    // The bit begins at x = 6, under the shaft's edge at 7, so the shaft drawn next covers the
    // joint.
    bit.M(6, -6).L(30, -6).L(30, -14).L(22, -14).L(22, -20).L(30, -20).L(30, -34).L(6, -34).Z();
    std::string s = svg::Path(bit.str(), {{"fill", ids.Url("gold")},
                                          {"stroke", line},
                                          {"stroke-width", "2.2"},
                                          {"stroke-linejoin", "round"},
                                          {"transform", squeeze}});
    s += svg::RoundRect(-7, -108, 14, 110, 5,
                        {{"fill", ids.Url("gold")}, {"stroke", line}, {"stroke-width", "2.2"}});
    s += svg::Line(-2, -104, -2, -8,
                   {{"stroke", "#fff6d8"}, {"stroke-width", "2.4"}, {"opacity", "0.8"}});
    // Trefoil bow with a heart-shaped opening: outline under the fill, so the lobes join.
    PathData bow;
    bow.Circle(0, -150, 20).Circle(-20, -128, 17).Circle(20, -128, 17).Circle(0, -124, 14);
    PathData eye;
    eye.M(0, -124).C(-12, -132, -10, -146, 0, -140).C(10, -146, 12, -132, 0, -124).Z();
    std::string flat;
    flat += svg::Path(bow.str(), {{"fill", line}, {"stroke", line}, {"stroke-width", "4.4"}});
    flat += svg::Path(bow.str(), {{"fill", ids.Url("gold")}});
    flat += svg::Path(eye.str(), {{"fill", "#4a3410"}});
    // Turning away, the gold catches less light.
    flat += svg::Path(bow.str(), {{"fill", "#3a2a08"}, {"opacity", svg::Num((1 - c) * 0.45)}});
    s += svg::Group(flat, {{"transform", squeeze}});
    // The collar hides the break between the bow, whose lowest lobe ends at y -110, and the shaft,
    // which starts at -108. It is round like the shaft, so it stays outside the squeezed group.
    s += svg::RoundRect(-12, -112, 24, 12, 4,
                        {{"fill", ids.Url("gold")}, {"stroke", line}, {"stroke-width", "2.2"}});
    return s;
}

}  // namespace ks::art
