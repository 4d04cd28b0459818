#pragma once
// Builds the parts of one castle picture from its two source texts and its images.
//
// Coordinates file: one line per image in drawing order, "name x.y" (the image's centre in
// the 1920 x 1080 design, pixels from the top left). An image whose name starts with "l1_"
// .. "l9_" or "l10" .. "l19" is a part's image: the part is the name without a final "_a" ..
// "_i", its layer the digit after the "l". Every other image is scenery.
// Prices file: one price per line; line k is the price of part k + 1.
//
// Parts are numbered in the order their first image appears. Image i lands at
// (x, 1053 - y) in the picture's y-up units, at depth -0.01 * i so later lines cover
// earlier ones (our engine draws smaller depths nearer).
//
// The tool writes each castle as one JSON document (castles/castle_picture_format.h has
// the details): the frame (1920 x 1080 picture units, its centre, 108 units per world
// unit), the parts (id, name, price, layer, icon SVG) and every image in drawing order
// (name, owning part or 0 for scenery, centre, depth, size, drawing layer, the image's
// own SVG). JSON keeps the pictures readable and diffable and the game already reads it;
// the SVG inside is drawn by the engine at whatever size the window needs.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "castles/castle.h"

namespace ks {

struct CastleSpriteSource {
    int width = 0, height = 0;
    std::string svg;
};

class CastleConverter {
  public:
    std::string coordsFile;  // the text of the coordinates file
    std::string pricesFile;  // the text of the prices file
    std::map<std::string, CastleSpriteSource, std::less<>> sprites;  // images by name
    std::map<std::string, std::string, std::less<>> icons;           // part icons by part name
    Castle* currCastle = nullptr;

    // Fills currCastle (its parts and scenery are replaced). Faults in the sources are
    // listed in problems(); the castle is still made as far as it can be.
    void Convert();
    const std::vector<std::string>& problems() const { return problems_; }
    // Names of sprites no line of the coordinates file used.
    std::vector<std::string> UnusedSprites() const;

    static bool isPartImage(std::string_view name);
    // "l2_gate_b" -> "l2_gate"; names without an image suffix are their own part.
    static std::string PartName(std::string_view imageName);
    // The digit after the "l": "l3_roof" -> 3, "l12_x" -> 1.
    static int PhaseOf(std::string_view name);

  private:
    const CastleSpriteSource* FindSprite(std::string_view name);
    std::vector<std::string> problems_;
    std::vector<std::string> used_;
};

}  // namespace ks
