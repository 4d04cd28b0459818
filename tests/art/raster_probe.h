#pragma once
// Rasterizes card-set pictures for the tests and measures what a player would see.
#include <cstdint>
#include <string>

#include "engine/sdl/svg_rasterizer.h"

namespace ks::art::test {

// The picture drawn `heightPx` pixels tall, keeping its own proportion; empty on bad SVG.
RgbaImage Raster(const std::string& svg, int heightPx);

// A box of the image given in fractions of its width and height.
struct Box {
    double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// Every pixel of the box has the same colour and alpha.
bool IsUniform(const RgbaImage& image, Box box = {});
// Mean alpha of the box, 0 to 1.
double MeanAlpha(const RgbaImage& image, Box box = {});
// The pixels of the box, row by row, for comparing pictures.
std::string Crop(const RgbaImage& image, Box box = {});
// How much redder than green-blue the inked (dark, opaque) pixels of the box are, on average.
double InkRedness(const RgbaImage& image, Box box);

// Pixel at (x, y) in pixels.
struct Rgba {
    uint8_t r, g, b, a;
};
Rgba PixelAt(const RgbaImage& image, int x, int y);

}  // namespace ks::art::test
