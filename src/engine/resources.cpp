/*
 * Maps resource names to files under one data folder and reads them whole. ReadText goes through
 * ReadBytes and that through Find, so the same name rules hold for each, and a name that is
 * refused, absent or unreadable gives an empty optional.
 */
#include "engine/resources.h"

#include <cstdlib>
#include <fstream>

namespace ks {

namespace fs = std::filesystem;

Resources::Resources(fs::path dataFolder) : folder_(std::move(dataFolder)) {}

// Where an install puts the data, relative to where it puts the program; the build says
// when its install folders differ from the usual bin/ and share/.
#ifndef KS_DATA_FROM_PROGRAM
#define KS_DATA_FROM_PROGRAM "../share/keepstone"
#endif

fs::path Resources::DefaultFolder(const char* argv0) {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("KEEPSTONE_DATA"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    return FolderFromProgram(exe.parent_path());
}

fs::path Resources::FolderFromProgram(const fs::path& programDir) {
    const fs::path beside = programDir / "data";
    // The ".." is folded by text alone, so /usr/bin leads to a folder under /usr/share by default.
    const fs::path installed = (programDir / KS_DATA_FROM_PROGRAM).lexically_normal();
    std::error_code ec;
    // A candidate counts only when it contains "local", so an unrelated "data" folder beside the
    // program is passed over.
    for (const fs::path& candidate : {beside, installed})
        if (fs::is_directory(candidate / "local", ec)) return candidate;
    return beside;
}

// Leading slashes are dropped because joining an absolute path would discard folder_. A name with
// ".." anywhere is refused, even "a..b".
std::optional<fs::path> Resources::Find(std::string_view name) const {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (name.empty() || name.find("..") != std::string_view::npos) return std::nullopt;
    std::error_code ec;
    fs::path exact = folder_ / fs::path(std::string(name));
    // The exact name wins; "Levels/Level-5" falls back to "Levels/Level-5.bytes".
    if (fs::is_regular_file(exact, ec)) return exact;
    fs::path bytes = folder_ / fs::path(std::string(name) + ".bytes");
    if (fs::is_regular_file(bytes, ec)) return bytes;
    return std::nullopt;
}

std::optional<Bytes> Resources::ReadBytes(std::string_view name) const {
    auto path = Find(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::ReadText(std::string_view name) const {
    auto bytes = ReadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace ks
