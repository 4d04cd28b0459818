#pragma once
// SVG documents to pixels (librsvg and cairo), and PNG files read and written (cairo). Used
// by the renderer for every picture and by the content tools for contact sheets. librsvg and
// cairo are opened when first needed; without them those calls give nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // straight (not premultiplied) RGBA, rows top to bottom
    bool empty() const { return width == 0 || height == 0; }
};

// Draws the whole document scaled to fill width x height pixels. Empty image on bad SVG.
RgbaImage RasterizeSvg(std::string_view svg, int width, int height);

// The document's own size in user units (its width/height or viewBox), or 0x0 when unknown.
bool SvgIntrinsicSize(std::string_view svg, double& width, double& height);

// What draws the pictures, with its version ("librsvg 2.54.7, cairo 1.16.0"): pictures
// kept from another version are drawn again.
std::string RasterizerName();

// Writes an RGBA image as PNG. Returns false on failure.
bool WritePng(const RgbaImage& image, const std::string& path);

// Reads a PNG file. Empty image when it cannot be read.
RgbaImage ReadPng(const std::string& path);

}  // namespace ks
