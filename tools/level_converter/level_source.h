#pragma once
// The text form of a level: a header line, then one board object per line as 14 decimal
// integers separated by "|". Authors (and the level designer) write it; the level converter
// reads it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// Object codes of the first field.
inline constexpr int kSourceCodeSickle = 101;
inline constexpr int kSourceCodeKey = 102;
inline constexpr int kSourceCodeLock = 103;
inline constexpr int kSourceCodeHammer = 104;
inline constexpr int kSourceCodeResource = 5000;  // 5000 a coin, 5001 an emerald
inline constexpr int kSourceCodeCoin = 5000;
inline constexpr int kSourceCodeEmerald = 5001;

// Values of the cover field; anything else means no cover.
inline constexpr int kSourceCoverBush = 2;
inline constexpr int kSourceCoverIce = 4;
inline constexpr int kSourceCoverScissors = 5;

// The layout the positions are given in, in pixels, y counted down from the top.
inline constexpr int kSourceWidth = 1920;
inline constexpr int kSourceHeight = 1080;

inline constexpr int kSourceFieldCount = 14;

struct LevelSourceLine {
    int code = 0;  // 0 or below: a card dealt from the deck
    int x = 0;
    int y = 0;
    int angle = 0;  // degrees
    int ribbons = 0;
    int maxRibbons = 0;
    int chains = 0;
    int maxChains = 0;
    int maxSeals = 0;
    std::array<int, 4> seals{};  // seal type per slot, 0 none
    int cover = 0;               // kSourceCover...

    bool operator==(const LevelSourceLine&) const = default;
};

struct LevelSource {
    std::string header;
    std::vector<LevelSourceLine> lines;
};

// Reads a whole source text. On a bad line returns false and sets `error` to
// "<fileName>:<line>: <what is wrong>"; `out` is then unspecified.
bool ParseLevelSource(std::string_view text, std::string_view fileName, LevelSource& out,
                      std::string* error);

// One object line, without the line end ("0|960|540|0|0|0|0|0|0|0|0|0|0|0").
std::string FormatLevelSourceLine(const LevelSourceLine& line);
// The whole text: the header, then one line per object, each ended by "\n".
std::string FormatLevelSource(const LevelSource& source);

}  // namespace ks
