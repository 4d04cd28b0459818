#pragma once
// The per-user data folder. File names are given as the game names them, with a leading
// "/" ("/profile1.dat"). Every write goes to a temporary file of this process's own
// ("/profile1.dat.tmp-<pid>") that is flushed to disk and then renamed over the old file, so
// an interrupted save leaves the previous file whole and two copies of the game never write
// into one temporary file. A failed write removes its temporary file and is reported to the
// failure hook with the system's reason. No read throws: whatever stands in the way (a
// folder where a file should be, a file without read rights) is an unreadable file.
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

    // Why a write failed: the file as the game names it and the system's error number
    // (0 when a fault hook stopped it).
    struct WriteFailure {
        std::string file;
        int error = 0;
    };
    using FailureHook = std::function<void(const WriteFailure&)>;

    // What LockFolder found.
    enum class FolderLock {
        HELD,         // this process holds the folder
        IN_USE,       // another running copy holds it
        UNAVAILABLE,  // the folder cannot be locked (it is not a folder, or not writable)
    };
    // The lock file's name in the folder.
    static constexpr std::string_view kLockFile = "/keepstone.lock";

    explicit Storage(std::filesystem::path folder);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    Storage(Storage&& other) noexcept;

    // The user's data folder when none is given: $XDG_DATA_HOME/keepstone or
    // ~/.local/share/keepstone (the SDL backend passes SDL's preference path instead).
    static std::filesystem::path DefaultFolder();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path PathOf(std::string_view file) const;

    // A regular file of that name exists.
    bool Exists(std::string_view file) const;
    // Anything at all stands under that name (a file, a folder, a broken link).
    bool isTaken(std::string_view file) const;
    // The names ("/name") of the regular files in the folder, sorted.
    std::vector<std::string> Files() const;

    std::optional<Bytes> Read(std::string_view file) const;
    std::optional<std::string> ReadText(std::string_view file) const;
    bool Write(std::string_view file, const Bytes& data);
    bool WriteText(std::string_view file, std::string_view text);
    bool Remove(std::string_view file);
    // Move a damaged file out of the way under a name that is not yet taken:
    // "/profile2.dat" becomes "/profile2.dat.damaged-1" (then -2, ...). Returns the new name.
    std::optional<std::string> KeepAside(std::string_view file);

    // Takes the advisory lock on the folder for as long as this object lives (the system
    // drops it when the process ends, however it ends). Nothing is written but the empty
    // lock file.
    FolderLock LockFolder();
    // Removes the temporary files that interrupted writes of earlier runs left behind. Only
    // for the holder of the folder lock, when no other copy can be writing.
    int RemoveStaleTemporaryFiles();

    void SetFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }
    // Told of every failed write.
    void SetFailureHook(FailureHook hook) { failureHook_ = std::move(hook); }

  private:
    bool WriteRaw(std::string_view file, const void* data, size_t size);
    bool Step(WriteStep step, std::string_view file) const;
    bool Fail(std::string_view file, int error, const std::filesystem::path& temp);

    std::filesystem::path folder_;
    FaultHook faultHook_;
    FailureHook failureHook_;
    int lockFd_ = -1;
};

}  // namespace ks
