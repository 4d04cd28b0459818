#pragma once
// Where the first window goes: the size asked for, shrunk (keeping its shape) until the
// window and its frame fit the usable area of the display it opens on, centred there.
namespace ks {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The frame the window manager draws around a window (title bar on top).
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The window's inside (without its frame) in screen coordinates. An empty usable area (the
// platform could not tell) keeps the size asked for.
ScreenRect FitWindow(int width, int height, const ScreenRect& usable, const WindowFrame& frame);

}  // namespace ks
