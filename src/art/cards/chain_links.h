#pragma once
// The links of a chain, shared by the chain cover and its bursting.
#include <string>

namespace ks::art {

// Distance between the centres of two neighbouring links.
inline constexpr double kChainPitch = 40;

// A link seen flat, as a ring, centred on the origin; `fill` is an SVG paint.
std::string ChainRing(const std::string& fill);
// A link seen edge-on, as a bar, centred on the origin.
std::string ChainBar(const std::string& fill);
// The ring's outline alone, for shadows.
std::string ChainRingPath();

}  // namespace ks::art
