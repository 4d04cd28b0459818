#pragma once
// A card set is a style: its palette, how it draws the suit pips and its back designs.
// Every picture builder takes the set index and asks for its style here.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ks::art {

struct CardStyle;

// Path data of one suit pip in a 100-unit box centred on the origin, point or stem down.
using PipShape = std::string (*)(int color);
// One whole back picture.
using BackPainter = std::string (*)(const CardStyle& style);

struct CardPalette {
    unsigned paper, paperShade, edge;  // the face's card stock and its outline
    unsigned red, black;               // the suits' inks
    unsigned gold, goldDark;
    unsigned skin, skinShade, cheek;  // court figures
    unsigned wild, wildDeep;          // wild cards belong to no suit, so they have their own ink
};

// The robes of one suit's court figures.
struct CourtColors {
    unsigned robe, robeDark, second, trim;
};

struct CardStyle {
    std::string_view name;
    CardPalette ink;
    std::array<CourtColors, 4> court;  // by suit
    std::string_view indexFont;
    PipShape pip;
    std::vector<BackPainter> backs;
    // The ink of each suit (clover, tiles, hearts, pikes): red and black in two colours, or
    // one colour a suit.
    std::array<unsigned, 4> suitInks{};
    // Indices in all four corners, a quarter of the card high, and one pip in the middle.
    bool largeIndex = false;

    unsigned SuitInk(int color) const {
        return suitInks[static_cast<size_t>(color < 0 || color > 3 ? 0 : color)];
    }
};

// The sets: 0 classic, 1 large index, 2 four colours.
inline constexpr int kClassicSet = 0, kLargeIndexSet = 1, kFourColourSet = 2;
// How many sets there are.
int CardSetCount();
// The style of a set; an index outside the known sets gives set 0, so a profile written by a
// newer build still shows cards.
const CardStyle& StyleForSet(int set);

}  // namespace ks::art
