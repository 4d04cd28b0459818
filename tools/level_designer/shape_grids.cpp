// Shapes on a grid: peaks, pyramids, rows, stacks and letters.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "board_geometry.h"
#include "shape_builders.h"

namespace ks::design {

namespace {

// Sorts the cards into rows by y, then stacks the rows in the order of `rowKey(y)` (the
// smallest lowest), each row outside-in.
void StackRows(std::vector<ProtoCard>& cards, const std::function<double(double)>& rowKey) {
    std::vector<ProtoCard> sorted;
    std::stable_sort(cards.begin(), cards.end(), [&](const ProtoCard& a, const ProtoCard& b) {
        if (std::fabs(a.y - b.y) < 0.5) return false;
        return rowKey(a.y) < rowKey(b.y);
    });
    size_t i = 0;
    while (i < cards.size()) {
        size_t j = i;
        std::vector<ProtoCard> row;
        while (j < cards.size() && std::fabs(cards[j].y - cards[i].y) < 0.5)
            row.push_back(cards[j++]);
        OutsideIn(row);
        sorted.insert(sorted.end(), row.begin(), row.end());
        i = j;
    }
    cards = std::move(sorted);
}

// Lower rows lie over the ones above.
void RowsTopDown(std::vector<ProtoCard>& cards) {
    StackRows(cards, [](double y) { return y; });
}

Params P(std::initializer_list<std::pair<const std::string, int>> items) {
    Params p;
    for (const auto& [k, v] : items) p[k] = std::to_string(v);
    return p;
}

}  // namespace

// Peaks side by side. shared=1: the peaks stand on one common bottom row; shared=0: each
// peak is a whole triangle. inv=1 turns them upside down.
bool BuildPeaks(const Params& p, std::vector<ProtoCard>& out) {
    const int peaks = IntParam(p, "p", 3), rows = IntParam(p, "r", 4);
    const bool shared = IntParam(p, "shared", 1) != 0, inv = IntParam(p, "inv", 0) != 0;
    const int foot = IntParam(p, "foot", 0);
    if (peaks < 1 || rows < 2 || foot < 0) return false;
    // Rows two apart must clear each other, so a row step is a little over half a card.
    const double hs = 140, vs = 95;
    out.clear();
    if (shared) {
        const double base = peaks * (rows - 1);
        for (int b = 0; b <= peaks * (rows - 1); ++b)
            out.push_back({(b - base / 2) * hs, (rows - 1) * vs, 0});
        // Rows under the common one, each a card shorter, lie over it like a second range.
        for (int f = 1; f <= foot; ++f)
            for (int b = 0; b <= peaks * (rows - 1) - f; ++b)
                out.push_back({(b + f / 2.0 - base / 2) * hs, (rows - 1 + f) * vs, 0});
        for (int j = 0; j < peaks; ++j) {
            const double apex = j * (rows - 1) + (rows - 1) / 2.0;
            for (int k = 0; k < rows - 1; ++k)
                for (int m = 0; m <= k; ++m)
                    out.push_back({(apex - k / 2.0 + m - base / 2) * hs, k * vs, 0});
        }
    } else {
        const double width = rows * hs + 40;
        if (foot) return false;
        for (int j = 0; j < peaks; ++j) {
            const double cx = (j - (peaks - 1) / 2.0) * width;
            for (int k = 0; k < rows; ++k)
                for (int m = 0; m <= k; ++m) out.push_back({cx + (m - k / 2.0) * hs, k * vs, 0});
        }
    }
    if (inv) {
        // Upside down the wide row is on top, so the peaks hang from it.
        for (auto& c : out) c.y = (rows - 1 + foot) * vs - c.y;
        StackRows(out, [](double y) { return -y; });
    } else {
        RowsTopDown(out);
    }
    return true;
}

std::vector<Params> PeaksVariants() {
    std::vector<Params> v;
    for (int shared = 1; shared >= 0; --shared)
        for (int inv = 0; inv <= 1; ++inv)
            for (int foot = 0; foot <= (shared ? 2 : 0); ++foot)
                for (int peaks = 1; peaks <= 6; ++peaks)
                    for (int rows = 3; rows <= 6; ++rows)
                        v.push_back(P({{"p", peaks},
                                       {"r", rows},
                                       {"shared", shared},
                                       {"inv", inv},
                                       {"foot", foot}}));
    return v;
}

// One pyramid: form 0 point up, 1 point down, 2 a diamond, 3 an hourglass. tight=1 lets the
// cards of a row overlap.
bool BuildPyramid(const Params& p, std::vector<ProtoCard>& out) {
    const int rows = IntParam(p, "r", 5), form = IntParam(p, "form", 0);
    const bool tight = IntParam(p, "tight", 0) != 0;
    if (rows < 2) return false;
    std::vector<int> lengths;
    for (int k = 1; k <= rows; ++k) lengths.push_back(k);
    if (form == 1) std::reverse(lengths.begin(), lengths.end());
    if (form == 2)
        for (int k = rows - 1; k >= 1; --k) lengths.push_back(k);
    if (form == 3) {
        std::reverse(lengths.begin(), lengths.end());
        for (int k = 2; k <= rows; ++k) lengths.push_back(k);
    }
    const double hs = tight ? 104 : 140;
    const double room = kBoardBottom - kBoardTop - kCardHeight - 4;
    // A row step over half a card keeps rows two apart clear of each other; one well under
    // it makes them overlap clearly.
    const double fit = std::floor(room / static_cast<double>(lengths.size() - 1));
    const double vs = fit >= 95 ? 95 : std::min(fit, 82.0);
    out.clear();
    for (size_t k = 0; k < lengths.size(); ++k)
        for (int m = 0; m < lengths[k]; ++m)
            out.push_back({(m - (lengths[k] - 1) / 2.0) * hs, static_cast<double>(k) * vs, 0});
    // The widest rows go on top, so a pyramid opens with many cards in play.
    const double middle = static_cast<double>(lengths.size() - 1) / 2 * vs;
    if (form == 0) StackRows(out, [](double y) { return y; });
    if (form == 1) StackRows(out, [](double y) { return -y; });
    if (form == 2) StackRows(out, [middle](double y) { return -std::fabs(y - middle); });
    if (form == 3) StackRows(out, [middle](double y) { return std::fabs(y - middle); });
    return true;
}

std::vector<Params> PyramidVariants() {
    std::vector<Params> v;
    for (int form = 0; form <= 3; ++form)
        for (int tight = 0; tight <= 1; ++tight)
            for (int rows = 3; rows <= 9; ++rows)
                v.push_back(P({{"r", rows}, {"form", form}, {"tight", tight}}));
    return v;
}

// Rows of cards; brick=1 makes every other row one card shorter, curve=1 bends the rows
// into a smile with the cards turned along it.
bool BuildRows(const Params& p, std::vector<ProtoCard>& out) {
    const int rows = IntParam(p, "n", 3), cols = IntParam(p, "c", 6);
    const bool brick = IntParam(p, "brick", 0) != 0, curve = IntParam(p, "curve", 0) != 0;
    const double hs = IntParam(p, "hs", 140), vs = IntParam(p, "vs", 120);
    if (rows < 1 || cols < 2) return false;
    const double half = (cols - 1) / 2.0 * hs;
    out.clear();
    for (int i = 0; i < rows; ++i) {
        const int len = brick && i % 2 ? cols - 1 : cols;
        for (int m = 0; m < len; ++m) {
            ProtoCard c{(m - (len - 1) / 2.0) * hs, i * vs, 0};
            if (curve && half > 0) {
                const double bend = 70;
                const double t = c.x / half;
                c.y += bend * t * t;
                c.angle = std::atan(2 * bend * c.x / (half * half)) * 180 / 3.14159265358979;
            }
            out.push_back(c);
        }
    }
    // Rows go top to bottom; each row outside-in.
    std::vector<ProtoCard> sorted;
    for (int i = 0; i < rows; ++i) {
        std::vector<ProtoCard> row;
        size_t start = 0;
        for (int k = 0; k < i; ++k) start += static_cast<size_t>(brick && k % 2 ? cols - 1 : cols);
        const int len = brick && i % 2 ? cols - 1 : cols;
        row.assign(out.begin() + static_cast<long>(start),
                   out.begin() + static_cast<long>(start) + len);
        OutsideIn(row);
        sorted.insert(sorted.end(), row.begin(), row.end());
    }
    out = std::move(sorted);
    return true;
}

std::vector<Params> RowsVariants() {
    std::vector<Params> v;
    for (int curve = 0; curve <= 1; ++curve)
        for (int brick = 0; brick <= 1; ++brick)
            for (int hs : {104, 140, 150})
                for (int vs : {100, 130, 200})
                    for (int rows = 2; rows <= 5; ++rows)
                        for (int cols = 3; cols <= 12; ++cols)
                            v.push_back(P({{"n", rows},
                                           {"c", cols},
                                           {"brick", brick},
                                           {"curve", curve},
                                           {"hs", hs},
                                           {"vs", vs}}));
    return v;
}

// Columns of overlapping cards like a patience tableau. pat: 0 all alike, 1 a mountain,
// 2 a valley, 3 a zigzag; lean=1 leans the columns outwards.
bool BuildStacks(const Params& p, std::vector<ProtoCard>& out) {
    const int cols = IntParam(p, "c", 7), pat = IntParam(p, "pat", 0), h = IntParam(p, "h", 4);
    const double dy = IntParam(p, "dy", 40);
    const bool lean = IntParam(p, "lean", 0) != 0;
    if (cols < 1 || h < 1) return false;
    const double spacing = lean ? 170 : 150;
    const double mid = (cols - 1) / 2.0;
    std::vector<int> heights;
    for (int j = 0; j < cols; ++j) {
        const int off = static_cast<int>(std::floor(std::fabs(j - mid)));
        int height = h;
        if (pat == 1) height = h - off;
        if (pat == 2) height = h - static_cast<int>(std::floor(mid)) + off;
        if (pat == 3) height = h - off % 2;
        if (height < 1) return false;
        heights.push_back(height);
    }
    out.clear();
    const int tallest = *std::max_element(heights.begin(), heights.end());
    for (int q = 0; q < tallest; ++q) {
        std::vector<ProtoCard> row;
        for (int j = 0; j < cols; ++j) {
            if (q >= heights[static_cast<size_t>(j)]) continue;
            const double side = j < mid ? -1 : (j > mid ? 1 : 0);
            ProtoCard c{(j - mid) * spacing, q * dy, 0};
            if (lean) {
                c.x += side * q * 5;
                c.angle = side * 4;
            }
            row.push_back(c);
        }
        OutsideIn(row);
        out.insert(out.end(), row.begin(), row.end());
    }
    return true;
}

std::vector<Params> StacksVariants() {
    std::vector<Params> v;
    for (int lean = 0; lean <= 1; ++lean)
        for (int pat = 0; pat <= 3; ++pat)
            for (int dy : {34, 42, 52, 64})
                for (int cols = 3; cols <= 11; ++cols)
                    for (int h = 2; h <= 9; ++h)
                        v.push_back(
                            P({{"c", cols}, {"pat", pat}, {"h", h}, {"dy", dy}, {"lean", lean}}));
    return v;
}

namespace {

// A small capital alphabet, five rows high; '#' is a card.
const std::map<char, std::vector<std::string>>& Glyphs() {
    static const std::map<char, std::vector<std::string>> glyphs = {
        {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
        {'C', {".##", "#..", "#..", "#..", ".##"}},
        {'E', {"###", "#..", "##.", "#..", "###"}},
        {'F', {"###", "#..", "##.", "#..", "#.."}},
        {'G', {".##", "#..", "#.#", "#.#", ".##"}},
        {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {'I', {"###", ".#.", ".#.", ".#.", "###"}},
        {'J', {"..#", "..#", "..#", "#.#", ".#."}},
        {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
        {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
        {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
        {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
        {'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
        {'S', {".##", "#..", ".#.", "..#", "##."}},
        {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {'U', {"#.#", "#.#", "#.#", "#.#", ".#."}},
        {'V', {"#.#", "#.#", "#.#", ".#.", ".#."}},
        {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
        {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
        {'Z', {"###", "..#", ".#.", "#..", "###"}},
        {'2', {"##.", "..#", ".#.", "#..", "###"}},
        {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    };
    return glyphs;
}

const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = {
        "HI",   "GO",   "OK",   "JOY",  "SUN",  "ACE",  "GEM",  "WIN",  "FUN",  "ICE",
        "KEY",  "SKY",  "SEA",  "OAK",  "FOX",  "OWL",  "TOP",  "HAT",  "ZIP",  "YAY",
        "WOW",  "TOT",  "AHA",  "MOM",  "OXO",  "LUCK", "GOLD", "STAR", "KING", "JACK",
        "TREE", "LEAF", "LAKE", "TILT", "LILT", "7UP",  "22",   "AXE",  "ELF",  "FIG",
        "JAM",  "ZEN",  "MIX",  "NUT",  "PEA",  "TEA",  "YEW",
    };
    return words;
}

}  // namespace

// A word spelled in cards; lower cards of a letter lie over the ones above.
bool BuildLetters(const Params& p, std::vector<ProtoCard>& out) {
    const auto it = p.find("w");
    if (it == p.end() || it->second.empty()) return false;
    const double sx = IntParam(p, "sx", 96), sy = IntParam(p, "sy", 130);
    const double letterGap = 60;
    std::vector<ProtoCard> cards;
    double cursor = 0;
    for (char ch : it->second) {
        const auto g = Glyphs().find(ch);
        if (g == Glyphs().end()) return false;
        const auto& rows = g->second;
        const int width = static_cast<int>(rows.front().size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < width; ++c)
                if (rows[r][static_cast<size_t>(c)] == '#')
                    cards.push_back({cursor + c * sx, static_cast<double>(r) * sy, 0});
        cursor += (width - 1) * sx + sx + letterGap;
    }
    const double span = cursor - sx - letterGap;
    for (auto& c : cards) c.x -= span / 2;
    out = std::move(cards);
    RowsTopDown(out);
    return true;
}

std::vector<Params> LettersVariants() {
    std::vector<Params> v;
    for (const auto& w : Words()) {
        for (const auto& [sx, sy] : {std::pair{96, 130}, std::pair{140, 95}, std::pair{104, 95}}) {
            Params p = P({{"sx", sx}, {"sy", sy}});
            p["w"] = w;
            v.push_back(p);
        }
    }
    return v;
}

}  // namespace ks::design
