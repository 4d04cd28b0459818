#include "engine/sdl/audio_stream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include "engine/sdl/sdl_audio.h"

namespace ks {

struct AudioStream::File {
    OggVorbis_File vf{};
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);
    }
};

AudioStream::AudioStream(std::filesystem::path path, uint64_t start, bool loop,
                         size_t ringSamples)
    : path_(std::move(path)),
      start_(start),
      loop_(loop),
      ring_(std::max<size_t>(ringSamples / kSdlAudioChannels, 1) * kSdlAudioChannels) {}

AudioStream::~AudioStream() = default;

void AudioStream::Fail(std::string why) {
    error_ = std::move(why);
    failed_.store(true, std::memory_order_release);
}

bool AudioStream::Open() {
    file_ = std::make_unique<File>();
    if (ov_fopen(path_.string().c_str(), &file_->vf) != 0) {
        Fail("not Ogg Vorbis data");
        return false;
    }
    file_->open = true;
    const vorbis_info* info = ov_info(&file_->vf, -1);
    if (!info || info->rate != kSdlAudioRate || info->channels != kSdlAudioChannels) {
        Fail("not at the device's sample rate and layout");
        return false;
    }
    const ogg_int64_t frames = ov_pcm_total(&file_->vf, -1);
    if (frames <= 0) {
        Fail("no samples");
        return false;
    }
    length_ = static_cast<uint64_t>(frames) * kSdlAudioChannels;
    start_ = std::min(start_, length_ - kSdlAudioChannels) / kSdlAudioChannels * kSdlAudioChannels;
    if (start_ > 0 &&
        ov_pcm_seek(&file_->vf, static_cast<ogg_int64_t>(start_ / kSdlAudioChannels)) != 0) {
        Fail("cannot move to the sample asked for");
        return false;
    }
    return true;
}

double AudioStream::Fill() {
    if (failed() || ended_.load(std::memory_order_relaxed)) return 0;
    if (!file_ && !Open()) return 0;
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    const size_t size = ring_.size();
    uint64_t written = written_.load(std::memory_order_relaxed);
    bool wrapped = false;  // went round once in this fill without a sample: an empty loop
    for (;;) {
        const uint64_t held = written - taken_.load(std::memory_order_acquire);
        if (held >= size) break;
        const size_t at = static_cast<size_t>(written % size);
        const size_t room = std::min(size - at, static_cast<size_t>(size - held));
        int section = 0;
        const long got = ov_read(&file_->vf, reinterpret_cast<char*>(ring_.data() + at),
                                 static_cast<int>(room * sizeof(int16_t)), bigEndian, 2, 1,
                                 &section);
        if (got == OV_HOLE) continue;  // a gap in the data: the next packet goes on
        if (got < 0) {
            Fail("damaged Ogg Vorbis data");
            return 0;
        }
        if (got == 0) {
            if (!loop_) {
                ended_.store(true, std::memory_order_release);
                break;
            }
            if (wrapped || ov_pcm_seek(&file_->vf, 0) != 0) {
                Fail("cannot go round to the start");
                return 0;
            }
            wrapped = true;
            continue;
        }
        wrapped = false;
        written += static_cast<uint64_t>(got) / sizeof(int16_t);
        written_.store(written, std::memory_order_release);
    }
    ready_.store(true, std::memory_order_release);
    if (ended_.load(std::memory_order_relaxed)) return 0;
    // Again when half the ring is left, and never sooner than a few buffers from now.
    const uint64_t held = written - taken_.load(std::memory_order_acquire);
    const double spare = static_cast<double>(held) - static_cast<double>(size) / 2;
    return std::max(0.05, spare / (kSdlAudioRate * kSdlAudioChannels));
}

}  // namespace ks
