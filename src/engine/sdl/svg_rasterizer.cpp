#include "engine/sdl/svg_rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>

namespace ks {

namespace {

RsvgHandle* Load(std::string_view svg) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (error) g_error_free(error);
    return handle;
}

}  // namespace

bool SvgIntrinsicSize(std::string_view svg, double& width, double& height) {
    width = height = 0;
    RsvgHandle* handle = Load(svg);
    if (!handle) return false;
    gboolean ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
    if (!ok) {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength w, h;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &w, &hasH, &h, &hasViewBox, &viewBox);
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
            ok = TRUE;
        }
    }
    g_object_unref(handle);
    return ok && width > 0 && height > 0;
}

namespace {

// cairo's premultiplied native-order ARGB to straight RGBA.
RgbaImage FromCairo(cairo_surface_t* surface) {
    RgbaImage out;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0) return out;
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* dst = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = opaque ? 255 : p >> 24;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a > 0 && a < 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            dst[4 * x + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
            dst[4 * x + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
            dst[4 * x + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
            dst[4 * x + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

}  // namespace

RgbaImage RasterizeSvg(std::string_view svg, int width, int height) {
    RgbaImage out;
    if (width <= 0 || height <= 0) return out;
    RsvgHandle* handle = Load(svg);
    if (!handle) return out;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // Stretch to the viewport so a picture fills exactly the box it is drawn in.
    double w = 0, h = 0;
    if (SvgIntrinsicSize(svg, w, h)) {
        cairo_scale(cr, width / w, height / h);
        viewport = RsvgRectangle{0, 0, w, h};
    }
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        cairo_surface_destroy(surface);
        return out;
    }
    out = FromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

std::string RasterizerName() {
    return "librsvg " + std::to_string(LIBRSVG_MAJOR_VERSION) + "." +
           std::to_string(LIBRSVG_MINOR_VERSION) + "." + std::to_string(LIBRSVG_MICRO_VERSION) +
           ", cairo " + cairo_version_string();
}

bool WritePng(const RgbaImage& image, const std::string& path) {
    if (image.empty()) return false;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        const uint8_t* src =
            image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4;
        for (int x = 0; x < image.width; ++x) {
            const uint32_t a = src[4 * x + 3];
            const uint32_t r = (src[4 * x + 0] * a + 127) / 255;
            const uint32_t g = (src[4 * x + 1] * a + 127) / 255;
            const uint32_t b = (src[4 * x + 2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

RgbaImage ReadPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    RgbaImage out;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) out = FromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace ks
