/*
 * Builds and runs the collector's menu: the title plate, the menu buttons, the corner icons and
 * the pop-ups behind them. Build creates the nodes and leaves pointers to them in the manager;
 * Update then refreshes what can change while the screen is open and listens for Escape. Each Go
 * method first asks isInputBlocked(), so a fade or an open pop-up stops buttons and keys alike.
 * GoPlay and GoBack leave for another scene, while the bonus, music, wallpaper and book buttons
 * show pop-ups made in Build.
 */
#include "extras/ce_screen.h"

#include "art/campaign/campaign_art.h"
#include "bonus/bonus_games_pop_up.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "extras/book_pop_up.h"
#include "extras/extras_common.h"
#include "extras/music_pop_up.h"
#include "extras/wallpapers_pop_up.h"
#include "profile/award_hooks.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/settings_pop_up.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

CEScreenManager::CEScreenManager() : SingleInstance(this) {}
CEScreenManager::~CEScreenManager() = default;

// Only hands over the function under the scene's name; nothing is built until the registry's user
// calls it.
void CEScreenManager::Register() {
    SceneRegistry::Shared().Register("CEScreen", &CEScreenManager::Build);
}

namespace {
constexpr Vec2 kPlaySize{5.4f, 1.15f};

// The button keeps which method to call, not which manager: the instance is looked up at the
// click, and without one the click does nothing.
Button& MenuButton(Node& parent, const char* name, const char* key, Vec2 size, ButtonLook look,
                   void (CEScreenManager::*action)()) {
    Button& b = Button::Create(parent, name, UiHooks::Text(key), size, look, [action] {
        if (CEScreenManager* m = CEScreenManager::instance) (m->*action)();
    });
    // The label carries its key as well as its text; Update changes that key on the play button.
    b.label()->Add<LangLocalize>(key);
    return b;
}
}  // namespace

void CEScreenManager::Build(Scene& scene) {
    Node& root = scene.root();
    ExtrasCommon::AddFinishedCastle(root, 8, 0.25f);

    Node& canvas = root.AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& container = canvas.Add<UIContainer>();
    CEScreenManager& m = canvas.Add<CEScreenManager>();
    m.container = &container;
    container.gameControllers.push_back(&m);

    Node& title = canvas.AddChild("Title");
    title.Add<ScreenAnchor>(0, 1, Vec2{0, -1.3f});
    // 900 by 140 drawn at 9 by 1.4 units keeps the plate's shape.
    title.AddSprite(Image::FromSvg("ce-title-plate", art::PlateBackSvg(900, 140)), {9.f, 1.4f});
    Node& heading = title.AddChild("text");
    // Smaller z is nearer the viewer, so the heading lies in front of its plate.
    heading.transform.localPosition.z = -0.001f;
    Text& t = heading.AddText(UiHooks::Text("CETitle"), 0.8f, Font::SERIF_BOLD);
    t.color = Color::Hex(0xffe7a8);
    t.outline = 0.06f;
    t.outlineColor = Color::Hex(0x3a2410);
    // Less than the plate's width of 9, so a long translation shrinks before it reaches the edges.
    t.fitWidth = 8.2f;
    heading.Add<LangLocalize>("CETitle");

    Node& menu = canvas.AddChild("Menu");
    menu.Add<ScreenAnchor>(0, -1, Vec2{0, 2.6f});
    m.buttonPlay = &MenuButton(menu, "Play", "CEPlay", kPlaySize, ButtonLook::PRIMARY,
                               &CEScreenManager::GoPlay);
    // The node is kept rather than the button, because Update shows or hides the whole place.
    m.bonusGamesPlace = &MenuButton(menu, "BonusGames", "TitleBonusGames", {3.4f, 0.85f},
                                    ButtonLook::SECONDARY, &CEScreenManager::GoBonusGames)
                             .node();
    m.bonusGamesPlace->transform.localPosition = {-1.85f, -1.35f, 0};
    m.shopPlace = &MenuButton(menu, "Shop", "Shop", {3.4f, 0.85f}, ButtonLook::SECONDARY,
                              &CEScreenManager::GoShop)
                       .node();
    // Mirrors the bonus button: centres 3.7 apart and widths of 3.4 leave a gap of 0.3.
    m.shopPlace->transform.localPosition = {1.85f, -1.35f, 0};

    Node& extras = menu.AddChild("Extras");
    extras.transform.localPosition = {0, 1.35f, 0};
    m.extrasRow = &extras;
    const Vec2 extraSize{3.0f, 0.8f};
    MenuButton(extras, "Music", "CEMusic", extraSize, ButtonLook::SECONDARY,
               &CEScreenManager::GoMusic);
    MenuButton(extras, "Wallpapers", "CEWallpapers", extraSize, ButtonLook::SECONDARY,
               &CEScreenManager::GoWallpapers);
    MenuButton(extras, "Guide", "CEGuide", extraSize, ButtonLook::SECONDARY,
               &CEScreenManager::GoGuide);
    MenuButton(extras, "MakingOf", "CEMakingOf", extraSize, ButtonLook::SECONDARY,
               &CEScreenManager::GoMakingOf);
    // Side by side, centred.
    const auto& row = extras.children();
    // Each button takes 3.2 units, its width and a gap of 0.2. The four stand at (i - 1.5) * 3.2:
    // -4.8, -1.6, 1.6 and 4.8. The count is made a float before it is halved, or the middle would
    // be 1 and the row would sit off centre.
    for (size_t i = 0; i < row.size(); ++i)
        row[i]->transform.localPosition.x =
            (static_cast<float>(i) - static_cast<float>(row.size() - 1) / 2) * (extraSize.x + 0.2f);

    Button& back = Button::CreateIcon(canvas, "Back", "back", 1.1f, [] {
        if (CEScreenManager::instance) CEScreenManager::instance->GoBack();
    });
    back.node().Add<ScreenAnchor>(-1, 1, Vec2{0.85f, -0.85f});

    Button& settings = Button::CreateIcon(canvas, "Settings", "settings", 1.1f, [] {
        CEScreenManager* ce = CEScreenManager::instance;
        // This icon has no Go method behind it, so it makes the blocked test itself.
        if (!ce || ce->isInputBlocked()) return;
        UiHooks::Click();
        // Looked up at the click, which is why the settings pop-up may be created further down.
        if (SettingsPopUp::instance) SettingsPopUp::instance->Show();
    });
    settings.node().Add<ScreenAnchor>(1, 1, Vec2{-0.85f, -0.85f});

    // The collector's awards, beside the settings.
    Button& awards = Button::CreateIcon(canvas, "Awards", "awards", 1.1f, [] {
        CEScreenManager* ce = CEScreenManager::instance;
        if (!ce || ce->isInputBlocked() || !ce->container) return;
        AwardHooks::OpenAwardsList(*ce->container, true);
    });
    // The same anchor as the settings icon with x smaller by 1.3, which leaves 0.2 between icons
    // of size 1.1.
    awards.node().Add<ScreenAnchor>(1, 1, Vec2{-2.15f, -0.85f});
    // Decided once, while the scene is built.
    awards.node().SetActive(AwardHooks::isAwardsListOffered());

    container.darker = &Darker::Create(canvas, -0.005f);
    // Without that scene bonusGames stays null, Update hides its button and GoBonusGames returns
    // early. The scene must therefore be registered before this one is built.
    if (SceneRegistry::Shared().Has("BonusSolitaires"))
        m.bonusGames = &BonusGamesPopUp::Create(canvas, container, BonusScreenOut::MAIN_MENU, true);
    m.music = &MusicPopUp::Create(canvas, container);
    m.wallpapers = &WallpapersPopUp::Create(canvas, container);
    m.guide =
        &BookPopUp::Create(canvas, container, "GuidePopUp", "CEGuide", BookPopUp::GuidePages());
    m.makingOf = &BookPopUp::Create(canvas, container, "MakingOfPopUp", "CEMakingOf",
                                    BookPopUp::MakingOfPages());
    SettingsPopUp::Create(canvas, container);
    InfoPopUp::Create(canvas, container);
}

void CEScreenManager::Start() {
    if (SoundManager* sound = SoundManager::instance) {
        // A missing piece skips only the music; the ambient call below is still made.
        if (Music* piece = sound->FindMusic("titleMusic")) sound->PlayMusic(*piece);
        sound->PlayAmbient(0);
    }
}

// A missing container counts as having no pop-up, so then only a fade blocks.
bool CEScreenManager::isInputBlocked() const {
    return GlobalObject::isFading() || (container && container->isAnyPopUp());
}

void CEScreenManager::Update(float) {
    // The places of what is not there yet stay hidden.
    if (bonusGamesPlace) bonusGamesPlace->SetActive(bonusGames != nullptr);
    // Tested every frame, so a shop opener set after Build still brings its button up.
    if (shopPlace) shopPlace->SetActive(static_cast<bool>(openShop));
    if (buttonPlay) {
        // The play button offers to continue when the profile can, and the answer is asked anew
        // each frame.
        const std::string key = Profile::canContinueCollectors() ? "ContinueGame" : "CEPlay";
        const std::string text = UiHooks::Text(key);
        // Compared first so that SetLabel runs only when the wording differs, as after a change of
        // key or of language.
        if (buttonPlay->label()->text()->text != text) buttonPlay->SetLabel(text);
        // Keeps the stored key in step with the label; left at the old one, the two would stand
        // for different texts.
        if (LangLocalize* l = buttonPlay->label()->Get<LangLocalize>()) l->textTag = key;
    }
    // The labels and places above are kept current even under a pop-up; what opens or leaves
    // something waits until nothing blocks.
    if (isInputBlocked()) return;
    if (GlobalObject::showBonusGamesWindowOnMainMenu && bonusGames) {
        // Cleared before showing, so one request opens the window once. A request that arrives
        // during a fade stays set until the first unblocked frame.
        GlobalObject::showBonusGamesWindowOnMainMenu = false;
        bonusGames->Show();
    }
    // GoBack tests for blocking again, which matters when the bonus window was shown just above in
    // this same frame.
    if (Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoBack();
}

void CEScreenManager::GoPlay() {
    Profile* p = ProfileManager::profile;
    GlobalObject* g = GlobalObject::instance;
    if (isInputBlocked() || !p || !g) return;
    UiHooks::Click();
    // Set before the switch, so whichever scene is opened finds the profile in the collector's
    // flow.
    p->flowType = ProfileFlow::COLLECTORS;
    // Takes the player back to the castle or the game when the profile's collector's screen is one
    // of those. Other values enter the campaign first and then go to its map.
    switch (p->currCollectorsScreen) {
        case ProfileScreen::CASTLE_SCREEN:
            g->ChangeScene("CastleScreen");
            return;
        case ProfileScreen::MAIN_GAME:
            g->ChangeScene("MainGame");
            return;
        default:
            ExtrasCommon::EnterCollectorsCampaign(*p);
            g->ChangeScene("CEMap");
            return;
    }
}

void CEScreenManager::GoBonusGames() {
    if (isInputBlocked() || !bonusGames) return;
    UiHooks::Click();
    bonusGames->Show();
}

void CEScreenManager::GoShop() {
    if (isInputBlocked() || !openShop) return;
    UiHooks::Click();
    // Build sets the container before it makes the buttons, so it is there by the time one is
    // clicked.
    openShop(*container);
}

void CEScreenManager::GoMusic() {
    if (isInputBlocked() || !music) return;
    UiHooks::Click();
    music->Show();
}

void CEScreenManager::GoWallpapers() {
    if (isInputBlocked() || !wallpapers) return;
    UiHooks::Click();
    wallpapers->Show();
}

void CEScreenManager::GoGuide() {
    if (isInputBlocked() || !guide) return;
    UiHooks::Click();
    guide->Show();
}

void CEScreenManager::GoMakingOf() {
    if (isInputBlocked() || !makingOf) return;
    UiHooks::Click();
    makingOf->Show();
}

// Shared by the back icon and Escape.
void CEScreenManager::GoBack() {
    if (isInputBlocked()) return;
    UiHooks::Click();
    if (GlobalObject* g = GlobalObject::instance) g->ChangeScene("TitleScreen");
}

}  // namespace ks
