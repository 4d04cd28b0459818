#pragma once
// The campaign's screens over the packaged data, headless: the run-wide objects as the game
// makes them, the title, castle, collector's and ending screens registered, and the
// screens this suite does not build (the maps, the main game) as empty stand-ins that only
// record that they were reached.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "castles/screen/castle_manager.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/sdl_painter.h"
#include "extras/ce_screen.h"
#include "extras/ending_screen.h"
#include "profile/constants.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/title/title_screen.h"
#include "profile_test_util.h"
#include "ui/ui_hooks.h"

namespace ks::test {

class CampaignScreens {
  public:
    TempDir saves;
    std::unique_ptr<OffscreenPainter> painter;
    HeadlessBackend backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ProfileManager> players;
    UiHooks savedHooks = UiHooks::Shared();
    int clicks = 0;
    float clipSeconds = 1;  // how long every clip of the run's silent audio lasts

    // With `painted`, frames are painted off screen and can be saved as pictures.
    explicit CampaignScreens(int width = 1920, int height = 1080, bool painted = false,
                             const std::string& language = "en")
        : painter(painted ? OffscreenPainter::Create(width, height, Resources(KS_BUILD_DATA_DIR))
                          : nullptr),
          backend(width, height, painter.get()) {
        SettingsSave chosen;
        chosen.langPrefix = language;  // a language is chosen: no first-start chooser
        Storage(saves.path).Write("/settings.dat", serial::Encode(chosen));
    }
    ~CampaignScreens() { Stop(); }

    // Starts a run over the saves (as the program does), on `first`.
    void Run(const std::string& first = "TitleScreen") {
        Stop();
        engine = std::make_unique<Engine>(backend, Resources(KS_BUILD_DATA_DIR),
                                          Storage(saves.path), MakeSilentAudio(clipSeconds));
        SceneRegistry::Shared().Clear();
        TitleScreenManager::Register();
        CastleManager::Register();
        CEScreenManager::Register();
        EndingScreenManager::Register();
        for (const char* name : {"MapScreen", "CEMap", "MainGame", "BonusSolitaires", "Mahjong"})
            SceneRegistry::Shared().Register(name, [](Scene&) {});
        GlobalObject::Create(engine->persistent());
        UiHooks::Shared().click = [this] { ++clicks; };
        players = std::make_unique<ProfileManager>(engine->storage());
        players->Awake();
        players->Start("Player");
        engine->LoadScene(first);
        Frames(130);  // the run starts dark and clears
    }
    // Ends the run through the normal quit path, which saves.
    void Stop() {
        if (!engine) return;
        engine->Quit();
        engine->Step();
        players.reset();
        engine.reset();
        SceneRegistry::Shared().Clear();
        UiHooks::Shared() = savedHooks;
        Constants::isCheatsOn = false;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    std::string SceneName() { return engine->scene() ? engine->scene()->name() : ""; }
    // Steps until a screen change has loaded and cleared.
    void UntilScene(const std::string& name) {
        for (int i = 0; i < 300 && SceneName() != name; ++i) Frames(1);
        Frames(70);
    }
    Node* Find(const std::string& path) { return engine->scene()->root().Find(path); }
    Node& Must(const std::string& path) {
        Node* n = Find(path);
        EXPECT_NE(n, nullptr) << path;
        static Node none;
        return n ? *n : none;
    }
    void Click(const Node& n) {
        const Vec3 w = n.WorldPosition();
        backend.Click(engine->camera().WorldToScreen({w.x, w.y}));
        Frames(4);
    }
    void ClickPath(const std::string& path) { Click(Must(path)); }
    void Hover(const Node& n) {
        const Vec3 w = n.WorldPosition();
        backend.MovePointer(engine->camera().WorldToScreen({w.x, w.y}));
        Frames(2);
    }
    void Type(const std::string& text) {
        backend.TypeText(text);
        Frames(2);
    }
    void Key(ks::Key k) {
        backend.TapKey(k);
        Frames(3);
    }
    Profile& Current() { return *ProfileManager::profile; }
    // The profile file as it is on disk.
    std::optional<Profile> Saved(int n = 1) {
        auto bytes = Storage(saves.path).Read(ProfileManager::ProfileFile(n));
        if (!bytes) return std::nullopt;
        Profile p;
        if (!serial::Decode(*bytes, p)) return std::nullopt;
        return p;
    }
    void WriteProfiles(const std::vector<Profile>& list, int current) {
        Storage s(saves.path);
        for (size_t i = 0; i < list.size(); ++i)
            s.Write(ProfileManager::ProfileFile(static_cast<int>(i) + 1), serial::Encode(list[i]));
        s.WriteText(ProfileManager::kCurrentFile,
                    std::to_string(current) + "\n" + std::to_string(list.size()) + "\n");
    }
};

}  // namespace ks::test
