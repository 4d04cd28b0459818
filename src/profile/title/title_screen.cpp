#include "profile/title/title_screen.h"

#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/global_object.h"
#include "profile/player_name.h"
#include "profile/profile_manager.h"
#include "profile/settings_pop_up.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "texts/starting_language_selector.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

TitleScreenManager::TitleScreenManager() : SingleInstance(this) {}
TitleScreenManager::~TitleScreenManager() = default;

void TitleScreenManager::Register() {
    SceneRegistry::Shared().Register("TitleScreen", &TitleScreenManager::Build);
}

void TitleScreenManager::Build(Scene& scene) {
    Node& root = scene.root();

    Node& back = root.AddChild("Backdrop");
    back.SetLayer("Background");
    back.transform.localPosition.z = 5;
    back.AddSprite(Image::FromSvg("title-backdrop", art::TitleBackdropSvg()), {17.7778f, 10});
    back.Add<CoverScreen>(17.7778f, 10.f);

    Node& canvas = root.AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& container = canvas.Add<UIContainer>();
    TitleScreenManager& manager = canvas.Add<TitleScreenManager>();
    manager.container = &container;
    container.gameControllers.push_back(&manager);

    Node& title = canvas.AddChild("Title");
    title.transform.localPosition = {0, 2.7f, 0};
    title.Add<ScreenAnchor>(0, 1, Vec2{0, -1.9f});
    Text& t = title.AddText("Keepstone", 1.55f, Font::SERIF_BOLD);
    t.color = Color::Hex(0xffe7a8);
    t.outline = 0.06f;
    t.outlineColor = Color::Hex(0x3a2410);
    Node& tagline = title.AddChild("Tagline");
    tagline.transform.localPosition = {0, -1.05f, 0};
    Text& tl = tagline.AddText(UiHooks::Text("TitleTagline"), 0.42f, Font::SERIF);
    tl.color = Color::Hex(0xfff4d8);
    tl.outline = 0.08f;
    tl.outlineColor = Color::Hex(0x2a1a0c, 0.85f);
    tagline.Add<LangLocalize>("TitleTagline");

    Node& player = canvas.AddChild("PlayerTitle");
    player.Add<ScreenAnchor>(0, -1, Vec2{0, 2.55f});
    Text& pt = player.AddText("", 0.4f, Font::SANS_BOLD);
    pt.color = Color::Hex(0xfff4d8);
    pt.outline = 0.08f;
    pt.outlineColor = Color::Hex(0x1a120a, 0.85f);
    manager.playerTitle = &player;

    Button& play = Button::Create(canvas, "Play", UiHooks::Text("Play"), {3.6f, 1.2f},
                                  ButtonLook::PRIMARY, [] {
                                      if (TitleScreenManager::instance)
                                          TitleScreenManager::instance->GoPlay();
                                  });
    play.node().Add<ScreenAnchor>(0, -1, Vec2{0, 1.45f});
    play.label()->Add<LangLocalize>("Play");

    Button& settings = Button::CreateIcon(canvas, "Settings", "settings", 1.1f, [] {
        if (TitleScreenManager::instance) TitleScreenManager::instance->GoSettings();
    });
    settings.node().Add<ScreenAnchor>(-1, -1, Vec2{0.9f, 0.9f});

    Button& exit = Button::CreateIcon(canvas, "Exit", "exit", 1.1f, [] {
        if (TitleScreenManager::instance) TitleScreenManager::instance->GoExit();
    });
    exit.node().Add<ScreenAnchor>(1, -1, Vec2{-0.9f, 0.9f});

    container.darker = &Darker::Create(canvas, -0.005f);
    InfoPopUp::Create(canvas, container);
    SettingsPopUp::Create(canvas, container);

    // The very first start asks for the language before anything else.
    GlobalObject* global = GlobalObject::instance;
    if (global && StartingLanguageSelector::ShouldShowAtStart(global->langPrefix)) {
        StartingLanguageSelector& chooser = StartingLanguageSelector::Create(canvas);
        chooser.objectsToDisable = {NodeRef(&title), NodeRef(&exit.node()), NodeRef(&play.node()),
                                    NodeRef(&settings.node()), NodeRef(&player)};
        chooser.onConfirm = [](const std::string& prefix) {
            if (GlobalObject* g = GlobalObject::instance) {
                g->langPrefix = prefix;
                g->SaveSettings();
            }
        };
        chooser.Show();
    }
}

void TitleScreenManager::Start() {
    UpdatePlayerName();
    if (SoundManager* sound = SoundManager::instance) {
        if (Music* music = sound->FindMusic("titleMusic")) sound->PlayMusic(*music);
        sound->PlayAmbient(0);
    }
}

void TitleScreenManager::Update(float) {
    if (GlobalObject::isFading() || !container) return;
    // A language change refreshes the texts; the player line is built from two of them.
    UpdatePlayerName();
    if (Engine::Get().input.isKeyReleased(Key::ESCAPE) && !container->isAnyPopUp()) GoExit();
}

void TitleScreenManager::UpdatePlayerName() {
    if (!playerTitle) return;
    std::string line;
    if (const Profile* p = ProfileManager::profile) {
        auto trim = [](std::string s) {
            const auto b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
            return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
        };
        // A name too long for the line is shortened there with an ellipsis; the profile
        // keeps it whole.
        const std::string label = trim(UiHooks::Text("Players")) + " ";
        Text probe = *playerTitle->text();
        line = label + ShortenWithEllipsis(trim(p->profileName.value_or("")), kPlayerLineWidth,
                                           [&](const std::string& name) {
                                               probe.text = label + name;
                                               return Engine::Get().MeasureText(probe).x;
                                           });
    } else {
        line = UiHooks::Text("PlayersBase");
    }
    if (playerTitle->text()->text != line) playerTitle->text()->text = line;
}

void TitleScreenManager::GoPlay() {
    if (GlobalObject::isFading() || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    if (Profile* p = ProfileManager::profile) {
        p->flowType = ProfileFlow::STANDARD;
        // A player who has not started yet begins a new game; the others continue.
        if (!Profile::canContinueStandard()) p->StartNewGame();
    }
    if (GlobalObject* g = GlobalObject::instance) g->ChangeScene("MainGame");
}

void TitleScreenManager::GoSettings() {
    if (GlobalObject::isFading() || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    if (SettingsPopUp* s = SettingsPopUp::instance) s->Show();
}

void TitleScreenManager::GoExit() {
    if (GlobalObject::isFading() || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    QuitPreventer::isQuitAllowed = false;
    if (!QuitPreventer::WantsToQuit()) return;
    QuitPreventer::YesExit();
}

}  // namespace ks
