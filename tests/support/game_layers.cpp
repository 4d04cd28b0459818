// Linked into every suite that builds game screens: the game's drawing layers are named
// before any test makes a node, as the app names them at start.
#include "ui/draw_layers.h"

namespace {
const bool kLayersNamed = (ks::UseGameDrawLayers(), true);
}
