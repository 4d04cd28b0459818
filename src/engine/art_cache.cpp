/*
 * Keeps drawn pictures as files, each a fixed header followed by raw RGBA bytes. The file name
 * comes from a hash of the document and renderer plus the pixel size, so loading and storing reach
 * the same path without an index. Loading checks the length, header and checksum before it reports
 * success, and any mismatch is simply a miss. Storing writes a temporary file, renames it into
 * place and keeps a running byte count that decides when the folder is trimmed.
 */
#include "engine/art_cache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/cache_folder.h"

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
// The struct is written to disk byte for byte, so its layout is the file format: 8 + 8 + 4 + 4 + 8
// = 32, with no padding.
static_assert(sizeof(Header) == 32);

}  // namespace

ArtCache::ArtCache(fs::path folder, std::string renderer, uint64_t maxBytes)
    : folder_(std::move(folder)), renderer_(std::move(renderer)), maxBytes_(maxBytes) {}

fs::path ArtCache::DefaultFolder() {
    return cache_folder::Default();
}

uint64_t ArtCache::KeyOf(std::string_view document) const {
    // The renderer's hash seeds the document's, so another renderer name leads to other file names
    // and its entries are not found.
    return cache_folder::Fnv(document, cache_folder::Fnv(renderer_) ^ 0x5bd1e995ull);
}

fs::path ArtCache::PathOf(std::string_view document, int width, int height) const {
    return folder_ / (cache_folder::Hex(KeyOf(document)) + "-" + std::to_string(width) + "x" +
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
    // Checked before the buffer grows: a 64x32 picture must be exactly 32 + 64 * 32 * 4 = 8224
    // bytes long.
    if (fs::file_size(path, ec) != sizeof(Header) + bytes || ec) return false;
    Header h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    if (!in || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != KeyOf(document) ||
        h.width != static_cast<uint32_t>(width) || h.height != static_cast<uint32_t>(height))
        return false;
    rgba.resize(bytes);
    in.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(bytes));
    // The buffer has been overwritten by now, so it is emptied; the earlier refusals leave the
    // caller's data untouched.
    if (!in || cache_folder::ChecksumOf(rgba.data(), bytes) != h.checksum) {
        rgba.clear();
        return false;
    }
    // Used now: the last to go when the folder is trimmed.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    // A failure to update the time is ignored, since the pixels have already passed their checks.
    return true;
}

bool ArtCache::Store(std::string_view document, int width, int height,
                     const std::vector<uint8_t>& rgba) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // An entry that alone exceeds the bound is refused, as it could never fit.
    if (width <= 0 || height <= 0 || rgba.size() != bytes || bytes + sizeof(Header) > maxBytes_)
        return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path path = PathOf(document, width, height);
    // Written beside and renamed over, so a reader never sees half a file; a cache needs no
    // flush to disk, since a file cut short by a crash fails its checks.
    const bool replaces = fs::exists(path, ec);
    // The process id keeps two running games from writing the same temporary file. The name no
    // longer ends in ".px", so trimming does not count or remove it.
    const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
    {
        // The inner block closes the stream, and so hands all bytes to the system, before the
        // rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.key = KeyOf(document);
        h.width = static_cast<uint32_t>(width);
        h.height = static_cast<uint32_t>(height);
        h.checksum = cache_folder::ChecksumOf(rgba.data(), bytes);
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
    // A replaced entry has the same name and so the same pixel size, and adds nothing to the
    // count.
    if (!replaces) knownBytes_ += bytes + sizeof(Header);
    // The first store has to list the folder, because the count starts at 0 and knows nothing of
    // files left by earlier runs.
    if (!looked_ || knownBytes_ > maxBytes_) Trim();
    return true;
}

void ArtCache::Trim() const {
    knownBytes_ = cache_folder::Trim(folder_, ".px", maxBytes_);
    looked_ = true;
}

}  // namespace ks
