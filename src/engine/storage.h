#pragma once
// The per-user data folder. File names are given as the game names them, with a leading
// "/" ("/profile1.dat"). Every write goes to a temporary file that is flushed to disk and
// then renamed over the old file, so an interrupted save leaves the previous file whole.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

using Bytes = std::vector<uint8_t>;

class Storage {
  public:
    // The steps of one write; a fault hook may stop a write before any of them.
    enum class WriteStep { OPEN_TEMP, WRITE_DATA, FLUSH, RENAME };
    // Return false to make the write fail just before that step (as a crash would).
    using FaultHook = std::function<bool(WriteStep, const std::string& file)>;

    explicit Storage(std::filesystem::path folder);

    // The user's data folder when none is given: $XDG_DATA_HOME/keepstone or
    // ~/.local/share/keepstone (the SDL backend passes SDL's preference path instead).
    static std::filesystem::path DefaultFolder();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path PathOf(std::string_view file) const;

    bool Exists(std::string_view file) const;
    std::optional<Bytes> Read(std::string_view file) const;
    std::optional<std::string> ReadText(std::string_view file) const;
    bool Write(std::string_view file, const Bytes& data);
    bool WriteText(std::string_view file, std::string_view text);
    bool Remove(std::string_view file);
    // Move a damaged file out of the way under a name that is not yet taken:
    // "/profile2.dat" becomes "/profile2.dat.damaged-1" (then -2, ...). Returns the new name.
    std::optional<std::string> KeepAside(std::string_view file);

    void SetFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

  private:
    bool WriteRaw(std::string_view file, const void* data, size_t size);
    bool Step(WriteStep step, std::string_view file) const;

    std::filesystem::path folder_;
    FaultHook faultHook_;
};

}  // namespace ks
