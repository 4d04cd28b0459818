// castle_sheet: contact sheets of the packaged castle pictures, for judging the art.
//
//   castle_sheet --data DIR --out DIR
//       writes castles_complete.png (every castle built), castles_first_layer.png (only the
//       first layer of each), castle-N_layers.png (layer by layer) and castle-N_icons.png
//   castle_sheet --data DIR --castle N --layer L --png FILE [--width W]
//       one picture with layers 1 to L built (0: scenery only, 99: all)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art/svg.h"
#include "castles/castle_picture_format.h"
#include "contact_sheet.h"
#include "engine/sdl/svg_rasterizer.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    int id;
    std::string label;
    ks::Castle castle;
};

// Indexed by castle id, with the title picture at 0, so it needs an entry for each id that Sheets
// loads.
const char* kNames[] = {"Title",         "Hill fort",     "River castle",
                        "Mountain keep", "White palace",  "Royal citadel",
                        "Sea fortress",  "Forest castle", "Sky castle"};

std::string ResourceFile(int id) {
    if (id == 0) return "Castles/TitleCastle.bytes";
    return std::string(id <= 5 ? "Castles/Standard/Castle-" : "Castles/Collectors/Castle-") +
           std::to_string(id) + ".bytes";
}

// Gives false both for a file that cannot be opened and for one that does not parse; only the
// second prints its reason here.
bool Load(const fs::path& data, int id, ks::Castle& out) {
    std::ifstream in(data / ResourceFile(id), std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (!ks::ReadCastlePicture(ss.str(), out, &error)) {
        std::fprintf(stderr, "castle_sheet: castle %d: %s\n", id, error.c_str());
        return false;
    }
    return true;
}

// The search goes on behind the inserted text, so a replacement may contain `from` itself, as
// those in Compose do. `from` must not be empty, or the loop would never end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// The picture as the castle screen shows it with layers 1 to maxPhase built.
std::string Compose(const ks::Castle& c, int maxPhase) {
    // A sheet nests many pictures in one document, so ids are made unique across all of them.
    static int picture = 0;
    // Counts calls rather than castles: the same castle composed with two layer limits gets two
    // different prefixes.
    ++picture;
    ks::svg::Document doc(c.width, c.height);
    int k = 0;
    // Castle coordinates grow upwards and SVG ones downwards, so heights are measured from the
    // picture's top edge. With centerY 0 and height 1080 the top is 540.
    const float top = c.centerY + c.height / 2;
    for (const ks::CastleBase* e : c.allElements) {
        // Elements that are no CastleImage are scenery and belong to no layer, so they are drawn
        // even at `maxPhase` 0.
        const auto* image = dynamic_cast<const ks::CastleImage*>(e);
        if (image) {
            // Object ids count from 1 in the order of `objects`, hence the minus one.
            const ks::CastleObject& part = c.objects[static_cast<size_t>(image->objectId - 1)];
            if (part.phase > maxPhase) continue;
        }
        std::string inner = e->svg;
        const auto close = inner.find('>');
        if (close == std::string::npos) continue;
        // Drops the element's own opening svg tag but keeps its closing tag, which then closes the
        // new tag written below. That is why no closing tag is added there.
        inner = inner.substr(close + 1);
        // In the third picture the first element drawn gets "p3e0_": an id "glow" becomes
        // "p3e0_glow" and "url(#glow)" becomes "url(#p3e0_glow)". Both must change alike, or
        // gradients and clips lose their target.
        const std::string prefix = "p" + std::to_string(picture) + "e" + std::to_string(k++) + "_";
        ReplaceAll(inner, "id=\"", "id=\"" + prefix);
        ReplaceAll(inner, "url(#", "url(#" + prefix);
        // An element's position is its centre, while SVG wants the upper left corner. With `top`
        // 540, an element at y 100 and 50 high starts at 540 - 100 - 25 = 415.
        const double x = e->x - e->width / 2.0, y = top - e->y - e->height / 2.0;
        doc.Add("<svg x=\"" + ks::svg::Num(x) + "\" y=\"" + ks::svg::Num(y) + "\" width=\"" +
                ks::svg::Num(e->width) + "\" height=\"" + ks::svg::Num(e->height) +
                "\" viewBox=\"0 0 " + std::to_string(e->width) + " " + std::to_string(e->height) +
                "\">" + inner);
    }
    return doc.str();
}

int Sheets(const fs::path& data, const fs::path& out) {
    std::vector<Picture> pics;
    // All pictures are loaded before anything is drawn, so a single unreadable castle ends the run
    // without leaving a partial set of sheets.
    for (int id = 0; id <= 8; ++id) {
        Picture p{id, kNames[id], {}};
        if (!Load(data, id, p.castle)) {
            std::fprintf(stderr, "castle_sheet: cannot read castle %d\n", id);
            return 1;
        }
        pics.push_back(std::move(p));
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    ks::SheetLayout big;
    big.columns = 2;
    big.cellWidth = 960;
    // The cell height includes the caption: 540 for a 16:9 picture 960 wide, and 34 below it for
    // the text.
    big.cellHeight = 540 + 34;
    big.captionHeight = 34;
    std::vector<ks::SheetItem> complete, first;
    for (const Picture& p : pics) {
        if (p.id == 0) continue;
        const std::string label = std::to_string(p.id) + ". " + p.label + " (" +
                                  std::to_string(p.castle.objects.size()) + " parts, " +
                                  std::to_string(p.castle.highestPhase) + " layers)";
        complete.push_back({Compose(p.castle, 99), label});
        first.push_back(
            {Compose(p.castle, 1), std::to_string(p.id) + ". " + p.label + ": layer 1"});
    }
    big.title = "Castles, complete";
    bool ok = ks::WriteContactSheet(complete, big, (out / "castles_complete.png").string());
    big.title = "Castles, first layer only";
    // The call stands before `&& ok`, so a sheet is still written after an earlier one failed, and
    // the failure is remembered for the exit code.
    ok = ks::WriteContactSheet(first, big, (out / "castles_first_layer.png").string()) && ok;
    for (const Picture& p : pics) {
        std::vector<ks::SheetItem> layers{{Compose(p.castle, 0), "scenery"}};
        // Each cell adds one layer to the one before: a castle with three layers gives four cells,
        // the bare scenery first.
        for (int l = 1; l <= p.castle.highestPhase; ++l)
            layers.push_back({Compose(p.castle, l), "layers 1-" + std::to_string(l)});
        big.title = p.label + ", layer by layer";
        const std::string stem = p.id == 0 ? "title_castle" : "castle-" + std::to_string(p.id);
        ok = ks::WriteContactSheet(layers, big, (out / (stem + "_layers.png")).string()) && ok;
        // A picture without parts has no icons to show, so it gets only its layers sheet.
        if (p.castle.objects.empty()) continue;
        std::vector<ks::SheetItem> icons;
        for (const ks::CastleObject& o : p.castle.objects)
            icons.push_back({o.icon, std::to_string(o.objectId) + " " + o.name + " (" +
                                         std::to_string(o.price) + ")"});
        ks::SheetLayout small;
        small.columns = 8;
        small.cellWidth = 200;
        small.cellHeight = 200 + 26;
        small.captionHeight = 26;
        small.title = p.label + ": part icons (price)";
        ok = ks::WriteContactSheet(icons, small, (out / (stem + "_icons.png")).string()) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data, out, png;
    // Castle 0 is the title picture, so -1 marks the option as not given.
    int castle = -1, layer = 99, width = 1920;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--data")
            data = v;
        else if (a == "--out")
            out = v;
        else if (a == "--png")
            png = v;
        else if (a == "--castle")
            castle = std::stoi(v);
        else if (a == "--layer")
            layer = std::stoi(v);
        else if (a == "--width")
            width = std::stoi(v);
    }
    if (data.empty() || (out.empty() && (png.empty() || castle < 0))) {
        std::fprintf(
            stderr,
            "usage: castle_sheet --data DIR --out DIR\n"
            "       castle_sheet --data DIR --castle N --layer L --png FILE [--width W]\n");
        return 2;
    }
    // With --out given, the options for a single picture are ignored.
    if (!out.empty()) return Sheets(data, out);
    ks::Castle c;
    if (!Load(data, castle, c)) return 1;
    // Height follows from width at 16:9, rounded down: 1920 gives 1080, and 1000 gives 562.
    const ks::RgbaImage image = ks::RasterizeSvg(Compose(c, layer), width, width * 9 / 16);
    return ks::WritePng(image, png) ? 0 : 1;
}
