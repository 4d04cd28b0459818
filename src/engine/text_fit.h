#pragma once
// How big a text is drawn: its line height in pixels, made smaller while one line is wider
// than the text's fitWidth, and the outline around it. Painters draw with these numbers and
// the engine measures with them, so a measured label is the label on screen.
#include "engine/components.h"
#include "engine/math.h"

namespace ks {

class Painter;

// Outline thickness in pixels of a text drawn at a line height of pixelSize.
int TextOutlinePixels(const Text& text, int pixelSize);
// The line height in pixels a text is drawn at, `pixelsPerUnit` pixels to a world unit.
int FitTextPixels(const Text& text, float pixelsPerUnit, Painter& painter);
// Its drawn size in pixels, wrapping and outline included.
Vec2 DrawnTextPixels(const Text& text, float pixelsPerUnit, Painter& painter);

}  // namespace ks
