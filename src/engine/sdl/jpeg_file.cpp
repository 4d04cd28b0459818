/*
 * Converts between RGBA pixels and JPEG bytes in memory through libjpeg. Both directions install
 * the error callbacks, set a jump point, then pass one row at a time through a buffer of 3-byte
 * pixels. Alpha is dropped on encoding and comes back as 255, and a fatal error in either
 * direction gives an empty result.
 */
#include "engine/sdl/jpeg_file.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace ks {

namespace {

// libjpeg reports fatal errors through a callback that must not return: jump back out.
struct ErrorJump {
    // Must stay the first member: OnError casts the library's pointer to mgr back to the whole
    // ErrorJump.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Replaces the library's default, which prints messages to stderr.
void Quiet(j_common_ptr) {}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const RgbaImage& image, int quality) {
    // The pixel count must match exactly, 200 bytes for 10 by 5, because the row loop indexes by
    // width and height alone.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return {};
    jpeg_compress_struct c{};
    ErrorJump err{};
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = &OnError;
    err.mgr.output_message = &Quiet;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Built before setjmp, since jumping back over the construction of an object with a destructor
    // is undefined.
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    // Gives 0 when first called; a fatal error in a library call below comes back here with 1.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&c);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(image.width);
    c.image_height = static_cast<JDIMENSION>(image.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Reads in_color_space, so that comes first; it also resets the quality, so jpeg_set_quality
    // follows.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (c.next_scanline < c.image_height) {
        const uint8_t* src = &image.pixels[static_cast<size_t>(c.next_scanline) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            row[x * 3 + 0] = src[x * 4 + 0];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The library allocated the buffer with malloc, so the bytes are copied out before it is
    // freed.
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

RgbaImage DecodeJpeg(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return {};
    jpeg_decompress_struct d{};
    ErrorJump err{};
    d.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = &OnError;
    err.mgr.output_message = &Quiet;
    RgbaImage out;
    std::vector<uint8_t> row;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&d);
        return {};
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&d, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&d);
        return {};
    }
    // Belongs between the two calls: reading the header picks a default output colour space, and
    // starting fixes it. A greyscale picture thus also arrives as three bytes per pixel.
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    // The output size is taken only after jpeg_start_decompress, which settles it.
    out.width = static_cast<int>(d.output_width);
    out.height = static_cast<int>(d.output_height);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    row.resize(static_cast<size_t>(out.width) * 3);
    while (d.output_scanline < d.output_height) {
        // The row's place is worked out before the read, because jpeg_read_scanlines moves
        // output_scanline on.
        uint8_t* dst = &out.pixels[static_cast<size_t>(d.output_scanline) * out.width * 4];
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&d, rows, 1);
        for (int x = 0; x < out.width; ++x) {
            dst[x * 4 + 0] = row[x * 3 + 0];
            dst[x * 4 + 1] = row[x * 3 + 1];
            dst[x * 4 + 2] = row[x * 3 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return out;
}

}  // namespace ks
