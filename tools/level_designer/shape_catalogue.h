#pragma once
// Board shapes: families of layouts (peaks, pyramids, rows, arches, rings, letters, spirals,
// fans and wheels of turned cards, stacks), each drawn from a few whole-number parameters.
// A shape is named by its family and a variant string of parameters, "p=3;r=4".
#include <map>
#include <string>
#include <vector>

#include "board_layout.h"

namespace ks::design {

struct ShapeSpec {
    std::string family;
    std::string variant;
    bool operator==(const ShapeSpec&) const = default;
};

const std::vector<std::string>& ShapeFamilies();

// The cards of a shape (plain cards only), centred on the board, in stacking order.
// False, with the reason, for an unknown family or variant or a shape that breaks the
// layout rules (CheckLayoutGeometry).
bool BuildShape(const ShapeSpec& spec, BoardLayout& out, std::string* error);

struct CatalogueEntry {
    ShapeSpec spec;
    int cards = 0;
    int layers = 0;  // 1 + the deepest cover chain
};

// Every variant of the family that makes a valid board, in a fixed order.
const std::vector<CatalogueEntry>& ShapeCatalogue(const std::string& family);

// Builds every family's catalogue at once, on as many threads as there are families.
void PrepareShapeCatalogues();

// "p=3;r=4" to {p: "3", r: "4"} and back.
std::map<std::string, std::string> ParseVariant(const std::string& variant);
std::string FormatVariant(const std::map<std::string, std::string>& params);

}  // namespace ks::design
