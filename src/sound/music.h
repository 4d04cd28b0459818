#pragma once
// A piece of music with the loudness it is played at.
#include "engine/audio.h"

namespace ks {

struct Music {
    ClipRef clip;
    float volume = 1;
};

}  // namespace ks
