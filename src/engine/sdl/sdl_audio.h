#pragma once
// Sound on SDL's audio device with a mixer of our own: each voice owns one mixer channel. A
// short clip (Ogg Vorbis through libvorbisfile, or WAV) is decoded into memory when first
// played, on a thread of its own, and the voice starts at the next update; a long one (music)
// is streamed, decoded on that thread a few seconds ahead of the mixer, so a piece of music
// playing holds a few hundred kilobytes rather than a couple of megabytes. The first time a
// piece is played it is decoded into the cache folder, and read from there as it plays. The
// device itself
// is opened on another thread, so nothing waits for it either.
#include <filesystem>
#include <memory>

#include "engine/audio.h"
#include "engine/resources.h"

namespace ks {

// Sample rate and layout the device is opened with; the packaged clips are made to match so
// decoding needs no resampling (only clips in this rate and layout are streamed).
inline constexpr int kSdlAudioRate = 22050;
inline constexpr int kSdlAudioChannels = 1;

// Returns at once and opens the device meanwhile; voices told to play before it is open
// start once it is. When no device can be opened, the voices keep time silently, as the
// silent audio's do.
// `cacheFolder`: where music decoded once is kept, to be read rather than decoded when played
// again (none when empty).
std::unique_ptr<Audio> MakeSdlAudio(const Resources& resources,
                                    const std::filesystem::path& cacheFolder = {});

}  // namespace ks
