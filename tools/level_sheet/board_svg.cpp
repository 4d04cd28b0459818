/*
 * Turns a board layout into one SVG document. The table and board frame come first, then the
 * objects in layout order, then the stock fan with the waste, then the title. SVG paints in
 * document order, so what is added later lies over what came before. The helpers draw around the
 * origin and return text, and the group around each object moves and turns it into place. The
 * cover graph decides which ordinary cards show a face and which show a back.
 */
#include "board_svg.h"

#include <cmath>

#include "art/svg.h"
#include "board_analysis.h"
#include "level_source.h"

namespace ks::design {

namespace {

// Indexed by a face's seq: 0 is "A", 9 is "10", 12 is "K" and 13 is "*". The range test in
// BoardSvg must stay in step with the 14 entries.
const char* kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "*"};
// Indexed by a face's color: clubs, diamonds, hearts, spades. BoardSvg takes 1 and 2 as the red
// suits, so a new order here needs a change there too.
const char* kSuits[] = {"\u2663", "\u2666", "\u2665", "\u2660"};

// SVG applies the rightmost transform first, so the object turns about its own centre and is then
// moved. Swapping the two would swing it around the corner of the picture.
std::string Transform(const BoardObject& o) {
    return "translate(" + svg::Num(o.x) + " " + svg::Num(o.y) + ") rotate(" + svg::Num(o.angle) +
           ")";
}

// The card is centred on the origin, as Transform needs. The caller picks the fill; a back differs
// otherwise only by its inner frame.
std::string CardBody(bool faceUp, unsigned fill) {
    const double w = kCardWidth, h = kCardHeight;
    std::string s =
        svg::RoundRect(-w / 2, -h / 2, w, h, 10,
                       {{"fill", svg::Hex(fill)}, {"stroke", "#20282a"}, {"stroke-width", "2.5"}});
    if (!faceUp)
        s += svg::RoundRect(-w / 2 + 9, -h / 2 + 9, w - 18, h - 18, 6,
                            {{"fill", "none"}, {"stroke", "#e8d9a8"}, {"stroke-width", "3"}});
    return s;
}

// Goes over a card body and shares its origin. A kind without a mark gives an empty string, so its
// card stays bare.
std::string SpecialMark(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::SICKLE:
            return svg::Path("M -28 30 A 40 40 0 1 1 30 -26 A 30 30 0 1 0 -28 30 Z",
                             {{"fill", "#d9dde0"}}) +
                   svg::Rect(-36, 26, 14, 34,
                             {{"fill", "#7a4a22"}, {"transform", "rotate(-40 -29 43)"}});
        case ObjectKind::HAMMER:
            return svg::Rect(-34, -40, 68, 26, {{"fill", "#9aa3a8"}, {"stroke", "#333"}}) +
                   svg::Rect(-7, -14, 14, 66, {{"fill", "#7a4a22"}});
        case ObjectKind::KEY:
            return svg::Circle(0, -32, 18,
                               {{"fill", "none"}, {"stroke", "#f3c63f"}, {"stroke-width", "9"}}) +
                   svg::Rect(-5, -14, 10, 62, {{"fill", "#f3c63f"}}) +
                   svg::Rect(5, 28, 16, 8, {{"fill", "#f3c63f"}}) +
                   svg::Rect(5, 40, 12, 8, {{"fill", "#f3c63f"}});
        case ObjectKind::LOCK:
            return svg::Path("M -24 -8 V -28 A 24 24 0 0 1 24 -28 V -8",
                             {{"fill", "none"}, {"stroke", "#c7ccd0"}, {"stroke-width", "10"}}) +
                   svg::RoundRect(
                       -36, -10, 72, 58, 8,
                       {{"fill", "#e0a526"}, {"stroke", "#6b4b10"}, {"stroke-width", "3"}}) +
                   svg::Circle(0, 14, 8, {{"fill", "#3a2a08"}});
        default:
            return {};
    }
}

// Covers skips types of 0 and below, so white appears only for a type above 6.
unsigned SealColour(int type) {
    switch (type) {
        case 1:
            return 0x222222;  // black group
        case 2:
            return 0x2f6b3a;  // clover
        case 3:
            return 0xd9701e;  // tiles
        case 4:
            return 0xc0203a;  // hearts
        case 5:
            return 0xe84a5f;  // red group
        case 6:
            return 0x3a4a9a;  // pikes
        default:
            return 0xffffff;
    }
}

// The order of the blocks is the paint order, with seals on top. A card has one `cover` value, so
// ice, bush and scissors exclude each other, while ribbons, chains and seals are counted apart and
// can come on top of any of them.
std::string Covers(const BoardObject& o) {
    const double w = kCardWidth, h = kCardHeight;
    std::string s;
    if (o.cover == Cover::ICE)
        s += svg::RoundRect(-w / 2 + 3, -h / 2 + 3, w - 6, h - 6, 9,
                            {{"fill", "#bfe8ff"},
                             {"fill-opacity", "0.62"},
                             {"stroke", "#e9fbff"},
                             {"stroke-width", "5"}}) +
             svg::Line(-40, -60, 10, -80, {{"stroke", "#ffffff"}, {"stroke-width", "7"}});
    if (o.cover == Cover::BUSH) {
        // Seven leaves at 0.9 radians apart end at 5.4, just short of a full turn. The factor 1.3
        // puts the height out of step with the width, which breaks up the oval.
        for (int i = 0; i < 7; ++i) {
            const double a = i * 0.9;
            s += svg::Circle(std::cos(a) * 34, std::sin(a * 1.3) * 56, 30,
                             {{"fill", i % 2 ? "#3f8f3a" : "#2d6e2b"},
                              {"stroke", "#1b4a1a"},
                              {"stroke-width", "2"}});
        }
    }
    if (o.cover == Cover::SCISSORS) {
        s += svg::Circle(-16, 40, 14,
                         {{"fill", "none"}, {"stroke", "#c62828"}, {"stroke-width", "7"}}) +
             svg::Circle(16, 40, 14,
                         {{"fill", "none"}, {"stroke", "#c62828"}, {"stroke-width", "7"}}) +
             svg::Line(-8, 28, 22, -50, {{"stroke", "#607d8b"}, {"stroke-width", "9"}}) +
             svg::Line(8, 28, -22, -50, {{"stroke", "#78909c"}, {"stroke-width", "9"}});
    }
    for (int r = 0; r < o.ribbons; ++r) {
        // Splits the height into ribbons + 1 equal parts with a ribbon on each inner border: one
        // ribbon lies at 0, two lie at -h/6 and h/6. `h` comes first in the product, so the
        // division is not an integer one.
        const double y = -h / 2 + h * (r + 1) / (o.ribbons + 1);
        s += svg::Rect(-w / 2 - 4, y - 9, w + 8, 18,
                       {{"fill", r % 2 ? "#8e24aa" : "#d81b60"}, {"stroke", "#4a0d2e"}});
    }
    for (int c = 0; c < o.chains; ++c) {
        // Same spacing as the ribbons, so with equal counts the chains run along the middle of the
        // ribbons.
        const double y = -h / 2 + h * (c + 1) / (o.chains + 1);
        // Links are 28 wide but only 22 apart, so neighbours overlap by 6 and read as a chain.
        for (int k = 0; k < 6; ++k)
            s += svg::Ellipse(-w / 2 + 10 + k * 22, y, 14, 8,
                              {{"fill", "none"}, {"stroke", "#90a4ae"}, {"stroke-width", "6"}});
    }
    // Spot 0 is the middle of the card; 1 to 4 are upper left, upper right, lower left and lower
    // right, as y counts down.
    static const double sealX[] = {0, -36, 36, -36, 36}, sealY[] = {0, -58, -58, 58, 58};
    // Counts the seals drawn, not the slots passed, so empty slots leave no gap: seals {0, 2, 0,
    // 5} put type 2 at upper left and type 5 at upper right.
    int k = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const int type = o.seals[static_cast<size_t>(slot)];
        if (type <= 0) continue;
        // Seals stand where the converter anchors them, one spot per seal.
        const int spot = o.maxSeals == 1 ? 0 : (k % 4) + 1;
        ++k;
        const bool group = type == 1 || type == 5;
        s += svg::Circle(sealX[spot], sealY[spot], 22,
                         {{"fill", svg::Hex(SealColour(type))},
                          {"stroke", group ? "#f5d36b" : "#ffffff"},
                          {"stroke-width", group ? "6" : "3"}});
    }
    return s;
}

}  // namespace

// A negative `stockCards` leaves out the stock and the waste. Zero still prints the number 0 and
// draws the waste outline, only without a fan.
std::string BoardSvg(const BoardLayout& layout, const std::vector<BoardFace>& faces, int stockCards,
                     const std::string& title) {
    svg::Document doc(kSourceWidth, kSourceHeight);
    doc.Add(svg::Rect(0, 0, kSourceWidth, kSourceHeight, {{"fill", "#2e6b4a"}}));
    doc.Add(svg::Rect(kBoardLeft, kBoardTop, kBoardRight - kBoardLeft, kBoardBottom - kBoardTop,
                      {{"fill", "#347a54"},
                       {"stroke", "#4d9a6f"},
                       {"stroke-width", "3"},
                       {"stroke-dasharray", "14 10"}}));
    const CoverGraph graph = BuildCoverGraph(layout);
    for (size_t i = 0; i < layout.size(); ++i) {
        const BoardObject& o = layout[i];
        // A bush hides the value by itself, so its card shows a back even when no other object
        // lies over it.
        const bool covered = !graph.above[i].empty() || o.cover == Cover::BUSH;
        std::string body;
        if (o.isPiece()) {
            if (o.kind == ObjectKind::COIN)
                body =
                    svg::Circle(
                        0, 0, 30,
                        {{"fill", "#f2c230"}, {"stroke", "#8a6410"}, {"stroke-width", "5"}}) +
                    svg::Circle(0, 0, 17,
                                {{"fill", "none"}, {"stroke", "#b58a1c"}, {"stroke-width", "4"}});
            else
                body = svg::Polygon(
                           "0,-32 28,0 0,32 -28,0",
                           {{"fill", "#27c46b"}, {"stroke", "#0d5e2f"}, {"stroke-width", "5"}}) +
                       svg::Polygon("0,-20 14,0 0,8 -12,-2",
                                    {{"fill", "#b9f5cf"}, {"fill-opacity", "0.8"}});
        } else if (o.isSpecial()) {
            // Special cards show their mark even when something covers them; `covered` plays no
            // part here.
            body = CardBody(true, 0x5b4a7a) + SpecialMark(o.kind);
        } else {
            body = CardBody(!covered, covered ? 0x2f4f9a : 0xfbf6e6);
            if (!covered) {
                // `faces` may be shorter than the layout or empty. A missing entry becomes the
                // default face of -1 and -1, which fails the test below and gives a plain dot in
                // place of a rank and suit.
                const BoardFace f = i < faces.size() ? faces[i] : BoardFace{};
                // Guards the lookups in kRanks and kSuits, as both values come from the caller.
                if (f.seq >= 0 && f.seq <= 13 && f.color >= 0 && f.color <= 3) {
                    const bool red = f.color == 1 || f.color == 2;
                    const std::string ink = red ? "#c62828" : "#1d1d1d";
                    body += svg::Text(-50, -50, kRanks[f.seq], 40,
                                      {{"fill", ink}, {"font-weight", "bold"}});
                    body += svg::Text(0, 40, kSuits[f.color], 70,
                                      {
                                          {"fill", ink},
                                          {"text-anchor", "middle"},
                                      });
                } else {
                    body += svg::Circle(0, 0, 16, {{"fill", "#e4d7b4"}});
                }
            }
            // Added last, so ice, ribbons and the rest lie over the rank and suit. Face-down cards
            // get their covers too.
            body += Covers(o);
        }
        doc.Add(svg::Group(body, {{"transform", Transform(o)}}));
    }
    // The stock fan and the waste below the board.
    if (stockCards >= 0) {
        // Each step is 0.035 units shorter than the one before: 0.27, 0.235, 0.2 and so on. At k =
        // 8 it would be -0.01, and the clamp to 0 keeps the fan from turning back. From the ninth
        // card on they all share one place, 1.18 units right of the first.
        double x = kStockX;
        for (int k = 0; k < stockCards; ++k) {
            BoardObject c;
            c.x = x;
            c.y = kStockY;
            doc.Add(svg::Group(CardBody(false, 0x2f4f9a), {{"transform", Transform(c)}}));
            x += std::max(0.0, 0.27 - 0.035 * k) * kPixelsPerUnit;
        }
        // Anchored at its end, so a longer number grows to the left, away from the fan.
        doc.Add(svg::Text(kStockX - 90, kStockY + 12, std::to_string(stockCards), 44,
                          {{"fill", "#fbf6e6"}, {"text-anchor", "end"}, {"font-weight", "bold"}}));
        // RoundRect takes the upper left corner, so half a card is taken off to centre the outline
        // on the waste position.
        doc.Add(svg::RoundRect(kWasteX - kCardWidth / 2, kWasteY - kCardHeight / 2, kCardWidth,
                               kCardHeight, 10,
                               {{"fill", "none"},
                                {"stroke", "#9fd3b3"},
                                {"stroke-width", "4"},
                                {"stroke-dasharray", "12 8"}}));
    }
    if (!title.empty())
        doc.Add(svg::Text(60, 1040, title, 44, {{"fill", "#fbf6e6"}, {"font-weight", "bold"}}));
    return doc.str();
}

}  // namespace ks::design
