#pragma once

namespace ks {

// Registers every screen of the game under its name.
void RegisterScreens();
// Gives the collector's wallpapers the picture backend (RegisterScreens does it too).
void ConnectWallpapers();

class Engine;
// While the debug mode is on, the main game, the maps and the castle screen get the cheats
// panel and the debug keys.
void ConnectDebugTools(Engine& engine);

}  // namespace ks
