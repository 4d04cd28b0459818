/*
 * Turns a family name and a variant string into a board layout, and lists the variants of each
 * family that make usable boards. A builder draws the cards around x = 0, optional side ornaments
 * go underneath, and the result is centred, rounded and checked before anyone receives it. The
 * catalogue sends every candidate through that same path, so a listed entry can be rebuilt from
 * its spec alone. Finished catalogues are kept in a cache guarded by a mutex, which lets several
 * families be computed in parallel.
 */
#include "shape_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <limits>
#include <mutex>

#include "board_analysis.h"
#include "shape_builders.h"

namespace ks::design {

namespace {

struct Family {
    std::string name;
    ShapeBuilder build;
    VariantList variants;
};

const std::vector<Family>& Families() {
    // A local static is initialised once even when several threads arrive together, as the
    // catalogue jobs may.
    static const std::vector<Family> families = {
        {"peaks", BuildPeaks, PeaksVariants},       {"pyramid", BuildPyramid, PyramidVariants},
        {"rows", BuildRows, RowsVariants},          {"stacks", BuildStacks, StacksVariants},
        {"letters", BuildLetters, LettersVariants}, {"arches", BuildArches, ArchesVariants},
        {"rings", BuildRings, RingsVariants},       {"spiral", BuildSpiral, SpiralVariants},
        {"fans", BuildFans, FansVariants},
    };
    return families;
}

// Only limits what the catalogue offers: BuildShape accepts side ornaments for any family.
bool WithSides(const std::string& family) {
    return family == "peaks" || family == "pyramid" || family == "letters" || family == "rings" ||
           family == "spiral" || family == "arches";
}

const Family* FindFamily(const std::string& name) {
    for (const auto& f : Families())
        if (f.name == name) return &f;
    return nullptr;
}

// Centres the shape on the board's free area and rounds it to whole pixels and degrees.
// x is rounded before the shift so mirror pairs stay exact mirrors.
BoardLayout Place(const std::vector<ProtoCard>& cards) {
    // Measures the turned corners rather than the card centres, so tilted cards are centred by the
    // height they really take up.
    double top = std::numeric_limits<double>::max(), bottom = -top;
    for (const ProtoCard& c : cards) {
        Outline o;
        o.x = c.x;
        o.y = c.y;
        o.angle = c.angle;
        for (const Point& p : o.Corners()) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    const double shiftY = (kBoardTop + kBoardBottom) / 2 - (top + bottom) / 2;
    BoardLayout layout;
    for (const ProtoCard& c : cards) {
        BoardObject o;
        // lround rounds halves away from zero, so -10.5 and 10.5 become -11 and 11. Adding a
        // centre of 100 first would give 90 and 111, no longer a mirror pair.
        o.x = static_cast<double>(std::lround(c.x)) + kSourceCentreX;
        o.y = static_cast<double>(std::lround(c.y + shiftY));
        o.angle = static_cast<int>(std::lround(c.angle));
        layout.push_back(o);
    }
    return layout;
}

// side=N sets a mirrored pair of ornaments at the board's left and right edges, laid under
// the main shape: a column of N cards (sidek=0) or a fan of N cards (sidek=1).
bool AddSides(const Params& params, std::vector<ProtoCard>& cards) {
    const int n = IntParam(params, "side", 0), kind = IntParam(params, "sidek", 0);
    if (n <= 0) return true;
    double top = 1e9, bottom = -1e9;
    for (const ProtoCard& c : cards) top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    const double x = -(kSourceCentreX - kBoardLeft - kCardWidth / 2 - 14);
    std::vector<ProtoCard> left;
    if (kind == 0) {
        const double dy = 46;
        // Centres the column on the shape's middle height: three cards stand at -46, 0 and +46
        // from it.
        const double start = (top + bottom) / 2 - (n - 1) * dy / 2;
        for (int q = 0; q < n; ++q) left.push_back({x, start + q * dy, 0});
    } else if (kind == 1) {
        // A fan opening towards the middle, its top card leaning in.
        for (int t = 0; t < n; ++t) {
            // Angles are spread evenly around upright, 14 degrees apart: -14, 0, 14 for three
            // cards and -21, -7, 7, 21 for four.
            const double a = (t - (n - 1) / 2.0) * 14 * 3.14159265358979 / 180;
            left.push_back({x + 30 + 80 * std::sin(a), (top + bottom) / 2 - 80 * std::cos(a) + 60,
                            a * 180 / 3.14159265358979});
        }
    } else {
        return false;
    }
    std::vector<ProtoCard> sides;
    for (const ProtoCard& c : left) {
        sides.push_back(c);
        sides.push_back(Mirror(c));
    }
    // Earlier cards lie lower, so the ornaments go in at the front of the list.
    cards.insert(cards.begin(), sides.begin(), sides.end());
    return true;
}

}  // namespace

// The fallback serves only a missing key; text that is not a number reads as 0.
int IntParam(const Params& p, const std::string& key, int fallback) {
    const auto it = p.find(key);
    if (it == p.end()) return fallback;
    return std::atoi(it->second.c_str());
}

// Cards at x = -80, -40, 0, 40, 80 come out as -80, 80, -40, 40, 0.
void OutsideIn(std::vector<ProtoCard>& row) {
    std::stable_sort(row.begin(), row.end(), [](const ProtoCard& a, const ProtoCard& b) {
        if (std::fabs(std::fabs(a.x) - std::fabs(b.x)) > 0.5)
            return std::fabs(a.x) > std::fabs(b.x);
        return a.x < b.x;
    });
}

const std::vector<std::string>& ShapeFamilies() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& f : Families()) v.push_back(f.name);
        return v;
    }();
    return names;
}

// Items without '=' are dropped, and a repeated key keeps its last value.
std::map<std::string, std::string> ParseVariant(const std::string& variant) {
    std::map<std::string, std::string> params;
    size_t start = 0;
    while (start < variant.size()) {
        size_t end = variant.find(';', start);
        if (end == std::string::npos) end = variant.size();
        const std::string item = variant.substr(start, end - start);
        const size_t eq = item.find('=');
        if (eq != std::string::npos) params[item.substr(0, eq)] = item.substr(eq + 1);
        start = end + 1;
    }
    return params;
}

// The map is sorted by key, so equal parameters always give the same string, whatever order they
// were set in: "r=4;p=3" parsed and formatted becomes "p=3;r=4".
std::string FormatVariant(const std::map<std::string, std::string>& params) {
    std::string s;
    for (const auto& [k, v] : params) {
        if (!s.empty()) s += ';';
        s += k + "=" + v;
    }
    return s;
}

bool BuildShape(const ShapeSpec& spec, BoardLayout& out, std::string* error) {
    const Family* family = FindFamily(spec.family);
    if (!family) {
        if (error) *error = "unknown shape family \"" + spec.family + "\"";
        return false;
    }
    std::vector<ProtoCard> cards;
    const Params params = ParseVariant(spec.variant);
    // The ornaments must come after the builder, because they take their height from its cards.
    if (!family->build(params, cards) || cards.empty() || !AddSides(params, cards)) {
        if (error) *error = spec.family + " " + spec.variant + ": no such variant";
        return false;
    }
    BoardLayout layout = Place(cards);
    const auto problems = CheckLayoutGeometry(layout);
    if (!problems.empty()) {
        if (error) *error = spec.family + " " + spec.variant + ": " + problems.front();
        return false;
    }
    // Written only on success, so a failed call leaves the caller's layout as it was.
    out = std::move(layout);
    return true;
}

namespace {

std::vector<CatalogueEntry> ComputeCatalogue(const std::string& family) {
    std::vector<CatalogueEntry> entries;
    if (const Family* f = FindFamily(family)) {
        std::vector<Params> all = f->variants();
        if (WithSides(family)) {
            // Middle-sized shapes also come with ornaments at the sides.
            const size_t base = all.size();
            // The bound is fixed beforehand because the loop appends to the same list; otherwise
            // decorated variants would be decorated again.
            for (size_t i = 0; i < base; ++i) {
                std::vector<ProtoCard> probe;
                if (!f->build(all[i], probe) || probe.size() < 16 || probe.size() > 38) continue;
                for (const auto& [side, kind] :
                     {std::pair{3, 0}, std::pair{5, 0}, std::pair{3, 1}, std::pair{4, 1}}) {
                    // Must be a copy, since push_back may move the list's elements.
                    Params p = all[i];
                    p["side"] = std::to_string(side);
                    p["sidek"] = std::to_string(kind);
                    all.push_back(p);
                }
            }
        }
        for (const Params& params : all) {
            ShapeSpec spec{family, FormatVariant(params)};
            BoardLayout layout;
            if (!BuildShape(spec, layout, nullptr)) continue;
            const auto depths = BuildCoverGraph(layout).Depths();
            const int deepest =
                depths.empty() ? 0 : *std::max_element(depths.begin(), depths.end());
            // A board that opens with only a card or two in play is a line to walk, not a
            // board to read.
            const int open = static_cast<int>(std::count(depths.begin(), depths.end(), 0));
            // Asks for at least 3 open cards, or a sixth of the board if that is more: 12 cards
            // need 3, 30 need 5.
            if (open < std::max(3, static_cast<int>(layout.size()) / 6)) continue;
            entries.push_back({spec, static_cast<int>(layout.size()), deepest + 1});
        }
    }
    return entries;
}

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::vector<CatalogueEntry>>& Cache() {
    static std::map<std::string, std::vector<CatalogueEntry>> cache;
    return cache;
}

}  // namespace

// The lock is released while computing, so other families need not wait. Two threads may then
// compute the same family, but emplace keeps the first result and both get that one. References
// stay valid as the cache grows, because a map does not move its elements.
const std::vector<CatalogueEntry>& ShapeCatalogue(const std::string& family) {
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        auto it = Cache().find(family);
        if (it != Cache().end()) return it->second;
    }
    std::vector<CatalogueEntry> entries = ComputeCatalogue(family);
    std::lock_guard<std::mutex> lock(CacheMutex());
    return Cache().emplace(family, std::move(entries)).first->second;
}

void PrepareShapeCatalogues() {
    std::vector<std::future<void>> jobs;
    for (const auto& family : ShapeFamilies())
        jobs.push_back(std::async(std::launch::async, [family] { ShapeCatalogue(family); }));
    // get() waits for each job and passes on any exception it threw.
    for (auto& job : jobs) job.get();
}

}  // namespace ks::design
