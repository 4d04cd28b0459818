#pragma once

namespace ks {

// Registers every screen of the game under its name.
void RegisterScreens();
// Gives the collector's wallpapers the picture backend (RegisterScreens does it too).
void ConnectWallpapers();

}  // namespace ks
