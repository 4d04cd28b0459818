#pragma once
// A picture multiplied by a colour, made by our own loop into a texture of its own. The
// software renderer's tinted copy goes through a general blitter pixel by pixel; this makes
// exactly the same pixels several times faster, so a pulse can re-tint one texture at each
// of its steps instead of keeping a texture for every shade.
#include <SDL.h>

namespace ks {

// A texture holding the surface's pixels. `readable`: one whose pixels can be read back
// (streaming), for the software renderer, whose streaming textures are the pixels
// themselves; otherwise the renderer's own choice.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface, bool readable);

// A streaming texture in the layout tints are made in (ARGB8888), for TintInto.
SDL_Texture* TintTexture(SDL_Renderer* renderer, int width, int height);

// Fills `to` (from TintTexture, the size of `from`) with `from` multiplied by the colour,
// as the renderer's own copy with that colour modulation and no blending fills it: each
// colour c becomes c * m / 255 rounded down, alpha kept. `from` must be readable, in
// ARGB8888 or ABGR8888; false otherwise.
bool TintInto(SDL_Texture* from, SDL_Texture* to, SDL_Color color);

// The same on bytes: `count` pixels of `from` (ARGB8888, or ABGR8888 when `abgr`) into `to`
// (ARGB8888).
void TintPixels(const uint32_t* from, uint32_t* to, int count, SDL_Color color, bool abgr);

}  // namespace ks
