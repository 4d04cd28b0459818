/*
 * Turns SVG text into straight RGBA pixels through librsvg and cairo, and moves such pixels to and
 * from PNG files through cairo alone. Both libraries are opened with dlopen on first use into
 * function tables that stay for the rest of the process, so the headers supply only types and
 * constants. A drawing goes from parsed document to a cairo surface to an RgbaImage; FromCairo
 * does that last step for RasterizeSvg and ReadPng alike. Failures come back as false or an empty
 * image, and every handle, surface and error object made on the way is released before returning.
 */
#include "engine/sdl/svg_rasterizer.h"

#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <cstring>

#include "engine/log.h"

namespace ks {

namespace {

// librsvg, opened the first time a picture is drawn from its document: most starts take
// every picture from the picture cache and never need it, nor pango, glib and ICU behind it.
struct Rsvg {
    // Each pointer takes its type from the header's declaration, so calls through the table are
    // checked by the compiler like direct ones.
    decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) sizeInPixels = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) dimensions = nullptr;
    decltype(&rsvg_handle_render_document) render = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;
    // Set only when all six functions were found. Load tests it, so a null entry is not called.
    bool ok = false;
};

constexpr const char* kRsvgLibrary = "librsvg-2.so.2";
constexpr const char* kCairoLibrary = "libcairo.so.2";

// F is deduced from the field passed in, which gives the cast its signature. A missing symbol
// leaves the field null for Complete to report.
template <class F>
void Find(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
}

// Opens a library of ours at run time; null, said in the log with what that costs, when it
// cannot be.
void* Open(const char* library, const char* without) {
    // RTLD_NOW resolves every symbol here, so a broken dependency shows up as a failed open and
    // not in the middle of a drawing. RTLD_LOCAL keeps the library's symbols out of the lookups of
    // others loaded later.
    void* h = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // dlerror may return null, and adding a null char pointer to a string is undefined, hence
        // the fallback text below.
        const char* why = dlerror();
        Log(std::string("pictures: cannot open ") + library + " (" + (why ? why : "unknown") + ")" +
            without);
    }
    return h;
}

// True when every function was found; said in the log when one was not.
bool Complete(bool allFound, const char* library) {
    if (!allFound) Log(std::string("pictures: ") + library + " lacks a function we use");
    return allFound;
}

const Rsvg& Library() {
    // A function-local static runs its initialiser once, even with several threads calling. A
    // failed open is remembered too: it is logged once and not tried again.
    static const Rsvg lib = [] {
        Rsvg r;
        void* h = Open(kRsvgLibrary, "; pictures not in the cache stay blank");
        if (!h) return r;
        // The symbols of glib and gobject come with it, as its own dependencies.
        Find(h, "rsvg_handle_new_from_data", r.newFromData);
        Find(h, "rsvg_handle_get_intrinsic_size_in_pixels", r.sizeInPixels);
        Find(h, "rsvg_handle_get_intrinsic_dimensions", r.dimensions);
        Find(h, "rsvg_handle_render_document", r.render);
        Find(h, "g_object_unref", r.unref);
        Find(h, "g_error_free", r.freeError);
        r.ok = Complete(
            r.newFromData && r.sizeInPixels && r.dimensions && r.render && r.unref && r.freeError,
            kRsvgLibrary);
        return r;
    }();
    return lib;
}

// cairo, opened the first time a picture is drawn or a PNG read or written, for the same
// reason: with pixman and fontconfig behind it, it is not needed to start.
struct Cairo {
    decltype(&cairo_image_surface_create) imageSurfaceCreate = nullptr;
    decltype(&cairo_image_surface_create_from_png) imageSurfaceCreateFromPng = nullptr;
    decltype(&cairo_image_surface_get_width) getWidth = nullptr;
    decltype(&cairo_image_surface_get_height) getHeight = nullptr;
    decltype(&cairo_image_surface_get_data) getData = nullptr;
    decltype(&cairo_image_surface_get_stride) getStride = nullptr;
    decltype(&cairo_image_surface_get_format) getFormat = nullptr;
    decltype(&cairo_surface_flush) flush = nullptr;
    decltype(&cairo_surface_mark_dirty) markDirty = nullptr;
    decltype(&cairo_surface_status) status = nullptr;
    decltype(&cairo_surface_write_to_png) writeToPng = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_scale) scale = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    bool ok = false;
};

// Unlike Library, this returns null when anything is missing, so callers test the pointer and need
// not look at ok.
const Cairo* CairoLibrary() {
    static const Cairo lib = [] {
        Cairo c;
        void* h = Open(kCairoLibrary, "");
        if (!h) return c;
        Find(h, "cairo_image_surface_create", c.imageSurfaceCreate);
        Find(h, "cairo_image_surface_create_from_png", c.imageSurfaceCreateFromPng);
        Find(h, "cairo_image_surface_get_width", c.getWidth);
        Find(h, "cairo_image_surface_get_height", c.getHeight);
        Find(h, "cairo_image_surface_get_data", c.getData);
        Find(h, "cairo_image_surface_get_stride", c.getStride);
        Find(h, "cairo_image_surface_get_format", c.getFormat);
        Find(h, "cairo_surface_flush", c.flush);
        Find(h, "cairo_surface_mark_dirty", c.markDirty);
        Find(h, "cairo_surface_status", c.status);
        Find(h, "cairo_surface_write_to_png", c.writeToPng);
        Find(h, "cairo_surface_destroy", c.surfaceDestroy);
        Find(h, "cairo_create", c.create);
        Find(h, "cairo_scale", c.scale);
        Find(h, "cairo_destroy", c.destroy);
        c.ok = Complete(c.imageSurfaceCreate && c.imageSurfaceCreateFromPng && c.getWidth &&
                            c.getHeight && c.getData && c.getStride && c.getFormat && c.flush &&
                            c.markDirty && c.status && c.writeToPng && c.surfaceDestroy &&
                            c.create && c.scale && c.destroy,
                        kCairoLibrary);
        return c;
    }();
    return lib.ok ? &lib : nullptr;
}

// The caller owns the returned handle and must unref it. Null means that librsvg is missing or the
// document could not be parsed.
RsvgHandle* Load(const Rsvg& lib, std::string_view svg) {
    if (!lib.ok) return nullptr;
    GError* error = nullptr;
    RsvgHandle* handle =
        lib.newFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    // The reason for the failure is dropped; callers learn only that there is no handle.
    if (error) lib.freeError(error);
    return handle;
}

}  // namespace

bool SvgIntrinsicSize(std::string_view svg, double& width, double& height) {
    width = height = 0;
    const Rsvg& lib = Library();
    RsvgHandle* handle = Load(lib, svg);
    if (!handle) return false;
    // This fails when the document's width and height do not give a pixel size, as with
    // percentages or when they are left out.
    gboolean ok = lib.sizeInPixels(handle, &width, &height);
    if (!ok) {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength w, h;
        RsvgRectangle viewBox;
        lib.dimensions(handle, &hasW, &w, &hasH, &h, &hasViewBox, &viewBox);
        // The viewBox then stands in for the size: "0 0 200 100" gives 200 x 100. Only its extent
        // counts, not its origin.
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
            ok = TRUE;
        }
    }
    lib.unref(handle);
    return ok && width > 0 && height > 0;
}

namespace {

// cairo's premultiplied native-order ARGB to straight RGBA.
RgbaImage FromCairo(const Cairo& cairo, cairo_surface_t* surface) {
    RgbaImage out;
    // cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo.flush(surface);
    const int width = cairo.getWidth(surface);
    const int height = cairo.getHeight(surface);
    const unsigned char* data = cairo.getData(surface);
    // cairo gives no data for a surface in an error state, which ends here as an empty image.
    if (!data || width <= 0 || height <= 0) return out;
    // In RGB24 the top byte of each pixel is undefined, so it must not be read as alpha.
    const bool opaque = cairo.getFormat(surface) == CAIRO_FORMAT_RGB24;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // cairo may pad its rows, so the source moves on by stride while the output rows are packed at
    // width * 4 bytes.
    const int stride = cairo.getStride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* dst = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = opaque ? 255 : p >> 24;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Undoes the premultiplication, rounding to nearest: red 64 at alpha 128 gives (64 *
            // 255 + 64) / 128 = 128. Alpha 0 is left out because it would divide by zero, and 255
            // because nothing would change.
            if (a > 0 && a < 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // A colour larger than its alpha would pass 255: 200 at alpha 100 gives 510, which
            // would wrap in a byte without this limit.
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
    const Rsvg& lib = Library();
    // Fetched before the document is parsed, so the early return has no handle to release.
    const Cairo* cairo = CairoLibrary();
    if (!cairo) return out;
    RsvgHandle* handle = Load(lib, svg);
    if (!handle) return out;
    cairo_surface_t* surface = cairo->imageSurfaceCreate(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo->create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // Stretch to the viewport so a picture fills exactly the box it is drawn in.
    double w = 0, h = 0;
    // The scale is set per axis, so proportions may change: a 200 x 100 document drawn at 400 x
    // 400 is scaled by 2 and 4, and its 200 x 100 viewport then covers all the pixels. With no
    // known size the viewport stays in pixels and the scale at 1.
    if (SvgIntrinsicSize(svg, w, h)) {
        cairo->scale(cr, width / w, height / h);
        viewport = RsvgRectangle{0, 0, w, h};
    }
    GError* error = nullptr;
    const bool ok = lib.render(handle, cr, &viewport, &error);
    if (error) lib.freeError(error);
    cairo->destroy(cr);
    lib.unref(handle);
    // A failed drawing may have left part of the picture on the surface, so the surface is dropped
    // and the empty image returned.
    if (!ok) {
        cairo->surfaceDestroy(surface);
        return out;
    }
    // FromCairo copies the pixels, so the surface must live until it returns.
    out = FromCairo(*cairo, surface);
    cairo->surfaceDestroy(surface);
    return out;
}

// The numbers are constants from the headers compiled against, so asking for the name opens
// neither library.
std::string RasterizerName() {
    return "librsvg " + std::to_string(LIBRSVG_MAJOR_VERSION) + "." +
           std::to_string(LIBRSVG_MINOR_VERSION) + "." + std::to_string(LIBRSVG_MICRO_VERSION) +
           ", cairo " + CAIRO_VERSION_STRING;
}

bool WritePng(const RgbaImage& image, const std::string& path) {
    const Cairo* cairo = CairoLibrary();
    if (image.empty() || !cairo) return false;
    cairo_surface_t* surface =
        cairo->imageSurfaceCreate(CAIRO_FORMAT_ARGB32, image.width, image.height);
    unsigned char* data = cairo->getData(surface);
    const int stride = cairo->getStride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        const uint8_t* src =
            image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4;
        for (int x = 0; x < image.width; ++x) {
            const uint32_t a = src[4 * x + 3];
            // Premultiplies, rounding to nearest: red 128 at alpha 128 gives (16384 + 127) / 255 =
            // 64. The result cannot exceed alpha, as cairo's format requires.
            const uint32_t r = (src[4 * x + 0] * a + 127) / 255;
            const uint32_t g = (src[4 * x + 1] * a + 127) / 255;
            const uint32_t b = (src[4 * x + 2] * a + 127) / 255;
            // cairo's ARGB32 is a native-order 32-bit number, so it is put together with shifts
            // and not byte by byte.
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were changed behind its back; this must come after the last
    // direct write and before cairo uses the surface again.
    cairo->markDirty(surface);
    const bool ok = cairo->writeToPng(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo->surfaceDestroy(surface);
    return ok;
}

RgbaImage ReadPng(const std::string& path) {
    RgbaImage out;
    const Cairo* cairo = CairoLibrary();
    if (!cairo) return out;
    cairo_surface_t* surface = cairo->imageSurfaceCreateFromPng(path.c_str());
    // cairo answers a missing or bad file with a surface in an error state and not with null, so
    // the status decides, and the surface is destroyed either way.
    if (cairo->status(surface) == CAIRO_STATUS_SUCCESS) out = FromCairo(*cairo, surface);
    cairo->surfaceDestroy(surface);
    return out;
}

}  // namespace ks
