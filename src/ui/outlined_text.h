#pragma once
// A label with a thin dark outline, readable over a busy picture (a castle, the title's
// backdrop).
#include <string>

#include "engine/node.h"

namespace ks {

// A child `name` of `parent` showing `text` in `font` at `size`, coloured `color`.
Node& OutlinedText(Node& parent, const char* name, const std::string& text, float size, Font font,
                   Color color);

}  // namespace ks
