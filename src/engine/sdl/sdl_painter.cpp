#include "engine/sdl/sdl_painter.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/art_cache.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/sdl/svg_helper.h"
#include "engine/sdl/svg_rasterizer.h"
#include "engine/sdl/texture_tint.h"
#include "engine/text_fit.h"

namespace ks {

namespace {

constexpr size_t kCacheBudget = 96u << 20;  // bytes of cached pixels before old ones go
constexpr uint64_t kUnusedPaints = 180;     // paints a picture may go unused and be kept
constexpr uint64_t kUnusedMs = 2000;        // or milliseconds, on a screen that paints rarely
constexpr uint64_t kUnusedCheckEvery = 60;
constexpr uint64_t kUnusedCheckMs = 1000;
constexpr uint32_t kStillPaintsForBase = 30;  // paints a backdrop must hold to be kept whole
constexpr int kMaxTexture = 4096;
constexpr uint64_t kSettleMs = 250;  // a picture whose size held this long is drawn exactly
// Pictures that take this long to draw are kept in the picture cache. Every one is: a start
// that finds them all there never runs the rasterizer, whose code then stays out of memory,
// and reading a small picture back is quicker than drawing it.
constexpr double kCacheAfterMs = 0.0;
// DejaVu's line height is about 1.164 times its point size.
constexpr float kLineToPoint = 1.f / 1.164f;

const char* FontPath(Font font) {
    switch (font) {
        case Font::SANS:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case Font::SANS_BOLD:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case Font::SERIF:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
        case Font::SERIF_BOLD:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
        case Font::CONDENSED:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
        case Font::CONDENSED_BOLD:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
        case Font::SYMBOL:
            return "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Sizes are rounded up in steps of about an eighth, so a picture that grows or shrinks a
// little (a card in flight) reuses its texture instead of being rasterized every frame.
int Bucket(float px) {
    int s = static_cast<int>(std::ceil(px));
    if (s <= 16) return std::max(s, 1) <= 8 ? 8 : 16;
    int step = 1;
    while ((step << 4) < s) step <<= 1;
    s = (s + step - 1) / step * step;
    return std::min(s, kMaxTexture);
}

SDL_Color ToSdl(const Color& c, float alpha) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

SDL_Texture* TextureFromRgba(SDL_Renderer* r, const RgbaImage& img, bool readable) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(img.pixels.data()), img.width, img.height, 32, img.width * 4,
        SDL_PIXELFORMAT_ABGR8888);  // bytes R, G, B, A on little-endian machines
    if (!s) return nullptr;
    SDL_Texture* t = TextureFromSurface(r, s, readable);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Neither sheared nor flattened: a turn and a scale at most, so it is a blit.
bool Unsheared(const Affine2& world) {
    const float sx = world.ScaleX(), sy = world.ScaleY();
    return sx > 0 && sy > 0 &&
           std::fabs(world.a * world.c + world.b * world.d) < 1e-4f * (sx * sy + 1e-6f);
}

// A picture made at the box's size is copied at its own whole pixels: cutting the box to
// whole pixels would otherwise squeeze the picture by one, blurring it and costing a
// stretch instead of a copy.
void SnapToPicture(float& w, float& h, int pictureW, int pictureH) {
    if (std::fabs(w - static_cast<float>(pictureW)) < 1.f &&
        std::fabs(h - static_cast<float>(pictureH)) < 1.f) {
        w = static_cast<float>(pictureW);
        h = static_cast<float>(pictureH);
    }
}

// The largest upright box of wholly opaque pixels found about the picture's middle, grown
// from its middle row outwards or from its middle column, whichever gives more (a card
// with round corners: all but the corner rows). Empty when the middle is not opaque.
SDL_Rect OpaqueBox(const RgbaImage& img) {
    const int w = img.width, h = img.height;
    if (w < 8 || h < 8) return {};
    auto opaque = [&](int x, int y) {
        return img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) +
                           static_cast<size_t>(x)) *
                              4 +
                          3] == 255;
    };
    // `across` false: grows along rows first; true: along columns (x and y swapped).
    auto grow = [&](bool across) -> SDL_Rect {
        const int n = across ? h : w, m = across ? w : h;
        auto at = [&](int i, int j) { return across ? opaque(j, i) : opaque(i, j); };
        const int ci = n / 2, cj = m / 2;
        if (!at(ci, cj)) return {};
        int i0 = ci, i1 = ci + 1;
        while (i0 > 0 && at(i0 - 1, cj)) --i0;
        while (i1 < n && at(i1, cj)) ++i1;
        auto line = [&](int j) {
            for (int i = i0; i < i1; ++i)
                if (!at(i, j)) return false;
            return true;
        };
        int j0 = cj, j1 = cj + 1;
        while (j0 > 0 && line(j0 - 1)) --j0;
        while (j1 < m && line(j1)) ++j1;
        return across ? SDL_Rect{j0, i0, j1 - j0, i1 - i0} : SDL_Rect{i0, j0, i1 - i0, j1 - j0};
    };
    const SDL_Rect a = grow(false), b = grow(true);
    return a.w * a.h >= b.w * b.h ? a : b;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const Resources& resources)
    : renderer_(renderer), resources_(resources) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The software renderer draws into memory that keeps its pixels from frame to frame, so
    // only what changed needs painting; a graphics card's buffers are undefined after each
    // present and are painted whole.
    SDL_RendererInfo info;
    keepsPixels_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPainter::~SdlPainter() {
    for (auto& [k, e] : textures_) Destroy(e);
    if (base_) SDL_DestroyTexture(base_);
    for (auto& [k, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    for (auto& [k, s] : resourceImages_) SDL_FreeSurface(s);
}

TTF_Font* SdlPainter::FontFor(Font font, int pointSize) {
    pointSize = std::clamp(pointSize, 4, 512);
    auto key = std::make_pair(static_cast<int>(font), pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastFrame = frame_;
        it->second.lastTicks = SDL_GetTicks64();
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFont(FontPath(font), pointSize);
    if (!f && font != Font::SANS) f = TTF_OpenFont(FontPath(Font::SANS), pointSize);
    if (!f) Log(std::string("font: cannot open ") + FontPath(font));
    fonts_[key] = {f, frame_, SDL_GetTicks64()};
    return f;
}

RgbaImage SdlPainter::DrawSvg(std::string_view svg, int width, int height) {
    RgbaImage img;
    if (!svgHelper_ || !svgHelper_->Rasterize(svg, width, height, img))
        img = RasterizeSvg(svg, width, height);
    return img;
}

SDL_Surface* SdlPainter::RenderToSurface(const Image& image, int width, int height) {
    RgbaImage img;
    if (image.kind() == Image::Kind::SVG) {
        img = DrawSvg(image.svg(), width, height);
    } else if (image.resourceName().ends_with(".svg")) {
        if (auto text = resources_.ReadText(image.resourceName()))
            img = DrawSvg(*text, width, height);
    } else if (auto path = resources_.Find(image.resourceName())) {
        img = ReadPng(path->string());
    }
    if (img.empty()) return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    for (int y = 0; y < img.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    img.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4,
                    static_cast<size_t>(img.width) * 4);
    return s;
}

SdlPainter::Entry* SdlPainter::ImageTexture(const Image& image, int width, int height) {
    const bool raster =
        image.kind() == Image::Kind::RESOURCE && !image.resourceName().ends_with(".svg");
    // Bitmaps are loaded once at their own size; SVG at the size they are drawn.
    std::string key = "i" + std::to_string(image.id());
    if (!raster) key += ":" + std::to_string(width) + "x" + std::to_string(height);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastFrame = frame_;
        it->second.lastTicks = ticks_;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry e;
    e.lastFrame = frame_;
    e.lastTicks = ticks_;
    if (raster) {
        SDL_Surface* s = RenderToSurface(image, 0, 0);
        if (s) {
            e.texture = TextureFromSurface(renderer_, s, keepsPixels_);
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
        } else {
            Log("image: cannot load " + image.resourceName());
        }
    } else {
        std::string svgText;
        if (image.kind() == Image::Kind::SVG) {
            svgText = image.svg();
        } else if (auto t = resources_.ReadText(image.resourceName())) {
            svgText = *t;
        }
        RgbaImage img;
        if (artCache_ && artCache_->Load(svgText, width, height, img.pixels)) {
            img.width = width;
            img.height = height;
        } else {
            const uint64_t start = SDL_GetPerformanceCounter();
            img = DrawSvg(svgText, width, height);
            const double ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                              static_cast<double>(SDL_GetPerformanceFrequency());
            // Quick pictures are drawn again next time; reading them back would cost as much.
            if (artCache_ && !img.empty() && ms >= kCacheAfterMs)
                artCache_->Store(svgText, width, height, img.pixels);
        }
        if (img.empty()) Log("image: cannot draw " + image.key());
        e.texture = img.empty() ? nullptr : TextureFromRgba(renderer_, img, keepsPixels_);
        if (e.texture) e.opaque = OpaqueBox(img);
        e.width = width;
        e.height = height;
    }
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    e.bytes = e.pictureBytes();
    cachedBytes_ += e.bytes;
    auto& slot = textures_[key] = e;
    return slot.texture ? &slot : nullptr;
}

SdlPainter::Entry* SdlPainter::TextTexture(const Text& text, int pixelSize, int wrapPx) {
    const int outlinePx = TextOutlinePixels(text, pixelSize);
    std::string key =
        "t" + std::to_string(static_cast<int>(text.font)) + ":" + std::to_string(pixelSize) + ":" +
        std::to_string(wrapPx) + ":" + std::to_string(outlinePx) + ":" +
        std::to_string(wrapPx > 0 ? static_cast<int>(text.align) : 0) + ":" + text.text;
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastFrame = frame_;
        it->second.lastTicks = ticks_;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry e;
    e.lastFrame = frame_;
    e.lastTicks = ticks_;
    const int point =
        std::max(4, static_cast<int>(std::lround(static_cast<float>(pixelSize) * kLineToPoint)));
    TTF_Font* font = FontFor(text.font, point);
    if (font) {
        const SDL_Color white{255, 255, 255, 255};
        // Broken lines line up as the text does: centred, or on its left or right edge.
        TTF_SetFontWrappedAlign(font, text.align == TextAlign::LEFT    ? TTF_WRAPPED_ALIGN_LEFT
                                      : text.align == TextAlign::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
        auto render = [&](int outline, SDL_Color c) {
            TTF_SetFontOutline(font, outline);
            SDL_Surface* s = wrapPx > 0
                                 ? TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), c,
                                                                  static_cast<Uint32>(wrapPx))
                                 : TTF_RenderUTF8_Blended(font, text.text.c_str(), c);
            TTF_SetFontOutline(font, 0);
            return s;
        };
        SDL_Surface* fill = render(0, white);
        if (fill && outlinePx > 0) {
            // The outline colour is baked in; the fill stays white so the text colour tints it.
            const SDL_Color oc = ToSdl(text.outlineColor, 1);
            SDL_Surface* edge = render(outlinePx, oc);
            if (edge) {
                SDL_Rect at{outlinePx, outlinePx, fill->w, fill->h};
                SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(fill, nullptr, edge, &at);
                SDL_FreeSurface(fill);
                fill = edge;
            }
        }
        if (fill) {
            e.texture = TextureFromSurface(renderer_, fill, keepsPixels_);
            e.width = fill->w;
            e.height = fill->h;
            SDL_FreeSurface(fill);
        }
    }
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    e.bytes = e.pictureBytes();
    cachedBytes_ += e.bytes;
    auto& slot = textures_[key] = e;
    return slot.texture ? &slot : nullptr;
}

Vec2 SdlPainter::MeasureText(const std::string& text, Font font, float pixelSize, float wrapPx) {
    const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    TTF_Font* f = FontFor(
        font, std::max(4, static_cast<int>(std::lround(static_cast<float>(px) * kLineToPoint))));
    if (!f || text.empty()) return {0, static_cast<float>(px)};
    int w = 0, h = 0;
    if (wrapPx > 0) {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPx));
        if (s) {
            w = s->w;
            h = s->h;
            SDL_FreeSurface(s);
        }
    } else {
        TTF_SizeUTF8(f, text.c_str(), &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlPainter::StraightPixels(const Prepared& p, const Camera& camera, SDL_Rect& out) const {
    const Affine2& world = p.world;
    if (!Unsheared(world)) return false;
    if (std::fabs(std::atan2(world.b, world.a) * 180.f / 3.14159265f) >= 0.01f) return false;
    const float sx = world.ScaleX(), sy = world.ScaleY();
    const bool picture = p.tex || p.image;
    const bool mirrored = p.flipX || (p.flipY != (world.Determinant() < 0));
    if (picture && mirrored) return false;
    const float ppu = camera.pixelsPerUnit();
    const Vec2 c = camera.WorldToScreen(world.Apply({(p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2}));
    float w = (p.x1 - p.x0) * sx * ppu, h = (p.y1 - p.y0) * sy * ppu;
    const float left = c.x - w / 2, top = c.y - h / 2;
    int tw = p.texW, th = p.texH;
    if (!p.image && p.tex) SDL_QueryTexture(p.tex, nullptr, nullptr, &tw, &th);
    if (picture) SnapToPicture(w, h, tw, th);
    // Cut as the software renderer cuts a box: each number to the whole pixel towards zero.
    out = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(w), static_cast<int>(h)};
    return true;
}

void SdlPainter::Quad(SDL_Texture* tex, const Affine2& world, float x0, float y0, float x1,
                      float y1, const Camera& camera, SDL_Color color, bool flipX, bool flipY) {
    const float ppu = camera.pixelsPerUnit();
    // A turned or mirrored picture is still a blit, much faster than triangles (the software
    // renderer especially), so triangles are kept for sheared pictures.
    if (tex && Unsheared(world)) {
        if (world.Determinant() < 0) flipY = !flipY;  // a mirrored axis: turn the picture over
        const float angle = std::atan2(world.b, world.a) * 180.f / 3.14159265f;
        const Vec2 c = camera.WorldToScreen(world.Apply({(x0 + x1) / 2, (y0 + y1) / 2}));
        const float w = (x1 - x0) * world.ScaleX() * ppu, h = (y1 - y0) * world.ScaleY() * ppu;
        SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
        if (int tw = 0, th = 0; SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0)
            SnapToPicture(dst.w, dst.h, tw, th);
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // SDL turns clockwise on screen; our angles turn counter-clockwise with y up.
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};  // TL, TR, BR, BL
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 s = camera.WorldToScreen(world.Apply(corners[i]));
        v[i].position = {s.x, s.y};
        v[i].color = color;
        v[i].tex_coord = uv[i];
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

bool SdlPainter::PrepareSprite(const DrawItem& item, const Camera& camera, Prepared& p) {
    const Sprite& s = *item.sprite;
    p.x0 = -s.pivot.x * s.size.x;
    p.x1 = (1 - s.pivot.x) * s.size.x;
    p.y0 = -s.pivot.y * s.size.y;
    p.y1 = (1 - s.pivot.y) * s.size.y;
    p.color = ToSdl(s.color, s.alpha);
    p.flipX = s.flipX;
    p.flipY = s.flipY;
    p.tex = nullptr;
    if (s.image) {
        const float ppu = camera.pixelsPerUnit();
        const float w = item.world.ScaleX() * s.size.x * ppu,
                    h = item.world.ScaleY() * s.size.y * ppu;
        if (w < 0.5f || h < 0.5f) return false;
        // A picture drawn at its exact size is a plain copy, the fastest thing a renderer
        // does. One that is growing or shrinking uses sizes in steps instead, so it is not
        // rasterized again every frame, and gets its exact size once it has settled.
        const int W = std::max(1, static_cast<int>(std::lround(w))),
                  H = std::max(1, static_cast<int>(std::lround(h)));
        auto [it, fresh] = tracks_.try_emplace(&s, Track{W, H, 0, frame_});
        Track& t = it->second;
        t.seenFrame = frame_;
        const uint64_t now = SDL_GetTicks64();
        if (!fresh && (t.w != W || t.h != H)) {
            t.w = W;
            t.h = H;
            t.changedTicks = now;
            settleTicks_ = now;
        }
        const bool resizing = t.changedTicks != 0 && now - t.changedTicks < kSettleMs;
        const int tw = resizing ? Bucket(w) : std::min(W, kMaxTexture);
        const int th = resizing ? Bucket(h) : std::min(H, kMaxTexture);
        const bool raster =
            s.image->kind() == Image::Kind::RESOURCE && !s.image->resourceName().ends_with(".svg");
        if (raster) {
            // A bitmap has a size of its own, known once it is loaded.
            Entry* e = ImageTexture(*s.image, tw, th);
            if (!e) return false;
            p.tex = e->texture;
            p.entry = e;
        } else {
            // Drawn at this size when it is first painted (a kept backdrop's pictures are
            // not painted again, and so can go).
            p.image = s.image.get();
            p.imageId = s.image->id();
            p.texW = tw;
            p.texH = th;
        }
    }
    return true;
}

bool SdlPainter::PrepareText(const DrawItem& item, const Camera& camera, Prepared& p) {
    const Text& t = *item.text;
    const float scale = item.world.ScaleY();
    const float ppu = camera.pixelsPerUnit() * (scale > 0 ? scale : 1);
    TextFit fit{static_cast<int>(std::lround(t.size * ppu)), 0};
    if (t.fitWidth > 0 && t.wrapWidth <= 0) {
        // Fitting measures the text, sometimes at several sizes: once per text and size. The
        // key holds the numbers' own bytes (formatting them costs more than the lookup).
        std::string key;
        key.reserve(40 + t.text.size());
        auto put = [&key](const auto& v) {
            key.append(reinterpret_cast<const char*>(&v), sizeof v);
        };
        put(static_cast<int>(t.font));
        put(ppu);
        put(t.size);
        put(t.fitWidth);
        put(t.fitLines);
        put(t.fitHeight);
        put(t.outline);
        key += t.text;
        auto it = fits_.find(key);
        if (it == fits_.end()) {
            if (fits_.size() > 4000) fits_.clear();
            it = fits_.emplace(key, FitText(t, ppu, *this)).first;
        }
        fit = it->second;
    }
    const int px = fit.pixelSize;
    if (px < 2) return false;
    const int wrapPx =
        t.wrapWidth > 0 ? static_cast<int>(std::lround(t.wrapWidth * ppu)) : fit.wrapPx;
    Entry* e = TextTexture(t, px, wrapPx);
    if (!e) return false;
    const float w = static_cast<float>(e->width) / ppu, h = static_cast<float>(e->height) / ppu;
    float x0 = -w / 2;
    if (t.align == TextAlign::LEFT) x0 = 0;
    if (t.align == TextAlign::RIGHT) x0 = -w;
    p.tex = e->texture;
    p.x0 = x0;
    p.x1 = x0 + w;
    p.y0 = -h / 2;
    p.y1 = h / 2;
    p.color = ToSdl(t.color, t.alpha);
    p.flipX = p.flipY = false;
    return true;
}

namespace {
// An opaque plain rectangle over the whole window (the dark layer of a screen change):
// nothing drawn before it can be seen.
bool CoversWindow(const DrawItem& item, const Camera& camera) {
    if (item.kind != DrawItem::Kind::SPRITE || item.sprite->image) return false;
    const Sprite& s = *item.sprite;
    if (s.alpha * s.color.a < 0.999f || std::fabs(item.world.b) > 1e-6f ||
        std::fabs(item.world.c) > 1e-6f)
        return false;
    const Vec2 lo = item.world.Apply({-s.pivot.x * s.size.x, -s.pivot.y * s.size.y});
    const Vec2 hi = item.world.Apply({(1 - s.pivot.x) * s.size.x, (1 - s.pivot.y) * s.size.y});
    const Vec2 a = camera.WorldToScreen({std::min(lo.x, hi.x), std::max(lo.y, hi.y)});
    const Vec2 b = camera.WorldToScreen({std::max(lo.x, hi.x), std::min(lo.y, hi.y)});
    return a.x <= 0 && a.y <= 0 && b.x >= static_cast<float>(camera.pixelWidth()) &&
           b.y >= static_cast<float>(camera.pixelHeight());
}

// The pixels a quad may touch: its corners on screen, and a margin for the smoothing of
// edges and the rounding of a turned picture's size.
PixelRect QuadBounds(const Affine2& world, float x0, float y0, float x1, float y1,
                     const Camera& camera) {
    float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const Vec2& c : corners) {
        const Vec2 s = camera.WorldToScreen(world.Apply(c));
        lx = std::min(lx, s.x);
        ly = std::min(ly, s.y);
        hx = std::max(hx, s.x);
        hy = std::max(hy, s.y);
    }
    constexpr float kMargin = 3;
    auto clampInt = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
    return {clampInt(std::floor(lx - kMargin)), clampInt(std::floor(ly - kMargin)),
            clampInt(std::ceil(hx + kMargin)), clampInt(std::ceil(hy + kMargin))};
}

// Folds bytes into a 64-bit FNV-1a hash.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void Add(const T& v) {
        const auto* b = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
};

uint64_t HashPrepared(const void* tex, uint64_t imageId, int texW, int texH, const Affine2& w,
                      const float (&box)[4], SDL_Color color, bool flipX, bool flipY) {
    Fnv f;
    f.Add(tex);
    f.Add(imageId);
    f.Add(texW);
    f.Add(texH);
    f.Add(w);
    f.Add(box);
    f.Add(color);
    f.Add(static_cast<unsigned char>((flipX ? 1 : 0) | (flipY ? 2 : 0)));
    return f.h;
}

uint64_t HashPrepared(const void* tex, uint64_t imageId, int texW, int texH, const SDL_Rect& pixels,
                      SDL_Color color) {
    Fnv f;
    f.Add(tex);
    f.Add(imageId);
    f.Add(texW);
    f.Add(texH);
    f.Add(pixels);
    f.Add(color);
    return f.h;
}
}  // namespace

bool SdlPainter::ClipSensitive(const Prepared& p) const {
    // An upright copy whose whole pixels differ from its picture's is stretched by the
    // software renderer, and a stretch that is cut by a clip samples differently.
    if (!p.straight || (!p.tex && !p.image)) return false;
    int tw = p.texW, th = p.texH;
    if (!p.image) SDL_QueryTexture(p.tex, nullptr, nullptr, &tw, &th);
    return p.pixels.w != tw || p.pixels.h != th;
}

void SdlPainter::Paint(const DrawList& list, const Camera& camera) {
    ++frame_;
    ticks_ = SDL_GetTicks64();
    bool whole = !keepsPixels_ || !partialAllowed_ || invalidated_ ||
                 camera.pixelWidth() != lastW_ || camera.pixelHeight() != lastH_;
    if (WantsRepaint()) settleTicks_ = 0;  // this paint draws the settled pictures sharp
    size_t first = 0;
    for (size_t i = list.items.size(); i-- > 0;)
        if (CoversWindow(list.items[i], camera)) {
            first = i;
            break;
        }
    prepared_.clear();
    painted_.swap(lastPainted_);
    painted_.clear();
    for (size_t i = first; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        Prepared p;
        p.world = item.world;
        const bool ok = item.kind == DrawItem::Kind::SPRITE ? PrepareSprite(item, camera, p)
                                                            : PrepareText(item, camera, p);
        if (!ok) continue;
        const void* id = item.kind == DrawItem::Kind::SPRITE ? static_cast<const void*>(item.sprite)
                                                             : static_cast<const void*>(item.text);
        p.straight = StraightPixels(p, camera, p.pixels);
        uint64_t hash = 0;
        if (p.straight) {
            // Its whole pixels decide what it paints, not where in them its box lies.
            const SDL_Rect& r = p.pixels;
            p.bounds = {r.x, r.y, r.x + r.w, r.y + r.h};
            hash = HashPrepared(p.tex, p.imageId, p.texW, p.texH, r, p.color);
        } else {
            p.bounds = QuadBounds(p.world, p.x0, p.y0, p.x1, p.y1, camera);
            const float box[4] = {p.x0, p.y0, p.x1, p.y1};
            hash = HashPrepared(p.tex, p.imageId, p.texW, p.texH, p.world, box, p.color, p.flipX,
                                p.flipY);
        }
        painted_.push_back({id, p.bounds, hash});
        prepared_.push_back(p);
    }
    lastW_ = camera.pixelWidth();
    lastH_ = camera.pixelHeight();
    invalidated_ = false;
    lastDamage_.clear();
    lastMotion_ = 0;
    std::vector<bool> sensitive;
    if (!whole) {
        lastDamage_ = FindDamage(lastPainted_, painted_, lastW_, lastH_, 8, &lastMotion_);
        // A stretched picture that a damaged rectangle cuts is repainted whole, and with it
        // whatever lies over it there.
        sensitive.resize(prepared_.size());
        for (size_t i = 0; i < prepared_.size(); ++i) sensitive[i] = ClipSensitive(prepared_[i]);
        const PixelRect window{0, 0, lastW_, lastH_};
        for (bool grew = true; grew;) {
            grew = false;
            for (PixelRect& r : lastDamage_)
                for (size_t i = 0; i < prepared_.size(); ++i) {
                    const PixelRect b = prepared_[i].bounds.Intersection(window);
                    if (sensitive[i] && b.Intersects(r) && r.Union(b) != r) {
                        r = r.Union(b);
                        grew = true;
                    }
                }
            if (grew) {
                std::vector<PaintedItem> none, rects;
                for (const PixelRect& r : lastDamage_) rects.push_back({&r, r, 0});
                lastDamage_ = FindDamage(none, rects, lastW_, lastH_);
            }
        }
        long long area = 0;
        for (const auto& r : lastDamage_) area += r.area();
        // Past about half the window, one clear and one pass are cheaper than clipping.
        whole = area * 2 > static_cast<long long>(lastW_) * lastH_;
    }
    const size_t base = UpdateBase(camera);
    // Every picture above the kept backdrop stays at hand, painted this time or not; only
    // the backdrop's own pictures may go unused.
    for (size_t i = base; i < prepared_.size(); ++i) Resolve(prepared_[i]);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    if (whole) {
        lastDamage_ = {PixelRect{0, 0, lastW_, lastH_}};
        if (base)
            SDL_RenderCopy(renderer_, base_, nullptr, nullptr);
        else
            SDL_RenderClear(renderer_);
        for (size_t i = base; i < prepared_.size(); ++i) Emit(prepared_[i], camera);
    } else {
        for (const PixelRect& r : lastDamage_) Repaint(r, base, camera, sensitive);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    Trim();
}

PixelRect SdlPainter::OpaqueCover(Prepared& p) {
    // Copied as it is: upright, at its picture's own size, neither faded nor tinted other
    // than through a tinted copy of its own.
    const Entry* e = p.entry;
    if (!p.straight || !p.tex || !e || e->opaque.w <= 0 || p.pixels.w != e->width ||
        p.pixels.h != e->height || p.color.a != 255)
        return {};
    SDL_Color mod;
    CopySource(p, mod);
    if ((mod.r & mod.g & mod.b) != 255) return {};  // no tinted copy to be had
    const int x = p.pixels.x + e->opaque.x, y = p.pixels.y + e->opaque.y;
    return {x, y, x + e->opaque.w, y + e->opaque.h};
}

void SdlPainter::RepaintAll(const PixelRect& r, size_t base, const Camera& camera) {
    const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (base) {
        SDL_RenderCopy(renderer_, base_, &clip, &clip);
    } else {
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderFillRect(renderer_, &clip);
    }
    for (size_t i = base; i < prepared_.size(); ++i)
        if (prepared_[i].bounds.Intersects(r)) Emit(prepared_[i], camera);
}

void SdlPainter::Repaint(const PixelRect& r, size_t base, const Camera& camera,
                         const std::vector<bool>& sensitive) {
    // The item whose opaque box hides most of the rectangle (a card's face: all but its
    // corners). A stretched picture is never cut, so a rectangle with one is painted whole.
    size_t cover = prepared_.size();
    PixelRect inside;
    for (size_t i = base; i < prepared_.size(); ++i) {
        if (!prepared_[i].bounds.Intersects(r)) continue;
        if (i < sensitive.size() && sensitive[i]) return RepaintAll(r, base, camera);
        const PixelRect o = OpaqueCover(prepared_[i]).Intersection(r);
        if (o.area() > inside.area()) {
            inside = o;
            cover = i;
        }
    }
    // A small box is not worth the cut.
    if (cover == prepared_.size() || inside.area() * 4 < r.area())
        return RepaintAll(r, base, camera);
    // Around the box as usual; inside it, the item's own pixels and what lies over them.
    const PixelRect around[] = {{r.x0, r.y0, r.x1, inside.y0},
                                {r.x0, inside.y1, r.x1, r.y1},
                                {r.x0, inside.y0, inside.x0, inside.y1},
                                {inside.x1, inside.y0, r.x1, inside.y1}};
    for (const PixelRect& a : around)
        if (!a.empty()) RepaintAll(a, base, camera);
    const SDL_Rect clip{inside.x0, inside.y0, inside.x1 - inside.x0, inside.y1 - inside.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    Emit(prepared_[cover], camera, true);
    for (size_t i = cover + 1; i < prepared_.size(); ++i)
        if (prepared_[i].bounds.Intersects(inside)) Emit(prepared_[i], camera);
}

SDL_Texture* SdlPainter::CopySource(Prepared& p, SDL_Color& mod) {
    mod = p.color;
    // A tinted plain copy takes the picture tinted beforehand.
    if ((mod.r & mod.g & mod.b) != 255 && p.entry && p.pixels.w == p.entry->width &&
        p.pixels.h == p.entry->height)
        if (SDL_Texture* t = Tinted(*p.entry, mod)) {
            mod = {255, 255, 255, mod.a};
            return t;
        }
    return p.tex;
}

bool SdlPainter::Resolve(Prepared& p) {
    if (p.image && !p.tex) {
        Entry* e = ImageTexture(*p.image, p.texW, p.texH);
        if (e) p.tex = e->texture;
        p.entry = e;
    }
    return !p.image || p.tex;
}

void SdlPainter::Emit(Prepared& p, const Camera& camera, bool copy) {
    if (!Resolve(p)) return;  // a picture that cannot be drawn
    if (p.straight) {
        const SDL_Color& c = p.color;
        if (p.tex) {
            SDL_Color mod;
            SDL_Texture* tex = CopySource(p, mod);
            SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(tex, mod.a);
            // Opaque pixels blend to exactly their own colour; copying them is cheaper.
            if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, tex, nullptr, &p.pixels);
            if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        } else {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, &p.pixels);
        }
        return;
    }
    Quad(p.tex, p.world, p.x0, p.y0, p.x1, p.y1, camera, p.color, p.flipX, p.flipY);
}

size_t SdlPainter::UpdateBase(const Camera& camera) {
    // How many paints in a row each item (by its place in the list) has looked the same.
    std::vector<uint32_t> still(painted_.size(), 0);
    for (size_t i = 0; i < painted_.size() && i < lastPainted_.size(); ++i) {
        const PaintedItem &now = painted_[i], &was = lastPainted_[i];
        if (now.id == was.id && now.hash == was.hash && now.bounds == was.bounds)
            still[i] = (i < still_.size() ? still_[i] : 0) + 1;
    }
    still_ = std::move(still);
    if (!keepsPixels_ || !partialAllowed_) return 0;
    size_t count = 0;
    while (count < still_.size() && still_[count] >= kStillPaintsForBase) ++count;
    if (count < 2) {  // one picture is painted as fast as its copy
        if (base_) SDL_DestroyTexture(base_);
        base_ = nullptr;
        return 0;
    }
    uint64_t key = 1469598103934665603ull ^ count;
    for (size_t i = 0; i < count; ++i) key = (key ^ painted_[i].hash) * 1099511628211ull;
    if (base_ && baseKey_ == key && baseW_ == lastW_ && baseH_ == lastH_) return count;
    // The still pictures at the bottom (a screen's backdrop) are painted once into a picture
    // of their own, the same way they would be painted into the window, and copied from it.
    if (!base_ || baseW_ != lastW_ || baseH_ != lastH_) {
        if (base_) SDL_DestroyTexture(base_);
        base_ =
            SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, lastW_, lastH_);
        baseW_ = lastW_;
        baseH_ = lastH_;
        if (!base_) return 0;
        SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, base_) != 0) return 0;
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    for (size_t i = 0; i < count; ++i) Emit(prepared_[i], camera);
    SDL_SetRenderTarget(renderer_, nullptr);
    baseKey_ = key;
    return count;
}

bool SdlPainter::WantsRepaint() const {
    return settleTicks_ != 0 && SDL_GetTicks64() - settleTicks_ >= kSettleMs;
}

SDL_Texture* SdlPainter::Tinted(Entry& e, SDL_Color color) {
    if (!keepsPixels_ || !e.texture) return nullptr;  // a graphics device tints for nothing
    const uint32_t rgb =
        static_cast<uint32_t>(color.r) << 16 | static_cast<uint32_t>(color.g) << 8 | color.b;
    for (Entry::Tint& t : e.tints)
        if (t.rgb == rgb) {
            t.lastFrame = frame_;
            return t.texture;
        }
    // A shade this paint has not used is tinted again: a pulse keeps one texture, stepping
    // it from shade to shade. One picture painted in several colours at once keeps a texture
    // for each, up to a few; beyond that the one used longest ago is tinted again.
    constexpr size_t kMostTints = 8;
    Entry::Tint* slot = nullptr;
    for (Entry::Tint& t : e.tints)
        if (t.lastFrame != frame_ && (!slot || t.lastFrame < slot->lastFrame)) slot = &t;
    if (!slot && e.tints.size() >= kMostTints)
        slot = &*std::min_element(e.tints.begin(), e.tints.end(), [](const auto& a, const auto& b) {
            return a.lastFrame < b.lastFrame;
        });
    if (!slot) {
        SDL_Texture* t = TintTexture(renderer_, e.width, e.height);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        e.tints.push_back({rgb, t, frame_});
        const size_t bytes = e.pictureBytes();
        e.bytes += bytes;
        cachedBytes_ += bytes;
        slot = &e.tints.back();
    }
    // Copied with its blending afterwards, its soft edges round as an untinted picture's do.
    slot->rgb = rgb;
    slot->lastFrame = frame_;
    if (!TintInto(e.texture, slot->texture, color)) {
        slot->rgb = ~0u;  // holds no shade now
        return nullptr;
    }
    return slot->texture;
}

void SdlPainter::Destroy(Entry& e) {
    SDL_DestroyTexture(e.texture);
    for (const Entry::Tint& t : e.tints) SDL_DestroyTexture(t.texture);
    e.tints.clear();
}

size_t SdlPainter::ReleaseUnused(bool everything) {
    // The picture helper goes once nothing has been drawn for a while.
    if (svgHelper_) svgHelper_->EndIfIdle();
    const uint64_t now = SDL_GetTicks64();
    if (!everything && now - lastUnusedCheck_ < kUnusedCheckMs) return 0;
    lastUnusedCheck_ = now;
    // Pictures and texts not painted for a while (a caption that has gone, a card at the
    // sizes it passed through in flight, the pictures of a backdrop that is kept whole) are
    // let go; those that take long to draw come back from the picture cache. What the last
    // paint used stays, however long ago that was.
    size_t released = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& e = it->second;
        if (e.lastFrame < frame_ && (everything || e.lastFrame + kUnusedPaints < frame_ ||
                                     now - e.lastTicks >= kUnusedMs)) {
            released += e.bytes;
            cachedBytes_ -= e.bytes;
            Destroy(it->second);
            it = textures_.erase(it);
        } else {
            // Shades a picture no longer shows go on their own.
            Entry& kept = it->second;
            const size_t bytes = kept.pictureBytes();
            std::erase_if(kept.tints, [&](const Entry::Tint& t) {
                if (t.lastFrame == frame_ || (!everything && t.lastFrame + kUnusedPaints >= frame_))
                    return false;
                SDL_DestroyTexture(t.texture);
                kept.bytes -= bytes;
                cachedBytes_ -= bytes;
                released += bytes;
                return true;
            });
            ++it;
        }
    }
    bool closed = false;
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        const OpenFont& f = it->second;
        if (f.lastFrame < frame_ && (everything || f.lastFrame + kUnusedPaints < frame_ ||
                                     now - f.lastTicks >= kUnusedMs)) {
            if (f.font) TTF_CloseFont(f.font);
            it = fonts_.erase(it);
            closed = true;
        } else {
            ++it;
        }
    }
    // The heap gives the pages of what went back to the system.
    if (released > 0 || closed) malloc_trim(0);
    return released;
}

void SdlPainter::Trim() {
    if (frame_ % 600 == 0)
        std::erase_if(tracks_, [&](const auto& kv) { return kv.second.seenFrame + 60 < frame_; });
    if (frame_ % kUnusedCheckEvery == 0) lastUnusedCheck_ = 0;
    ReleaseUnused();
    if (cachedBytes_ <= kCacheBudget) return;
    std::vector<std::pair<uint64_t, std::string>> old;
    for (auto& [k, e] : textures_)
        if (e.lastFrame + 2 < frame_) old.emplace_back(e.lastFrame, k);
    std::sort(old.begin(), old.end());
    for (auto& [when, k] : old) {
        if (cachedBytes_ <= kCacheBudget * 3 / 4) break;
        auto it = textures_.find(k);
        cachedBytes_ -= it->second.bytes;
        Destroy(it->second);
        textures_.erase(it);
    }
}

bool SdlPainter::SaveScreenshot(const std::string& pngPath) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    // ABGR8888 is R, G, B, A in memory on every byte order.
    RgbaImage shot;
    shot.width = w;
    shot.height = h;
    shot.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shot.pixels.data(),
                                   w * 4) == 0;
    ok = ok && WritePng(shot, pngPath);
    if (!ok) Log("screenshot: cannot write " + pngPath);
    return ok;
}

std::unique_ptr<OffscreenPainter> OffscreenPainter::Create(int width, int height,
                                                           const Resources& resources) {
    std::unique_ptr<OffscreenPainter> p(new OffscreenPainter());
    p->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!p->surface_) return nullptr;
    p->renderer_ = SDL_CreateSoftwareRenderer(p->surface_);
    if (!p->renderer_) return nullptr;
    p->painter_ = std::make_unique<SdlPainter>(p->renderer_, resources);
    return p;
}

OffscreenPainter::~OffscreenPainter() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace ks
