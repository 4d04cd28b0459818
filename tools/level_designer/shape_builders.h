#pragma once
// The builders behind the shape catalogue. Each makes its cards around x = 0 (any y), in
// stacking order; the catalogue centres and checks them.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ks::design {

struct ProtoCard {
    double x = 0, y = 0, angle = 0;
};

using Params = std::map<std::string, std::string>;
using ShapeBuilder = std::function<bool(const Params&, std::vector<ProtoCard>&)>;
// Every parameter set a family offers (the catalogue tries each).
using VariantList = std::function<std::vector<Params>()>;

int IntParam(const Params& p, const std::string& key, int fallback);

// The mirror image of a card about x = 0.
inline ProtoCard Mirror(const ProtoCard& c) {
    return {-c.x, c.y, -c.angle};
}

bool BuildPeaks(const Params& p, std::vector<ProtoCard>& out);
bool BuildPyramid(const Params& p, std::vector<ProtoCard>& out);
bool BuildRows(const Params& p, std::vector<ProtoCard>& out);
bool BuildStacks(const Params& p, std::vector<ProtoCard>& out);
bool BuildLetters(const Params& p, std::vector<ProtoCard>& out);
bool BuildArches(const Params& p, std::vector<ProtoCard>& out);
bool BuildRings(const Params& p, std::vector<ProtoCard>& out);
bool BuildSpiral(const Params& p, std::vector<ProtoCard>& out);
bool BuildFans(const Params& p, std::vector<ProtoCard>& out);

std::vector<Params> PeaksVariants();
std::vector<Params> PyramidVariants();
std::vector<Params> RowsVariants();
std::vector<Params> StacksVariants();
std::vector<Params> LettersVariants();
std::vector<Params> ArchesVariants();
std::vector<Params> RingsVariants();
std::vector<Params> SpiralVariants();
std::vector<Params> FansVariants();

// Orders a row of cards from its two ends inwards, so the middle lies on top and the row
// looks the same in a mirror.
void OutsideIn(std::vector<ProtoCard>& row);

}  // namespace ks::design
