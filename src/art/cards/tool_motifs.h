#pragma once
// The drawn tools: sickle, hammer, key and padlock. Each is drawn in card units as it stands
// on its card; smaller copies are the same drawing scaled.
#include <string>

#include "art/cards/card_style.h"
#include "art/cards/drawing.h"
#include "art/svg.h"

namespace ks::art {

// Adds the gradients the tools use to the document.
void AddToolDefs(svg::Document& doc, const Ids& ids, const CardStyle& style);

std::string SickleMotif(const Ids& ids);
std::string HammerMotif(const Ids& ids);
std::string PadlockMotif(const Ids& ids);

// The key with its tip at the origin and its bow straight up, turned by `turnDeg` about its
// own length (0 faces the viewer, 90 shows its edge).
std::string KeyMotif(const Ids& ids, double turnDeg);

}  // namespace ks::art
