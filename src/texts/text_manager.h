#pragma once
// The current language's text table and its lookup by key. Screens never hold texts of
// their own: code asks GetText, and text elements marked with LangLocalize are filled when
// a screen loads and again when the language changes.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "texts/text_tag.h"

namespace ks {

class Resources;
class LangLocalize;

class TextManager {
  public:
    // What a key without an entry shows, so a missing text is visible but harmless.
    static constexpr std::string_view kNoTag = "(NO TAG)";

    static inline std::vector<TextTag> tags;            // file order
    static inline std::vector<LangLocalize*> allTexts;  // live localized elements
    // Where the tables are read from; set once by the app before the first Init.
    static inline const Resources* resources = nullptr;

    // Text of the first entry whose key equals the upper-cased key, else "(NO TAG)".
    static std::string GetText(std::string_view key);
    static bool HasKey(std::string_view key);

    // (Re)read the current language's table; Init is the same, run at the start.
    static void Init() { LoadTexts(); }
    static void LoadTexts();
    // Replace the table with the entries of one table file's text.
    static void LoadFromText(std::string_view fileText);

    // Fill every localized element of the screen that has just loaded.
    static void OnSceneLoaded();
    // Reload the table and refill every element.
    static void OnLanguageChanged();

    // LangLocalize elements register while they live.
    static void Register(LangLocalize* element);
    static void Unregister(LangLocalize* element);

  private:
    static inline std::unordered_map<std::string, size_t> firstByKey_;
};

}  // namespace ks
