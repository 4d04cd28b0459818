/*
 * Parses layout texts into tiles, turns the tiles into level records and writes the encoded
 * records out. Run drives the whole path for a range of layouts: it reads, parses, counts and
 * encodes each source, holding the bytes in memory, and opens the output only when no source has
 * failed. Parsing is strict and reports the line at fault, while Run prefixes the file name.
 * MakeLevel does no checking of its own, so the tile count is settled before it is called.
 */
#include "mahjong_levels_converter.h"

#include <charconv>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <system_error>

#include "engine/storage.h"
#include "serial/record_codec.h"

namespace ks {

namespace {

// Returns a view into the same characters, so it lives no longer than the text. Taking off '\r'
// matters because sources are read in binary and may have CRLF line ends.
std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal integer with an optional sign and nothing else around it but spaces.
bool ParseInt(std::string_view field, int& out) {
    field = Trim(field);
    // from_chars accepts a leading minus but not a plus, so the plus is dropped first.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, out);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 with ptr short
    // of end and is refused here. A number too large for int sets ec.
    return ec == std::errc() && ptr == end;
}

// Cuts long lines to 40 characters so that a wrong file does not flood the error message.
std::string Quote(std::string_view line) {
    constexpr size_t kShown = 40;
    std::string s(line.substr(0, kShown));
    if (line.size() > kShown) s += "...";
    return "'" + s + "'";
}

}  // namespace

bool MahjongLevelsConverter::ParseSource(std::string_view text,
                                         std::vector<MahjongLayoutTile>& tiles,
                                         std::string* error) {
    // Editors on some systems start the file with a byte-order mark.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    // Filled apart from the caller's vector, which therefore stays unchanged when a later line is
    // bad.
    std::vector<MahjongLayoutTile> parsed;
    int lineNumber = 0;
    // The second condition lets an empty text through once as a single blank line. It parses to no
    // tiles and succeeds; rejecting it is left to the tile count in Run.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const size_t eol = text.find('\n');
        const std::string_view raw = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        const std::string_view line = Trim(raw);
        if (line.empty()) continue;
        const size_t bar1 = line.find('|');
        // Without a first bar the second search is skipped, since npos + 1 would wrap to 0. For
        // "2|300|-40" the bars are at 1 and 5, and the middle field is the 3 characters from 2.
        const size_t bar2 = bar1 == std::string_view::npos ? bar1 : line.find('|', bar1 + 1);
        const bool threeFields =
            bar2 != std::string_view::npos && line.find('|', bar2 + 1) == std::string_view::npos;
        MahjongLayoutTile t;
        // threeFields is tested first, so the substr calls below only run with real bar positions.
        if (!threeFields || !ParseInt(line.substr(0, bar1), t.layer) ||
            !ParseInt(line.substr(bar1 + 1, bar2 - bar1 - 1), t.baseX) ||
            !ParseInt(line.substr(bar2 + 1), t.baseY)) {
            if (error)
                *error = "line " + std::to_string(lineNumber) +
                         ": expected layer|baseX|baseY as three integers, found " + Quote(line);
            return false;
        }
        if (t.layer < 0) {
            if (error)
                *error = "line " + std::to_string(lineNumber) + ": layer " +
                         std::to_string(t.layer) + " is below the bottom layer 0";
            return false;
        }
        parsed.push_back(t);
    }
    tiles = std::move(parsed);
    return true;
}

MahjongLevel MahjongLevelsConverter::MakeLevel(const std::vector<MahjongLayoutTile>& tiles) const {
    MahjongLevel level;
    level.tokens.items();  // an empty layout is still a list, not a missing one
    for (const auto& t : tiles) {
        auto token = std::make_shared<MahjongLevelToken>();
        // The table position is worked out here with sizeX, while the source coordinates are kept
        // beside it in baseX and baseY.
        const MahjongTablePosition p =
            MahjongLayout::TablePosition(t.layer, t.baseX, t.baseY, sizeX);
        token->x = p.x;
        token->y = p.y;
        token->z = p.z;
        token->layer = t.layer;
        token->index = 0;
        token->baseX = t.baseX;
        token->baseY = t.baseY;
        level.tokens.push_back(std::move(token));
    }
    return level;
}

bool MahjongLevelsConverter::Run(const std::filesystem::path& sourceFolder,
                                 const std::filesystem::path& outFolder, std::ostream& log,
                                 std::ostream& errors) const {
    // An empty range counts as a fault, as it would otherwise report success with nothing
    // converted.
    bool ok = firstLevel <= lastLevel;
    if (!ok) errors << "no layouts to convert: range " << firstLevel << ".." << lastLevel << "\n";
    std::vector<std::pair<int, serial::Bytes>> encoded;
    for (int n = firstLevel; n <= lastLevel; ++n) {
        const std::string name = SourceName(n);
        std::ifstream in(sourceFolder / name, std::ios::binary);
        if (!in) {
            errors << name << ": cannot be read from " << sourceFolder.string() << "\n";
            ok = false;
            // Goes on to the next source after a fault, so one run lists the problems of all
            // layouts.
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<MahjongLayoutTile> tiles;
        std::string error;
        if (!ParseSource(text.str(), tiles, &error)) {
            errors << name << ": " << error << "\n";
            ok = false;
            continue;
        }
        log << "Tokens: " << tiles.size() << "\n";
        // The game deals exactly this many kinds; any other count leaves tiles without a
        // partner or without a kind at all.
        if (tiles.size() != static_cast<size_t>(MahjongLayout::kTileCount)) {
            errors << name << ": " << tiles.size() << " tiles, a layout needs "
                   << MahjongLayout::kTileCount << "\n";
            ok = false;
            continue;
        }
        encoded.emplace_back(n, serial::Encode(MakeLevel(tiles)));
    }
    // The gate between checking and writing: one bad source keeps every output from being touched.
    if (!ok) return false;
    std::error_code ec;
    std::filesystem::create_directories(outFolder, ec);
    Storage out(outFolder);
    for (const auto& [n, bytes] : encoded) {
        if (!out.Write("/" + OutputName(n), bytes)) {
            errors << OutputName(n) << ": cannot be written to " << outFolder.string() << "\n";
            // A failed write ends the run at once; outputs written before it stay in place.
            return false;
        }
    }
    log << "Levels saved\n";
    return true;
}

}  // namespace ks
