#pragma once
// No window: fixed 1/60 s frames, and input that the caller injects. Tests and tools drive
// screens with it; with a painter (the SDL software painter) it can also save a picture.
#include <deque>
#include <functional>
#include <string>

#include "engine/backend.h"
#include "engine/input.h"

namespace ks {

class Node;
class Engine;

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(int width = 1920, int height = 1080, Painter* painter = nullptr)
        : width_(width), height_(height), painter_(painter) {}

    bool PollEvents(Input& input, AppEvents& events, bool& quitRequested) override;
    int windowWidth() const override { return width_; }
    int windowHeight() const override { return height_; }
    float NextFrameTime() override { return frameTime_; }
    bool Present(const DrawList& list, const Camera& camera) override;
    bool SaveScreenshot(const std::string& pngPath) override;
    Painter* painter() override { return painter_; }
    bool isHeadless() const override { return true; }
    void SetFullscreen(bool on) override { fullscreen_ = on; }
    bool isFullscreen() const override { return fullscreen_; }

    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Screen pixels of the last frame's painting are kept only when painting is asked for.
    void SetPaintEveryFrame(bool on) { paintEveryFrame_ = on; }
    int presents() const { return presents_; }

    // Injected input; each call is applied at the start of the next frame, one per frame.
    void MovePointer(Vec2 screen);
    void PressButton(int button = 0);
    void ReleaseButton(int button = 0);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TypeText(const std::string& utf8);
    // Mouse wheel: positive away from the player (scrolls up / back).
    void Wheel(float amount);
    // A whole click over several frames: move, press, release.
    void Click(Vec2 screen);
    void TapKey(Key key);
    // Platform events.
    void AskToQuit();
    void SendFocus(bool gained);
    void SendBackground(bool background);
    bool hasPendingInput() const { return !queue_.empty(); }

  private:
    int width_, height_;
    Painter* painter_;
    float frameTime_ = 1.f / 60.f;
    bool fullscreen_ = false;
    bool paintEveryFrame_ = false;
    int presents_ = 0;
    const DrawList* lastList_ = nullptr;
    const Camera* lastCamera_ = nullptr;
    std::deque<std::function<void(Input&, AppEvents&, bool&)>> queue_;
};

}  // namespace ks
