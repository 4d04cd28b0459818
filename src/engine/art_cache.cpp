#include "engine/art_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace ks {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'K', 'S', 'A', 'R', 'T', '0', '0', '1'};

struct Header {
    char magic[8];
    uint64_t key;
    uint32_t width, height;
    uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

uint64_t Fnv(std::string_view s, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A quick checksum of the pixels, a word at a time.
uint64_t Checksum(const uint8_t* p, size_t n) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

std::string Hex(uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

}  // namespace

ArtCache::ArtCache(fs::path folder, std::string renderer, uint64_t maxBytes)
    : folder_(std::move(folder)), renderer_(std::move(renderer)), maxBytes_(maxBytes) {}

fs::path ArtCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / "keepstone";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "keepstone";
    return fs::temp_directory_path() / "keepstone-cache";
}

uint64_t ArtCache::KeyOf(std::string_view document) const {
    return Fnv(document, Fnv(renderer_) ^ 0x5bd1e995ull);
}

fs::path ArtCache::PathOf(std::string_view document, int width, int height) const {
    return folder_ / (Hex(KeyOf(document)) + "-" + std::to_string(width) + "x" +
                      std::to_string(height) + ".px");
}

bool ArtCache::Load(std::string_view document, int width, int height,
                    std::vector<uint8_t>& rgba) const {
    if (width <= 0 || height <= 0) return false;
    const fs::path path = PathOf(document, width, height);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::error_code ec;
    if (fs::file_size(path, ec) != sizeof(Header) + bytes || ec) return false;
    Header h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    if (!in || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != KeyOf(document) ||
        h.width != static_cast<uint32_t>(width) || h.height != static_cast<uint32_t>(height))
        return false;
    rgba.resize(bytes);
    in.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(bytes));
    if (!in || Checksum(rgba.data(), bytes) != h.checksum) {
        rgba.clear();
        return false;
    }
    // Used now: the last to go when the folder is trimmed.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return true;
}

bool ArtCache::Store(std::string_view document, int width, int height,
                     const std::vector<uint8_t>& rgba) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != bytes || bytes + sizeof(Header) > maxBytes_)
        return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path path = PathOf(document, width, height);
    // Written beside and renamed over, so a reader never sees half a file; a cache needs no
    // flush to disk, since a file cut short by a crash fails its checks.
    const bool replaces = fs::exists(path, ec);
    const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.key = KeyOf(document);
        h.width = static_cast<uint32_t>(width);
        h.height = static_cast<uint32_t>(height);
        h.checksum = Checksum(rgba.data(), bytes);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(bytes));
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    if (!replaces) knownBytes_ += bytes + sizeof(Header);
    if (!looked_ || knownBytes_ > maxBytes_) Trim();
    return true;
}

void ArtCache::Trim() const {
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        uint64_t size;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".px" || !it->is_regular_file(ec)) continue;
        const uint64_t size = it->file_size(ec);
        if (ec) continue;
        entries.push_back({it->path(), it->last_write_time(ec), size});
        total += size;
    }
    looked_ = true;
    knownBytes_ = total;
    if (total <= maxBytes_) return;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= maxBytes_) break;
        if (fs::remove(e.path, ec)) total -= e.size;
    }
    knownBytes_ = total;
}

}  // namespace ks
