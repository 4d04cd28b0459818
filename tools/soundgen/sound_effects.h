#pragma once
// The game's short sounds, each synthesized from code.
#include <string_view>
#include <vector>

#include "dsp.h"

namespace ks::soundgen {

const std::vector<std::string_view>& SoundEffectNames();
// The finished clip (levelled, faded at both ends); empty for an unknown name.
Buffer MakeSoundEffect(std::string_view name);

}  // namespace ks::soundgen
