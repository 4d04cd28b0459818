#pragma once
// A long clip (music) decoded as it plays instead of held whole: a few seconds ahead of the
// mixer, on the decoder's thread, into a ring the mixer's thread takes its samples from.
// A looped stream goes round to the start without a gap, sample for sample as the clip
// decoded whole would. One thread fills, one takes; neither waits for the other.
// With a sample cache, the first stream of a clip decodes it whole into the cache (a piece
// at a time, on the decoder's thread), and every stream of it reads it from there.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

class SampleCache;

class AudioStream {
  public:
    // Samples the ring holds: four seconds at the device's rate, topped up when half is left.
    static constexpr size_t kRingSamples = 4 * 22050;

    // Opens nothing yet: the first Fill does. `start`: the sample it plays from (clamped to
    // the clip's last one). `cache` (may be null) must outlive the stream.
    AudioStream(std::filesystem::path path, uint64_t start, bool loop, SampleCache* cache = nullptr,
                size_t ringSamples = kRingSamples);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // The decoder's thread: decodes until the ring is full. Returns the seconds after which
    // it should be called again, or 0 when it need not be (the stream ended or failed).
    double Fill();
    // Set by the first Fill: the file is open and the ring holds its first samples.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Set when the file cannot be opened or decoded, or is not in the device's rate and
    // layout; error() says why.
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    const std::string& error() const { return error_; }
    // Once ready: the clip's length and the sample the stream started from.
    uint64_t length() const { return length_; }
    uint64_t start() const { return start_; }
    // Once ready: its samples come from the sample cache.
    bool fromCache() const { return fromCache_; }

    // The mixer's thread: hands up to n samples to `take(const int16_t*, size_t)`, in at most
    // two runs; returns how many. Fewer than asked when the decoder is behind or at the end.
    template <class Use>
    size_t Take(size_t n, Use&& take) {
        const uint64_t written = written_.load(std::memory_order_acquire);
        uint64_t taken = taken_.load(std::memory_order_relaxed);
        const size_t count = static_cast<size_t>(std::min<uint64_t>(n, written - taken));
        for (size_t done = 0; done < count;) {
            const size_t at = static_cast<size_t>(taken % ring_.size());
            const size_t run = std::min(count - done, ring_.size() - at);
            take(ring_.data() + at, run);
            done += run;
            taken += run;
        }
        taken_.store(taken, std::memory_order_release);
        return count;
    }
    // The file has ended (a stream that is not looped) and every sample has been taken.
    bool finished() const {
        return ended_.load(std::memory_order_acquire) &&
               taken_.load(std::memory_order_relaxed) == written_.load(std::memory_order_relaxed);
    }

  private:
    bool Open();
    bool Keep(std::string_view clip) const;
    void Fail(std::string why);

    struct File;
    std::unique_ptr<File> file_;
    std::filesystem::path path_;
    uint64_t start_;
    const bool loop_;
    SampleCache* cache_;
    bool fromCache_ = false;
    uint64_t length_ = 0;
    std::vector<int16_t> ring_;
    std::string error_;
    std::atomic<uint64_t> written_{0}, taken_{0};
    std::atomic<bool> ready_{false}, failed_{false}, ended_{false};
};

}  // namespace ks
