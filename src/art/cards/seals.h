#pragma once
// Wax seals and the fragments they break into.
#include <string>

namespace ks::art {

// Seal type 1 to 6 (a type outside gives type 1): a kSealSize square. Group seals (1 and 5)
// are dark wax showing both suits that break them; colour seals (2, 3, 4, 6) are red wax
// showing their one suit.
std::string SealSvg(int set, int sealType);

// Whether a seal type breaks into the dark fragments (types 0, 1 and 5) or the red ones.
bool UsesDarkFragments(int sealType);

// One falling fragment: dark or red wax, variant 0 or 1 (anything else gives 0), frame 0 to
// kSealFragmentFrames - 1 (clamped) of its tumble. A kFragmentSize square.
std::string SealFragmentSvg(int set, bool dark, int variant, int frame);

}  // namespace ks::art
