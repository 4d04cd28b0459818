#pragma once
// A packaged-data folder made on the fly, and a clean slate for the static text state.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "texts/language.h"
#include "texts/text_manager.h"

namespace ks::test {

struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("ks-texts-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "local");
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(path / name, std::ios::binary) << content;
    }
    Resources resources() const { return Resources(path); }
};

// Captures log lines while alive and resets the text state on both ends.
struct TextsSandbox {
    std::vector<std::string> logLines;
    LogSink previous;
    TextsSandbox() {
        Reset();
        previous = SetLogSink([this](std::string_view l) { logLines.emplace_back(l); });
    }
    ~TextsSandbox() {
        SetLogSink(std::move(previous));
        Reset();
    }
    static void Reset() {
        Language::languages.clear();
        Language::current = nullptr;
        Language::onPrefixChosen = nullptr;
        TextManager::resources = nullptr;
        TextManager::LoadFromText("");
    }
};

}  // namespace ks::test
