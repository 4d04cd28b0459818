/*
 * Holds the language list and a pointer to the chosen entry, from which the text manager learns
 * which table to load. Init parses the packaged list and passes it to Choose; neither loads texts
 * nor calls listeners. Later changes go through SetLanguage. Because current points into
 * languages, changing that vector without choosing again could leave the pointer dangling.
 */
#include "texts/language.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/resources.h"
#include "texts/text_manager.h"
#include "texts/text_tag.h"

namespace ks {

std::string Language::TextsResource(std::string_view prefix) {
    return "/local/Texts-Desktop_" + std::string(prefix) + ".bytes";
}

std::vector<Language> Language::ParseList(std::string_view fileText) {
    std::vector<Language> list;
    for (std::string_view line : SplitPackagedLines(fileText)) {
        if (TrimWhitespace(line).empty()) continue;
        std::vector<std::string> fields;
        size_t start = 0;
        while (true) {
            // "de|Deutsch|German" gives three fields; the last has no bar after it, so substr
            // takes the rest and the loop ends.
            const size_t bar = line.find('|', start);
            fields.emplace_back(line.substr(
                start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        // Short lines are padded with empty fields to keep the three reads below in range; fields
        // after the third are ignored.
        fields.resize(std::max<size_t>(fields.size(), 3));
        list.push_back(Language{fields[0], fields[1], fields[2]});
    }
    return list;
}

std::string Language::Init(const Resources& resources, std::string_view savedPrefix,
                           std::string_view systemLanguage) {
    std::vector<Language> list;
    if (auto text = resources.ReadText(kLanguagesResource)) {
        list = ParseList(*text);
    } else {
        // Without the list the game would have no texts at all; English is always shipped.
        Log("Languages file missing; using English");
        list.push_back(Language{"en", "English", "English"});
    }
    return Choose(std::move(list), savedPrefix, systemLanguage);
}

std::string Language::Choose(std::vector<Language> list, std::string_view savedPrefix,
                             std::string_view systemLanguage) {
    // Cleared first, because it points into the list about to be replaced.
    current = nullptr;
    languages = std::move(list);
    std::string prefix(savedPrefix);
    if (languages.empty()) return prefix;

    // A two-letter prefix missing from the list falls back to the first language, and that entry's
    // prefix is returned in its place. The later paths return the saved value untouched, so an
    // automatic pick is not recorded as the player's choice.
    if (isSavedPrefixUsable(savedPrefix)) {
        current = FindLanguagePrefix(savedPrefix);
        if (!current) current = &languages.front();
        return current->prefix;
    }
    if (languages.size() == 1) {
        current = &languages.front();
        return prefix;
    }
    for (const Language& lang : languages) {
        if (TrimWhitespace(lang.systemTitle) == systemLanguage) {
            current = &lang;
            break;
        }
    }
    if (!current) current = &languages.front();
    return prefix;
}

const Language* Language::FindLanguagePrefix(std::string_view prefix) {
    for (const Language& lang : languages)
        if (lang.prefix == prefix) return &lang;
    Log("No language with prefix: '" + std::string(prefix) + "' found!");
    return nullptr;
}

void Language::SetLanguage(const Language& lang) {
    // Set before the reload, because LoadTexts takes the prefix from current. Listeners run last
    // and so find the new texts in place.
    current = &lang;
    if (onPrefixChosen) onPrefixChosen(lang.prefix);
    TextManager::OnLanguageChanged();
    // By id, looked up afresh each time: a refresh may add or remove listeners (a screen
    // closing its pop-up), and a removed one must not be called.
    std::vector<int> ids;
    for (const Listener& l : listeners_) ids.push_back(l.id);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end() || !it->fn) continue;
        // Called through a copy, because the callback may remove its own listener or add others,
        // which would destroy or move the stored function while it runs.
        std::function<void()> fn = it->fn;
        fn();
    }
}

int Language::AddListener(std::function<void()> onChanged) {
    // Ids are not reused after a removal, so one collected by a running SetLanguage cannot come to
    // mean a newer listener.
    const int id = nextListenerId_++;
    listeners_.push_back(Listener{id, std::move(onChanged)});
    return id;
}

void Language::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

}  // namespace ks
