/*
 * Fills a text element from a key. Construction registers the element with TextManager, which
 * calls Init on registered elements after a scene load or a language change; Init settles the key
 * and ReadText writes what TextFor returns. The destructor unregisters it, so the manager's list
 * keeps no dangling pointer.
 */
#include "texts/lang_localize.h"

#include "engine/log.h"
#include "engine/node.h"
#include "texts/text_format.h"
#include "texts/text_manager.h"
#include "texts/text_tag.h"

namespace ks {

LangLocalize::LangLocalize() {
    TextManager::Register(this);
}

LangLocalize::LangLocalize(std::string key) : textTag(std::move(key)) {
    TextManager::Register(this);
}

LangLocalize::~LangLocalize() {
    TextManager::Unregister(this);
}

std::string LangLocalize::TextFor(std::string_view key) {
    key = TrimWhitespace(key);
    if (key == kVersionKey) return versionText;
    if (key == kLevelKey) {
        const int level = currentLevelNumber ? currentLevelNumber() : 0;
        // With level 7, a table text "Level {0}" becomes "Level 7"; without the callback the
        // number is 0.
        return FormatText(TextManager::GetText("LevelNumber"), {std::to_string(level)});
    }
    return TextManager::GetText(key);
}

void LangLocalize::Init() {
    Text* t = node().text();
    // A one-character key is a placeholder left by the screen's author, not a key.
    if (textTag.size() <= 1 && t) textTag = std::string(TrimWhitespace(t->text));
    ReadText();
}

void LangLocalize::ReadText() {
    Text* t = node().text();
    if (!t) {
        Log("LangLocalize: no text on '" + node().name + "'");
        return;
    }
    t->text = TextFor(textTag);
}

void LangLocalize::UpdateLevelLabel() {
    if (Text* t = node().text()) t->text = std::string(kLevelKey);
    Init();
}

void LangLocalize::Start() {
    Init();
}

}  // namespace ks
