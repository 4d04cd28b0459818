#pragma once
// The castle pictures: each castle is a list of images in drawing order (back to front).
// Images whose names start with "l1_" .. "l9_" or "l10" .. "l19" are the buyable parts'
// pictures (the digit after the "l" is the building layer; "_a" .. "_i" at the end numbers
// the images of one part); every other image is scenery that is always shown.
#include <string>
#include <vector>

#include "art/castles/castle_sketch.h"

namespace ks::art {

struct CastleSprite {
    std::string name;
    int x = 0, y = 0;           // centre in the picture, pixels from the top left
    int width = 0, height = 0;  // size in pixels
    std::string svg;            // a standalone document of that size
};

struct CastleArt {
    int castleId = 0;   // 1-5 standard, 6-8 collector's, 0 the title picture
    std::string title;  // what the authors call it
    std::vector<CastleSprite> sprites;
};

// The ids that have pictures: 0 (title), 1 to 8.
std::vector<int> CastleArtIds();
// The art of one castle; empty for an id without a picture.
CastleArt BuildCastleArt(int castleId);

// A square button icon showing the given images together, fitted and centred.
std::string CastleIcon(const std::vector<const CastleSprite*>& images, int size = 160);

// The given images composed in order into one document of the whole frame.
std::string ComposeCastle(const std::vector<const CastleSprite*>& images);

// Collects the images of one castle as they are drawn.
class CastleComposer {
  public:
    CastleComposer(int castleId, std::string title);
    // Adds an image cut to its own frame. An empty sketch is skipped.
    void Add(const std::string& name, const castle::Sketch& sketch);
    CastleArt Take() { return std::move(art_); }

  private:
    CastleArt art_;
};

}  // namespace ks::art
