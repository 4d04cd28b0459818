/*
 * Assembles the title scene and answers its buttons and keys. Register files Build under the
 * scene's name; Build creates the backdrop, the canvas with its buttons and the pop-ups, and Start
 * and Update then keep the player line and the menu row up to date. Most handlers follow one
 * pattern: they give up if isInputBlocked, click, and show a pop-up or change the scene. A new
 * game takes the path GoPlay, pop-up, GoNewGame, with the current profile carrying the flow and
 * the mode from step to step.
 */
#include "profile/title/title_screen.h"
#include "profile/award_hooks.h"

#include <algorithm>

#include "art/ui/ui_art.h"
#include "bonus/bonus_games_pop_up.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/constants.h"
#include "profile/global_object.h"
#include "profile/player_name.h"
#include "profile/profile_manager.h"
#include "profile/settings_pop_up.h"
#include "profile/title/credits_pop_up.h"
#include "profile/title/enter_name_pop_up.h"
#include "profile/title/players_pop_up.h"
#include "profile/title/title_background.h"
#include "profile/title/title_pop_ups.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "texts/starting_language_selector.h"
#include "texts/text_tag.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/outlined_text.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

TitleScreenManager::TitleScreenManager() : SingleInstance(this) {}
TitleScreenManager::~TitleScreenManager() = default;

// Has to run before anyone changes to the scene by the name "TitleScreen".
void TitleScreenManager::Register() {
    SceneRegistry::Shared().Register("TitleScreen", &TitleScreenManager::Build);
}

namespace {

constexpr Vec2 kMenuButton{2.75f, 0.82f};
constexpr float kMenuGap = 0.18f;

}  // namespace

// Creates the whole scene in one pass. Texts that depend on the player are left empty here and are
// filled by UpdatePlayerName, which Start calls.
void TitleScreenManager::Build(Scene& scene) {
    Node& root = scene.root();
    GlobalObject* global = GlobalObject::instance;
    // Which castles the background picker offers is set up with this screen.
    if (global) global->isCE = Constants::isCE;

    Node& back = root.AddChild("Backdrop");
    back.SetLayer("Background");
    // Pushes the castle well behind the canvas, whose parts lie around z 0.
    back.transform.localPosition.z = 5;
    TitleBackgroundManager& background = back.Add<TitleBackgroundManager>();
    background.ShowSaved();

    Node& canvas = root.AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& container = canvas.Add<UIContainer>();
    TitleScreenManager& manager = canvas.Add<TitleScreenManager>();
    // Needed by Update, which does nothing without a container, and by isInputBlocked, which asks
    // it for open pop-ups.
    manager.container = &container;
    container.gameControllers.push_back(&manager);

    Node& title = canvas.AddChild("Title");
    title.transform.localPosition = {0, 2.7f, 0};
    title.Add<ScreenAnchor>(0, 1, Vec2{0, -1.55f});
    Text& t = title.AddText("Keepstone", 1.55f, Font::SERIF_BOLD);
    t.color = Color::Hex(0xffe7a8);
    t.outline = 0.06f;
    t.outlineColor = Color::Hex(0x3a2410);
    Node& tagline = OutlinedText(title, "Tagline", UiHooks::Text("TitleTagline"), 0.42f,
                                 Font::SERIF, Color::Hex(0xfff4d8));
    tagline.transform.localPosition = {0, -1.05f, 0};
    tagline.Add<LangLocalize>("TitleTagline");

    Node& player =
        OutlinedText(canvas, "PlayerTitle", "", 0.42f, Font::SANS_BOLD, Color::Hex(0xfff4d8));
    player.Add<ScreenAnchor>(0, -1, Vec2{0, 3.5f});
    manager.playerTitle = &player;

    // The handler looks the manager up when clicked and holds no reference to it, so a click
    // without a manager does nothing. The other buttons made here work the same way.
    Button& play = Button::Create(canvas, "Play", UiHooks::Text("TitlePlay"), {3.8f, 1.15f},
                                  ButtonLook::PRIMARY, [] {
                                      if (TitleScreenManager::instance)
                                          TitleScreenManager::instance->GoPlay();
                                  });
    play.node().Add<ScreenAnchor>(0, -1, Vec2{0, 2.45f});
    play.label()->Add<LangLocalize>("TitlePlay");
    manager.buttonPlay = &play;

    // Whether it is seen is not decided here: UpdatePlayerName shows it only while there is a
    // standard game to continue.
    manager.modeButton = &ModeButton::Create(canvas, "Mode", 1.05f);
    manager.modeButton->node().Add<ScreenAnchor>(0, -1, Vec2{2.65f, 2.45f});
    // The mode's name beside its picture, shown and hidden with the button.
    Node& modeName =
        OutlinedText(canvas, "ModeName", "", 0.3f, Font::SANS_BOLD, Color::Hex(0xfff4d8));
    modeName.Add<ScreenAnchor>(0, -1, Vec2{3.3f, 2.45f});
    modeName.text()->align = TextAlign::LEFT;
    // Set in two places for two purposes: modeName lets Refresh write the text, and dependables
    // lets SetShown hide this node, which is not a child of the button.
    manager.modeButton->modeName = &modeName;
    manager.modeButton->dependables.push_back(&modeName);

    // The secondary buttons in one row under play.
    Node& row = canvas.AddChild("Menu");
    row.Add<ScreenAnchor>(0, -1, Vec2{0, 1.05f});
    manager.menuRow = &row;
    // name becomes the node's name, and LayOutMenu compares it with "Extras" and "BonusGames", so
    // renaming either entry means changing it there too. action is the member function that a
    // click calls.
    struct Entry {
        const char *name, *key;
        void (TitleScreenManager::*action)();
    };
    const Entry entries[] = {
        {"Players", "TitlePlayers", &TitleScreenManager::GoPlayers},
        {"Background", "TitleBackground", &TitleScreenManager::GoBackground},
        {"Credits", "TitleCredits", &TitleScreenManager::GoCredits},
        {"BonusGames", "TitleBonusGames", &TitleScreenManager::GoBonusGames},
        {"Extras", "TitleExtras", &TitleScreenManager::GoCEScreen},
    };
    for (const Entry& e : entries) {
        // Copied out of the entry so that the handler keeps the member pointer itself and nothing
        // that refers to the local array.
        auto action = e.action;
        Button& b = Button::Create(row, e.name, UiHooks::Text(e.key), kMenuButton,
                                   ButtonLook::SECONDARY, [action] {
                                       if (TitleScreenManager* m = TitleScreenManager::instance)
                                           (m->*action)();
                                   });
        b.label()->Add<LangLocalize>(e.key);
        // The order of the entries is also the order in the row, from left to right.
        manager.menuButtons.push_back(&b);
    }

    Button& settings = Button::CreateIcon(canvas, "Settings", "settings", 1.1f, [] {
        if (TitleScreenManager::instance) TitleScreenManager::instance->GoSettings();
    });
    settings.node().Add<ScreenAnchor>(-1, 1, Vec2{0.85f, -0.85f});

    Button& exit = Button::CreateIcon(canvas, "Exit", "exit", 1.1f, [] {
        if (TitleScreenManager::instance) TitleScreenManager::instance->GoExit();
    });
    exit.node().Add<ScreenAnchor>(1, 1, Vec2{-0.85f, -0.85f});

    // The awards list, beside the exit once the awards can show it.
    Button& awards = Button::CreateIcon(canvas, "Awards", "awards", 1.1f, [] {
        if (TitleScreenManager::instance) TitleScreenManager::instance->GoAwards();
    });
    awards.node().Add<ScreenAnchor>(1, 1, Vec2{-2.15f, -0.85f});
    // Decided once, when the scene is built; GoAwards asks again before it opens the list.
    awards.node().SetActive(AwardHooks::isAwardsListOffered());

    // Says so when the access code has switched the debug mode on.
    Node& debug = OutlinedText(canvas, "DebugMode", UiHooks::Text("DebugModeOn"), 0.3f,
                               Font::SANS_BOLD, Color::Hex(0xffb0a0));
    debug.Add<ScreenAnchor>(-1, 1, Vec2{2.9f, -0.85f});
    debug.text()->align = TextAlign::LEFT;
    debug.Add<LangLocalize>("DebugModeOn");
    debug.SetActive(Constants::isCheatsOn);

    container.darker = &Darker::Create(canvas, -0.005f);
    // The pop-ups are created once with the scene, and the handlers below only show them. Most are
    // reached through their single instance, while the bonus games pop-up is kept in the manager.
    ContinuePopUp::Create(canvas, container);
    ModePickPopUp::Create(canvas, container);
    PlayersPopUp& players = PlayersPopUp::Create(canvas, container);
    Node& line2 = players.node().AddChild("currentPlayer");
    line2.transform.localPosition = {0, 2.45f, -0.002f};
    Text& lt = line2.AddText("", 0.3f, Font::SANS_BOLD);
    lt.color = Color::Hex(0x6b4420);
    lt.fitWidth = 10.f;
    // A second player line, inside the players pop-up. UpdatePlayerName writes the same text to it
    // as to the line on the canvas.
    manager.playerTitle2 = &line2;
    ChangeScenePopUp::Create(canvas, container);
    CreditsPopUp::Create(canvas, container);
    // Without that scene no pop-up is made. LayOutMenu then leaves the bonus games button out, and
    // GoBonusGames returns at once.
    if (SceneRegistry::Shared().Has("BonusSolitaires"))
        manager.bonusGames =
            &BonusGamesPopUp::Create(canvas, container, BonusScreenOut::MAIN_MENU, false);
    SettingsPopUp::Create(canvas, container);
    EnterNamePopUp::Create(canvas, container);
    InfoPopUp::Create(canvas, container);

    // The very first start asks for the language before anything else.
    if (global && StartingLanguageSelector::ShouldShowAtStart(global->langPrefix)) {
        StartingLanguageSelector& chooser = StartingLanguageSelector::Create(canvas);
        chooser.objectsToDisable = {NodeRef(&title),
                                    NodeRef(&exit.node()),
                                    NodeRef(&play.node()),
                                    NodeRef(&settings.node()),
                                    NodeRef(&player),
                                    NodeRef(&row),
                                    NodeRef(&manager.modeButton->node()),
                                    NodeRef(&modeName)};
        // Stores the choice and saves the settings at once. langPrefix is the field that
        // ShouldShowAtStart is given above, so it is what decides whether the question is asked
        // again.
        chooser.onConfirm = [](const std::string& prefix) {
            if (GlobalObject* g = GlobalObject::instance) {
                g->langPrefix = prefix;
                g->SaveSettings();
            }
        };
        chooser.Show();
    }
}

// Fills the player line and lays out the row before the first Update, so the screen does not begin
// with empty texts. If the title music is not found, the ambient call is still made.
void TitleScreenManager::Start() {
    UpdatePlayerName();
    LayOutMenu();
    if (SoundManager* sound = SoundManager::instance) {
        if (Music* music = sound->FindMusic("titleMusic")) sound->PlayMusic(*music);
        sound->PlayAmbient(0);
    }
}

// Decides which buttons are offered, closes the gaps that hidden ones would leave, and shrinks the
// row if the view is too narrow. Update calls it again and again, so it follows a change in the
// camera's width.
void TitleScreenManager::LayOutMenu() {
    if (!menuRow) return;
    // Only buttons whose target is there are offered.
    const bool ce = Constants::isCE && SceneRegistry::Shared().Has("CEScreen");
    std::vector<Button*> shown;
    for (Button* b : menuButtons) {
        const std::string& name = b->node().name;
        // Each half of the test concerns one name and lets the others pass: "Credits" meets both,
        // while "BonusGames" fails the second when there is no bonus pop-up.
        const bool offered = (name != "Extras" || ce) && (name != "BonusGames" || bonusGames);
        b->node().SetActive(offered);
        if (offered) shown.push_back(b);
    }
    const float step = kMenuButton.x + kMenuGap;
    const float n = static_cast<float>(shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        // Centres the row on x 0. The step is 2.75 + 0.18 = 2.93, so three buttons stand at -2.93,
        // 0 and 2.93, and five begin at -5.86.
        shown[k]->node().transform.localPosition = {
            step / 2 - step * n / 2 + step * static_cast<float>(k), 0, 0};
    }
    // Five buttons need 5 * 2.93 + 0.4 = 15.05 units. In a view 12 units wide the row is scaled to
    // about 0.8; in a wider one than needed it stays at 1 and is never enlarged.
    const float needed = step * n + 0.4f;
    const float room = Engine::Get().camera().width();
    menuRow->transform.SetScale(std::min(1.f, room / needed));
}

// The common gate of the menu handlers: a fade or any open pop-up blocks them, so a click cannot
// start a second action on top of the first.
bool TitleScreenManager::isInputBlocked() const {
    return GlobalObject::isFading() || (container && container->isAnyPopUp());
}

// The order matters: the texts and the row are refreshed even beneath an open pop-up, while the
// keys at the end are read only when none is open.
void TitleScreenManager::Update(float) {
    if (GlobalObject::isFading() || !container) return;
    // While the name is being typed the rest is skipped. Otherwise the branch for a missing
    // profile would set the prompt up anew on every call.
    if (EnterNamePopUp::instance && EnterNamePopUp::instance->isOn) return;
    // A language change refreshes the texts; the player line is built from two of them.
    UpdatePlayerName();
    LayOutMenu();
    if (!ProfileManager::profile) {
        // Only in the unusual case that there is no player at all: ask for a name at once.
        if (EnterNamePopUp* names = EnterNamePopUp::instance)
            names->Set_NEW(
                [](const std::string& name) {
                    if (ProfileManager* players = ProfileManager::instance)
                        players->AddNewProfile(name);
                    if (TitleScreenManager* t = TitleScreenManager::instance) t->UpdatePlayerName();
                },
                nullptr);
        return;
    }
    if (GlobalObject::showBonusGamesWindowOnMainMenu && bonusGames) {
        // Back from a bonus game started here: the menu opens again.
        GlobalObject::showBonusGamesWindowOnMainMenu = false;
        bonusGames->Show();
    }
    const Input& in = Engine::Get().input;
    // With a pop-up open, Escape belongs to that pop-up; here it would mean leaving the game.
    if (container->isAnyPopUp()) return;
    if (in.isKeyReleased(Key::ESCAPE)) GoExit();
    if (in.isKeyReleased(Key::ENTER)) GoPlay();
}

// Writes the player line and settles whether the mode button is shown. It runs on nearly every
// Update, so the costly shortening is cached and repeated only when the label, the name or the
// scale has changed.
void TitleScreenManager::UpdatePlayerName() {
    if (!playerTitle) return;
    std::string line;
    const Profile* p = ProfileManager::profile;
    if (p) {
        // A name too long for the line is shortened there with an ellipsis; the profile
        // keeps it whole.
        const std::string label = std::string(TrimWhitespace(UiHooks::Text("Players"))) + " ";
        // A profile without a name gives an empty one, which leaves just the label on the line.
        const std::string name(TrimWhitespace(p->profileName.value_or("")));
        // Part of the cache key, so a change in the size of the view measures the name again.
        const float scale = Engine::Get().camera().pixelsPerUnit();
        if (label != playerLineLabel_ || name != playerLineName_ || scale != playerLineScale_) {
            // A copy of the shown text, so the measuring uses its font and size without altering
            // what is on screen. Label and name are measured together, which means a longer label
            // leaves less room for the name.
            Text probe = *playerTitle->text();
            playerLine_ =
                label + ShortenWithEllipsis(name, kPlayerLineWidth, [&](const std::string& n) {
                    probe.text = label + n;
                    return Engine::Get().MeasureText(probe).x;
                });
            playerLineLabel_ = label;
            playerLineName_ = name;
            playerLineScale_ = scale;
        }
        line = playerLine_;
    } else {
        line = UiHooks::Text("PlayersBase");
    }
    // Either line may be missing, and a text is assigned only when it differs.
    for (Node* n : {playerTitle, playerTitle2})
        if (n && n->text()->text != line) n->text()->text = line;
    if (modeButton) {
        // canContinueStandard takes no profile as an argument, so p is tested first.
        const bool canContinue = p && Profile::canContinueStandard();
        modeButton->SetShown(canContinue);
        if (canContinue) modeButton->Refresh();
    }
}

// Sets the standard flow before a pop-up opens, so continuing and starting anew both run in it. A
// game that can be continued leads to the choice between the two; otherwise the mode picker opens
// directly.
void TitleScreenManager::GoPlay() {
    if (isInputBlocked()) return;
    UiHooks::Click();
    Profile* p = ProfileManager::profile;
    if (!p) return;
    p->flowType = ProfileFlow::STANDARD;
    if (Profile::canContinueStandard()) {
        if (ContinuePopUp::instance) ContinuePopUp::instance->Show();
    } else if (ModePickPopUp::instance) {
        ModePickPopUp::instance->Show();
    }
}

// Called by the mode picker while that is still open, so it tests only for a fade: isInputBlocked
// would be true here and the game would never start. The profile is reset for the new game before
// the map scene is requested.
void TitleScreenManager::GoNewGame() {
    Profile* p = ProfileManager::profile;
    GlobalObject* g = GlobalObject::instance;
    if (!p || !g || GlobalObject::isFading()) return;
    p->StartNewGame();
    g->ChangeScene("MapScreen");
}

void TitleScreenManager::GoPlayers() {
    if (isInputBlocked()) return;
    UiHooks::Click();
    if (PlayersPopUp::instance) PlayersPopUp::instance->Show();
}

void TitleScreenManager::GoSettings() {
    if (isInputBlocked()) return;
    UiHooks::Click();
    if (SettingsPopUp* s = SettingsPopUp::instance) s->Show();
}

void TitleScreenManager::GoCredits() {
    if (isInputBlocked()) return;
    UiHooks::Click();
    if (CreditsPopUp::instance) CreditsPopUp::instance->Show();
}

// Opens the castle picker, whose choice replaces the background at once.
void TitleScreenManager::GoBackground() {
    if (isInputBlocked()) return;
    UiHooks::Click();
    if (ChangeScenePopUp::instance) ChangeScenePopUp::instance->Show();
}

// Leaves the title for another scene and opens no pop-up; LayOutMenu offers the button only if
// that scene is registered.
void TitleScreenManager::GoCEScreen() {
    if (isInputBlocked()) return;
    UiHooks::Click();
    if (GlobalObject* g = GlobalObject::instance) g->ChangeScene("CEScreen");
}

void TitleScreenManager::GoBonusGames() {
    if (isInputBlocked() || !bonusGames) return;
    UiHooks::Click();
    bonusGames->Show();
}

void TitleScreenManager::GoAwards() {
    if (isInputBlocked() || !AwardHooks::isAwardsListOffered()) return;
    AwardHooks::OpenAwardsList(*container, false);
}

// Reached from the exit button and from Escape. The permission is reset before WantsToQuit is
// asked, and YesExit follows only if that returns true; otherwise the title stays as it is.
void TitleScreenManager::GoExit() {
    if (isInputBlocked()) return;
    UiHooks::Click();
    QuitPreventer::isQuitAllowed = false;
    if (!QuitPreventer::WantsToQuit()) return;
    QuitPreventer::YesExit();
}

}  // namespace ks
