/*
 * Multiplies the pixels of one texture by a colour into another. TintInto checks both textures,
 * locks them and passes each row to TintPixels, which does four pixels at a time with SSE2 and
 * leaves the rest to TintOneByOne. Both paths use the same rounding, so a pixel's result does not
 * depend on its place in the row. Output is ARGB8888 whichever of the two source layouts comes in.
 */
#include "engine/sdl/texture_tint.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ks {

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface, bool readable) {
    if (!readable) return SDL_CreateTextureFromSurface(renderer, surface);
    // The texture keeps the surface's own format; TintInto accepts it later only if that is
    // ARGB8888 or ABGR8888.
    SDL_Texture* t = SDL_CreateTexture(renderer, surface->format->format,
                                       SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

SDL_Texture* TintTexture(SDL_Renderer* renderer, int width, int height) {
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                             height);
}

namespace {

// x * m / 255 rounded down, exactly, for every x and m up to 255.
inline uint32_t Times(uint32_t x, uint32_t m) {
    x *= m;
    // Stands in for a division: 200 * 128 = 25600, and (25600 + 1 + 100) >> 8 = 100, as 25600 /
    // 255 rounded down. The largest product, 65025, gives 65280 >> 8 = 255.
    return (x + 1 + (x >> 8)) >> 8;
}

// One pixel at a time: for the few left over at the end of a row, and machines without SSE2.
void TintOneByOne(const uint32_t* from, uint32_t* to, int count, SDL_Color color, bool abgr) {
    // Green and alpha sit in the same place in both layouts; only red and blue differ.
    const int rShift = abgr ? 0 : 16, bShift = abgr ? 16 : 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t p = from[i];
        to[i] = (p & 0xff000000u) | Times((p >> rShift) & 255, color.r) << 16 |
                Times((p >> 8) & 255, color.g) << 8 | Times((p >> bShift) & 255, color.b);
    }
}

}  // namespace

void TintPixels(const uint32_t* from, uint32_t* to, int count, SDL_Color color, bool abgr) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes, as Times does. Alpha is multiplied by 255, which
    // keeps it.
    const auto low = static_cast<short>(abgr ? color.r : color.b);
    const auto high = static_cast<short>(abgr ? color.b : color.r);
    const auto green = static_cast<short>(color.g);
    const __m128i mul = _mm_setr_epi16(low, green, high, 255, low, green, high, 255);
    const __m128i one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
    auto scale = [&](__m128i x) {
        // Products reach 65025 at most and the sums below 65280, so both fit an unsigned 16-bit
        // lane, and the shifts are the logical kind.
        x = _mm_mullo_epi16(x, mul);
        x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        // Red and blue change places when the picture keeps them the other way round.
        if (abgr)
            x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2)),
                                    _MM_SHUFFLE(3, 0, 1, 2));
        return x;
    };
    // With a count of 10 this runs twice and leaves 2 pixels for TintOneByOne.
    for (; i + 4 <= count; i += 4) {
        __m128i p;
        // memcpy lets rows start at addresses that are not multiples of 16.
        std::memcpy(&p, from + i, sizeof p);
        const __m128i out =
            _mm_packus_epi16(scale(_mm_unpacklo_epi8(p, zero)), scale(_mm_unpackhi_epi8(p, zero)));
        std::memcpy(to + i, &out, sizeof out);
    }
#endif
    if (i < count) TintOneByOne(from + i, to + i, count - i, color, abgr);
}

bool TintInto(SDL_Texture* from, SDL_Texture* to, SDL_Color color) {
    Uint32 format = 0, toFormat = 0;
    int w = 0, h = 0, toW = 0, toH = 0;
    if (SDL_QueryTexture(from, &format, nullptr, &w, &h) != 0 ||
        SDL_QueryTexture(to, &toFormat, nullptr, &toW, &toH) != 0)
        return false;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) ||
        toFormat != SDL_PIXELFORMAT_ARGB8888 || w != toW || h != toH)
        return false;
    void *src = nullptr, *dst = nullptr;
    int srcPitch = 0, dstPitch = 0;
    if (SDL_LockTexture(from, nullptr, &src, &srcPitch) != 0) return false;
    if (SDL_LockTexture(to, nullptr, &dst, &dstPitch) != 0) {
        // The first lock is already held here and must be undone before giving up.
        SDL_UnlockTexture(from);
        return false;
    }
    // Each texture has its own pitch, which may be more than w * 4 bytes, so rows are found
    // separately.
    for (int y = 0; y < h; ++y)
        TintPixels(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src) +
                                                     static_cast<ptrdiff_t>(y) * srcPitch),
                   reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) +
                                               static_cast<ptrdiff_t>(y) * dstPitch),
                   w, color, format == SDL_PIXELFORMAT_ABGR8888);
    SDL_UnlockTexture(to);
    SDL_UnlockTexture(from);
    return true;
}

}  // namespace ks
