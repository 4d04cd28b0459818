#pragma once
// Colours and the shared light of the castle pictures. Light falls from the upper left, so
// lit faces are on the left and every shape darkens toward its right and its foot.
#include <string>

#include "art/castles/castle_sketch.h"

namespace ks::art::castle {

// Dressed stone: the lit colour, the colour in shadow, the mortar joints and the outline.
struct Stone {
    unsigned face = 0xc9bfa8;
    unsigned shade = 0x8f8572;
    unsigned joint = 0x6d6454;
    unsigned edge = 0x4a4236;
    double block = 1;  // size of the blocks; smaller reads as a larger building
};

// Roof cover: tiles, slates, copper or gold leaf.
struct Roof {
    unsigned face = 0xb4533a;
    unsigned shade = 0x7a3022;
    unsigned line = 0x5e2216;
    unsigned edge = 0x4a1a10;
};

// Foliage: dark, body and lit leaves, and the trunk.
struct Leaf {
    unsigned dark = 0x2f5a2a;
    unsigned body = 0x4b8a3a;
    unsigned light = 0x86bf55;
    unsigned trunk = 0x5a3d26;
};

// How a shape is lit: a flat face toward us, a cylinder, a face turned away, or not at all.
enum class Shade { FLAT, ROUND, SIDE, NONE };

// Adds the shared light gradients to an image and returns the fill for that kind of light
// (empty for NONE).
std::string UseShade(Sketch& s, Shade shade);

// The block pattern of a stone, added once per image; returns its fill.
std::string UseStonePattern(Sketch& s, const Stone& st);

// Scalloped tiles for roofs; returns its fill.
std::string UseTilePattern(Sketch& s, const Roof& roof, double scale = 1);

// Horizontal boards for timber and shingles; returns its fill.
std::string UsePlankPattern(Sketch& s, unsigned line, double pitch);

// Fills a shape as stone: colour, blocks, light and an outline.
void Masonry(Sketch& s, const Pen& shape, const Stone& st, Shade shade, bool outline = true);

// Fills a shape in one colour with a given light and an outline of `edge` (none when 0).
void Solid(Sketch& s, const Pen& shape, unsigned color, Shade shade, unsigned edge,
           double edgeWidth = 2);

// An outline only.
void Outline(Sketch& s, const Pen& shape, unsigned edge, double width = 2, double opacity = 1);

// A translucent fill: shadows (black) and glints (white).
void Tint(Sketch& s, const Pen& shape, unsigned color, double opacity);

}  // namespace ks::art::castle
