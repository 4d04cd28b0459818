/*
 * Stores decoded 16-bit samples in one file per clip, a 32-byte header followed by the raw
 * samples. Create hands out a Writer that fills a temporary file; Finish completes the header and
 * renames the file to the path where Open looks. Open checks header, size and checksum before it
 * hands out a Reader, so to the caller a damaged entry is the same as none.
 */
#include "engine/sample_cache.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <system_error>
#include <vector>

namespace ks {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'K', 'S', 'P', 'C', 'M', '0', '0', '1'};

// Written and read as raw memory, so the order and size of the fields are the file format. A
// changed layout needs a changed kMagic, or older entries would be misread.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t length;  // samples
    uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

}  // namespace

SampleCache::SampleCache(fs::path folder, std::string decoder, uint64_t maxBytes)
    : folder_(std::move(folder)), decoder_(std::move(decoder)), maxBytes_(maxBytes) {}

uint64_t SampleCache::KeyOf(std::string_view clip) const {
    // The decoder's hash goes into the clip's, so another decoder name leads to another file for
    // the same clip.
    return cache_folder::Fnv(clip, cache_folder::Fnv(decoder_) ^ 0x27d4eb2full);
}

fs::path SampleCache::PathOf(std::string_view clip) const {
    return folder_ / (cache_folder::Hex(KeyOf(clip)) + ".pcm");
}

std::unique_ptr<SampleCache::Reader> SampleCache::Open(std::string_view clip) const {
    const fs::path path = PathOf(clip);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    auto fail = [f] {
        std::fclose(f);
        return nullptr;
    };
    Header h{};
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    // The size must match exactly: 1000 samples need 32 + 2000 = 2032 bytes. The stored key
    // catches a file that lies under another entry's name.
    if (ec || std::fread(&h, sizeof h, 1, f) != 1 || std::memcmp(h.magic, kMagic, 8) != 0 ||
        h.key != KeyOf(clip) || h.length == 0 ||
        size != sizeof(Header) + h.length * sizeof(int16_t))
        return fail();
    // Read through once to check it; the samples are read again as they play.
    cache_folder::Checksum sum(h.length * sizeof(int16_t));
    std::vector<char> buf(1 << 16);
    for (size_t got; (got = std::fread(buf.data(), 1, buf.size(), f)) > 0;)
        sum.Add(buf.data(), got);
    // The loop above ends alike at the end of the file and on an error; ferror tells them apart.
    // The seek returns to the first sample, where a new Reader's at_ of 0 expects to be.
    if (std::ferror(f) || sum.value() != h.checksum ||
        std::fseek(f, static_cast<long>(sizeof(Header)), SEEK_SET) != 0)
        return fail();
    // Used now: the last to go when the folder is trimmed.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return std::unique_ptr<Reader>(new Reader(f, h.length));
}

SampleCache::Reader::~Reader() {
    std::fclose(file_);
}

bool SampleCache::Reader::Seek(uint64_t sample) {
    // The position just past the last sample is allowed; Read then gives 0.
    if (sample > length_) return false;
    if (std::fseek(file_, static_cast<long>(sizeof(Header) + sample * sizeof(int16_t)), SEEK_SET) !=
        0)
        return false;
    at_ = sample;
    return true;
}

size_t SampleCache::Reader::Read(int16_t* out, size_t n) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(n, length_ - at_));
    const size_t got = want ? std::fread(out, sizeof(int16_t), want, file_) : 0;
    at_ += got;
    return got;
}

std::unique_ptr<SampleCache::Writer> SampleCache::Create(std::string_view clip, uint64_t length) {
    if (length == 0 || sizeof(Header) + length * sizeof(int16_t) > maxBytes_) return nullptr;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path path = PathOf(clip);
    // Written beside and renamed over, so a reader never sees half a file; a cache needs no
    // flush to disk, since a file cut short by a crash fails its checks.
    static std::atomic<unsigned> made{0};  // two voices may write the same piece at once
    fs::path temp = path.string() + ".tmp" + std::to_string(::getpid()) + "-" +
                    std::to_string(made.fetch_add(1));
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return nullptr;
    // Holds the header's place, since the checksum is known only after the last sample.
    const Header blank{};
    if (std::fwrite(&blank, sizeof blank, 1, f) != 1) {
        std::fclose(f);
        fs::remove(temp, ec);
        return nullptr;
    }
    return std::unique_ptr<Writer>(
        new Writer(*this, f, std::move(temp), path, KeyOf(clip), length));
}

// Keeps a reference to the cache for the trim in Finish, so the cache must outlive the writer.
SampleCache::Writer::Writer(SampleCache& cache, std::FILE* file, fs::path temp, fs::path path,
                            uint64_t key, uint64_t length)
    : cache_(cache),
      file_(file),
      temp_(std::move(temp)),
      path_(std::move(path)),
      key_(key),
      length_(length),
      checksum_(length * sizeof(int16_t)) {}

SampleCache::Writer::~Writer() {
    if (file_) std::fclose(file_);
    std::error_code ec;
    // Finish clears temp_ after the rename, so only an entry that was not put in place is removed
    // here.
    if (!temp_.empty()) fs::remove(temp_, ec);
}

void SampleCache::Writer::Add(const int16_t* samples, size_t n) {
    if (failed_ || !file_) return;
    // Too many samples fail just as a short write does. The failure sticks: later calls do nothing
    // and Finish returns false.
    if (written_ + n > length_ || std::fwrite(samples, sizeof(int16_t), n, file_) != n) {
        failed_ = true;
        return;
    }
    checksum_.Add(samples, n * sizeof(int16_t));
    written_ += n;
}

bool SampleCache::Writer::Finish() {
    if (!file_ || failed_ || written_ != length_) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, 8);
    h.key = key_;
    h.length = length_;
    h.checksum = checksum_.value();
    const bool ok = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(&h, sizeof h, 1, file_) == 1;
    // Closing flushes buffered samples, so a full disk may show only here. It is closed even when
    // the header failed, and file_ is then nulled so that the destructor does not close it again.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!ok || !closed) return false;
    std::error_code ec;
    fs::rename(temp_, path_, ec);
    if (ec) return false;
    temp_.clear();
    // Runs after the rename, so the new entry counts towards the bound.
    cache_folder::Trim(cache_.folder_, ".pcm", cache_.maxBytes_);
    return true;
}

}  // namespace ks
