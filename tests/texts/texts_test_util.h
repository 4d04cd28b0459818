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
#include "texts/text_tag.h"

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

// The languages and text tables the build packaged, in the languages file's order (English
// first). A table that cannot be read is there with no entries, so tests can say which.
struct ShippedTable {
    std::string prefix;
    std::vector<TextTag> tags;

    // The text of a key, or null when the table lacks it.
    const std::string* Find(std::string_view key) const {
        const std::string upper = ToUpperAscii(key);
        for (const TextTag& t : tags)
            if (t.tag == upper) return &t.text;
        return nullptr;
    }
};

inline std::vector<ShippedTable> LoadShippedTables(const Resources& res,
                                                   std::vector<Language>* languages = nullptr) {
    std::vector<ShippedTable> tables;
    auto list = res.ReadText(Language::kLanguagesResource);
    if (!list) return tables;
    const auto langs = Language::ParseList(*list);
    for (const Language& lang : langs) {
        ShippedTable t{lang.prefix, {}};
        if (auto text = res.ReadText(Language::TextsResource(lang.prefix))) {
            TextManager::LoadFromText(*text);
            t.tags = TextManager::tags;
        }
        tables.push_back(std::move(t));
    }
    TextManager::LoadFromText("");
    if (languages) *languages = langs;
    return tables;
}

}  // namespace ks::test
