#include "art/cards/cover_layout.h"

#include <algorithm>

namespace ks::art {

namespace {

std::vector<CardOffset> Column(std::initializer_list<double> ys) {
    std::vector<CardOffset> out;
    for (double y : ys) out.emplace_back(0, y);
    return out;
}

}  // namespace

// Up to four ribbons or chains stay below the top-left index (which ends 53 units above the
// centre), so the player still sees the card they lock; more than that must climb over it.
std::vector<CardOffset> RibbonOffsets(int count) {
    switch (std::clamp(count, 1, 7)) {
        case 1:
            return Column({0});
        case 2:
            return Column({-20, 90});
        case 3:
            return Column({-25, 50, 125});
        case 4:
            return Column({-25, 26, 77, 128});
        case 5:
            return Column({-70, -20, 30, 80, 130});
        case 6:
            return Column({-100, -54, -8, 38, 84, 130});
        default:
            return Column({-112, -72, -32, 8, 48, 88, 128});
    }
}

std::vector<CardOffset> ChainOffsets(int count) {
    switch (std::clamp(count, 1, 4)) {
        case 1:
            return Column({0});
        case 2:
            return Column({-20, 90});
        case 3:
            return Column({-36, 46, 128});
        default:
            return Column({-36, 19, 73, 128});
    }
}

std::vector<CardOffset> SealAnchors() {
    return {{0, 30}, {-60, -5}, {60, -5}, {-60, 125}, {60, 125}, {-60, 60}, {60, 60}};
}

}  // namespace ks::art
