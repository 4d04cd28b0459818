#include "engine/sdl/audio_stream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <fstream>
#include <iterator>

#include "engine/sample_cache.h"
#include "engine/sdl/sdl_audio.h"

namespace ks {

// Where the samples come from: the sample cache's entry, or the Ogg Vorbis file decoded.
struct AudioStream::File {
    std::unique_ptr<SampleCache::Reader> cached;
    OggVorbis_File vf{};
    bool open = false;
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
        return got < 0 ? got : got / static_cast<long>(sizeof(int16_t));
    }
    bool Seek(uint64_t sample) {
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

namespace {

// Decodes the whole clip into a new entry of the cache, a piece at a time.
bool Keep(const std::filesystem::path& path, std::string_view clip, SampleCache& cache) {
    OggVorbis_File vf;
    if (ov_fopen(path.string().c_str(), &vf) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    std::unique_ptr<SampleCache::Writer> entry;
    if (info && info->rate == kSdlAudioRate && info->channels == kSdlAudioChannels && frames > 0)
        entry = cache.Create(clip, static_cast<uint64_t>(frames) * kSdlAudioChannels);
    bool whole = false;
    if (entry) {
        const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
        int16_t buf[4096];
        int section = 0;
        long got;
        while ((got = ov_read(&vf, reinterpret_cast<char*>(buf), sizeof buf, bigEndian, 2, 1,
                              &section)) > 0 ||
               got == OV_HOLE)
            if (got > 0) entry->Add(buf, static_cast<size_t>(got) / sizeof(int16_t));
        whole = got == 0 && entry->Finish();
    }
    ov_clear(&vf);
    return whole;
}

}  // namespace

bool AudioStream::Open() {
    file_ = std::make_unique<File>();
    if (cache_) {
        // The file itself names its entry. A piece not kept yet is decoded into the cache
        // once, and read from there like the others.
        std::ifstream in(path_, std::ios::binary);
        const std::string clip{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        file_->cached = cache_->Open(clip);
        if (!file_->cached && Keep(path_, clip, *cache_)) file_->cached = cache_->Open(clip);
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
