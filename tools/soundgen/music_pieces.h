#pragma once
// The game's music and ambience: seamless loops of 40 to 60 seconds.
#include <string_view>
#include <vector>

#include <optional>

#include "composer.h"
#include "dsp.h"

namespace ks::soundgen {

const std::vector<std::string_view>& MusicPieceNames();
// The finished loop at the music's loudness; empty for an unknown name.
Buffer MakeMusicPiece(std::string_view name);
// The description of a composed piece (not of the ambience).
std::optional<PieceSpec> MusicPieceSpec(std::string_view name);

}  // namespace ks::soundgen
