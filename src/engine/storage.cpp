/*
 * Keeps named files in one folder, so that an interrupted write leaves the old contents in place.
 * Write and WriteText go through WriteRaw, which fills a temporary file, flushes it and renames it
 * over the target; reads go straight to the target. File names pass through PathOf, with or
 * without a leading slash. LockFolder marks the folder as in use by this object until it is
 * destroyed, and RemoveStaleTemporaryFiles clears what interrupted writes left behind.
 */
#include "engine/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"

namespace ks {

namespace fs = std::filesystem;

namespace {

// The temporary name of this process's writes of one file.
std::string TempSuffix() {
    // The process id keeps two processes writing the same file from sharing a temporary file.
    return ".tmp-" + std::to_string(::getpid());
}

// Whether a folder entry is a temporary file of some run's interrupted write.
bool isTemporaryName(const std::string& name) {
    // Accepts "save.tmp" and "save.tmp-123" but not "save.tmp-12a" or "save.tmp-", so other files
    // with .tmp in their names are kept.
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) return false;
    const std::string rest = name.substr(at + 4);
    if (rest.empty()) return true;  // the single shared name older versions used
    if (rest.size() < 2 || rest[0] != '-') return false;
    return std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Storage::Storage(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Only logged: the object is still made, and later calls report their own failures.
    if (ec) Log("storage: cannot create " + folder_.string() + ": " + ec.message());
}

Storage::~Storage() {
    // Closing the descriptor gives up the folder lock.
    if (lockFd_ >= 0) ::close(lockFd_);
}

Storage::Storage(Storage&& other) noexcept
    : folder_(std::move(other.folder_)),
      faultHook_(std::move(other.faultHook_)),
      failureHook_(std::move(other.failureHook_)),
      lockFd_(other.lockFd_) {
    // The lock now belongs to the new object; without this the old one's destructor would close
    // it.
    other.lockFd_ = -1;
}

fs::path Storage::DefaultFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "keepstone";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "keepstone";
    return fs::current_path() / "keepstone-data";
}

fs::path Storage::PathOf(std::string_view file) const {
    while (!file.empty() && file.front() == '/') file.remove_prefix(1);
    // An absolute right-hand side would replace the folder in this join, which is why the slashes
    // are stripped first: "/save" becomes folder_ / "save".
    return folder_ / fs::path(std::string(file));
}

bool Storage::Exists(std::string_view file) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(file), ec);
}

bool Storage::isTaken(std::string_view file) const {
    std::error_code ec;
    // Looks at the entry itself without following links, so a dangling symlink counts as taken
    // while Exists says false.
    return fs::exists(fs::symlink_status(PathOf(file), ec));
}

std::vector<std::string> Storage::Files() const {
    std::vector<std::string> out;
    std::error_code ec;
    // An error while walking ends the loop, and the names found so far are returned. Subfolders
    // are not entered.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec so that one entry whose type cannot be read is skipped without ending
        // the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) out.push_back("/" + it->path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<Bytes> Storage::Read(std::string_view file) const {
    const fs::path path = PathOf(file);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // A folder can also be opened read-only, so the type has to be checked on the descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log("storage: " + path.string() + " is not a file");
        return std::nullopt;
    }
    Bytes data;
    // The size is only a hint for the allocation; reading goes on until the end of the file, even
    // if its length has changed.
    data.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            Log("storage: cannot read " + path.string() + ": " + std::strerror(error));
            return std::nullopt;
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

std::optional<std::string> Storage::ReadText(std::string_view file) const {
    auto bytes = Read(file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Storage::Step(WriteStep step, std::string_view file) const {
    // Without a hook every step goes ahead; a hook returning false makes the write fail at that
    // step.
    return !faultHook_ || faultHook_(step, std::string(file));
}

// Common end of a failed write; returns false so that callers can return it directly. Error 0
// stands for a step refused by the hook and is not logged, and an empty temp means there is no
// file to delete.
bool Storage::Fail(std::string_view file, int error, const fs::path& temp) {
    if (!temp.empty()) ::unlink(temp.c_str());
    if (error != 0)
        Log("storage: cannot write " + PathOf(file).string() + ": " + std::strerror(error));
    if (failureHook_) failureHook_({std::string(file), error});
    return false;
}

bool Storage::WriteRaw(std::string_view file, const void* data, size_t size) {
    const fs::path target = PathOf(file);
    // Placed beside the target, since rename cannot cross file systems.
    const fs::path temp = target.string() + TempSuffix();
    if (!Step(WriteStep::OPEN_TEMP, file)) return Fail(file, 0, {});
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(file, errno, {});
    int error = 0;
    bool ok = Step(WriteStep::WRITE_DATA, file);
    const auto* p = static_cast<const char*>(data);
    size_t left = ok ? size : 0;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing without an error is treated as a full disk, which also
            // keeps the loop from running forever.
            error = n < 0 ? errno : ENOSPC;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ok = ok && Step(WriteStep::FLUSH, file);
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // close can report a late write error; it counts only if nothing failed earlier, so the first
    // error is the one reported.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) return Fail(file, error, temp);
    if (!Step(WriteStep::RENAME, file)) return Fail(file, 0, temp);
    if (::rename(temp.c_str(), target.c_str()) != 0) return Fail(file, errno, temp);
    // Make the rename itself durable.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder does not fail the write, as the new file is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Storage::Write(std::string_view file, const Bytes& data) {
    return WriteRaw(file, data.data(), data.size());
}

bool Storage::WriteText(std::string_view file, std::string_view text) {
    return WriteRaw(file, text.data(), text.size());
}

bool Storage::Remove(std::string_view file) {
    std::error_code ec;
    // Also false when there was no such file.
    return fs::remove(PathOf(file), ec);
}

std::optional<std::string> Storage::KeepAside(std::string_view file) {
    // Takes the first free number from 1 to 999: with "save.damaged-1" present, "save" becomes
    // "save.damaged-2". The taken check matters because rename would replace an existing file.
    for (int i = 1; i < 1000; ++i) {
        std::string name = std::string(file) + ".damaged-" + std::to_string(i);
        if (isTaken(name)) continue;
        std::error_code ec;
        fs::rename(PathOf(file), PathOf(name), ec);
        if (ec) return std::nullopt;
        return name;
    }
    return std::nullopt;
}

Storage::FolderLock Storage::LockFolder() {
    if (lockFd_ >= 0) return FolderLock::HELD;
    const fs::path path = PathOf(kLockFile);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log("storage: cannot lock " + folder_.string() + ": " + std::strerror(errno));
        return FolderLock::UNAVAILABLE;
    }
    // LOCK_NB makes this return at once when the lock is held elsewhere; that case is reported as
    // IN_USE without a log line.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return FolderLock::IN_USE;
        Log("storage: cannot lock " + folder_.string() + ": " + std::strerror(error));
        return FolderLock::UNAVAILABLE;
    }
    // The descriptor stays open because the lock lasts only as long as it does.
    lockFd_ = fd;
    return FolderLock::HELD;
}

int Storage::RemoveStaleTemporaryFiles() {
    int removed = 0;
    // Files returns a finished list, so deleting does not disturb the walk. The name check ignores
    // whose process id it sees, so a write in progress would lose its temporary file; call this
    // while nobody else writes here, such as after LockFolder returned HELD.
    for (const std::string& name : Files()) {
        if (!isTemporaryName(name)) continue;
        if (Remove(name)) ++removed;
    }
    if (removed > 0)
        Log("storage: removed " + std::to_string(removed) + " unfinished temporary file(s)");
    return removed;
}

}  // namespace ks
