#pragma once
// What the engine needs from a platform: events, a window size, a way to paint, a clock.
// engine/sdl/ gives a real window; engine/headless/ runs without one.
#include <memory>
#include <string>

#include "engine/components.h"
#include "engine/math.h"

namespace ks {

class Input;
struct AppEvents;
struct DrawList;
class Camera;

// Paints draw lists and measures text. The SDL painter works on a window or off screen.
class Painter {
  public:
    virtual ~Painter() = default;
    // Paints the list; a painter may repaint only what changed since its last paint.
    virtual void Paint(const DrawList& list, const Camera& camera) = 0;
    // The next paint repaints everything (the target's pixels are no longer known).
    virtual void Invalidate() {}
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    // Size in pixels of a text drawn with `pixelSize` line height (wrapped at wrapPx if > 0).
    virtual Vec2 MeasureText(const std::string& text, Font font, float pixelSize, float wrapPx) = 0;
};

// Platform events as the backend reports them between frames.
class Backend {
  public:
    virtual ~Backend() = default;

    // Reads pending events into the input state; platform events go to `events` via
    // the engine's handlers. Returns false when the platform asks to quit.
    virtual bool PollEvents(Input& input, AppEvents& events, bool& quitRequested) = 0;
    virtual int windowWidth() const = 0;   // pixels
    virtual int windowHeight() const = 0;  // pixels
    // Seconds of the frame about to run (fixed in headless runs).
    virtual float NextFrameTime() = 0;
    // Sleep until the next frame is due (a real window only).
    virtual void WaitForNextFrame() {}
    // A still screen: sleep up to `seconds`, less when an event arrives (a real window
    // only; headless runs never wait, so they stay the same frame for frame).
    virtual void WaitForEventOrTimeout(double /*seconds*/) { WaitForNextFrame(); }
    // Paint when the picture changed (the engine calls it only then, or when `Expose` says).
    // False when the window's pixels stayed as they were (what changed moved within the
    // same whole pixels).
    virtual bool Present(const DrawList& list, const Camera& camera) = 0;
    // True when the window must be repainted even if nothing changed (exposed, resized).
    virtual bool NeedsRepaint() { return false; }
    // False while the backend will change the picture on its own (pictures that resized,
    // drawn sharp once they settle).
    virtual bool isSettled() const { return true; }
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual Painter* painter() { return nullptr; }

    virtual void SetFullscreen(bool) {}
    virtual bool isFullscreen() const { return false; }
    // The game's own cursor picture (hot spot in pixels), or the system cursor for null.
    virtual void SetCursorImage(const ImageRef&, Vec2 /*hotSpot*/) {}
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
    virtual bool isHeadless() const = 0;
};

}  // namespace ks
