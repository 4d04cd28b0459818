#pragma once
// Paints draw lists with an SDL renderer (a window's, or a software one off screen).
// Pictures are rasterized at the pixel size they are drawn at and cached; texts are
// rendered with SDL_ttf and cached too. Entries unused for a while are dropped when the
// cache grows past its budget.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend.h"
#include "engine/damage.h"
#include "engine/draw_list.h"
#include "engine/resources.h"
#include "engine/text_fit.h"

namespace ks {

class ArtCache;
class Image;
class SvgHelper;
struct RgbaImage;

class SdlPainter : public Painter {
  public:
    SdlPainter(SDL_Renderer* renderer, const Resources& resources);
    ~SdlPainter() override;

    // Paints what changed since the last paint (or everything, when asked or needed).
    void Paint(const DrawList& list, const Camera& camera) override;
    void Invalidate() override { invalidated_ = true; }
    // The rectangles the last paint repainted (the whole window when it painted all).
    const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }
    // The most pixels an edge of anything moved by in the last paint (0 when it painted
    // from nothing).
    int lastMotion() const { return lastMotion_; }
    // Off to paint every frame whole, every picture (for comparing the two ways in tests).
    void SetPartialPaint(bool on) { partialAllowed_ = on; }
    bool SaveScreenshot(const std::string& pngPath) override;
    Vec2 MeasureText(const std::string& text, Font font, float pixelSize, float wrapPx) override;

    SDL_Renderer* renderer() const { return renderer_; }
    // True when the target keeps its pixels from paint to paint (the software renderer), so
    // a paint changes only what lastDamage() names.
    bool keepsPixels() const { return keepsPixels_; }
    // Picture of an image at a pixel size as an SDL surface (for the cursor); caller frees.
    SDL_Surface* RenderToSurface(const Image& image, int width, int height);
    size_t cachedBytes() const { return cachedBytes_; }
    // True once pictures that were resizing have settled and can be drawn sharp again.
    bool WantsRepaint() const;
    // True while pictures that were resizing wait to settle.
    bool isSettling() const { return settleTicks_ != 0; }
    void SetClearColor(SDL_Color c) { clear_ = c; }
    // The pixel format of what the renderer paints into: the kept backdrop is made in it, so
    // that copying it back is a plain copy of memory rather than a conversion.
    void SetTargetFormat(Uint32 format) { targetFormat_ = format; }
    // Pictures that take long to draw are kept there and taken from there (null: none).
    void SetArtCache(ArtCache* cache) { artCache_ = cache; }
    // Pictures are drawn there, and here only when it cannot (null: always here).
    void SetSvgHelper(SvgHelper* helper) { svgHelper_ = helper; }
    // Lets go of the pictures and texts that have not been painted for a while (checked at
    // most once a second); called by each paint and by the frame loop before it sleeps.
    // `everything`: at once, all that the last paint did not use. Returns the bytes let go.
    size_t ReleaseUnused(bool everything = false);
    // Textures held: pictures, texts and the kept backdrop.
    size_t textureCount() const { return textures_.size() + (base_ ? 1 : 0); }
    // Fonts open (one per face and point size).
    size_t openFontCount() const { return fonts_.size(); }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        size_t bytes = 0;  // with its tints
        uint64_t lastFrame = 0;
        uint64_t lastTicks = 0;  // SDL_GetTicks64 of the paint that last used it
        // The picture in the colours it was last painted with (see Tinted).
        struct Tint {
            uint32_t rgb = 0;
            SDL_Texture* texture = nullptr;
            uint64_t lastFrame = 0;
        };
        std::vector<Tint> tints;
        // An upright box of wholly opaque pixels in the picture (empty when none): where it
        // is copied as it is, nothing under it shows.
        SDL_Rect opaque{};
        // The bytes of one texture of the picture, the picture's own or one of its tints.
        size_t pictureBytes() const {
            return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        }
    };
    Entry* ImageTexture(const Image& image, int width, int height);
    Entry* TextTexture(const Text& text, int pixelSize, int wrapPx);
    // The entry's picture multiplied by a colour once, for plain copies: the software
    // renderer tints pixel by pixel at every copy, which costs several times a plain copy
    // (that skips clear pixels and copies opaque ones). Null when it cannot be made.
    SDL_Texture* Tinted(Entry& e, SDL_Color color);
    // Lets go of an entry's textures.
    void Destroy(Entry& e);
    TTF_Font* FontFor(Font font, int pointSize);
    RgbaImage DrawSvg(std::string_view svg, int width, int height);
    // What one item paints: its picture (null for a plain rectangle), box, colour and place.
    struct Prepared {
        SDL_Texture* tex = nullptr;
        // A picture drawn from SVG, made into `tex` (at texW x texH) when it is painted.
        const Image* image = nullptr;
        Entry* entry = nullptr;  // the picture's cache entry, once it is made
        uint64_t imageId = 0;
        int texW = 0, texH = 0;
        Affine2 world;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        SDL_Color color{};
        bool flipX = false, flipY = false;
        // An upright, unmirrored item is copied (or filled) into whole pixels, `pixels`; a
        // move or a resize that keeps them changes nothing on screen.
        bool straight = false;
        SDL_Rect pixels{};
        PixelRect bounds;
    };
    bool PrepareSprite(const DrawItem& item, const Camera& camera, Prepared& p);
    bool PrepareText(const DrawItem& item, const Camera& camera, Prepared& p);
    // The whole pixels the software renderer fills for an upright, unmirrored item (false
    // for a turned, mirrored or sheared one).
    bool StraightPixels(const Prepared& p, const Camera& camera, SDL_Rect& out) const;
    bool ClipSensitive(const Prepared& p) const;
    // Makes the item's picture (false when it cannot be drawn), and paints the item.
    bool Resolve(Prepared& p);
    // `copy`: the picture's pixels replace what is under them (for its opaque box).
    void Emit(Prepared& p, const Camera& camera, bool copy = false);
    // What an upright picture is copied from (its picture, or the tinted copy of it when it
    // is tinted and copied at its own size), and the colour the copy still applies.
    SDL_Texture* CopySource(Prepared& p, SDL_Color& mod);
    // The window pixels an item covers with opaque pixels of its own (empty when none).
    PixelRect OpaqueCover(Prepared& p);
    // Repaints one damaged rectangle: the kept backdrop and every item above it, except
    // where an item's opaque box hides what lies under it.
    void Repaint(const PixelRect& r, size_t base, const Camera& camera,
                 const std::vector<bool>& sensitive);
    // The same without looking for an opaque box.
    void RepaintAll(const PixelRect& r, size_t base, const Camera& camera);
    // Keeps the still pictures at the bottom of the list painted in base_; returns how many
    // of the first prepared items it holds (0: none, paint them all).
    size_t UpdateBase(const Camera& camera);
    void Quad(SDL_Texture* tex, const Affine2& world, float x0, float y0, float x1, float y1,
              const Camera& camera, SDL_Color color, bool flipX, bool flipY);
    void Trim();

    SDL_Renderer* renderer_;
    const Resources& resources_;
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_map<std::string, TextFit> fits_;  // how each fitted text is drawn
    // Each font and point size open, and when it was last used: a caption that grows opens
    // a size at each step, and each holds its glyphs, so the unused ones are closed.
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastFrame = 0, lastTicks = 0;
    };
    std::map<std::pair<int, int>, OpenFont> fonts_;
    std::unordered_map<std::string, SDL_Surface*> resourceImages_;
    // Drawn size of each sprite, to tell a resizing picture from a still one.
    struct Track {
        int w = 0, h = 0;
        uint64_t changedTicks = 0, seenFrame = 0;
    };
    std::unordered_map<const Sprite*, Track> tracks_;
    uint64_t settleTicks_ = 0;  // when the last resizing picture changed size; 0 when none
    size_t cachedBytes_ = 0;
    uint64_t frame_ = 0;
    uint64_t ticks_ = 0;            // when the current paint started
    uint64_t lastUnusedCheck_ = 0;  // when ReleaseUnused last looked
    SDL_Color clear_{18, 24, 22, 255};
    ArtCache* artCache_ = nullptr;
    SvgHelper* svgHelper_ = nullptr;
    // What the last paint left on the target, to find what the next one must change.
    bool keepsPixels_ = false, partialAllowed_ = true, invalidated_ = true;
    int lastW_ = 0, lastH_ = 0;
    std::vector<Prepared> prepared_;
    std::vector<PaintedItem> painted_, lastPainted_;
    std::vector<PixelRect> lastDamage_;
    int lastMotion_ = 0;
    std::vector<uint32_t> still_;  // paints in a row each item looked the same
    SDL_Texture* base_ = nullptr;
    int baseW_ = 0, baseH_ = 0;
    uint64_t baseKey_ = 0;
    Uint32 targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
};

// A painter that draws into an off-screen surface of the given size (no window needed).
class OffscreenPainter : public Painter {
  public:
    static std::unique_ptr<OffscreenPainter> Create(int width, int height,
                                                    const Resources& resources);
    ~OffscreenPainter() override;
    void Paint(const DrawList& list, const Camera& camera) override {
        painter_->Paint(list, camera);
    }
    bool SaveScreenshot(const std::string& pngPath) override {
        return painter_->SaveScreenshot(pngPath);
    }
    Vec2 MeasureText(const std::string& text, Font font, float pixelSize, float wrapPx) override {
        return painter_->MeasureText(text, font, pixelSize, wrapPx);
    }
    void Invalidate() override { painter_->Invalidate(); }
    SdlPainter& painter() { return *painter_; }

  private:
    OffscreenPainter() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace ks
