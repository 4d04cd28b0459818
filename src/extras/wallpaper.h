#pragma once
// The collector's wallpapers: pictures of the game's own art (the castles, the title's
// castle and the campaign maps), darkened by the brightness
// setting and written as a JPEG into the system's temporary folder, where the player's
// desktop can take it as its background.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

class Resources;

struct WallpaperPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight RGBA, rows top to bottom
    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
};

struct Wallpaper {
    static constexpr int kWidth = 1920, kHeight = 1080;
    static constexpr int kQuality = 90;
    // The one file the extras write; a new wallpaper replaces the last one.
    static constexpr const char* kFileName = "keepstone-wallpaper.jpg";

    // Filled by the program with the picture backend; unset, no wallpaper can be made.
    struct Backend {
        // The SVG document drawn to exactly width x height pixels (empty on failure).
        std::function<WallpaperPixels(std::string_view svg, int width, int height)> rasterize;
        std::function<std::vector<uint8_t>(const WallpaperPixels&, int quality)> encodeJpeg;
    };
    static Backend& backend();
    static bool isAvailable();

    // One picture on offer: its caption's text key and its document.
    struct Picture {
        std::string titleKey;
        int castleId = 0;  // 0 the title's castle, 1-8 that castle
        int map = 0;       // 1 the standard campaign's map, 2 the collector's (castleId unused)
        // A name for the picture's image, one per picture.
        std::string imageKey() const;
    };
    // The title, then castles 1-5, then the collector's 6-8, then the two maps.
    static std::vector<Picture> Pictures();
    // The picture's document: a castle with every part built, or a screen's width of a map
    // around its middle castle; empty when the picture cannot be read.
    static std::string PictureSvg(const Resources& resources, const Picture& picture);

    // How much of its light a picture keeps at a brightness setting (0..1): 1 keeps it all,
    // 0 leaves a fifth, the default 0.5 three fifths.
    static float Factor(float brightness);
    // Every colour channel scaled by Factor(brightness); alpha becomes opaque.
    static void Darken(WallpaperPixels& pixels, float brightness);

    // The system's temporary folder: TMPDIR when it names a folder, else /tmp.
    static std::string TempFolder();

    struct Written {
        bool ok = false;
        std::string path;   // where it lies (also on failure: where it should have gone)
        std::string error;  // the system's reason on failure
    };
    // Writes the bytes under `name` in `folder` without following a link planted there: a
    // private file is made with a fresh unguessable name (O_EXCL), filled, synced, and renamed
    // over the fixed name (a link of that name is replaced, never written through).
    static Written WriteFile(const std::string& folder, const std::string& name,
                             const std::vector<uint8_t>& bytes);

    // The whole way: draw, crop to cover, darken, encode, write to the temporary folder
    // (`folder` empty) or to `folder`.
    static Written Make(const Resources& resources, const Picture& picture, float brightness,
                        const std::string& folder = "");
};

}  // namespace ks
