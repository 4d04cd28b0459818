/*
 * Builds one SVG picture of a ring of light: a blurred stroke and a crisp line follow the card's
 * outline and are then clipped together, so nothing lands on the card itself.
 */
#include "art/cards/card_highlight.h"

#include "art/cards/card_size.h"
#include "art/cards/card_style.h"
#include "art/cards/drawing.h"

namespace ks::art {

std::string CardHighlightSvg(int set) {
    const CardStyle& style = StyleForSet(set);
    const Ids ids(std::string(style.name) + "-highlight");
    // With a margin of 20 the picture is 290 by 390 and the card's top-left corner lies at (20,
    // 20).
    const double m = kHighlightMargin, w = kCardWidth + 2 * m, h = kCardHeight + 2 * m;
    svg::Document doc(w, h);
    doc.Defs("<filter id=\"" + ids("soft") +
             "\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\"><feGaussianBlur "
             "stdDeviation=\"6\"/></filter>");
    // Only the ring outside the card glows; the card's own area is cut out.
    PathData ring;
    // The picture's border and the card's outline share one path, and the even-odd rule turns the
    // inner one into a hole.
    ring.M(0, 0).L(w, 0).L(w, h).L(0, h).Z();
    const double r = kCardCornerRadius;
    ring.M(m + r, m).L(w - m - r, m).A(r, r, 0, false, true, w - m, m + r);
    ring.L(w - m, h - m - r).A(r, r, 0, false, true, w - m - r, h - m);
    ring.L(m + r, h - m).A(r, r, 0, false, true, m, h - m - r);
    ring.L(m, m + r).A(r, r, 0, false, true, m + r, m).Z();
    doc.Defs("<clipPath id=\"" + ids("outside") +
             "\"><path fill-rule=\"evenodd\" clip-rule=\"evenodd\" d=\"" + ring.str() +
             "\"/></clipPath>");
    const std::string glow = svg::Hex(Lighter(style.ink.gold, 0.3));
    std::string s;
    s += svg::RoundRect(
        m - 4, m - 4, kCardWidth + 8, kCardHeight + 8, r + 4,
        {{"fill", "none"}, {"stroke", glow}, {"stroke-width", "14"}, {"filter", ids.Url("soft")}});
    // The stroke is centred 1.5 units outside the card and is 3 wide, so it covers exactly 0 to 3
    // units beyond the edge.
    s += svg::RoundRect(m - 1.5, m - 1.5, kCardWidth + 3, kCardHeight + 3, r + 1.5,
                        {{"fill", "none"}, {"stroke", "#fff6d8"}, {"stroke-width", "3"}});
    // The clip sits on the group, so it cuts the glow after the blur has spread inwards.
    doc.Add(svg::Group(s, {{"clip-path", ids.Url("outside")}}));
    return doc.str();
}

}  // namespace ks::art
