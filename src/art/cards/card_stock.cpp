/*
 * Supplies the blank card, the doubled corner marks and the rank text. The card is written
 * straight into the document, while the marks come back as strings for the caller to add on top.
 */
#include "art/cards/card_stock.h"

#include "art/cards/card_size.h"
#include "art/cards/drawing.h"

namespace ks::art {

void AddCardStock(svg::Document& doc, const Ids& ids, unsigned paper, unsigned shade,
                  unsigned edge) {
    // The centre is at (105, 133) and the radius is 245. The paper colour stays flat for the first
    // 65 percent, about 159 units, and only then runs towards the shade.
    doc.Defs(UserRadialGradient(ids("stock"), kCardWidth * 0.42, kCardHeight * 0.38,
                                kCardHeight * 0.7, {{0, paper}, {0.65, paper}, {1, shade}}));
    // A hairline shadow under the outline keeps the card apart from a card of the same colour.
    doc.Add(svg::RoundRect(1.5, 2.5, kCardWidth - 3, kCardHeight - 3.5, kCardCornerRadius,
                           {{"fill", svg::Hex(Darker(edge, 0.35))}, {"opacity", "0.45"}}));
    doc.Add(svg::RoundRect(
        1.5, 1.5, kCardWidth - 3, kCardHeight - 3.5, kCardCornerRadius,
        {{"fill", ids.Url("stock")}, {"stroke", svg::Hex(edge)}, {"stroke-width", "3"}}));
}

// The half turn about (125, 175) takes a pip at (34, 101) to (216, 249). The mark is copied whole,
// so an id defined inside it would appear twice.
std::string CornerMarks(const std::string& topLeftMark) {
    return svg::Group(topLeftMark) +
           svg::Group(topLeftMark, {{"transform", "rotate(180 " + svg::Num(kCardWidth / 2) + " " +
                                                      svg::Num(kCardHeight / 2) + ")"}});
}

std::string RankMark(const CardStyle& style, std::string_view rank, unsigned fill) {
    if (rank.size() == 1) return Label(kIndexX, 71, rank, 64, style.indexFont, fill);
    // Two figures are narrowed and set close, so the "10" keeps the column of the other ranks.
    std::string s;
    // The figures of "10" land at x = 20.5 and x = 47. A third character would be dropped, and an
    // empty rank draws nothing.
    const double offsets[2] = {-13.5, 13};
    for (size_t i = 0; i < 2 && i < rank.size(); ++i)
        s += svg::Group(Label(0, 0, rank.substr(i, 1), 64, style.indexFont, fill),
                        {{"transform", Place(kIndexX + offsets[i], 71, 0, 0.72, 1)}});
    return s;
}

std::string_view RankText(int seq) {
    static constexpr std::string_view kRanks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                                  "8", "9", "10", "J", "Q", "K"};
    if (seq < 0 || seq > 12) return kRanks[0];
    return kRanks[seq];
}

}  // namespace ks::art
