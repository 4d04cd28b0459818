#pragma once
// The languages the game ships, read from the packaged languages file, and the one in use.
// The saved choice (the settings' language prefix) belongs to the global object; this class
// takes it in and hands the new choice back, so it never writes settings itself.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

class Resources;

class Language {
  public:
    std::string prefix;       // code used in the texts file name and saved in the settings
    std::string title;        // the language's own name, shown on its button
    std::string systemTitle;  // the platform's name for it ("English", "German", ...)

    // Packaged resource names (desktop layout).
    static constexpr std::string_view kLanguagesResource = "/local/Languages.bytes";
    static std::string TextsResource(std::string_view prefix);

    static std::vector<Language> languages;  // defined below, once the class is complete
    // Points into `languages`; none when the list is empty.
    static inline const Language* current = nullptr;

    // Told after every SetLanguage, with the new prefix: the global object stores it as
    // its `langPrefix`. Set by whoever owns the settings.
    static inline std::function<void(const std::string&)> onPrefixChosen;

    // Parses the languages file: one "prefix|title|system name" per non-blank line.
    static std::vector<Language> ParseList(std::string_view fileText);

    // Reads the languages file and picks the current language: a saved two-letter prefix
    // wins (falling back to the first language), else a lone language, else the device's
    // language by its trimmed system name, else the first. Returns what the settings'
    // prefix should hold afterwards (unchanged unless a saved prefix was honoured).
    // The caller loads the text table right after (TextManager::Init).
    static std::string Init(const Resources& resources, std::string_view savedPrefix,
                            std::string_view systemLanguage);
    // The same choice over a list already parsed; used by Init and by tests.
    static std::string Choose(std::vector<Language> list, std::string_view savedPrefix,
                              std::string_view systemLanguage);

    // First language with exactly this prefix, or none (logged).
    static const Language* FindLanguagePrefix(std::string_view prefix);

    // Makes `lang` current (it must be one of `languages`), reports the prefix, reloads
    // the texts and refills every registered text element and listener.
    static void SetLanguage(const Language& lang);

    // A screen's own refresh (the shop, the awards list) while it lives; returns an id.
    static int AddListener(std::function<void()> onChanged);
    static void RemoveListener(int id);

    // Whether a saved prefix is one the start of the run honours.
    static bool isSavedPrefixUsable(std::string_view prefix) { return prefix.size() == 2; }

  private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    static inline std::vector<Listener> listeners_;
    static inline int nextListenerId_ = 1;
};

inline std::vector<Language> Language::languages;

}  // namespace ks
