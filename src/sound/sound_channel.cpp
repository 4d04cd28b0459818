/*
 * Plays a single clip at full fade level, then lets Update lower that level and stop the voice at
 * silence.
 */
#include "sound/sound_channel.h"

#include <algorithm>

namespace ks {

void SoundChannel::Play(const ClipRef& clip, float globalVolume, float volume, bool isPriority,
                        double now) {
    soundVolumePer = volume;
    volumePer = 1;
    dVolume = 1;
    source->Play(clip, globalVolume * volume, false);
    priority = isPriority;
    startTime = now;
}

void SoundChannel::Update(float dt, float globalVolume) {
    // Subtracting dt itself makes a full fade last one second; max lands it exactly on the target.
    if (volumePer > dVolume) volumePer = std::max(dVolume, volumePer - dt);
    const float v = volumePer * globalVolume * soundVolumePer;
    if (source->volume() != v) source->SetVolume(v);
    if (volumePer == 0 && dVolume == 0 && source->isPlaying()) source->Stop();
}

}  // namespace ks
