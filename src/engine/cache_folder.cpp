/*
 * Shared tools for caches kept on disk: where the folder lies, how names and checksums are
 * computed, and how a folder is brought back under a size bound. The checksum takes its data in
 * pieces of any length and holds back up to seven bytes until a full word is there. Trimming goes
 * by each file's last write time, so a cache that wants recent use to count must update that time
 * when it reads.
 */
#include "engine/cache_folder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace ks::cache_folder {

namespace fs = std::filesystem;

fs::path Default() {
    // A variable that is set but empty counts as unset and the next choice is tried.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / "keepstone";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "keepstone";
    return fs::temp_directory_path() / "keepstone-cache";
}

// Passing an earlier result as h chains hashes, so one text can seed the next.
uint64_t Fnv(std::string_view s, uint64_t h) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    // Digits are filled in from the right, so 255 gives fourteen zeros and then "ff"; names all
    // have the same length.
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

void Checksum::Add(const void* bytes, size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    auto word = [this](const unsigned char* w) {
        uint64_t v;
        std::memcpy(&v, w, 8);
        h_ = (h_ ^ v) * 0x100000001b3ull;
        h_ ^= h_ >> 29;
    };
    // Completes a word begun by an earlier call. Pieces of 5 and 11 bytes give the same result as
    // one of 16: three bytes fill the first word and eight make the second.
    while (held_ > 0 && n > 0) {
        pending_[held_++] = *p++;
        --n;
        if (held_ == 8) {
            word(pending_);
            held_ = 0;
        }
    }
    for (; n >= 8; p += 8, n -= 8) word(p);
    // Fewer than 8 bytes remain here, and none if a word is still partly filled, so the copy stays
    // within the pending bytes.
    std::memcpy(pending_ + held_, p, n);
    held_ += n;
}

uint64_t Checksum::value() const {
    // Works on a copy, so asking for the value does not disturb later additions.
    uint64_t h = h_;
    for (size_t i = 0; i < held_; ++i) h = (h ^ pending_[i]) * 0x100000001b3ull;
    return h;
}

uint64_t ChecksumOf(const void* bytes, size_t n) {
    Checksum c(n);
    c.Add(bytes, n);
    return c.value();
}

uint64_t Trim(const fs::path& folder, std::string_view extension, uint64_t maxBytes) {
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        uint64_t size;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    // A folder that cannot be opened ends the loop at once and gives a total of 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != extension || !it->is_regular_file(ec)) continue;
        const uint64_t size = it->file_size(ec);
        if (ec) continue;
        entries.push_back({it->path(), it->last_write_time(ec), size});
        total += size;
    }
    if (total <= maxBytes) return total;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= maxBytes) break;
        // Only a file really removed lowers the total. With a bound of 100 and sizes 50, 40 and 30
        // from oldest to newest, removing the first leaves 70 and the loop stops.
        if (fs::remove(e.path, ec)) total -= e.size;
    }
    return total;
}

}  // namespace ks::cache_folder
