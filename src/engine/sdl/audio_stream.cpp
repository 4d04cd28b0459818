#include "engine/sdl/audio_stream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <fstream>
#include <iterator>

#include "engine/sample_cache.h"
#include "engine/sdl/sdl_audio.h"

namespace ks {

// Where the samples come from: the sample cache's entry, or the Ogg Vorbis file decoded
// (and, played through from its start, written to the cache as it goes).
struct AudioStream::File {
    std::unique_ptr<SampleCache::Reader> cached;
    OggVorbis_File vf{};
    bool open = false;
    std::unique_ptr<SampleCache::Writer> keep;
    ~File() {
        if (open) ov_clear(&vf);
    }
    // Up to n samples; 0 at the end, below 0 when the data is damaged.
    long Read(int16_t* out, size_t n) {
        if (cached) return static_cast<long>(cached->Read(out, n));
        const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
        int section = 0;
        long got;
        do {  // a hole in the data: the next packet goes on
            got = ov_read(&vf, reinterpret_cast<char*>(out), static_cast<int>(n * sizeof(int16_t)),
                          bigEndian, 2, 1, &section);
        } while (got == OV_HOLE);
        if (got < 0) return got;
        got /= static_cast<long>(sizeof(int16_t));
        if (keep) keep->Add(out, static_cast<size_t>(got));
        return got;
    }
    bool Seek(uint64_t sample) {
        keep.reset();  // what it held would not start at the clip's start
        if (cached) return cached->Seek(sample);
        return ov_pcm_seek(&vf, static_cast<ogg_int64_t>(sample / kSdlAudioChannels)) == 0;
    }
};

AudioStream::AudioStream(std::filesystem::path path, uint64_t start, bool loop, SampleCache* cache,
                         size_t ringSamples)
    : path_(std::move(path)),
      start_(start),
      loop_(loop),
      cache_(cache),
      ring_(std::max<size_t>(ringSamples / kSdlAudioChannels, 1) * kSdlAudioChannels) {}

AudioStream::~AudioStream() = default;

void AudioStream::Fail(std::string why) {
    error_ = std::move(why);
    failed_.store(true, std::memory_order_release);
}

bool AudioStream::Open() {
    file_ = std::make_unique<File>();
    std::string bytes;  // the file itself, which names its cache entry
    if (cache_) {
        std::ifstream in(path_, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        file_->cached = cache_->Open(bytes);
    }
    if (file_->cached) {
        fromCache_ = true;
        length_ = file_->cached->length();
    } else {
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
        if (cache_ && start_ == 0) file_->keep = cache_->Create(bytes, length_);
    }
    start_ = std::min(start_, length_ - kSdlAudioChannels) / kSdlAudioChannels * kSdlAudioChannels;
    if (start_ > 0 && !file_->Seek(start_)) {
        Fail("cannot move to the sample asked for");
        return false;
    }
    return true;
}

double AudioStream::Fill() {
    if (failed() || ended_.load(std::memory_order_relaxed)) return 0;
    if (!file_ && !Open()) return 0;
    const size_t size = ring_.size();
    uint64_t written = written_.load(std::memory_order_relaxed);
    bool wrapped = false;  // went round once in this fill without a sample: an empty loop
    for (;;) {
        const uint64_t held = written - taken_.load(std::memory_order_acquire);
        if (held >= size) break;
        const size_t at = static_cast<size_t>(written % size);
        const size_t room = std::min(size - at, static_cast<size_t>(size - held));
        const long got = file_->Read(ring_.data() + at, room);
        if (got < 0) {
            Fail("damaged Ogg Vorbis data");
            return 0;
        }
        if (got == 0) {
            // Played through from the start: what it wrote on the way is kept.
            if (file_->keep) {
                file_->keep->Finish();
                file_->keep.reset();
            }
            if (!loop_) {
                ended_.store(true, std::memory_order_release);
                break;
            }
            if (wrapped || !file_->Seek(0)) {
                Fail("cannot go round to the start");
                return 0;
            }
            wrapped = true;
            continue;
        }
        wrapped = false;
        written += static_cast<uint64_t>(got);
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
