#pragma once
// Where the sound manager reads the player's volume settings each frame. The global object
// implements it; the manager keeps its own defaults while there is none.

namespace ks {

class SoundVolumes {
  public:
    virtual ~SoundVolumes() = default;
    virtual float soundVolume() const = 0;
    virtual float musicVolume() const = 0;
    virtual float ambientVolume() const = 0;
};

}  // namespace ks
