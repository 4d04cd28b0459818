#pragma once
// A table-like scene: pictures placed by centre, width and turn in one SVG document, so the
// art can be judged as it lies on the board, overlapping.
#include <string>

#include "art/svg.h"

namespace ks::tools {

// Where a card lies: its centre, its width on the scene and its turn in degrees.
struct Placement {
    double x = 0, y = 0, width = 250, rotation = 0;
};

class Scene {
  public:
    Scene(double width, double height, unsigned background);

    // A picture centred on the placement, `placement.width` wide.
    void Put(const std::string& picture, const Placement& placement);
    // A picture lying on a card: its centre `dx`, `dy` from the card's centre and its width
    // `width`, all in the card's own units (card width = kCardWidth), turned with the card.
    void PutOnCard(const std::string& picture, const Placement& card, double dx, double dy,
                   double width);
    // A caption on the scene.
    void Note(double x, double y, const std::string& text);

    std::string str() const { return doc_.str(); }

  private:
    void Embed(const std::string& picture, const std::string& transform, double width);
    svg::Document doc_;
};

}  // namespace ks::tools
