/*
 * Plays a looping piece whose loudness is the product of a fade, a duck, the piece's own volume
 * and a global volume; Play and Duck set levels and targets, which regular Update calls then carry
 * out.
 */
#include "sound/music_channel.h"

#include <algorithm>

namespace ks {

namespace {
// Clamps at the target, so the exact comparisons with zero in Update do come true.
float MoveToward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
}  // namespace

void MusicChannel::Play(const Music& music) {
    volumePer = 0;
    volumeDPer = 1;
    extraMutePer = 1;
    extraMuteDPer = 1;
    clipVolume = music.volume;
    source->Play(music.clip, 0, true);
    isMusicEnd = false;
    lastTime = 0;
    playing = true;
}

void MusicChannel::Seek(float seconds) {
    source->Seek(seconds);
    lastTime = source->position();
    isMusicEnd = false;
}

void MusicChannel::Duck(double now, double seconds) {
    extraMutePer = 0;
    extraMuteDPer = 0;
    extraMuteStartTime = now;
    extraMuteTimer = seconds;
}

void MusicChannel::Update(float dt, double now, float globalVolume) {
    const float position = source->position();
    // The voice loops, so a position lower than the last one means it wrapped; Play and Seek reset
    // lastTime to avoid a false hit.
    if (position < lastTime) isMusicEnd = true;
    lastTime = position;

    const float v = volumePer * globalVolume * extraMutePer * clipVolume;
    if (source->volume() != v) source->SetVolume(v);

    const float step = kFadeSpeed * dt;
    volumePer = MoveToward(volumePer, volumeDPer, step);
    if (volumeDPer == 0 && volumePer == 0 && playing) {
        source->Stop();
        playing = false;
    }

    extraMutePer = MoveToward(extraMutePer, extraMuteDPer, step);
    if (extraMuteDPer == 0 && now >= extraMuteStartTime + extraMuteTimer) extraMuteDPer = 1;
}

}  // namespace ks
