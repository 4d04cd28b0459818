/*
 * Draws wax seals and the shards they break into, each as a complete SVG document. For a seal, the
 * type selects the suits through KindOf, and the number of suits selects the wax: dark for two,
 * red for one. The seal is painted from the shadow up in a 100-unit space and scaled once at the
 * end. Shards are drawn around the origin and then turned, squashed and moved to the middle of
 * their picture; UsesDarkFragments tells a caller which wax matches a seal type.
 */
#include "art/cards/seals.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/cards/card_size.h"
#include "art/cards/card_style.h"
#include "art/cards/drawing.h"
#include "art/cards/suit_pips.h"

namespace ks::art {

namespace {

constexpr double kPi = 3.14159265358979;

struct Wax {
    unsigned base, light, dark, ring;
};

constexpr Wax kDarkWax{0x36323c, 0x77707f, 0x141218, 0xc9a14a};
constexpr Wax kRedWax{0xb3262f, 0xe66a72, 0x650d15, 0x7e1520};

// The suits shown on each seal type, and whether it is a group seal.
struct SealKind {
    // With a count of 1 only the first entry is read; the second repeats it as filler.
    int suits[2];
    int count;
};

SealKind KindOf(int sealType) {
    switch (sealType) {
        case 2:
            return {{0, 0}, 1};
        case 3:
            return {{1, 1}, 1};
        case 4:
            return {{2, 2}, 1};
        case 5:
            return {{1, 2}, 2};
        case 6:
            return {{3, 3}, 1};
        // Covers type 1 and any value without a case of its own.
        default:
            return {{0, 3}, 2};
    }
}

// A blob of poured wax: a circle with a soft, uneven rim.
std::string BlobPath(double cx, double cy, double r, int seed) {
    std::vector<std::pair<double, double>> pts;
    const int n = 96;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        // The waves have whole numbers of periods per turn, so the outline closes without a step.
        // Together they stay within 0.095 of the radius: for r = 44 the rim lies between about
        // 39.8 and 48.2. The seed shifts two of the three waves, which gives each seal type its
        // own shape.
        const double wobble = 0.045 * std::sin(7 * a + seed) + 0.03 * std::sin(11 * a + 2 * seed) +
                              0.02 * std::sin(3 * a + 5);
        pts.emplace_back(cx + r * (1 + wobble) * std::cos(a), cy + r * (1 + wobble) * std::sin(a));
    }
    return PathData().Poly(pts).str();
}

}  // namespace

bool UsesDarkFragments(int sealType) {
    // Has to agree with KindOf: types 1 and 5 are the ones with two suits, and SealSvg draws type
    // 0 as type 1. A change to the suits there may need a change here.
    return sealType == 0 || sealType == 1 || sealType == 5;
}

std::string SealSvg(int set, int sealType) {
    if (sealType < 1 || sealType > kSealTypes) sealType = 1;
    const CardStyle& style = StyleForSet(set);
    const SealKind kind = KindOf(sealType);
    const Wax& wax = kind.count == 2 ? kDarkWax : kRedWax;
    const Ids ids(std::string(style.name) + "-seal-" + std::to_string(sealType));
    // Drawn on a 100-unit seal, scaled to the seal's size.
    const double c = 50;
    svg::Document doc(kSealSize, kSealSize);
    std::string s;
    // The gradient's centre is up and left of the seal's, so the wax looks lit from there. User
    // space here means that of the blob, so the gradient is scaled along with the group below.
    doc.Defs(UserRadialGradient(ids("wax"), c - 14, c - 16, 58,
                                {{0, wax.light}, {0.45, wax.base}, {1, wax.dark}}));
    const std::string blob = BlobPath(c, c, 44, sealType);
    s += svg::Path(blob, {{"fill", "#000000"}, {"opacity", "0.3"}, {"transform", Translate(2, 3)}});
    s += svg::Path(
        blob, {{"fill", ids.Url("wax")}, {"stroke", svg::Hex(wax.dark)}, {"stroke-width", "1.5"}});
    // The pressed ring: a dark groove with light on its lower edge.
    s += svg::Circle(c, c, 33,
                     {{"fill", "none"}, {"stroke", svg::Hex(wax.dark)}, {"stroke-width", "4"}});
    // Slightly larger than the groove and shifted down and right, so the light shows along the
    // lower right edge.
    s += svg::Circle(c + 0.8, c + 1.2, 35,
                     {{"fill", "none"},
                      {"stroke", svg::Hex(wax.light)},
                      {"stroke-width", "1.2"},
                      {"opacity", "0.7"}});
    s += svg::Circle(c, c, 33,
                     {{"fill", "none"}, {"stroke", svg::Hex(wax.ring)}, {"stroke-width", "1.6"}});
    // Sixteen beads, 22.5 degrees apart, outside the pressed ring, whose stroke ends at radius 35.
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        s += svg::Circle(c + 39 * std::cos(a), c + 39 * std::sin(a), 1.5,
                         {{"fill", svg::Hex(wax.light)}, {"opacity", "0.7"}});
    }
    // The face of the seal shows the suits that break it, in their own inks.
    s += svg::Circle(c, c, 27,
                     {{"fill", svg::Hex(style.ink.paper)},
                      {"stroke", svg::Hex(wax.dark)},
                      {"stroke-width", "1.5"}});
    s += svg::Circle(
        c, c, 24,
        {{"fill", "none"}, {"stroke", svg::Hex(style.ink.gold)}, {"stroke-width", "1.2"}});
    // One suit is drawn at 30 in the middle; two are drawn at 20, each 10 to its side of the
    // centre, so that both have room on the disc.
    if (kind.count == 1) {
        s += Pip(style, kind.suits[0], c, c + 0.5, 30, style.SuitInk(kind.suits[0]));
    } else {
        s += Pip(style, kind.suits[0], c - 10, c + 0.5, 20, style.SuitInk(kind.suits[0]));
        s += Pip(style, kind.suits[1], c + 10, c + 0.5, 20, style.SuitInk(kind.suits[1]));
    }
    // Gloss on the wax.
    s += svg::Path(PathData().M(c - 34, c - 12).A(36, 36, 0, false, true, c - 10, c - 36).str(),
                   {{"fill", "none"},
                    {"stroke", "#ffffff"},
                    {"stroke-width", "3"},
                    {"opacity", "0.35"},
                    {"stroke-linecap", "round"}});
    doc.Add(svg::Group(s, {{"transform", "scale(" + svg::Num(kSealSize / 100) + ")"}}));
    return doc.str();
}

std::string SealFragmentSvg(int set, bool dark, int variant, int frame) {
    if (variant != 1) variant = 0;
    // Frames past the end repeat the last picture instead of giving an empty one.
    frame = std::clamp(frame, 0, kSealFragmentFrames - 1);
    const Wax& wax = dark ? kDarkWax : kRedWax;
    const Ids ids(std::string(StyleForSet(set).name) + "-shard-" + (dark ? "d" : "r") +
                  std::to_string(variant) + "-" + std::to_string(frame));
    const double c = kFragmentSize / 2;
    svg::Document doc(kFragmentSize, kFragmentSize);
    // The gradient uses coordinates near the origin because the shard does; the transform on the
    // group carries both to the middle.
    doc.Defs(UserRadialGradient(ids("wax"), -6, -8, 26,
                                {{0, wax.light}, {0.5, wax.base}, {1, wax.dark}}));
    // A shard of the rim: a curved outer edge from the blob, broken edges inside.
    PathData shard;
    if (variant == 0)
        shard.M(-16, -10).Q(-2, -20, 16, -12).L(8, 4).L(12, 12).L(-4, 16).L(-8, 4).Z();
    else
        shard.M(-14, -14).Q(4, -20, 14, -6).L(10, 8).L(-2, 6).L(-6, 14).L(-15, 2).Z();
    // Tumbling: it turns as it falls and shows its edge now and then.
    const double spin = frame * (variant == 0 ? 45.0 : -40.0);
    // The angle grows by 40 degrees a frame, giving widths of 1, 0.77, 0.3 and 0.5 for frames 0 to
    // 3. Frame 2 would be 0.17; the floor of 0.3 keeps the shard from thinning to a line.
    const double flip = std::max(0.3, std::fabs(std::cos(frame * kPi / 4.5)));
    // The second path is a highlight along the curved rim. The red wax's ring colour is darker
    // than its base and would not read as light, so red shards use the light tone instead.
    const std::string body = svg::Path(shard.str(), {{"fill", ids.Url("wax")},
                                                     {"stroke", svg::Hex(wax.dark)},
                                                     {"stroke-width", "1.4"},
                                                     {"stroke-linejoin", "round"}}) +
                             svg::Path(PathData().M(-13, -10).Q(-1, -18, 13, -11).str(),
                                       {{"fill", "none"},
                                        {"stroke", svg::Hex(dark ? wax.ring : wax.light)},
                                        {"stroke-width", "2"},
                                        {"opacity", "0.9"},
                                        {"stroke-linecap", "round"}});
    // Only the x scale carries the flip; y stays at 1, which makes the shard seem to turn edge-on.
    doc.Add(svg::Group(body, {{"transform", Place(c, c, spin, flip, 1)}}));
    return doc.str();
}

}  // namespace ks::art
