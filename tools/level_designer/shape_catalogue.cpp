#include "shape_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    static const std::vector<Family> families = {
        {"peaks", BuildPeaks, PeaksVariants},     {"pyramid", BuildPyramid, PyramidVariants},
        {"rows", BuildRows, RowsVariants},        {"stacks", BuildStacks, StacksVariants},
        {"letters", BuildLetters, LettersVariants}, {"arches", BuildArches, ArchesVariants},
        {"rings", BuildRings, RingsVariants},     {"spiral", BuildSpiral, SpiralVariants},
        {"fans", BuildFans, FansVariants},
    };
    return families;
}

const Family* FindFamily(const std::string& name) {
    for (const auto& f : Families())
        if (f.name == name) return &f;
    return nullptr;
}

// Centres the shape on the board's free area and rounds it to whole pixels and degrees.
// x is rounded before the shift so mirror pairs stay exact mirrors.
BoardLayout Place(const std::vector<ProtoCard>& cards) {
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
        o.x = static_cast<double>(std::lround(c.x)) + kSourceCentreX;
        o.y = static_cast<double>(std::lround(c.y + shiftY));
        o.angle = static_cast<int>(std::lround(c.angle));
        layout.push_back(o);
    }
    return layout;
}

}  // namespace

int IntParam(const Params& p, const std::string& key, int fallback) {
    const auto it = p.find(key);
    if (it == p.end()) return fallback;
    return std::atoi(it->second.c_str());
}

void OutsideIn(std::vector<ProtoCard>& row) {
    std::stable_sort(row.begin(), row.end(), [](const ProtoCard& a, const ProtoCard& b) {
        if (std::fabs(std::fabs(a.x) - std::fabs(b.x)) > 0.5) return std::fabs(a.x) > std::fabs(b.x);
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
    if (!family->build(ParseVariant(spec.variant), cards) || cards.empty()) {
        if (error) *error = spec.family + " " + spec.variant + ": no such variant";
        return false;
    }
    BoardLayout layout = Place(cards);
    const auto problems = CheckLayoutGeometry(layout);
    if (!problems.empty()) {
        if (error) *error = spec.family + " " + spec.variant + ": " + problems.front();
        return false;
    }
    out = std::move(layout);
    return true;
}

const std::vector<CatalogueEntry>& ShapeCatalogue(const std::string& family) {
    static std::mutex mutex;
    static std::map<std::string, std::vector<CatalogueEntry>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(family);
    if (it != cache.end()) return it->second;
    std::vector<CatalogueEntry> entries;
    if (const Family* f = FindFamily(family)) {
        for (const Params& params : f->variants()) {
            ShapeSpec spec{family, FormatVariant(params)};
            BoardLayout layout;
            if (!BuildShape(spec, layout, nullptr)) continue;
            const auto depths = BuildCoverGraph(layout).Depths();
            const int deepest = depths.empty() ? 0 : *std::max_element(depths.begin(), depths.end());
            // A board that opens with only a card or two in play is a line to walk, not a
            // board to read.
            const int open = static_cast<int>(std::count(depths.begin(), depths.end(), 0));
            if (open < std::max(3, static_cast<int>(layout.size()) / 6)) continue;
            entries.push_back({spec, static_cast<int>(layout.size()), deepest + 1});
        }
    }
    return cache.emplace(family, std::move(entries)).first->second;
}

}  // namespace ks::design
