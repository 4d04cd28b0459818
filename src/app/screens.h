#pragma once

namespace ks {

// Registers every screen of the game under its name.
void RegisterScreens();

}  // namespace ks
