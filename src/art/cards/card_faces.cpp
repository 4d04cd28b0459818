/*
 * Draws a card's front as SVG text: the card stock first, then a middle that depends on the rank,
 * then the corner marks. Here seq 0 is the Ace, 1 to 9 are the ranks 2 to 10, and 10 to 12 are the
 * courts. A style with largeIndex set takes its own path through LargeIndexFace, which draws its
 * own corners, so CardFaceSvg returns early for it.
 */
#include "art/cards/card_faces.h"

#include <string>
#include <utility>
#include <vector>

#include "art/cards/card_size.h"
#include "art/cards/card_stock.h"
#include "art/cards/court_figures.h"
#include "art/cards/drawing.h"
#include "art/cards/suit_pips.h"

namespace ks::art {

namespace {

// The pip field sits between the two corner columns, so the large indices never touch it.
constexpr double kLeft = 84, kCentre = kCardWidth / 2, kRight = kCardWidth - kLeft;
// Rows are fractions between these two heights. On a card 350 high they are 63 and 287, so row
// 0.25 lies at 63 + 0.25 * 224 = 119.
constexpr double kTop = 63, kBottom = kCardHeight - kTop;
constexpr double kPipSize = 41;

// (column x, row 0..1) of each pip for the ranks 2 to 10.
std::vector<std::pair<double, double>> PipLayout(int count) {
    std::vector<std::pair<double, double>> at;
    // Adds a left and a right pip for each row given.
    auto sides = [&](std::initializer_list<double> rows) {
        for (double r : rows) {
            at.emplace_back(kLeft, r);
            at.emplace_back(kRight, r);
        }
    };
    switch (count) {
        case 2:
            at = {{kCentre, 0}, {kCentre, 1}};
            break;
        case 3:
            at = {{kCentre, 0}, {kCentre, 0.5}, {kCentre, 1}};
            break;
        case 4:
            sides({0, 1});
            break;
        case 5:
            sides({0, 1});
            at.emplace_back(kCentre, 0.5);
            break;
        case 6:
            sides({0, 0.5, 1});
            break;
        case 7:
            sides({0, 0.5, 1});
            // Midway between the rows 0 and 0.5. There is no partner at 0.75, so the seven is the
            // layout that differs between top and bottom.
            at.emplace_back(kCentre, 0.25);
            break;
        case 8:
            sides({0, 0.5, 1});
            at.emplace_back(kCentre, 0.25);
            at.emplace_back(kCentre, 0.75);
            break;
        case 9:
            sides({0, 1.0 / 3, 2.0 / 3, 1});
            at.emplace_back(kCentre, 0.5);
            break;
        // Used for 10: eight side pips, and two in the centre column midway between the outer
        // pairs of rows, 1/6 being half of 1/3. Any count without a case would also land here.
        default:
            sides({0, 1.0 / 3, 2.0 / 3, 1});
            at.emplace_back(kCentre, 1.0 / 6);
            at.emplace_back(kCentre, 5.0 / 6);
            break;
    }
    return at;
}

std::string NumberPips(const CardStyle& style, int color, int count) {
    std::string s;
    const unsigned ink = style.SuitInk(color);
    for (const auto& [x, row] : PipLayout(count)) {
        const double y = kTop + row * (kBottom - kTop);
        // The last argument is true only for pips below the middle; a pip at exactly 0.5 counts as
        // upper.
        s += Pip(style, color, x, y, kPipSize, ink, row > 0.5);
    }
    return s;
}

std::string AcePip(const CardStyle& style, int color) {
    const unsigned ink = style.SuitInk(color);
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string s;
    // A thin gold wreath gives the Ace its weight without another figure.
    s += svg::Circle(
        cx, cy, 74,
        {{"fill", "none"}, {"stroke", svg::Hex(style.ink.gold)}, {"stroke-width", "3"}});
    s += svg::Circle(cx, cy, 67,
                     {{"fill", "none"},
                      {"stroke", svg::Hex(style.ink.gold)},
                      {"stroke-width", "1.2"},
                      {"stroke-dasharray", "2 5"}});
    // Suit 3 is drawn a little larger than the others; both sizes fit within the inner ring's
    // diameter of 134.
    s += Pip(style, color, cx, cy, color == 3 ? 104 : 96, ink);
    return s;
}

// The large-index face: the rank a quarter of the card high with its suit below it in every
// corner, and one pip (or the court's letter on a plaque) in the middle.
constexpr double kBigRank = 124, kBigRankY = 108, kBigPipY = 141, kBigPip = 42;
constexpr double kBigLeft = 52, kBigRight = kCardWidth - kBigLeft;

std::string BigCorner(const CardStyle& style, int color, int seq, double x, unsigned ink) {
    const std::string_view rank = RankText(seq);
    std::string s;
    // The text length decides the layout: one character is drawn whole, and the other branch
    // expects exactly two.
    if (rank.size() == 1) {
        // Narrowed a little, so the widest letters keep clear of the edge and the other corner.
        s += svg::Group(Label(0, 0, rank, kBigRank, style.indexFont, ink),
                        {{"transform", Place(x, kBigRankY, 0, 0.8, 1)}});
    } else {
        // "10": two narrowed figures set close, so it keeps the column of the others.
        const double offsets[2] = {-17, 17};
        // The figures are centred 34 units apart and squeezed to 0.56 instead of 0.8.
        for (size_t i = 0; i < 2; ++i)
            s += svg::Group(Label(0, 0, rank.substr(i, 1), kBigRank, style.indexFont, ink),
                            {{"transform", Place(x + offsets[i], kBigRankY, 0, 0.56, 1)}});
    }
    s += Pip(style, color, x, kBigPipY, kBigPip, ink);
    return s;
}

std::string LargeIndexFace(const CardStyle& style, int color, int seq) {
    const unsigned ink = style.SuitInk(color);
    const std::string top =
        BigCorner(style, color, seq, kBigLeft, ink) + BigCorner(style, color, seq, kBigRight, ink);
    std::string s = CornerMarks(top);
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    // Courts get a plaque in the suit's robe colour with a white suit pip on it; the rank itself
    // stands only in the corners.
    if (seq >= 10) {
        s += svg::RoundRect(cx - 34, cy - 22, 68, 44, 8,
                            {{"fill", svg::Hex(style.court[static_cast<size_t>(color)].robe)},
                             {"stroke", svg::Hex(style.ink.gold)},
                             {"stroke-width", "3"}});
        s += Pip(style, color, cx, cy, 30, 0xffffff);
    } else {
        s += Pip(style, color, cx, cy, seq == 0 ? 60 : 46, ink);
    }
    return s;
}

}  // namespace

std::string CardFaceSvg(int set, int color, int seq) {
    // One bad value resets both, so suit 2 with seq 13 gives the Ace of suit 0. This must come
    // before the suit is used for the ink and for indexing style.court.
    if (color < 0 || color > 3 || seq < 0 || seq > 12) {
        color = 0;
        seq = 0;
    }
    const CardStyle& style = StyleForSet(set);
    const unsigned ink = style.SuitInk(color);
    svg::Document doc(kCardWidth, kCardHeight);
    // Built after the reset, so the ids name the card that is really drawn.
    const Ids ids(std::string(style.name) + "-face-" + std::to_string(color) + "-" +
                  std::to_string(seq));
    AddCardStock(doc, ids, style.ink.paper, style.ink.paperShade, style.ink.edge);
    if (style.largeIndex) {
        doc.Add(LargeIndexFace(style, color, seq));
        return doc.str();
    }
    // NumberPips wants a pip count, hence seq + 1: seq 1 is the two and seq 9 the ten.
    if (seq == 0)
        doc.Add(AcePip(style, color));
    else if (seq <= 9)
        doc.Add(NumberPips(style, color, seq + 1));
    else
        doc.Add(CourtPanel(style, color, seq, ids, doc));
    doc.Add(CornerMarks(RankMark(style, RankText(seq), ink) +
                        Pip(style, color, kIndexX, kIndexPipY, kIndexPipSize, ink)));
    return doc.str();
}

}  // namespace ks::art
