#include "art/castles/castle_art.h"

#include <algorithm>
#include <cmath>

#include "art/castles/castle_builders.h"
#include "art/castles/castle_style.h"
#include "art/svg.h"

namespace ks::art {

using svg::Num;

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// One image's document nested at a place, its ids prefixed so images can share a document.
std::string Nest(const CastleSprite& sp, double x, double y, double w, double h,
                 const std::string& prefix) {
    std::string inner = sp.svg;
    const auto start = inner.find("<svg");
    const auto close = inner.find('>', start);
    if (start == std::string::npos || close == std::string::npos) return {};
    inner = inner.substr(close + 1);
    ReplaceAll(inner, "id=\"", "id=\"" + prefix);
    ReplaceAll(inner, "url(#", "url(#" + prefix);
    return "<svg x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
           Num(h) + "\" viewBox=\"0 0 " + Num(sp.width) + " " + Num(sp.height) +
           "\" preserveAspectRatio=\"none\">" + inner;
}

}  // namespace

std::vector<int> CastleArtIds() {
    return {0, 1, 2, 3, 4, 5, 6, 7, 8};
}

CastleArt BuildCastleArt(int castleId) {
    switch (castleId) {
        case 0:
            return BuildTitleCastle();
        case 1:
            return BuildHillFort();
        case 2:
            return BuildRiverCastle();
        case 3:
            return BuildMountainKeep();
        case 4:
            return BuildWhitePalace();
        case 5:
            return BuildRoyalCitadel();
        case 6:
            return BuildSeaFortress();
        case 7:
            return BuildForestCastle();
        case 8:
            return BuildSkyCastle();
        default:
            return {};
    }
}

std::string CastleIcon(const std::vector<const CastleSprite*>& images, int size) {
    svg::Document doc(size, size);
    const double sz = size;
    doc.Defs(RadialGradientDef("iconBg", 0.4, 0.35, 0.75,
                               {{0, 0xfbf3dc}, {0.7, 0xe9d9b0}, {1, 0xcdb585}}));
    doc.Add(
        svg::RoundRect(2, 2, sz - 4, sz - 4, sz * 0.14,
                       {{"fill", "url(#iconBg)"}, {"stroke", "#6b5430"}, {"stroke-width", "3"}}));
    Box all;
    double covered = 0;
    for (const CastleSprite* sp : images) {
        all.Add(Box::Of(sp->x - sp->width / 2.0, sp->y - sp->height / 2.0, sp->x + sp->width / 2.0,
                        sp->y + sp->height / 2.0));
        covered += static_cast<double>(sp->width) * sp->height;
    }
    if (all.empty()) return doc.str();
    const double room = sz - sz * 0.2;
    // Small parts are enlarged, but not so far that they turn into blurs.
    const double maxScale = 2.2;
    if (images.size() > 1 && all.width() * all.height() > 2.5 * covered) {
        // Images spread over the picture (flags on every tower) would shrink to specks, so
        // they are set side by side in a grid instead, all at one scale.
        const int n = static_cast<int>(images.size());
        const int cols = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(n)));
        const int rows = (n + cols - 1) / cols;
        const double cw = room / cols, ch = room / rows;
        double scale = maxScale;
        for (const CastleSprite* sp : images)
            scale = std::min({scale, cw * 0.92 / sp->width, ch * 0.92 / sp->height});
        for (int k = 0; k < n; ++k) {
            const CastleSprite& sp = *images[static_cast<size_t>(k)];
            const double cx = (sz - room) / 2 + cw * (k % cols + 0.5);
            const double cy = (sz - room) / 2 + ch * (k / cols + 0.5);
            doc.Add(Nest(sp, cx - sp.width * scale / 2, cy - sp.height * scale / 2,
                         sp.width * scale, sp.height * scale,
                         "i" + std::to_string(k) + sp.name + "_"));
        }
        return doc.str();
    }
    const double scale = std::min({room / all.width(), room / all.height(), maxScale});
    const double ox = (sz - all.width() * scale) / 2 - all.x0 * scale;
    const double oy = (sz - all.height() * scale) / 2 - all.y0 * scale;
    doc.Add(svg::Ellipse(sz / 2, (sz + all.height() * scale) / 2 - 2, all.width() * scale * 0.42,
                         sz * 0.035, {{"fill", "#000"}, {"fill-opacity", ".15"}}));
    int k = 0;
    for (const CastleSprite* sp : images) {
        const double x = (sp->x - sp->width / 2.0) * scale + ox;
        const double y = (sp->y - sp->height / 2.0) * scale + oy;
        // Named after the image, so icons shown side by side in one document keep apart.
        doc.Add(Nest(*sp, x, y, sp->width * scale, sp->height * scale,
                     "i" + std::to_string(k++) + sp->name + "_"));
    }
    return doc.str();
}

std::string ComposeCastle(const std::vector<const CastleSprite*>& images) {
    svg::Document doc(kPictureWidth, kPictureHeight);
    int k = 0;
    for (const CastleSprite* sp : images)
        doc.Add(Nest(*sp, sp->x - sp->width / 2.0, sp->y - sp->height / 2.0, sp->width, sp->height,
                     "p" + std::to_string(k++) + "_"));
    return doc.str();
}

CastleComposer::CastleComposer(int castleId, std::string title) {
    art_.castleId = castleId;
    art_.title = std::move(title);
}

void CastleComposer::Add(const std::string& name, const Sketch& sketch) {
    if (sketch.empty()) return;
    const Box f = sketch.Frame();
    CastleSprite sp;
    sp.name = name;
    sp.width = static_cast<int>(std::lround(f.width()));
    sp.height = static_cast<int>(std::lround(f.height()));
    sp.x = static_cast<int>(std::lround(f.x0 + f.width() / 2));
    sp.y = static_cast<int>(std::lround(f.y0 + f.height() / 2));
    sp.svg = sketch.Document();
    art_.sprites.push_back(std::move(sp));
}

}  // namespace ks::art
