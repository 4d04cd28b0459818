// castle_converter: turns the castle sources in content/castles and the castle art into the
// packaged castle pictures.
//
//   castle_converter --content content/castles --data build/x/data [--verbose]
//       converts every picture; fails (exit 1) when a source and the art disagree
//   castle_converter --write-coords content/castles
//       authors' step: writes each picture's coordinates file from the art as drawn
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "art/castles/castle_art.h"
#include "castle_converter.h"
#include "castle_sources.h"
#include "castles/castle_picture_format.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

std::string CoordsText(const ks::art::CastleArt& art) {
    std::string text;
    for (const auto& sp : art.sprites)
        text += sp.name + " " + std::to_string(sp.x) + "." + std::to_string(sp.y) + "\n";
    return text;
}

// Fills the converter's images and the parts' icons from the art.
void UseArt(const ks::art::CastleArt& art, ks::CastleConverter& conv) {
    std::map<std::string, std::vector<const ks::art::CastleSprite*>> parts;
    for (const auto& sp : art.sprites) {
        conv.sprites[sp.name] = ks::CastleSpriteSource{sp.width, sp.height, sp.svg};
        if (ks::CastleConverter::isPartImage(sp.name))
            parts[ks::CastleConverter::PartName(sp.name)].push_back(&sp);
    }
    for (const auto& [name, images] : parts) conv.icons[name] = ks::art::CastleIcon(images);
}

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

int Convert(const fs::path& content, const fs::path& data, bool verbose) {
    int lines = 0;
    if (!verbose) ks::SetLogSink([&](std::string_view) { ++lines; });
    int failures = 0;
    for (const ks::CastleSourceInfo& src : ks::CastleSources()) {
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
        conv.currCastle = &castle;
        conv.Convert();
        std::vector<std::string> problems = conv.problems();
        for (const std::string& name : conv.UnusedSprites())
            problems.push_back("image " + name + " is drawn but not placed");
        for (const std::string& p : problems)
            std::fprintf(stderr, "castle_converter: %s: %s\n", src.folder.c_str(), p.c_str());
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
    std::string content, data, writeCoords;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (a == "--write-coords" && i + 1 < argc) {
            writeCoords = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr,
                         "usage: castle_converter --content DIR --data DIR [--verbose]\n"
                         "       castle_converter --write-coords DIR\n");
            return 2;
        }
    }
    if (!writeCoords.empty()) return WriteCoords(writeCoords);
    if (content.empty() || data.empty()) {
        std::fprintf(stderr, "castle_converter: --content and --data are needed\n");
        return 2;
    }
    return Convert(content, data, verbose);
}
