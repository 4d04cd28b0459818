#pragma once
// Music decoded once and kept as raw samples in the user's cache folder, beside the
// pictures, so that a piece played again is read from there as it plays instead of decoded
// again: reading costs next to nothing, decoding about half a millisecond for each second of
// music. An entry is found by the hash of the clip's file and the decoder's name; one that is
// damaged, cut short or made from another file is ignored, and made again the next time the
// piece is played. The folder's entries are kept under a size bound, those used
// longest ago going first.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/cache_folder.h"

namespace ks {

class SampleCache {
  public:
    static constexpr uint64_t kDefaultMaxBytes = 64ull << 20;

    // `decoder` names what decodes the clips (and its version): entries another one made are
    // not used.
    SampleCache(std::filesystem::path folder, std::string decoder,
                uint64_t maxBytes = kDefaultMaxBytes);

    // An entry being read, a run of samples at a time.
    class Reader {
      public:
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        uint64_t length() const { return length_; }
        bool Seek(uint64_t sample);
        // Up to n samples; fewer at the end, none past it.
        size_t Read(int16_t* out, size_t n);

      private:
        friend class SampleCache;
        Reader(std::FILE* file, uint64_t length) : file_(file), length_(length) {}
        std::FILE* file_;
        uint64_t length_;
        uint64_t at_ = 0;
    };
    // The whole, checked entry for the clip (the bytes of its file); null when there is none.
    std::unique_ptr<Reader> Open(std::string_view clip) const;

    // An entry being written, its samples in order in pieces of any size.
    class Writer {
      public:
        ~Writer();  // an entry not finished is not kept
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        void Add(const int16_t* samples, size_t n);
        // Puts the entry in place when it holds exactly the samples it was made for.
        bool Finish();

      private:
        friend class SampleCache;
        Writer(SampleCache& cache, std::FILE* file, std::filesystem::path temp,
               std::filesystem::path path, uint64_t key, uint64_t length);
        SampleCache& cache_;
        std::FILE* file_;
        std::filesystem::path temp_, path_;
        uint64_t key_, length_, written_ = 0;
        cache_folder::Checksum checksum_;
        bool failed_ = false;
    };
    // Null when the folder cannot be written or the entry would not fit.
    std::unique_ptr<Writer> Create(std::string_view clip, uint64_t length);

    std::filesystem::path PathOf(std::string_view clip) const;

  private:
    uint64_t KeyOf(std::string_view clip) const;

    std::filesystem::path folder_;
    std::string decoder_;
    uint64_t maxBytes_;
};

}  // namespace ks
