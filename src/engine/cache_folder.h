#pragma once
// What the caches in the user's cache folder share: where it is, the quick hashes that name
// and check their entries, and a bound on the files of one kind, those used longest ago
// going first.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ks::cache_folder {

// $XDG_CACHE_HOME/keepstone, or ~/.cache/keepstone.
std::filesystem::path Default();

// A 64-bit FNV-1a hash, going on from `h`.
uint64_t Fnv(std::string_view s, uint64_t h = 1469598103934665603ull);
// Sixteen hexadecimal digits.
std::string Hex(uint64_t v);

// A quick checksum of `total` bytes, a word at a time, added in pieces of any size.
class Checksum {
  public:
    explicit Checksum(uint64_t total) : h_(0x9e3779b97f4a7c15ull ^ total) {}
    void Add(const void* bytes, size_t n);
    uint64_t value() const;

  private:
    uint64_t h_;
    unsigned char pending_[8] = {};
    size_t held_ = 0;  // bytes in pending_, short of a word
};
uint64_t ChecksumOf(const void* bytes, size_t n);

// Removes files with the extension (".px") used longest ago (by their modification time,
// which a cache touches when it uses one) until those left take at most maxBytes. Returns
// the bytes left.
uint64_t Trim(const std::filesystem::path& folder, std::string_view extension, uint64_t maxBytes);

}  // namespace ks::cache_folder
