#pragma once
// Packaged read-only data, addressed by resource name ("Levels/Level-5", "Local/Languages").
// The build writes each resource as one file under the data folder: a name without an
// extension is stored as "<name>.bytes"; names with an extension (".ogg", ".png") as is.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage.h"

namespace ks {

class Resources {
  public:
    explicit Resources(std::filesystem::path dataFolder);

    // $KEEPSTONE_DATA when set, else the data folder found from the running program's
    // folder (FolderFromProgram).
    static std::filesystem::path DefaultFolder(const char* argv0);
    // The build tree keeps the data beside the program ("<dir>/data"); an install keeps it
    // under the same prefix as the program ("<prefix>/bin" and "<prefix>/share/keepstone"),
    // wherever that prefix is. The first of the two that exists; "<dir>/data" when neither.
    static std::filesystem::path FolderFromProgram(const std::filesystem::path& programDir);

    const std::filesystem::path& folder() const { return folder_; }
    std::optional<std::filesystem::path> Find(std::string_view name) const;
    bool Exists(std::string_view name) const { return Find(name).has_value(); }
    std::optional<Bytes> ReadBytes(std::string_view name) const;
    std::optional<std::string> ReadText(std::string_view name) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace ks
