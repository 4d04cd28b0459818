#include "art/cards/special_cards.h"

#include <algorithm>
#include <string>

#include "art/cards/card_size.h"
#include "art/cards/card_stock.h"
#include "art/cards/drawing.h"
#include "art/cards/tool_motifs.h"

namespace ks::art {

namespace {

struct ToolTheme {
    const char* name;
    unsigned band, paper;
    double motifX, motifY;  // the motif's middle, where the corner copy is taken from
};

// Tool cards wear a coloured band and a soft halo, so they never pass for a playing card.
std::string ToolCard(const CardStyle& style, const ToolTheme& theme,
                     std::string (*motif)(const Ids&)) {
    const Ids ids(std::string(style.name) + "-" + theme.name);
    svg::Document doc(kCardWidth, kCardHeight);
    AddCardStock(doc, ids, theme.paper, Mix(theme.paper, theme.band, 0.22), style.ink.edge);
    AddToolDefs(doc, ids, style);
    doc.Defs(UserRadialGradient(ids("halo"), kCardWidth / 2, kCardHeight / 2, 120,
                                {{0, 0xffffff}, {1, theme.paper}}, {0.95, 0}));
    doc.Add(svg::RoundRect(
        9, 9, kCardWidth - 18, kCardHeight - 19, kCardCornerRadius - 5,
        {{"fill", "none"}, {"stroke", svg::Hex(theme.band)}, {"stroke-width", "7"}}));
    doc.Add(svg::RoundRect(
        16, 16, kCardWidth - 32, kCardHeight - 33, kCardCornerRadius - 8,
        {{"fill", "none"}, {"stroke", svg::Hex(style.ink.gold)}, {"stroke-width", "1.4"}}));
    doc.Add(svg::Circle(kCardWidth / 2, kCardHeight / 2, 120, {{"fill", ids.Url("halo")}}));
    doc.Add(motif(ids));
    // The corner copy keeps the card readable when others lie over it.
    const std::string icon =
        svg::Circle(kIndexX + 4, 58, 28,
                    {{"fill", svg::Hex(theme.paper)},
                     {"stroke", svg::Hex(theme.band)},
                     {"stroke-width", "3"}}) +
        svg::Group(motif(ids), {{"transform", Place(kIndexX + 4, 58, 0, 0.25) + " " +
                                                  Translate(-theme.motifX, -theme.motifY)}});
    doc.Add(CornerMarks(icon));
    return doc.str();
}

std::string UprightKey(const Ids& ids) {
    return svg::Group(KeyMotif(ids, 0), {{"transform", Place(125, 270, 0, 1.05)}});
}

}  // namespace

std::string SickleSvg(int set) {
    return ToolCard(StyleForSet(set), {"sickle", 0x3d8b3d, 0xf2f7ea, 150, 160}, &SickleMotif);
}

std::string HammerSvg(int set) {
    return ToolCard(StyleForSet(set), {"hammer", 0x466a92, 0xedf2f8, 125, 165}, &HammerMotif);
}

std::string KeySvg(int set) {
    return ToolCard(StyleForSet(set), {"key", 0xc08a1e, 0xfdf5e0, 125, 180}, &UprightKey);
}

std::string LockSvg(int set) {
    return ToolCard(StyleForSet(set), {"lock", 0x8a4b2a, 0xf7eee4, 125, 190}, &PadlockMotif);
}

std::string KeyAnimSvg(int set, int frame) {
    frame = std::clamp(frame, 0, kKeyAnimFrames - 1);
    const CardStyle& style = StyleForSet(set);
    const Ids ids(std::string(style.name) + "-keyturn-" + std::to_string(frame));
    svg::Document doc(kKeyAnimSize, kKeyAnimSize);
    AddToolDefs(doc, ids, style);
    // Nearly a quarter turn over the frames, starting gently like a hand turning a key; it
    // keeps moving to the last frame, so no frame is wasted.
    const double p = frame / static_cast<double>(kKeyAnimFrames - 1);
    const double turn = 82 * (0.5 * p + 0.5 * Smooth(p));
    doc.Add(svg::Group(KeyMotif(ids, turn),
                       {{"transform", Place(kKeyTipX, kKeyTipY, -kKeyLean, 0.85)}}));
    return doc.str();
}

}  // namespace ks::art
