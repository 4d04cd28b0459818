#include "engine/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace ks {

namespace fs = std::filesystem;

Storage::Storage(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) Log("storage: cannot create " + folder_.string() + ": " + ec.message());
}

fs::path Storage::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "keepstone";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "keepstone";
    return fs::current_path() / "keepstone-data";
}

fs::path Storage::PathOf(std::string_view file) const {
    while (!file.empty() && file.front() == '/') file.remove_prefix(1);
    return folder_ / fs::path(std::string(file));
}

bool Storage::Exists(std::string_view file) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(file), ec);
}

std::optional<Bytes> Storage::Read(std::string_view file) const {
    std::ifstream in(PathOf(file), std::ios::binary);
    if (!in) return std::nullopt;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::string> Storage::ReadText(std::string_view file) const {
    auto bytes = Read(file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Storage::Step(WriteStep step, std::string_view file) const {
    return !faultHook_ || faultHook_(step, std::string(file));
}

bool Storage::WriteRaw(std::string_view file, const void* data, size_t size) {
    const fs::path target = PathOf(file);
    const fs::path temp = target.string() + ".tmp";
    if (!Step(WriteStep::OPEN_TEMP, file)) return false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log("storage: cannot write " + temp.string());
        return false;
    }
    bool ok = Step(WriteStep::WRITE_DATA, file);
    const auto* p = static_cast<const char*>(data);
    size_t left = ok ? size : 0;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ok = ok && Step(WriteStep::FLUSH, file) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        Log("storage: write of " + std::string(file) + " failed");
        return false;
    }
    if (!Step(WriteStep::RENAME, file)) return false;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        Log("storage: cannot replace " + target.string());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    return fs::remove(PathOf(file), ec);
}

std::optional<std::string> Storage::KeepAside(std::string_view file) {
    for (int i = 1; i < 1000; ++i) {
        std::string name = std::string(file) + ".damaged-" + std::to_string(i);
        if (Exists(name)) continue;
        std::error_code ec;
        fs::rename(PathOf(file), PathOf(name), ec);
        if (ec) return std::nullopt;
        return name;
    }
    return std::nullopt;
}

}  // namespace ks
