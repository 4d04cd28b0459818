#pragma once
// The drawable and clickable parts a node may carry.
#include <string>

#include "engine/image.h"
#include "engine/math.h"

namespace ks {

class Node;

// A picture (or a plain coloured rectangle when there is no image) of `size` world units,
// placed around the node by `pivot` (0,0 bottom-left .. 1,1 top-right).
struct Sprite {
    ImageRef image;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();  // tint, multiplied with the picture
    float alpha = 1;
    bool visible = true;
    bool flipX = false, flipY = false;
};

enum class Font { SANS, SANS_BOLD, SERIF, SERIF_BOLD, CONDENSED, CONDENSED_BOLD, SYMBOL };
enum class TextAlign { LEFT, CENTER, RIGHT };

// A line (or, with a wrap width, a block) of text. `size` is the height of one line in world
// units. The node's position is the alignment point, vertically at the block's middle.
struct Text {
    std::string text;
    Font font = Font::SANS;
    float size = 0.4f;
    Color color = Color::White();
    float alpha = 1;
    TextAlign align = TextAlign::CENTER;
    float wrapWidth = 0;  // world units; 0 keeps one line
    // World units (in the node's own space) one line may take, outline included; a longer
    // line is drawn smaller until it fits. 0 for no limit. Ignored for wrapped text.
    float fitWidth = 0;
    // With fitWidth: a line that would have to shrink much may break into up to this many
    // lines instead (all of them within fitHeight when that is set), whichever is larger.
    int fitLines = 1;
    float fitHeight = 0;
    float outline = 0;  // outline thickness as a fraction of size; 0 for none
    Color outlineColor = Color::Black();
    bool visible = true;
};

// A box in the node's own space; pointer hits test against it through the node's world
// transform, so rotation and scale are respected.
struct BoxCollider {
    Vec2 size{1, 1};
    Vec2 center{0, 0};
    bool enabled = true;

    bool Contains(const Node& owner, Vec2 worldPoint) const;
    // The same, with the owner's world transform at hand.
    bool Contains(const Affine2& ownerWorld, Vec2 worldPoint) const;
};

}  // namespace ks
