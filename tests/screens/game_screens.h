#pragma once
// The registered screens of the game over the packaged data, with the run-wide objects the
// program makes (settings, texts, players), in a window of a chosen size and language. With
// a painter the text sizes are the ones the window draws, and pictures can be saved.
#include <memory>
#include <string>

#include "app/screens.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/sdl_painter.h"
#include "engine_test_util.h"
#include "features/tutorial_manager.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/records/settings_save.h"
#include "serial/record_codec.h"
#include "texts/text_manager.h"
#include "ui/pop_up.h"
#include "ui/ui_hooks.h"

namespace ks::test {

struct GameScreens {
    // `language` is a text table's prefix; empty starts as the very first run does.
    GameScreens(int width, int height, const std::string& language) {
        SettingsSave chosen;
        chosen.langPrefix = language;
        if (!language.empty()) Storage(saves.path).Write("/settings.dat", serial::Encode(chosen));
        painter = OffscreenPainter::Create(width, height, resources);
        backend = std::make_unique<HeadlessBackend>(width, height, painter.get());
        engine = std::make_unique<Engine>(*backend, resources, Storage(saves.path));
        SceneRegistry::Shared().Clear();
        RegisterScreens();
        PopUp::currShowingDir = 0;
        GlobalObject::Create(engine->persistent());
        players = std::make_unique<ProfileManager>(engine->storage());
        players->Awake();
        players->Start(TextManager::GetText("BaseName"));
    }
    ~GameScreens() {
        players.reset();
        engine.reset();
        SceneRegistry::Shared().Clear();
        UiHooks::Shared() = savedHooks;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Loads a screen as the game reaches it and waits until the dark layer has cleared.
    // "MainGame" and "MapScreen" start the standard campaign's current level.
    void Load(const std::string& name) {
        if (name == "MainGame" || name == "MapScreen")
            if (Profile* p = ProfileManager::profile) {
                p->flowType = ProfileFlow::STANDARD;
                if (!Profile::canContinueStandard()) p->StartNewGame();
                // The lessons of a player's first level have tests of their own.
                if (lessonsSeen) p->isFirstTimeOnMainGame = true;
            }
        // So do the tips: the player has seen them all unless the test says otherwise.
        if (Profile* p = ProfileManager::profile; p && tipsSeen)
            for (const TutorialTipDef& t : TutorialManager::LoadTable(resources))
                if (!p->isTipShowed(t.tipId)) p->AddShowedTip(t.tipId);
        engine->LoadScene(name);
        Frames(2);
        UntilClear();
    }
    void UntilClear() {
        for (int i = 0; i < 400 && GlobalObject::isFading(); ++i) Frames(1);
        Frames(2);
    }
    // Shows a pop-up and runs its slide in.
    // Pop-ups open in a second; the level summary grows in for two.
    bool Open(PopUp& p) {
        p.Show();
        for (int i = 0; i < 200 && !p.isWorking(); ++i) Frames(1);
        return p.isWorking();
    }
    void Close(PopUp& p) {
        p.StartHide();
        for (int i = 0; i < 200 && p.state != PopUpState::HIDDEN; ++i) Frames(1);
    }
    Node& root() { return engine->scene()->root(); }
    Vec2 ScreenOf(const Node& n) {
        const Vec3 w = n.WorldPosition();
        return engine->camera().WorldToScreen({w.x, w.y});
    }
    void Click(Vec2 screen) {
        backend->Click(screen);
        Frames(4);
    }
    void Key(ks::Key k) {
        backend->TapKey(k);
        Frames(3);
    }
    // Paints the last frame and saves it.
    bool Save(const std::string& pngPath) { return backend->SaveScreenshot(pngPath); }

    // A level loaded through Load() is not the player's first: no lessons over it.
    bool lessonsSeen = true;
    // A screen loaded through Load() shows no tips.
    bool tipsSeen = true;
    UiHooks savedHooks = UiHooks::Shared();
    TempDir saves;
    Resources resources{KS_BUILD_DATA_DIR};
    std::unique_ptr<OffscreenPainter> painter;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ProfileManager> players;
};

}  // namespace ks::test
