#pragma once
// A headless run over the packaged data with the run-wide objects and the map screens, a
// player of the test's own, and stand-ins for the screens the map leads to.
#include <functional>
#include <memory>
#include <string>

#include "castles/castle_object_price_manager.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "features/tutorial_manager.h"
#include "map/map_level.h"
#include "map/map_manager.h"
#include "map/map_scroll.h"
#include "map/map_traveler.h"
#include "profile/constants.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile_test_util.h"
#include "serial/record_codec.h"
#include "ui/info_pop_up.h"
#include "ui/ui_container.h"

namespace ks::test {

struct CampaignRun {
    SaveFolder saves;
    Resources resources{KS_BUILD_DATA_DIR};
    HeadlessBackend backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ProfileManager> players;
    std::unique_ptr<CastleObjectPriceManager> prices;
    bool wasCE = Constants::isCE;

    // `files` writes the players' files before they are read; without it the player starts
    // a new game.
    explicit CampaignRun(bool collectorsEdition = false, int width = 1920, int height = 1080,
                         Painter* painter = nullptr,
                         std::function<void(SaveFolder&)> files = nullptr)
        : backend(width, height, painter) {
        Constants::isCE = collectorsEdition;
        SettingsSave chosen;
        chosen.langPrefix = "en";
        saves.storage.Write("/settings.dat", serial::Encode(chosen));
        if (files) files(saves);
        engine = std::make_unique<Engine>(backend, resources, Storage(saves.dir.path));
        SceneRegistry::Shared().Clear();
        MapManager::Register();
        GlobalObject::Create(engine->persistent());
        players = std::make_unique<ProfileManager>(engine->storage());
        players->Awake();
        players->Start("Player");
        prices = std::make_unique<CastleObjectPriceManager>();
        if (prices->Awake()) prices->Start(engine->resources());
        if (files) return;
        profile().StartNewGame();
        profile().isStandardMapFirstScrollShowed = true;  // most cases skip the first look
        // and the tips, which have tests of their own.
        for (const TutorialTipDef& t : TutorialManager::LoadTable(resources))
            profile().AddShowedTip(t.tipId);
    }
    ~CampaignRun() {
        SceneRegistry::Shared().Clear();
        prices.reset();
        players.reset();
        engine.reset();
        Constants::isCE = wasCE;
    }

    Profile& profile() { return *ProfileManager::profile; }
    GlobalObject& global() { return *GlobalObject::instance; }
    // A stand-in for a screen the map leads to.
    void Stub(const std::string& name) {
        SceneRegistry::Shared().Register(name, [](Scene& s) { s.root().AddChild("Stub"); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Loads a screen and runs until the dark fade of the start has cleared.
    void Open(const std::string& name) {
        engine->LoadScene(name);
        Frames(80);
    }
    std::string screen() { return engine->scene() ? engine->scene()->name() : std::string(); }
    MapManager& map() { return *MapManager::instance; }
    MapLevel& marker(int id) { return *map().FindLevel(id); }
    void Won(int level, int stars, ProfileGameMode mode, int emeraldsLeft = 0,
             ProfileFlow flow = ProfileFlow::STANDARD) {
        ProfileLevel& l = profile().GetProfileLevelWithCreation(level, flow);
        l.isUnlocked = l.isPlayed = true;
        l.stars = stars;
        l.mode = mode;
        l.emeraldsLeft.clear();
        for (int i = 0; i < emeraldsLeft; ++i) {
            auto r = std::make_shared<ProfileRes>();
            r->id = level * 100 + i + 1;
            r->type = 1;
            l.emeraldsLeft.push_back(r);
        }
    }
    void Click(const Node& n) {
        const Vec3 w = n.WorldPosition();
        backend.Click(engine->camera().WorldToScreen({w.x, w.y}));
        Frames(3);
    }
    void Key(ks::Key k) {
        backend.TapKey(k);
        Frames(2);
    }
};

}  // namespace ks::test
