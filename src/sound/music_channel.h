#pragma once
// One looping voice for music or ambience: fades in and out, can be ducked for a while, and
// notices when its track wraps to the beginning.
#include <memory>

#include "engine/audio.h"
#include "sound/music.h"

namespace ks {

class MusicChannel {
  public:
    // Music and ambience fade by this much per second (a full fade takes a third of a second).
    static constexpr float kFadeSpeed = 0.05f * 60.f;

    explicit MusicChannel(std::unique_ptr<Voice> voice) : source(std::move(voice)) {}

    // Starts the music from its beginning, fading in.
    void Play(const Music& music);
    // Moves the piece to `seconds` in; a move back is not taken for the piece coming round.
    void Seek(float seconds);
    // Fades out and stops once silent.
    void FadeOut() { volumeDPer = 0; }
    // Silences the music at once and brings it back after the given seconds.
    void Duck(double now, double seconds);
    // globalVolume is the music or ambient volume times the effects volume.
    void Update(float dt, double now, float globalVolume);

    std::unique_ptr<Voice> source;
    float volumePer = 0;
    float volumeDPer = 0;
    float extraMutePer = 1;
    float extraMuteDPer = 1;
    double extraMuteStartTime = 0;
    double extraMuteTimer = 0;
    float clipVolume = 1;
    bool playing = false;
    float lastTime = 0;
    bool isMusicEnd = false;
};

}  // namespace ks
