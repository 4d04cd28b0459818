#pragma once
// The game's drawing layers, back to front, given to the engine once at start.

namespace ks {

// Names the layers below for the engine; the app and the screen tests call it first.
void UseGameDrawLayers();

}  // namespace ks
