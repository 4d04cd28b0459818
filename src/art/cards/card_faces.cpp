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
constexpr double kTop = 63, kBottom = kCardHeight - kTop;
constexpr double kPipSize = 41;

// (column x, row 0..1) of each pip for the ranks 2 to 10.
std::vector<std::pair<double, double>> PipLayout(int count) {
    std::vector<std::pair<double, double>> at;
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
    s += Pip(style, color, cx, cy, color == 3 ? 104 : 96, ink);
    return s;
}

}  // namespace

std::string CardFaceSvg(int set, int color, int seq) {
    if (color < 0 || color > 3 || seq < 0 || seq > 12) {
        color = 0;
        seq = 0;
    }
    const CardStyle& style = StyleForSet(set);
    const unsigned ink = style.SuitInk(color);
    svg::Document doc(kCardWidth, kCardHeight);
    const Ids ids(std::string(style.name) + "-face-" + std::to_string(color) + "-" +
                  std::to_string(seq));
    AddCardStock(doc, ids, style.ink.paper, style.ink.paperShade, style.ink.edge);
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
