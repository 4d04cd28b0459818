#pragma once
// Mono Ogg Vorbis files: written by the synthesizer, read back by its checks and tests.
#include <filesystem>
#include <optional>

#include "dsp.h"

namespace ks::soundgen {

// quality is the Vorbis quality (-0.1 .. 1). Returns false when the file cannot be written.
bool WriteOgg(const std::filesystem::path& path, const Buffer& samples, float quality);

struct OggData {
    int rate = 0;
    int channels = 0;
    Buffer samples;  // the first channel
};
std::optional<OggData> ReadOgg(const std::filesystem::path& path);

}  // namespace ks::soundgen
