#pragma once
// A data folder of its own for each case, and a way to read what a save wrote.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/storage.h"
#include "engine_test_util.h"
#include "profile/records/profile.h"
#include "serial/record_codec.h"

namespace ks::test {

struct SaveFolder {
    TempDir dir;
    Storage storage{dir.path};

    std::string Text(std::string_view file) const {
        return storage.ReadText(file).value_or("<none>");
    }
    bool Has(std::string_view file) const { return storage.Exists(file); }
    // The profile stored in a file, or none when it does not decode.
    std::optional<Profile> ProfileIn(std::string_view file) const {
        auto bytes = storage.Read(file);
        if (!bytes) return std::nullopt;
        Profile p;
        if (!serial::Decode(*bytes, p)) return std::nullopt;
        return p;
    }
    void WriteProfile(int n, const Profile& p) {
        storage.Write("/profile" + std::to_string(n) + ".dat", serial::Encode(p));
    }
    void WriteRaw(std::string_view file, std::string_view text) { storage.WriteText(file, text); }
};

// Collects log lines while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        previous = SetLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { SetLogSink(previous); }
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

inline Profile Named(const std::string& name) {
    Profile p;
    p.profileName = name;
    return p;
}

}  // namespace ks::test
