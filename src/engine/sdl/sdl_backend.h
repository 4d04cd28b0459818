#pragma once
// A real window: resizable, high-DPI aware, F11 for full screen, a hardware renderer with
// a software fallback, and frames paced to 60 per second. Nothing is repainted while the
// picture stays the same, so a still screen costs almost nothing.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/resources.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;

namespace ks {

class SvgHelper;

class ArtCache;
class SdlPainter;

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool softwareRenderer = false;
    std::string title = "Keepstone";
    // Where pictures that take long to draw are kept between runs (empty: not kept).
    std::filesystem::path artCacheFolder;
    // A program that draws pictures in a process of its own (the game itself, with
    // kSvgHelperArgument), so that librsvg never loads into the game (empty: drawn here).
    std::string svgHelperProgram;
    // The colour the window shows as soon as it opens, while the game makes its first
    // screen (red, green, blue).
    uint8_t background[3] = {0, 0, 0};
};

class SdlBackend : public Backend {
  public:
    // Null (with a log line) when no window can be opened.
    static std::unique_ptr<SdlBackend> Create(const WindowOptions& options,
                                              const Resources& resources);
    ~SdlBackend() override;

    bool PollEvents(Input& input, AppEvents& events, bool& quitRequested) override;
    int windowWidth() const override { return drawW_; }
    int windowHeight() const override { return drawH_; }
    float NextFrameTime() override;
    void WaitForNextFrame() override;
    void WaitForEventOrTimeout(double seconds) override;
    bool Present(const DrawList& list, const Camera& camera) override;
    bool NeedsRepaint() override;
    bool isSettled() const override;
    bool SaveScreenshot(const std::string& pngPath) override;
    Painter* painter() override;
    void SetFullscreen(bool on) override;
    bool isFullscreen() const override { return fullscreen_; }
    void SetCursorImage(const ImageRef& image, Vec2 hotSpot) override;
    void StartTextInput() override;
    void StopTextInput() override;
    bool isHeadless() const override { return false; }
    const std::string& rendererName() const { return rendererName_; }
    // The picture helper of this window (null when pictures are drawn in-process).
    SvgHelper* svgHelper() { return svgHelper_.get(); }

  private:
    SdlBackend() = default;
    void UpdateSize();
    // Shrinks the window (asked for at width x height) when it and its frame are larger
    // than the usable area of its display.
    void FitToDisplay(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<ArtCache> artCache_;
    std::unique_ptr<SvgHelper> svgHelper_;
    std::unique_ptr<SdlPainter> painter_;  // uses the two above: goes first
    SDL_Cursor* cursor_ = nullptr;
    int drawW_ = 0, drawH_ = 0, winW_ = 0, winH_ = 0;
    bool fullscreen_ = false, repaint_ = true;
    uint64_t lastTick_ = 0, frameStart_ = 0;
    uint64_t lastEvent_ = 0, lastPaint_ = 0;  // performance counters
    bool waitedOut_ = false;                  // the last wait ended by its timeout
    double paintSpeed_ = 1e9;    // how fast the fastest edge moved at the last paint, pixels/s
    float longestFrame_ = 0.1f;  // the longest frame time the next frame may see
    const DrawList* lastList_ = nullptr;
    const Camera* lastCamera_ = nullptr;
    std::string rendererName_;
};

// The device's language as a name ("English", "German"), from SDL's preferred locales.
std::string SystemLanguageName();

// SDL's preference path for the game's data folder (created when missing), or empty.
std::string PreferencePath();

// Before anything of SDL starts: the game installs its own SIGTERM and SIGINT handlers.
void PrepareSdl();
// After the last window, voice and texture are gone.
void ShutdownSdl();

}  // namespace ks
