/*
 * Builds the wild cards and the joker from shared layers: card stock, rainbow frame, a middle
 * picture, corner marks and glints, added in that order so later ones lie on top. WildCardSvg
 * settles the value first and then takes one of two paths: the joker gets a face over the
 * medallion, the other values a ring of suits with the rank on the medallion. Most helpers just
 * return SVG text, but the frame and the medallion also register gradients in the document, under
 * ids that have to be unique within it.
 */
#include "art/cards/wild_cards.h"

#include <cmath>
#include <string>

#include "art/cards/card_size.h"
#include "art/cards/card_stock.h"
#include "art/cards/drawing.h"
#include "art/cards/shapes.h"
#include "art/cards/suit_pips.h"

namespace ks::art {

namespace {

// The middle of the card, which the medallion, the suit ring and the joker's face are all measured
// from.
constexpr double kCx = kCardWidth / 2, kCy = kCardHeight / 2;

// A band of changing colour inside the edge tells a wild card from a plain one at a glance.
void AddRainbowFrame(svg::Document& doc, const Ids& ids, const CardStyle& style) {
    // The gradient runs from corner to corner of the card, so the band's colour depends on where
    // it is: amber at the top left, the style's wild ink near the centre of the range, green at
    // the bottom right.
    doc.Defs(UserLinearGradient(
        ids("band"), 0, 0, kCardWidth, kCardHeight,
        {{0, 0xe8b447}, {0.3, 0xd9475b}, {0.55, style.ink.wild}, {0.8, 0x2e86c1}, {1, 0x2fa56b}}));
    doc.Add(svg::RoundRect(9, 9, kCardWidth - 18, kCardHeight - 19, kCardCornerRadius - 5,
                           {{"fill", "none"}, {"stroke", ids.Url("band")}, {"stroke-width", "7"}}));
    // The band's stroke, 7 wide around 9, reaches in to 12.5, and this line starts at about 15.4,
    // which leaves a thin strip of card between them.
    doc.Add(svg::RoundRect(
        16, 16, kCardWidth - 32, kCardHeight - 33, kCardCornerRadius - 8,
        {{"fill", "none"}, {"stroke", svg::Hex(style.ink.gold)}, {"stroke-width", "1.2"}}));
}

// The mark under the corner rank: a gold twinkle, since the card has no suit.
std::string WildIndexMark(const CardStyle& style) {
    return svg::Path(StarPath(kIndexX, kIndexPipY, 4, 19, 6),
                     {{"fill", svg::Hex(style.ink.gold)},
                      {"stroke", svg::Hex(style.ink.goldDark)},
                      {"stroke-width", "1.5"},
                      {"stroke-linejoin", "round"}});
}

// Adds the disc's gradient to the document as a side effect and returns the drawing for the caller
// to add. Call it once per document, since a second call would define the same id again.
std::string Medallion(const CardStyle& style, const Ids& ids, svg::Document& doc) {
    doc.Defs(UserRadialGradient(ids("disc"), kCx - 18, kCy - 22, 80,
                                {{0, Lighter(style.ink.wild, 0.25)}, {1, style.ink.wildDeep}}));
    std::string s;
    // Rays behind the disc.
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays stand 22.5 degrees apart, each drawn pointing up and then turned about the
        // middle. Even rays are gold and 92 long, odd ones paler and 82 long. The disc, drawn
        // afterwards with its rim reaching 64, covers their wide bases and leaves tips of 28 and
        // 18 units.
        const double a = i * 22.5;
        PathData ray;
        ray.M(kCx - 7, kCy).L(kCx, kCy - (i % 2 ? 82 : 92)).L(kCx + 7, kCy).Z();
        s += svg::Path(ray.str(), {{"fill", svg::Hex(i % 2 ? 0xf3d58c : style.ink.gold)},
                                   {"opacity", "0.8"},
                                   {"transform", "rotate(" + svg::Num(a) + " " + svg::Num(kCx) +
                                                     " " + svg::Num(kCy) + ")"}});
    }
    s += svg::Circle(
        kCx, kCy, 62,
        {{"fill", ids.Url("disc")}, {"stroke", svg::Hex(style.ink.gold)}, {"stroke-width", "4"}});
    s += svg::Circle(kCx, kCy, 55,
                     {{"fill", "none"},
                      {"stroke", svg::Hex(0xf3d58c)},
                      {"stroke-width", "1"},
                      {"opacity", "0.8"}});
    return s;
}

// The four suits around the disc: the card stands in for any of them.
std::string SuitRing(const CardStyle& style) {
    std::string s;
    const double d = 57;
    // The places go clockwise from the top left, and c also selects the pip and its ink. An offset
    // of 57 each way puts a centre about 80.6 from the middle, so a circle of radius 15 with its
    // stroke stays just outside the medallion's rim at 64.
    const double at[4][2] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
    for (int c = 0; c < 4; ++c) {
        const double x = kCx + at[c][0], y = kCy + at[c][1];
        s += svg::Circle(x, y, 15,
                         {{"fill", svg::Hex(style.ink.paper)},
                          {"stroke", svg::Hex(style.ink.gold)},
                          {"stroke-width", "2"}});
        s += Pip(style, c, x, y, 18, style.SuitInk(c));
    }
    return s;
}

// Everything is measured from a point 10 units below the card's middle, and the parts go back to
// front: cap, bells, band, ruff, then the face over the inner ends of the ruff. It uses plain
// colours and no gradients, so it needs nothing from the document.
std::string JokerFace(const CardStyle& style) {
    const auto& ink = style.ink;
    const double x = kCx, y = kCy + 10;
    std::string s;
    // The three-tailed cap, each tail ending in a bell.
    const unsigned tails[3] = {0xd9475b, 0x2fa56b, style.ink.wild};
    // Tips and tail colours share an index: left, right, then the upright tail, which leans 4
    // units to the right.
    const double tips[3][2] = {{x - 60, y - 46}, {x + 60, y - 46}, {x + 4, y - 86}};
    for (int i = 0; i < 3; ++i) {
        PathData tail;
        // The side tails are one shape mirrored by the sign of side. The upright tail comes last
        // and covers the place where their roots meet.
        if (i < 2) {
            const double side = i == 0 ? -1 : 1;
            tail.M(x + side * 6, y - 28)
                .C(x + side * 22, y - 70, x + side * 48, y - 72, tips[i][0], tips[i][1]);
            tail.Q(x + side * 44, y - 38, x + side * 34, y - 16).Z();
        } else {
            tail.M(x - 13, y - 27).Q(x - 16, y - 70, tips[i][0], tips[i][1]);
            tail.Q(x + 10, y - 60, x + 13, y - 27).Z();
        }
        s += svg::Path(tail.str(), {{"fill", svg::Hex(tails[i])},
                                    {"stroke", svg::Hex(ink.black)},
                                    {"stroke-width", "1.6"},
                                    {"stroke-linejoin", "round"}});
    }
    // The bells have a loop of their own so that they lie over all three tails, whichever was
    // drawn last.
    for (const auto& tip : tips) {
        s += svg::Circle(tip[0], tip[1], 7,
                         {{"fill", svg::Hex(ink.gold)},
                          {"stroke", svg::Hex(ink.goldDark)},
                          {"stroke-width", "1.5"}});
        s += svg::Circle(tip[0] - 2, tip[1] - 2, 2, {{"fill", "#fff6d8"}});
    }
    // Band of the cap.
    PathData band;
    band.M(x - 34, y - 14)
        .Q(x, y - 30, x + 34, y - 14)
        .L(x + 32, y - 4)
        .Q(x, y - 18, x - 32, y - 4)
        .Z();
    s += svg::Path(band.str(), {{"fill", svg::Hex(ink.gold)},
                                {"stroke", svg::Hex(ink.goldDark)},
                                {"stroke-width", "1.5"}});
    // A wide grin, rosy cheeks and a ruff.
    for (int i = 0; i < 9; ++i) {
        // Nine petals fan out below the face from -80 to 80 degrees in steps of 20. Each ellipse
        // hangs 36 units under the turning point, so the fifth, at 0, is straight below the chin.
        const double a = -80 + i * 20;
        s += svg::Group(svg::Ellipse(0, 36, 9, 14,
                                     {{"fill", i % 2 ? "#fffaf0" : svg::Hex(0xf3d58c)},
                                      {"stroke", svg::Hex(ink.black)},
                                      {"stroke-width", "1.2"}}),
                        {{"transform", Place(x, y - 4, a + 0, 1)}});
    }
    s += svg::Ellipse(
        x, y + 12, 27, 29,
        {{"fill", svg::Hex(ink.skin)}, {"stroke", svg::Hex(ink.black)}, {"stroke-width", "1.6"}});
    for (int side : {-1, 1}) {
        PathData eye;
        // The control point lies above both ends, so the line arches upwards like an eye closed in
        // a smile.
        eye.M(x + side * 11 - 5, y + 6).Q(x + side * 11, y, x + side * 11 + 5, y + 6);
        s += svg::Path(eye.str(), {{"fill", "none"},
                                   {"stroke", "#2a1f1a"},
                                   {"stroke-width", "2.4"},
                                   {"stroke-linecap", "round"}});
        s += svg::Circle(x + side * 16, y + 18, 5,
                         {{"fill", svg::Hex(ink.cheek)}, {"opacity", "0.6"}});
        s += svg::Path(StarPath(x + side * 11, y - 2, 4, 3, 1), {{"fill", svg::Hex(ink.goldDark)}});
    }
    PathData grin;
    // Both curves share the corners at y + 20. The lower one dips to y + 27 and the upper one back
    // to y + 23, which gives a crescent 4 units thick in the middle.
    grin.M(x - 13, y + 20).Q(x, y + 34, x + 13, y + 20).Q(x, y + 26, x - 13, y + 20).Z();
    s += svg::Path(grin.str(),
                   {{"fill", "#b0303a"}, {"stroke", "#7a2028"}, {"stroke-width", "1.4"}});
    s += svg::Circle(x, y + 13, 3.2, {{"fill", "#e0475a"}});
    return s;
}

}  // namespace

std::string WildCardSvg(int set, int value) {
    // A value out of range becomes 0 rather than the nearest limit, so 14 gives the Ace and not
    // the joker. This comes before the ids are made, so the name always holds the corrected value.
    if (value < 0 || value > kJokerValue) value = 0;
    const CardStyle& style = StyleForSet(set);
    const Ids ids(std::string(style.name) + "-wild-" + std::to_string(value));
    svg::Document doc(kCardWidth, kCardHeight);
    AddCardStock(doc, ids, Mix(style.ink.paper, 0xf0e6ff, 0.35),
                 Mix(style.ink.paperShade, 0xd9c8f0, 0.4), style.ink.edge);
    AddRainbowFrame(doc, ids, style);
    if (value == kJokerValue) {
        doc.Add(Medallion(style, ids, doc));
        // The transforms apply from right to left: move the card's middle to the origin, enlarge,
        // move back. The face so grows about the middle; a bell 60 units to the side ends up 84
        // away.
        doc.Add(svg::Group(JokerFace(style),
                           {{"transform", "translate(" + svg::Num(kCx) + " " + svg::Num(kCy) +
                                              ") scale(1.4) translate(" + svg::Num(-kCx) + " " +
                                              svg::Num(-kCy) + ")"}}));
        const std::string star =
            svg::Path(StarPath(kIndexX, 52, 5, 26, 11), {{"fill", svg::Hex(style.ink.wild)},
                                                         {"stroke", svg::Hex(style.ink.wildDeep)},
                                                         {"stroke-width", "2"},
                                                         {"stroke-linejoin", "round"}});
        doc.Add(CornerMarks(star + WildIndexMark(style)));
    } else {
        doc.Add(SuitRing(style));
        doc.Add(Medallion(style, ids, doc));
        const std::string_view rank = RankText(value);
        // A rank of more than one character is squeezed to 80 percent of its width at full height,
        // so it fits the disc. The text is drawn at the origin and then placed, so the squeeze
        // acts about that point and doesn't shift it.
        doc.Add(svg::Group(Label(0, 0, rank, 84, style.indexFont, 0xfff3cf),
                           {{"transform", Place(kCx, kCy + 30, 0, rank.size() > 1 ? 0.8 : 1, 1)}}));
        doc.Add(CornerMarks(RankMark(style, rank, style.ink.wild) + WildIndexMark(style)));
    }
    // A few glints on the card stock, never over the corner marks.
    const double glints[4][3] = {{200, 60, 16}, {174, 92, 9}, {50, 290, 16}, {76, 258, 9}};
    for (const auto& g : glints) doc.Add(Twinkle(g[0], g[1], g[2], svg::Hex(style.ink.gold), 0.9));
    return doc.str();
}

}  // namespace ks::art
