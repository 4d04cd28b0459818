#include "art/castles/castle_art.h"

#include <algorithm>
#include <cmath>

#include "art/castles/castle_builders.h"
#include "art/castles/castle_style.h"
#include "art/svg.h"

namespace ks::art {

// The drawing kit the castles are made with.
using namespace castle;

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
    if (images.size() > 1 && all.width() * all.height() > 1.6 * covered) {
        // Images spread over the picture (flags on every tower) would shrink to specks, so
        // they are set side by side in a grid instead, all at one scale.
        // The grid (columns by rows) that shows the images largest.
        const int n = static_cast<int>(images.size());
        int cols = 1;
        double scale = 0;
        for (int tryCols = 1; tryCols <= n; ++tryCols) {
            const int tryRows = (n + tryCols - 1) / tryCols;
            double s = maxScale;
            for (const CastleSprite* sp : images)
                s = std::min(
                    {s, room / tryCols * 0.92 / sp->width, room / tryRows * 0.92 / sp->height});
            if (s > scale + 1e-9) {
                scale = s;
                cols = tryCols;
            }
        }
        const int rows = (n + cols - 1) / cols;
        const double cw = room / cols, ch = room / rows;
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
    // A long low part (a curtain wall, a terrace) shows a piece of itself at a readable
    // size rather than the whole as a thin strip.
    Box view = all;
    const double longest = 2.2;
    if (view.width() > longest * view.height()) {
        const double cx = (view.x0 + view.x1) / 2, half = longest * view.height() / 2;
        view = Box::Of(cx - half, view.y0, cx + half, view.y1);
    }
    const double scale = std::min({room / view.width(), room / view.height(), maxScale});
    const double w = view.width() * scale, h = view.height() * scale;
    const double ox = (sz - w) / 2, oy = (sz - h) / 2;
    doc.Add(svg::Ellipse(sz / 2, oy + h - 2, w * 0.42, sz * 0.035,
                         {{"fill", "#000"}, {"fill-opacity", ".15"}}));
    // One frame in picture coordinates, cut to the view, holds all the images.
    std::string inner;
    int k = 0;
    for (const CastleSprite* sp : images) {
        // Named after the image, so icons shown side by side in one document keep apart.
        inner += Nest(*sp, sp->x - sp->width / 2.0, sp->y - sp->height / 2.0, sp->width, sp->height,
                      "i" + std::to_string(k++) + sp->name + "_");
    }
    doc.Add("<svg x=\"" + Num(ox) + "\" y=\"" + Num(oy) + "\" width=\"" + Num(w) + "\" height=\"" +
            Num(h) + "\" viewBox=\"" + Num(view.x0) + " " + Num(view.y0) + " " + Num(view.width()) +
            " " + Num(view.height()) + "\">" + inner + "</svg>");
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
