#pragma once
// Pictures drawn from SVG documents, kept as pixels in the user's cache folder, so a later
// start shows them without drawing them again. An entry is found by the document's hash
// and the size it was drawn at; a file that is damaged, cut short or made for another
// document or renderer is ignored (and replaced when the picture is stored again). The
// folder is kept under a size bound by removing the entries used longest ago.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

class ArtCache {
  public:
    // `renderer` names what draws the pictures (and its version): entries another one
    // made are not used.
    ArtCache(std::filesystem::path folder, std::string renderer,
             uint64_t maxBytes = kDefaultMaxBytes);

    static constexpr uint64_t kDefaultMaxBytes = 128ull << 20;
    // $XDG_CACHE_HOME/keepstone, or ~/.cache/keepstone.
    static std::filesystem::path DefaultFolder();

    // The straight RGBA pixels of `document` drawn at width x height, when a whole entry
    // for exactly that is there.
    bool Load(std::string_view document, int width, int height, std::vector<uint8_t>& rgba) const;
    // Keeps the pixels (width * height * 4 bytes); false when they could not be written.
    bool Store(std::string_view document, int width, int height, const std::vector<uint8_t>& rgba);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path PathOf(std::string_view document, int width, int height) const;
    // Removes entries used longest ago until the folder holds at most maxBytes.
    void Trim() const;

  private:
    uint64_t KeyOf(std::string_view document) const;

    std::filesystem::path folder_;
    std::string renderer_;
    uint64_t maxBytes_;
    // What the folder holds as far as this cache knows (its last look, and what it stored
    // since), so that storing many small pictures does not list the folder each time.
    mutable uint64_t knownBytes_ = 0;
    mutable bool looked_ = false;
};

}  // namespace ks
