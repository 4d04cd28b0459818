/*
 * Lets a test build a screen in code, run it frame by frame and click on it, with texts in three
 * languages. The constructor writes the tables and sets the shared hooks; the test then calls
 * StartLanguage and after it Load, since elements look up their texts as the screen loads. The
 * scene registry and the hooks are shared by the whole process, so the destructor clears the one
 * and restores the other.
 */
#pragma once
// A headless engine over a packaged-data folder of the test's own, with the text and click
// hooks of the screen framework wired the way the game wires them.
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "texts/text_manager.h"
#include "texts_test_util.h"
#include "ui/ui_hooks.h"

namespace ks::test {

struct TextScreens {
    TextsSandbox sandbox;
    DataFolder data;
    DataFolder saves;
    HeadlessBackend backend{1920, 1080};
    Engine engine{backend, Resources(data.path), Storage(saves.path)};
    int clicks = 0;
    // Copied while the members are initialised, before the constructor's body replaces the hooks.
    UiHooks previousHooks = UiHooks::Shared();

    TextScreens() {
        data.Write("local/Languages.bytes",
                   "en|English|English\nde|Deutsch|German\nfr|Français|French\n");
        data.Write("local/Texts-Desktop_en.bytes",
                   "{Play} Play now\n{LanguageTitle} Language\n{ChooseLanguage} Choose\n"
                   "{Confirm} Confirm\n{LevelText} Level \n{LevelNumber} Level {0}\n");
        data.Write("local/Texts-Desktop_de.bytes",
                   "{Play} Jetzt spielen\n{LanguageTitle} Sprache\n{ChooseLanguage} Wähle\n"
                   "{Confirm} Bestätigen\n{LevelText} Level\n{LevelNumber} Level {0}\n");
        data.Write("local/Texts-Desktop_fr.bytes",
                   "{Play} Jouer\n{LanguageTitle} Langue\n{ChooseLanguage} Choisis\n"
                   "{Confirm} Valider\n{LevelText} Niveau\n{LevelNumber} Niveau {0}\n");
        TextManager::resources = &engine.resources();
        UiHooks::Shared().text = [](std::string_view key) { return TextManager::GetText(key); };
        UiHooks::Shared().click = [this] { ++clicks; };
        SceneRegistry::Shared().Clear();
    }
    ~TextScreens() {
        SceneRegistry::Shared().Clear();
        UiHooks::Shared() = previousHooks;
    }

    // Init settles the current language and TextManager::Init reads the table for it, so the order
    // matters.
    void StartLanguage(const std::string& saved, const std::string& device) {
        Language::Init(engine.resources(), saved, device);
        TextManager::Init();
    }
    // Registers and loads a screen built by `build`, and runs its first frames.
    void Load(const std::string& name, std::function<void(Scene&)> build) {
        SceneRegistry::Shared().Register(name, std::move(build));
        engine.LoadScene(name);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // Goes through the camera from world to screen position, so the click is found by hit testing
    // as a mouse click would be; the frames after it let the screen react.
    void Click(const Node& node) {
        const Vec3 w = node.WorldPosition();
        backend.Click(engine.camera().WorldToScreen({w.x, w.y}));
        Frames(4);
    }
};

}  // namespace ks::test
