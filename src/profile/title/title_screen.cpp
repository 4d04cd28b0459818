#include "profile/title/title_screen.h"

#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/global_object.h"
#include "texts/lang_localize.h"
#include "texts/starting_language_selector.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

TitleScreenManager* TitleScreenManager::instance = nullptr;

TitleScreenManager::TitleScreenManager() { instance = this; }
TitleScreenManager::~TitleScreenManager() {
    if (instance == this) instance = nullptr;
}

void TitleScreenManager::Register() { SceneRegistry::Shared().Register("TitleScreen", &TitleScreenManager::Build); }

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

    Button& exit = Button::CreateIcon(canvas, "Exit", "exit", 1.1f, [] {
        if (TitleScreenManager::instance) TitleScreenManager::instance->GoExit();
    });
    exit.node().Add<ScreenAnchor>(1, -1, Vec2{-0.9f, 0.9f});

    container.darker = &Darker::Create(canvas, -0.005f);
    InfoPopUp& info = InfoPopUp::Create(canvas, container);
    (void)info;

    // The very first start asks for the language before anything else.
    GlobalObject* global = GlobalObject::instance;
    if (global && StartingLanguageSelector::ShouldShowAtStart(global->langPrefix)) {
        StartingLanguageSelector& chooser = StartingLanguageSelector::Create(canvas);
        chooser.objectsToDisable = {NodeRef(&title), NodeRef(&exit.node())};
        chooser.onConfirm = [](const std::string& prefix) {
            if (GlobalObject* g = GlobalObject::instance) {
                g->langPrefix = prefix;
                g->SaveSettings();
            }
        };
        chooser.Show();
    }
}

void TitleScreenManager::GoExit() {
    if (GlobalObject::isFading() || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    QuitPreventer::isQuitAllowed = false;
    if (!QuitPreventer::WantsToQuit()) return;
    QuitPreventer::YesExit();
}

}  // namespace ks
