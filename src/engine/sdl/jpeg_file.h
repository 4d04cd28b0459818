#pragma once
// JPEG pictures in memory (libjpeg): the wallpapers the collector's extras write.
#include <cstdint>
#include <vector>

#include "engine/sdl/svg_rasterizer.h"

namespace ks {

// The image as a baseline JPEG of the given quality (1..100); its alpha is dropped. Empty
// on failure.
std::vector<uint8_t> EncodeJpeg(const RgbaImage& image, int quality);

// A JPEG read back (alpha 255). Empty image when the bytes are no JPEG.
RgbaImage DecodeJpeg(const std::vector<uint8_t>& bytes);

}  // namespace ks
