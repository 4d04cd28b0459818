/*
 * Keeps options as an ordered list of key and value texts: Parse fills it, Text writes it out in
 * the same order, and Load and Save tie both to the storage file. Parse and SetBool overwrite a
 * matching key before they append, so a key stands in the list once and Find can stop at the first
 * match.
 */
#include "profile/game_options.h"

#include "engine/storage.h"

namespace ks {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return goes too, so files with Windows line endings read the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

GameOptions GameOptions::Load(const Storage& storage) {
    const std::optional<std::string> text = storage.ReadText(kFile);
    return text ? Parse(*text) : GameOptions{};
}

GameOptions GameOptions::Parse(std::string_view text) {
    GameOptions o;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without a newline was taken whole above; emptying the text then ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only the first equals sign splits the line: "a=b=c" gives the key "a" and the value
        // "b=c".
        const size_t eq = line.find('=');
        if (line.empty() || line.front() == '#' || eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        const std::string_view value = Trim(line.substr(eq + 1));
        bool replaced = false;
        for (auto& [k, v] : o.values_)
            if (k == key) {
                v = std::string(value);  // the last of two lines wins
                replaced = true;
            }
        if (!replaced) o.values_.emplace_back(std::string(key), std::string(value));
    }
    return o;
}

std::string GameOptions::Text() const {
    std::string out;
    for (const auto& [k, v] : values_) out += k + "=" + v + "\n";
    return out;
}

bool GameOptions::Save(Storage& storage) const {
    return storage.WriteText(kFile, Text());
}

// The result points into values_, so it holds only until the list is changed.
const std::string* GameOptions::Find(std::string_view key) const {
    for (const auto& [k, v] : values_)
        if (k == key) return &v;
    return nullptr;
}

bool GameOptions::GetBool(std::string_view key, bool fallback) const {
    const std::string* v = Find(key);
    if (!v) return fallback;
    // The comparison is exact: "TRUE" matches neither line and gives the fallback.
    if (*v == "1" || *v == "true" || *v == "on") return true;
    if (*v == "0" || *v == "false" || *v == "off") return false;
    return fallback;
}

void GameOptions::SetBool(std::string_view key, bool value) {
    const std::string text = value ? "1" : "0";
    for (auto& [k, v] : values_)
        if (k == key) {
            v = text;
            return;
        }
    values_.emplace_back(std::string(key), text);
}

bool GameOptions::Store(Storage& storage, std::string_view key, bool value) {
    // Starting from the file's present content carries over the other options already stored in
    // it.
    GameOptions o = Load(storage);
    o.SetBool(key, value);
    return o.Save(storage);
}

}  // namespace ks
