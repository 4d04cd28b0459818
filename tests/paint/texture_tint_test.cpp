// Our own tint must make exactly the pixels the software renderer's tinted copy makes (the
// screen looks the same either way), for pictures kept either way round and for every
// byte value of every channel.
#include "engine/sdl/texture_tint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace ks {
namespace {

// Compares TintInto, pixel by pixel, with what SDL's software renderer makes when it copies a
// picture with a colour modulation. Renderer owns an off-screen surface and the renderer drawing
// into it, so no window is needed. One picture goes through RendererTint and OurTint, which both
// return 256 by 256 ARGB pixels without row padding, so equal indexes mean equal positions. A
// second test gives TintInto textures it has to turn down.
struct Renderer {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    ~Renderer() {
        // The renderer draws into target, so it has to go before the surface does.
        if (r) SDL_DestroyRenderer(r);
        if (target) SDL_FreeSurface(target);
    }
};

// What the renderer makes of the picture copied with a colour, unblended, into a clear
// ARGB8888 texture.
std::vector<uint32_t> RendererTint(SDL_Renderer* r, SDL_Texture* picture, SDL_Color c) {
    SDL_Texture* to =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 256, 256);
    std::vector<uint32_t> px(256 * 256);
    EXPECT_EQ(SDL_SetRenderTarget(r, to), 0);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Without blending the copy overwrites colour and alpha alike. Blended, a pixel with alpha 0
    // would leave nothing of its colour to compare.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, c.r, c.g, c.b);
    SDL_RenderCopy(r, picture, nullptr, nullptr);
    // Reads from the current render target, so it has to come before the target is set back.
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 256 * 4), 0);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(to);
    return px;
}

std::vector<uint32_t> OurTint(SDL_Renderer* r, SDL_Texture* picture, SDL_Color c) {
    SDL_Texture* to = TintTexture(r, 256, 256);
    EXPECT_TRUE(TintInto(picture, to, c));
    void* px = nullptr;
    int pitch = 0;
    std::vector<uint32_t> out(256 * 256);
    EXPECT_EQ(SDL_LockTexture(to, nullptr, &px, &pitch), 0);
    // Rows are copied singly because the locked texture's pitch may be larger than the 1024 bytes
    // of a packed row.
    for (int y = 0; y < 256; ++y)
        std::memcpy(out.data() + y * 256, static_cast<uint8_t*>(px) + y * pitch, 256 * 4);
    SDL_UnlockTexture(to);
    SDL_DestroyTexture(to);
    return out;
}

TEST(TextureTint, MakesTheRenderersOwnTintedPixels) {
    Renderer renderer;
    ASSERT_TRUE(renderer.r);
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        // Every byte value in every channel, alpha included (clear pixels keep their colour).
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
        ASSERT_TRUE(s);
        // At x 200, y 100 the pixel is red 200, green 55, blue 172 (200 xor 100) and alpha 100.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(255 - x),
                                static_cast<Uint8>(x ^ y), static_cast<Uint8>(y));
        SDL_Texture* picture = TextureFromSurface(renderer.r, s, true);
        SDL_FreeSurface(s);
        ASSERT_TRUE(picture);
        for (const SDL_Color c : {SDL_Color{255, 255, 255, 255}, SDL_Color{191, 191, 191, 255},
                                  SDL_Color{0, 128, 255, 255}, SDL_Color{254, 1, 77, 255},
                                  SDL_Color{223, 223, 223, 255}}) {
            const auto want = RendererTint(renderer.r, picture, c);
            const auto got = OurTint(renderer.r, picture, c);
            // Stops at the first difference, or at want.size() when all agree. An index of 25700
            // is x 100, y 100.
            size_t at = 0;
            while (at < want.size() && want[at] == got[at]) ++at;
            ASSERT_EQ(at, want.size())
                << SDL_GetPixelFormatName(format) << ", colour " << int(c.r) << " " << int(c.g)
                << " " << int(c.b) << ": pixel " << at << " is " << std::hex << got[at]
                << ", the renderer makes " << want[at];
        }
        SDL_DestroyTexture(picture);
    }
}

TEST(TextureTint, RefusesWhatItCannotRead) {
    Renderer renderer;
    ASSERT_TRUE(renderer.r);
    SDL_Texture* still =
        SDL_CreateTexture(renderer.r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    // Same size as still, so only the source's access can be the reason for the first refusal.
    SDL_Texture* to = TintTexture(renderer.r, 8, 8);
    SDL_Texture* other = TintTexture(renderer.r, 4, 8);
    EXPECT_FALSE(TintInto(still, to, {10, 20, 30, 255})) << "a static texture cannot be read";
    EXPECT_FALSE(TintInto(to, other, {10, 20, 30, 255})) << "another size";
    SDL_DestroyTexture(still);
    SDL_DestroyTexture(to);
    SDL_DestroyTexture(other);
}

}  // namespace
}  // namespace ks
