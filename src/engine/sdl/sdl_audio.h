#pragma once
// Sound on SDL's audio device with a mixer of our own: each voice owns one mixer channel, and
// a clip (Ogg Vorbis through libvorbisfile, or WAV) is decoded into memory when first played,
// so looping, pausing and exact positions need no streaming; music no voice has held for a
// few seconds lets go of its samples. Decoding happens on a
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
