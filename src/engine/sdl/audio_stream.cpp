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
    // Opens the Ogg Vorbis file to decode; its length in samples, or 0 with the reason.
    uint64_t OpenOgg(const std::filesystem::path& path, std::string& why) {
        if (ov_fopen(path.string().c_str(), &vf) != 0) {
            why = "not Ogg Vorbis data";
            return 0;
        }
        open = true;
        const vorbis_info* info = ov_info(&vf, -1);
        if (!info || info->rate != kSdlAudioRate || info->channels != kSdlAudioChannels) {
            why = "not at the device's sample rate and layout";
            return 0;
        }
        const ogg_int64_t frames = ov_pcm_total(&vf, -1);
        if (frames <= 0) why = "no samples";
        return frames > 0 ? static_cast<uint64_t>(frames) * kSdlAudioChannels : 0;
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

// Decodes the whole clip into a new entry of the cache, a piece at a time.
bool AudioStream::Keep(std::string_view clip) const {
    File ogg;
    std::string why;
    const uint64_t length = ogg.OpenOgg(path_, why);
    std::unique_ptr<SampleCache::Writer> entry = length ? cache_->Create(clip, length) : nullptr;
    if (!entry) return false;
    int16_t buf[4096];
    long got;
    while ((got = ogg.Read(buf, std::size(buf))) > 0) entry->Add(buf, static_cast<size_t>(got));
    return got == 0 && entry->Finish();
}

bool AudioStream::Open() {
    file_ = std::make_unique<File>();
    if (cache_) {
        // The file itself names its entry. A piece not kept yet is decoded into the cache
        // once, and read from there like the others.
        std::ifstream in(path_, std::ios::binary);
        const std::string clip{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        file_->cached = cache_->Open(clip);
        if (!file_->cached && Keep(clip)) file_->cached = cache_->Open(clip);
    }
    if (file_->cached) {
        fromCache_ = true;
        length_ = file_->cached->length();
    } else {
        std::string why;
        length_ = file_->OpenOgg(path_, why);
        if (length_ == 0) {
            Fail(why);
            return false;
        }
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
