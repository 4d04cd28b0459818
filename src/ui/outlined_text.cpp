/*
 * Gives its labels one shared outline width and colour; callers choose the text, size, font and
 * fill colour.
 */
#include "ui/outlined_text.h"

namespace ks {

Node& OutlinedText(Node& parent, const char* name, const std::string& text, float size, Font font,
                   Color color) {
    Node& n = parent.AddChild(name);
    Text& t = n.AddText(text, size, font);
    t.color = color;
    t.outline = 0.08f;
    t.outlineColor = Color::Hex(0x1a120a, 0.85f);
    return n;
}

}  // namespace ks
