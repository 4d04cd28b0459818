#pragma once
// What the player does, as seen in the current frame: the pointer, its buttons, a few
// keys and typed text. Backends write it between frames; the game only reads it.
#include <array>
#include <string>

#include "engine/math.h"

namespace ks {

enum class Key {
    ESCAPE,
    ENTER,
    Z,
    BACKSPACE,
    DELETE,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    HOME,
    END,
    PAGE_UP,
    PAGE_DOWN,
    SPACE,
    TAB,
    SHIFT,  // either shift key
    F11,
    S,
    H,
    Y,
    CTRL,  // either control key
    F2,    // F2-F8: the debug keys, while the debug mode is on
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    DIGIT1,
    DIGIT2,
    DIGIT3,
    DIGIT4,
    DIGIT0,
    F9,  // the debug mode's win on a level
    COUNT
};

class Input {
  public:
    static constexpr int kButtons = 3;  // 0 left, 1 middle, 2 right

    Vec2 pointerScreen() const { return pointerScreen_; }
    Vec2 pointerWorld() const { return pointerWorld_; }
    bool isPointerInWindow() const { return pointerInWindow_; }
    bool isButtonDown(int b) const { return Valid(b) && down_[b]; }
    bool isButtonPressed(int b) const { return Valid(b) && pressed_[b]; }
    bool isButtonReleased(int b) const { return Valid(b) && released_[b]; }
    int touchCount() const { return touchCount_; }
    bool isKeyDown(Key k) const { return keyDown_[Index(k)]; }
    bool isKeyPressed(Key k) const { return keyPressed_[Index(k)]; }
    bool isKeyReleased(Key k) const { return keyReleased_[Index(k)]; }
    // UTF-8 text typed this frame (for one-line fields while text entry is on).
    const std::string& typedText() const { return typed_; }
    float wheel() const { return wheel_; }

    // Backend side.
    void BeginFrame();
    void SetPointer(Vec2 screen) {
        pointerScreen_ = screen;
        pointerInWindow_ = true;
    }
    void SetPointerInWindow(bool inside) { pointerInWindow_ = inside; }
    void SetPointerWorld(Vec2 world) { pointerWorld_ = world; }
    void SetButton(int b, bool isDown);
    void SetKey(Key k, bool isDown);
    void AddText(const std::string& utf8) { typed_ += utf8; }
    void SetTouchCount(int n) { touchCount_ = n; }
    void AddWheel(float w) { wheel_ += w; }

  private:
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    static size_t Index(Key k) { return static_cast<size_t>(k); }

    Vec2 pointerScreen_, pointerWorld_;
    bool pointerInWindow_ = false;
    std::array<bool, kButtons> down_{}, pressed_{}, released_{};
    static constexpr size_t kKeys = static_cast<size_t>(Key::COUNT);
    std::array<bool, kKeys> keyDown_{}, keyPressed_{}, keyReleased_{};
    std::string typed_;
    int touchCount_ = 0;
    float wheel_ = 0;
};

}  // namespace ks
