#pragma once
// A castle picture as data: the buyable parts with their images, and the scenery images
// around them. The castle screen, the title backdrop and the main game's backdrop make
// their sprites from this; the price table builder reads the parts' ids, prices and layers.
//
// Units are the picture's own: 1920 x 1080 for a whole 16:9 screen, y up. A picture whose
// frame is fitted to the window by the larger of (window height / height) and (window width
// / width) covers it; (centerX, centerY) is the point that goes to the window's centre.
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// One image of the picture, placed by its centre.
struct CastleBase {
    CastleBase() = default;
    CastleBase(const CastleBase&) = default;
    CastleBase(CastleBase&&) = default;
    CastleBase& operator=(const CastleBase&) = default;
    CastleBase& operator=(CastleBase&&) = default;
    virtual ~CastleBase() = default;

    std::string name;
    float x = 0, y = 0;  // centre of the image, picture units, y up
    float z = 0;         // depth: smaller is nearer; later lines of the source are nearer
    int line = 0;        // place in the drawing order, back to front
    int width = 0, height = 0;
    std::string layer = "CastleObjects";  // the drawing layer
    std::string svg;                      // the image, a standalone SVG document
};

// An image of a buyable part.
struct CastleImage : CastleBase {
    int objectId = 0;
};

// Scenery (ground, sky, rocks ...), never for sale and always shown.
struct CastleMask : CastleBase {
    std::string anim;  // how it may move: "" (still) or "drift" (clouds)
};

// One buyable part.
struct CastleObject {
    int objectId = 0;  // 1-based within the castle, in picture order
    std::string name;  // "l2_gate": the layer prefix and the part's own name
    std::string icon;  // the button's picture, a square SVG document
    int price = 0;     // emeralds
    int phase = 0;     // building layer, 1 and up
    std::vector<CastleImage> images;
};

class Castle {
  public:
    // How many parts the three collector's castles were planned with; nothing reads it.
    static constexpr int maxObjects[3] = {22, 21, 20};

    int castleId = 0;
    std::vector<CastleObject> objects;  // picture order, ids 1, 2, 3 ...
    std::vector<CastleMask> masks;
    int highestPhase = 0;
    float width = 1920, height = 1080;
    float centerX = 960, centerY = 513;
    // Every image, parts' and scenery, in drawing order; filled by Init.
    std::vector<const CastleBase*> allElements;

    Castle() = default;
    // allElements points into the castle itself, so a copy would point into the original.
    Castle(const Castle&) = delete;
    Castle& operator=(const Castle&) = delete;
    Castle(Castle&&) = default;
    Castle& operator=(Castle&&) = default;

    // Collects the images in drawing order and finds the highest layer. Call again after
    // adding parts or images.
    void Init();
    // The parts of one layer, in picture order.
    std::vector<const CastleObject*> GetPhaseObjects(int phase) const;
    const CastleObject* FindObject(std::string_view name) const;
    CastleObject* FindObject(std::string_view name);
    int CountImages() const;
};

}  // namespace ks
