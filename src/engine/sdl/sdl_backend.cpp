#include "engine/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app_events.h"
#include "engine/art_cache.h"
#include "engine/frame_pacer.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/svg_helper.h"
#include "engine/sdl/svg_rasterizer.h"
#include "engine/sdl/window_fit.h"

namespace ks {

namespace {

constexpr float kLongestFrame = 0.1f;

bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
            key = Key::ESCAPE;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::ENTER;
            return true;
        case SDLK_z:
            key = Key::Z;
            return true;
        case SDLK_s:
            key = Key::S;
            return true;
        case SDLK_BACKSPACE:
            key = Key::BACKSPACE;
            return true;
        case SDLK_DELETE:
            key = Key::DELETE;
            return true;
        case SDLK_LEFT:
            key = Key::LEFT;
            return true;
        case SDLK_RIGHT:
            key = Key::RIGHT;
            return true;
        case SDLK_UP:
            key = Key::UP;
            return true;
        case SDLK_DOWN:
            key = Key::DOWN;
            return true;
        case SDLK_HOME:
            key = Key::HOME;
            return true;
        case SDLK_END:
            key = Key::END;
            return true;
        case SDLK_PAGEUP:
            key = Key::PAGE_UP;
            return true;
        case SDLK_PAGEDOWN:
            key = Key::PAGE_DOWN;
            return true;
        case SDLK_SPACE:
            key = Key::SPACE;
            return true;
        case SDLK_TAB:
            key = Key::TAB;
            return true;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            key = Key::SHIFT;
            return true;
        case SDLK_F11:
            key = Key::F11;
            return true;
        case SDLK_h:
            key = Key::H;
            return true;
        case SDLK_y:
            key = Key::Y;
            return true;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            key = Key::CTRL;
            return true;
        case SDLK_F2:
        case SDLK_F3:
        case SDLK_F4:
        case SDLK_F5:
        case SDLK_F6:
        case SDLK_F7:
        case SDLK_F8:
            key = static_cast<Key>(static_cast<int>(Key::F2) + (code - SDLK_F2));
            return true;
        case SDLK_F9:
            key = Key::F9;
            return true;
        case SDLK_0:
        case SDLK_KP_0:
            key = Key::DIGIT0;
            return true;
        case SDLK_1:
        case SDLK_KP_1:
            key = Key::DIGIT1;
            return true;
        case SDLK_2:
        case SDLK_KP_2:
            key = Key::DIGIT2;
            return true;
        case SDLK_3:
        case SDLK_KP_3:
            key = Key::DIGIT3;
            return true;
        case SDLK_4:
        case SDLK_KP_4:
            key = Key::DIGIT4;
            return true;
        default:
            return false;
    }
}

int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_MIDDLE:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        default:
            return -1;
    }
}

// The part of a display that windows may take (without panels and docks); empty when the
// platform cannot tell.
ScreenRect UsableArea(int display) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) return {};
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& options,
                                               const Resources& resources) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log(std::string("window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The window opens centred on the first display; on a small screen it starts smaller.
    const ScreenRect usable = UsableArea(0);
    const ScreenRect first = FitWindow(options.width, options.height, usable, {});
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, first.w, first.h, flags);
    if (!b->window_) {
        Log(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, std::min(640, first.w), std::min(360, first.h));
    if (!options.fullscreen) b->FitToDisplay(options.width, options.height);
    b->fullscreen_ = options.fullscreen;
    // Without a graphics device (a virtual display, a remote session) OpenGL would be
    // emulated on the processor at a cost of 80 MB and a tenth of a second at start; SDL's
    // own software renderer is lighter and as fast there.
    std::error_code ec;
    const bool hasGpu = std::filesystem::exists("/dev/dri", ec);
    const bool software = options.softwareRenderer || !hasGpu;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        Log(std::string("window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(b->renderer_, &info) == 0) b->rendererName_ = info.name;
    b->painter_ = std::make_unique<SdlPainter>(b->renderer_, resources);
    if (b->painter_->keepsPixels())
        if (SDL_Surface* surface = SDL_GetWindowSurface(b->window_))
            b->painter_->SetTargetFormat(surface->format->format);
    if (!options.artCacheFolder.empty()) {
        b->artCache_ = std::make_unique<ArtCache>(options.artCacheFolder, RasterizerName());
        b->painter_->SetArtCache(b->artCache_.get());
    }
    if (!options.svgHelperProgram.empty()) {
        b->svgHelper_ = std::make_unique<SvgHelper>(options.svgHelperProgram);
        b->painter_->SetSvgHelper(b->svgHelper_.get());
    }
    // SDL turns text entry on by default; only name fields want it.
    SDL_StopTextInput();
    b->UpdateSize();
    // The window shows at once, in the colour the first screen comes out of, instead of
    // staying empty while the run's objects and that screen are made.
    SDL_SetRenderDrawColor(b->renderer_, options.background[0], options.background[1],
                           options.background[2], 255);
    SDL_RenderClear(b->renderer_);
    SDL_RenderPresent(b->renderer_);
    b->lastTick_ = SDL_GetPerformanceCounter();
    b->frameStart_ = b->lastTick_;
    return b;
}

SdlBackend::~SdlBackend() {
    painter_.reset();
    if (cursor_) SDL_FreeCursor(cursor_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void SdlBackend::FitToDisplay(int width, int height) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const ScreenRect usable = UsableArea(display);
    // The frame is known once the window manager has decorated the window.
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
        0)
        frame = {};
    const ScreenRect fit = FitWindow(width, height, usable, frame);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (fit.w != w || fit.h != h) {
        SDL_SetWindowMinimumSize(window_, std::min(640, fit.w), std::min(360, fit.h));
        SDL_SetWindowSize(window_, fit.w, fit.h);
        SDL_SetWindowPosition(window_, fit.x, fit.y);
    }
    if (fit.w != width || fit.h != height)
        Log("window: " + std::to_string(fit.w) + "x" + std::to_string(fit.h) + " to fit a " +
            std::to_string(usable.w) + "x" + std::to_string(usable.h) + " screen");
}

Painter* SdlBackend::painter() {
    return painter_.get();
}

void SdlBackend::UpdateSize() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    if (SDL_GetRendererOutputSize(renderer_, &drawW_, &drawH_) != 0) {
        drawW_ = winW_;
        drawH_ = winH_;
    }
}

bool SdlBackend::PollEvents(Input& input, AppEvents& events, bool& quitRequested) {
    SDL_Event e;
    // Window points to drawable pixels (they differ on high-DPI screens).
    const float sx = winW_ > 0 ? static_cast<float>(drawW_) / static_cast<float>(winW_) : 1.f;
    const float sy = winH_ > 0 ? static_cast<float>(drawH_) / static_cast<float>(winH_) : 1.f;
    // A wait that ended by its timeout has just read the window system's queue and found it
    // empty: this frame takes only what SDL already holds instead of reading it again.
    const bool pumped = waitedOut_;
    waitedOut_ = false;
    while (pumped ? SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0
                  : SDL_PollEvent(&e)) {
        // Any event (the pointer, a key, the window) keeps the frame loop at full rate.
        lastEvent_ = SDL_GetPerformanceCounter();
        switch (e.type) {
            case SDL_QUIT:
                quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSize();
                        repaint_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        repaint_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        events.onFocusGained();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        events.onFocusLost();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        events.onBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        events.onForeground();
                        repaint_ = true;
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        input.SetPointerInWindow(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                input.SetPointer(
                    {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                input.SetPointer(
                    {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy});
                input.SetButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL:
                input.AddWheel(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
                input.SetTouchCount(input.touchCount() + 1);
                break;
            case SDL_FINGERUP:
                input.SetTouchCount(input.touchCount() > 0 ? input.touchCount() - 1 : 0);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key k;
                if (!MapKey(e.key.keysym.sym, k)) break;
                const bool down = e.type == SDL_KEYDOWN;
                if (k == Key::F11 && down && !e.key.repeat) SetFullscreen(!fullscreen_);
                if (!e.key.repeat || k == Key::BACKSPACE || k == Key::DELETE || k == Key::LEFT ||
                    k == Key::RIGHT) {
                    // Held editing keys repeat as fresh presses.
                    if (down && e.key.repeat) input.SetKey(k, false);
                    input.SetKey(k, down);
                }
                break;
            }
            case SDL_TEXTINPUT:
                input.AddText(e.text.text);
                break;
            default:
                break;
        }
    }
    return !quitRequested;
}

float SdlBackend::NextFrameTime() {
    const uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - lastTick_) /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
    lastTick_ = now;
    frameStart_ = now;
    // A stall (a dragged window, a debugger) must not make everything jump; after a sleep
    // of a still screen the frame sees the whole time slept.
    if (dt > longestFrame_) dt = longestFrame_;
    if (dt < 0) dt = 0;
    longestFrame_ = kLongestFrame;
    return dt;
}

void SdlBackend::WaitForNextFrame() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - frameStart_) / freq;
    const double interval =
        FramePacer::FrameInterval(static_cast<double>(now - lastEvent_) / freq, paintSpeed_);
    const double left = interval - elapsed;
    if (left <= 0.0005) return;
    // A resting loop wakes at once for an event; at full rate the next frame is near anyway.
    if (interval > FramePacer::kFrameInterval)
        waitedOut_ = SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000.0)) == 0;
    else
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

void SdlBackend::WaitForEventOrTimeout(double seconds) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
    const double left = seconds - elapsed;
    longestFrame_ = static_cast<float>(std::max(seconds, 0.0)) + kLongestFrame;
    // A still screen may not paint again for long; what it no longer shows goes meanwhile.
    if (painter_) painter_->ReleaseUnused();
    // Waits without taking the event; the next frame reads it. Whole milliseconds, rounded
    // up: a frame that wakes before what it was asked for would find it not yet due.
    if (left > 0.0005)
        waitedOut_ = SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0))) == 0;
}

bool SdlBackend::Present(const DrawList& list, const Camera& camera) {
    lastList_ = &list;
    lastCamera_ = &camera;
    // Exposed, resized or shown again: the window's pixels are not what was painted last.
    if (repaint_) painter_->Invalidate();
    repaint_ = false;
    painter_->Paint(list, camera);
    // The software renderer draws into the window's own surface; only the rectangles the
    // paint changed are sent to the screen, not the whole window each time.
    int outW = 0, outH = 0;
    SDL_Surface* surface = painter_->keepsPixels() ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface && SDL_GetRendererOutputSize(renderer_, &outW, &outH) == 0 && outW == surface->w &&
        outH == surface->h) {
        SDL_RenderFlush(renderer_);
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : painter_->lastDamage()) {
            const PixelRect c = r.Intersection({0, 0, outW, outH});
            if (!c.empty()) rects.push_back({c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0});
        }
        if (rects.empty()) return false;  // what changed kept its whole pixels
        // What could not be sent is painted and sent whole next time.
        if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) !=
            0)
            repaint_ = true;
        const uint64_t now = SDL_GetPerformanceCounter();
        paintSpeed_ = FramePacer::Speed(painter_->lastMotion(),
                                        static_cast<double>(now - lastPaint_) /
                                            static_cast<double>(SDL_GetPerformanceFrequency()));
        lastPaint_ = now;
        return true;
    }
    // A renderer that paints everything each time, with pictures between whole pixels: the
    // full rate always.
    paintSpeed_ = 1e9;
    SDL_RenderPresent(renderer_);
    return true;
}

bool SdlBackend::NeedsRepaint() {
    return repaint_ || painter_->WantsRepaint();
}

bool SdlBackend::isSettled() const {
    return !repaint_ && !(painter_ && painter_->isSettling());
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
    if (!lastList_ || !lastCamera_) return false;
    // The back buffer is undefined after a present, so paint once more before reading.
    painter_->Invalidate();
    painter_->Paint(*lastList_, *lastCamera_);
    return painter_->SaveScreenshot(pngPath);
}

void SdlBackend::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    UpdateSize();
    repaint_ = true;
}

void SdlBackend::SetCursorImage(const ImageRef& image, Vec2 hotSpot) {
    if (cursor_) {
        SDL_FreeCursor(cursor_);
        cursor_ = nullptr;
    }
    if (!image) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        return;
    }
    SDL_Surface* s = painter_->RenderToSurface(*image, 32, 32);
    if (!s) return;
    cursor_ = SDL_CreateColorCursor(s, static_cast<int>(hotSpot.x), static_cast<int>(hotSpot.y));
    SDL_FreeSurface(s);
    if (cursor_) SDL_SetCursor(cursor_);
}

void SdlBackend::StartTextInput() {
    SDL_StartTextInput();
}
void SdlBackend::StopTextInput() {
    SDL_StopTextInput();
}

std::string SystemLanguageName() {
    static const struct {
        const char* code;
        const char* name;
    } names[] = {
        {"en", "English"},   {"de", "German"},    {"fr", "French"},     {"es", "Spanish"},
        {"pl", "Polish"},    {"it", "Italian"},   {"pt", "Portuguese"}, {"nl", "Dutch"},
        {"ru", "Russian"},   {"cs", "Czech"},     {"sv", "Swedish"},    {"da", "Danish"},
        {"fi", "Finnish"},   {"nb", "Norwegian"}, {"no", "Norwegian"},  {"hu", "Hungarian"},
        {"tr", "Turkish"},   {"ja", "Japanese"},  {"zh", "Chinese"},    {"ko", "Korean"},
        {"uk", "Ukrainian"}, {"el", "Greek"},     {"ro", "Romanian"},   {"sk", "Slovak"}};
    std::string result = "English";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            for (const auto& n : names)
                if (std::strcmp(locales[0].language, n.code) == 0) result = n.name;
        }
        SDL_free(locales);
    }
    return result;
}

std::string PreferencePath() {
    char* p = SDL_GetPrefPath("", "keepstone");
    if (!p) return {};
    std::string path = p;
    SDL_free(p);
    return path;
}

void PrepareSdl() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void ShutdownSdl() {
    SDL_Quit();
}

}  // namespace ks
