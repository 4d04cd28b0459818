#pragma once
// How big a text is drawn: its line height in pixels, made smaller while one line is wider
// than the text's fitWidth (or broken into a few lines when that keeps it larger), and the
// outline around it. Painters draw with these numbers and the engine measures with them, so
// a measured label is the label on screen.
#include "engine/components.h"
#include "engine/math.h"

namespace ks {

class Painter;

struct TextFit {
    int pixelSize = 0;  // line height in pixels
    int wrapPx = 0;     // width the lines break at, in pixels; 0 for one line
};

// Outline thickness in pixels of a text drawn at a line height of pixelSize.
int TextOutlinePixels(const Text& text, int pixelSize);
// How a text is drawn at `pixelsPerUnit` pixels to a world unit.
TextFit FitText(const Text& text, float pixelsPerUnit, Painter& painter);
// Its drawn size in pixels, wrapping and outline included.
Vec2 DrawnTextPixels(const Text& text, float pixelsPerUnit, Painter& painter);

}  // namespace ks
