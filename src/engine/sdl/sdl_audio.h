#pragma once
// Sound on SDL_mixer: each voice owns one mixer channel, and every clip is decoded once into
// memory, so looping, pausing and exact positions need no streaming. Decoding happens on a
// thread of its own the first time a clip is played; the voice starts at the next update.
// The device itself is opened on another thread, so nothing waits for it either.
#include <memory>

#include "engine/audio.h"
#include "engine/resources.h"

namespace ks {

// Sample rate and layout the device is opened with; the packaged clips are made to match so
// decoding needs no resampling and a minute of music takes about 2.6 MB.
inline constexpr int kSdlAudioRate = 22050;
inline constexpr int kSdlAudioChannels = 1;

// Returns at once and opens the device meanwhile; voices told to play before it is open
// start once it is. When no device can be opened, the voices keep time silently, as the
// silent audio's do.
std::unique_ptr<Audio> MakeSdlAudio(const Resources& resources);

}  // namespace ks
