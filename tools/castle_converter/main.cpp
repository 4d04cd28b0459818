// castle_converter: turns the castle sources in content/castles and the castle art into the
// packaged castle pictures.
//
//   castle_converter --content content/castles --data build/x/data [--verbose]
//       converts every picture; fails (exit 1) when a source and the art disagree
//   castle_converter --write-coords content/castles
//       authors' step: writes each picture's coordinates file from the art as drawn
//   castle_converter --write-prices content/castles --maps content/maps
//       authors' step: sets every castle's prices from the emeralds the levels hold
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "art/castles/castle_art.h"
#include "castle_converter.h"
#include "castle_price_design.h"
#include "castle_sources.h"
#include "castles/castle_picture_format.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes arrive unchanged. `out` is left as it was when the file cannot be
// opened; an empty file counts as read and gives an empty text.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Writes to a ".tmp" file beside the target and renames it into place, so a write that fails
// halfway leaves the earlier file whole. A folder that could not be made shows up as the failure
// to open the temporary file.
bool WriteFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, which some platforms refuse for a
        // file that is still open.
        std::ofstream out(temp, std::ios::binary);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

// One line per image, in the art's order. The dot only separates x from y and is no decimal point.
std::string CoordsText(const ks::art::CastleArt& art) {
    std::string text;
    for (const auto& sp : art.sprites)
        text += sp.name + " " + std::to_string(sp.x) + "." + std::to_string(sp.y) + "\n";
    return text;
}

// Fills the converter's images and the parts' icons from the art.
void UseArt(const ks::art::CastleArt& art, ks::CastleConverter& conv) {
    // A part may be drawn by several images, so they are grouped by part name first and each icon
    // is made from the whole group. The pointers lead into `art.sprites`, which must not change
    // until the icons are done.
    std::map<std::string, std::vector<const ks::art::CastleSprite*>> parts;
    for (const auto& sp : art.sprites) {
        conv.sprites[sp.name] = ks::CastleSpriteSource{sp.width, sp.height, sp.svg};
        if (ks::CastleConverter::isPartImage(sp.name))
            parts[ks::CastleConverter::PartName(sp.name)].push_back(&sp);
    }
    for (const auto& [name, images] : parts) conv.icons[name] = ks::art::CastleIcon(images);
}

// Covers the title picture too. The first file that cannot be written ends the run; coordinates
// already written for earlier pictures stay.
int WriteCoords(const fs::path& content) {
    for (const ks::CastleSourceInfo& src : ks::CastleSources()) {
        const ks::art::CastleArt art = ks::art::BuildCastleArt(src.castleId);
        const fs::path path = content / src.folder / "coords.txt";
        if (!WriteFile(path, CoordsText(art))) {
            std::fprintf(stderr, "castle_converter: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s: %zu images\n", path.string().c_str(), art.sprites.size());
    }
    return 0;
}

// Emeralds per level of one campaign, from its map texts; when they are missing, the plan's
// expectation (standard: 1 to 3 a level, more every fifth and tenth; collector's: 2 to 5).
std::vector<int> LevelEmeralds(const fs::path& maps, bool ce, bool* fromMaps) {
    // The file holds one whole number per level, separated by white space; reading ends at the
    // first thing that is not a number.
    std::string text;
    std::vector<int> out;
    if (ReadFile(maps / (ce ? "CE" : "standard") / "MapLevelsEmeralds.txt", text)) {
        std::istringstream in(text);
        for (int v; in >> v;) out.push_back(v);
        *fromMaps = true;
        return out;
    }
    *fromMaps = false;
    const int levels = ce ? 120 : 200;
    for (int l = 1; l <= levels; ++l) {
        // Standard level 70 starts at 1, gains 1 for being past 60 and 2 as a tenth level, so it
        // holds 4. Level 1 holds none, and collector's level 65 holds 2 + 1 + 1 = 4.
        int e = ce ? 2 + (l > 60) : (l == 1 ? 0 : 1 + (l > 60) + (l > 130));
        e += l % 10 == 0 ? 2 : (l % 5 == 0 ? 1 : 0);
        out.push_back(std::min(5, e));
    }
    return out;
}

int WritePrices(const fs::path& content, const fs::path& maps) {
    // Both campaigns as one road: the collector's castles follow the standard ones.
    std::vector<std::vector<int>> shares;
    // Standard has to come first: its five shares take places 0 to 4 and the collector's three
    // take 5 to 7, so castle `id` is found at `id - 1` further down.
    for (bool ce : {false, true}) {
        bool fromMaps = false;
        const std::vector<int> emeralds = LevelEmeralds(maps, ce, &fromMaps);
        std::printf("%s campaign: %zu levels, %d emeralds (%s)\n", ce ? "collector's" : "standard",
                    emeralds.size(), std::accumulate(emeralds.begin(), emeralds.end(), 0),
                    fromMaps ? "from the map texts" : "assumed, no map texts yet");
        for (auto& share : ks::CastleShares(emeralds, ce ? 3 : 5))
            shares.push_back(std::move(share));
    }
    // All eight shares go in together, so that emeralds left over from one castle count towards
    // the later ones, across the campaigns as well.
    const std::vector<int> totals = ks::CastleTotals(shares, ks::CastlePriceDesign{});
    for (int id = 1; id <= 8; ++id) {
        const ks::CastleSourceInfo* src = ks::FindCastleSource(id);
        const ks::art::CastleArt art = ks::art::BuildCastleArt(id);
        // Keeps the parts in the order they first appear in the art, which the map would lose by
        // sorting on names. The prices file holds bare numbers, so a line's position is all that
        // ties it to a part.
        std::vector<std::string> names;
        std::map<std::string, ks::CastlePricePart> parts;
        for (const auto& sp : art.sprites) {
            if (!ks::CastleConverter::isPartImage(sp.name)) continue;
            const std::string name = ks::CastleConverter::PartName(sp.name);
            if (!parts.count(name)) {
                names.push_back(name);
                parts[name].phase = ks::CastleConverter::PhaseOf(name);
                // The default area of 1 is cleared because the images' areas are added up here:
                // images of 100 x 50 and 40 x 30 give a part 6200.
                parts[name].area = 0;
            }
            parts[name].area += static_cast<double>(sp.width) * sp.height;
        }
        std::vector<ks::CastlePricePart> ordered;
        for (const std::string& n : names) ordered.push_back(parts[n]);
        const int total = totals[static_cast<size_t>(id - 1)];
        // Only castle 1 gets a fixed first price. It equals the default of one starting emerald,
        // so a part can be bought before any level has paid out.
        const std::vector<int> prices = ks::PartPrices(ordered, total, id == 1 ? 1 : 0);
        std::string text;
        for (int p : prices) text += std::to_string(p) + "\n";
        const fs::path path = content / src->folder / "prices.txt";
        if (!WriteFile(path, text)) {
            std::fprintf(stderr, "castle_converter: cannot write %s\n", path.string().c_str());
            return 1;
        }
        // Printed for comparison only. The total may differ from what the castle's own levels
        // hold, because of the collecting share and the emeralds carried over.
        int share = 0;
        for (int e : shares[static_cast<size_t>(id - 1)]) share += e;
        std::printf("  castle %d: %zu parts, %d emeralds (its levels hold %d)\n", id, prices.size(),
                    total, share);
    }
    return 0;
}

// A picture that fails is counted and skipped, so one run reports the problems of all pictures;
// the exit code is 1 if any failed.
int Convert(const fs::path& content, const fs::path& data, bool verbose) {
    int lines = 0;
    // Swallows the converter's log lines. The sink refers to the local `lines`, so it has to be
    // taken down before this function returns.
    if (!verbose) ks::SetLogSink([&](std::string_view) { ++lines; });
    int failures = 0;
    for (const ks::CastleSourceInfo& src : ks::CastleSources()) {
        // A fresh converter for each picture keeps images, icons and problems of one from reaching
        // the next.
        ks::CastleConverter conv;
        const fs::path dir = content / src.folder;
        if (!ReadFile(dir / "coords.txt", conv.coordsFile)) {
            std::fprintf(stderr, "castle_converter: cannot read %s\n",
                         (dir / "coords.txt").string().c_str());
            ++failures;
            continue;
        }
        // The title picture has nothing for sale and so needs no prices.
        if (!ReadFile(dir / "prices.txt", conv.pricesFile) && src.castleId != 0) {
            std::fprintf(stderr, "castle_converter: cannot read %s\n",
                         (dir / "prices.txt").string().c_str());
            ++failures;
            continue;
        }
        const ks::art::CastleArt art = ks::art::BuildCastleArt(src.castleId);
        UseArt(art, conv);
        ks::Castle castle;
        castle.castleId = src.castleId;
        // The converter fills `castle` through this pointer, so the castle must live until the
        // picture has been written.
        conv.currCastle = &castle;
        conv.Convert();
        std::vector<std::string> problems = conv.problems();
        // The check in the other direction: art that no source line places is an error too, not
        // just a source line without art.
        for (const std::string& name : conv.UnusedSprites())
            problems.push_back("image " + name + " is drawn but not placed");
        for (const std::string& p : problems)
            std::fprintf(stderr, "castle_converter: %s: %s\n", src.folder.c_str(), p.c_str());
        // Nothing is written for a picture with problems, so a packaged file from an earlier run
        // stays in place, out of step with the sources until they are mended.
        if (!problems.empty()) {
            ++failures;
            continue;
        }
        const fs::path out = data / (src.resource + ".bytes");
        if (!WriteFile(out, ks::WriteCastlePicture(castle))) {
            std::fprintf(stderr, "castle_converter: cannot write %s\n", out.string().c_str());
            ++failures;
            continue;
        }
        if (verbose)
            std::printf("%s: %zu parts, %d images, %zu scenery\n", src.resource.c_str(),
                        castle.objects.size(), castle.CountImages(), castle.masks.size());
    }
    if (!verbose) ks::SetLogSink(nullptr);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content, data, writeCoords, writePrices, maps = "content/maps";
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but comes last fails its `i + 1 < argc` test and ends in
        // the usage text, just like an unknown one.
        const std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (a == "--write-coords" && i + 1 < argc) {
            writeCoords = argv[++i];
        } else if (a == "--write-prices" && i + 1 < argc) {
            writePrices = argv[++i];
        } else if (a == "--maps" && i + 1 < argc) {
            maps = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr,
                         "usage: castle_converter --content DIR --data DIR [--verbose]\n"
                         "       castle_converter --write-coords DIR\n"
                         "       castle_converter --write-prices DIR [--maps DIR]\n");
            return 2;
        }
    }
    // The authors' steps come before converting, and coordinates before prices: given both, only
    // the coordinates are written.
    if (!writeCoords.empty()) return WriteCoords(writeCoords);
    if (!writePrices.empty()) return WritePrices(writePrices, maps);
    if (content.empty() || data.empty()) {
        std::fprintf(stderr, "castle_converter: --content and --data are needed\n");
        return 2;
    }
    return Convert(content, data, verbose);
}
