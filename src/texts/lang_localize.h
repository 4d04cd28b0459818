#pragma once
// Marks a text element of a screen as localized: its own text is the key, and the element
// is filled from the current table when its screen loads and whenever the language changes.
#include <functional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"

namespace ks {

class LangLocalize : public Behaviour {
  public:
    // Special keys: the application's version, and "Level N" for the current campaign.
    static constexpr std::string_view kVersionKey = "#VERSION#";
    static constexpr std::string_view kLevelKey = "(LEVEL)";

    // Supplied by the app and the global object; empty until they are set.
    static inline std::string versionText;
    static inline std::function<int()> currentLevelNumber;

    // The key; empty until first filled (or set here by code that builds the element).
    std::string textTag;

    LangLocalize();
    explicit LangLocalize(std::string key);
    ~LangLocalize() override;
    LangLocalize(const LangLocalize&) = delete;
    LangLocalize& operator=(const LangLocalize&) = delete;

    // Takes the element's own text as the key while none is known, then ReadText.
    void Init();
    // Writes the text of `textTag` into the element.
    void ReadText();
    // Turns the element into the level label and fills it.
    void UpdateLevelLabel();

    // What a key shows: the version, the level label, or the table's text.
    static std::string TextFor(std::string_view key);

    // Elements made after their screen loaded fill themselves.
    void Start() override;
};

}  // namespace ks
