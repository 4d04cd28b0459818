#pragma once
// One voice for short sounds, with a one-second fade-out.
#include <memory>

#include "engine/audio.h"

namespace ks {

class SoundChannel {
  public:
    explicit SoundChannel(std::unique_ptr<Voice> voice) : source(std::move(voice)) {}

    // Starts the clip at once; globalVolume is the player's sound volume times the effects
    // volume, volume the factor of this one sound.
    void Play(const ClipRef& clip, float globalVolume, float volume, bool isPriority, double now);
    // Moves the fade and keeps the voice's volume in step with the settings.
    void Update(float dt, float globalVolume);
    // Fades the voice out over one second; it stops once silent.
    void FadeOut() { dVolume = 0; }
    bool isPlaying() const { return source->isPlaying(); }

    std::unique_ptr<Voice> source;
    double startTime = 0;
    bool priority = false;
    float volumePer = 1;
    float dVolume = 1;
    // The factor the sound was started with, kept so the per-frame volume keeps honouring it.
    float soundVolumePer = 1;
};

}  // namespace ks
