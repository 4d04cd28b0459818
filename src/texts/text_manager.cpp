#include "texts/text_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/resources.h"
#include "texts/lang_localize.h"
#include "texts/language.h"

namespace ks {

std::string TextManager::GetText(std::string_view key) {
    auto it = firstByKey_.find(ToUpperAscii(key));
    if (it == firstByKey_.end()) return std::string(kNoTag);
    return tags[it->second].text;
}

bool TextManager::HasKey(std::string_view key) {
    return firstByKey_.contains(ToUpperAscii(key));
}

void TextManager::LoadFromText(std::string_view fileText) {
    tags.clear();
    firstByKey_.clear();
    for (std::string_view line : SplitPackagedLines(fileText)) {
        auto entry = ParseTextLine(line);
        if (!entry) continue;
        // The first of two equal keys answers; later ones stay in the list, unused.
        firstByKey_.try_emplace(entry->tag, tags.size());
        tags.push_back(std::move(*entry));
    }
}

void TextManager::LoadTexts() {
    tags.clear();
    firstByKey_.clear();
    if (!resources || !Language::current) return;
    const std::string& prefix = Language::current->prefix;
    if (auto text = resources->ReadText(Language::TextsResource(prefix))) {
        LoadFromText(*text);
        return;
    }
    // A language listed without its table: show the first language's texts rather than a
    // screen full of "(NO TAG)".
    Log("Texts missing for language '" + prefix + "'");
    if (Language::languages.empty() || Language::languages.front().prefix == prefix) return;
    if (auto text =
            resources->ReadText(Language::TextsResource(Language::languages.front().prefix)))
        LoadFromText(*text);
}

void TextManager::OnSceneLoaded() {
    // Copy: filling an element never adds one, but stay safe against it.
    std::vector<LangLocalize*> elements = allTexts;
    for (LangLocalize* e : elements) e->Init();
}

void TextManager::OnLanguageChanged() {
    LoadTexts();
    OnSceneLoaded();
}

void TextManager::Register(LangLocalize* element) {
    if (std::find(allTexts.begin(), allTexts.end(), element) == allTexts.end())
        allTexts.push_back(element);
}

void TextManager::Unregister(LangLocalize* element) {
    std::erase(allTexts, element);
}

}  // namespace ks
