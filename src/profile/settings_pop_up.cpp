/*
 * Builds the settings panel and connects its controls. Sliders and switches write straight to the
 * global object, and the buttons open other pop-ups or leave the level. Create lays everything out
 * once; each showing runs Refresh, which copies in the current values and decides which buttons
 * appear. In a game there is a second row, where going to the map or restarting asks first and
 * drops the saved level only after consent, while the main menu keeps it. The handlers refer to
 * the pop-up, so it has to outlive its buttons.
 */
#include "profile/settings_pop_up.h"

#include <initializer_list>
#include <vector>

#include "art/ui/settings_art.h"
#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/settings.h"
#include "texts/lang_localize.h"
#include "texts/language_pop_up.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/slider.h"
#include "ui/tick_box.h"
#include "ui/ui_hooks.h"

namespace ks {

SettingsPopUp::SettingsPopUp() : SingleInstance(this) {}
SettingsPopUp::~SettingsPopUp() = default;

namespace {

constexpr float kWidth = 11.f;
constexpr Color kInk = Color::Hex(0x3d2610);

Node& Icon(Node& parent, const char* name, const std::string& icon, Vec3 at, float size) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    n.AddSprite(Image::FromSvg("settings-icon-" + icon, art::SettingsIconSvg(icon)), {size, size});
    return n;
}

Node& Label(Node& parent, const char* name, const char* key, Vec3 at, float size) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText(UiHooks::Text(key), size, Font::SANS_BOLD);
    t.align = TextAlign::LEFT;
    t.color = kInk;
    // The key is used twice, for the text shown at first and for the component, and both have to
    // name the same text.
    n.Add<LangLocalize>(key);
    return n;
}

Slider& VolumeRow(Node& panel, const char* name, const std::string& icon, const char* key, float y,
                  std::function<void(float)> onChange) {
    Node& row = panel.AddChild(name);
    // The x matches the middle of the sound well. The z puts the row on its own layer: wells are
    // at -0.001, rows and buttons at -0.002, the heading at -0.003 and the close button at -0.004.
    row.transform.localPosition = {-2.75f, y, -0.002f};
    Icon(row, "icon", icon, {-1.95f, 0, 0}, 0.78f);
    Label(row, "label", key, {-1.4f, 0.24f, 0}, 0.34f);
    Slider& s = Slider::Create(row, "slider", 3.1f, 0.2f);
    s.node().transform.localPosition = {0.2f, -0.2f, 0};
    s.onValueChanged = std::move(onChange);
    return s;
}

Button& LabelledButton(Node& panel, const char* name, const char* key, Vec2 at, ButtonLook look,
                       std::function<void()> action) {
    Button& b =
        Button::Create(panel, name, UiHooks::Text(key), {3.1f, 0.8f}, look, std::move(action));
    b.node().transform.localPosition = {at.x, at.y, -0.002f};
    b.label()->Add<LangLocalize>(key);
    return b;
}

// A button is offered only when what it opens has been built: a screen registered under
// its name, or a pop-up some screen filled the hook for.
bool isScreenBuilt(const char* name) {
    // Asks by the same name that ChangeScene is given later, so the two spellings must agree.
    return SceneRegistry::Shared().Has(name);
}

bool isCollectors() {
    // With no profile loaded the answer is false, so the standard campaign's screens are used.
    const Profile* p = ProfileManager::profile;
    return p && p->flowType == ProfileFlow::COLLECTORS;
}

// Spreads the shown buttons of one row evenly around the middle of the panel.
void LayOutRow(std::initializer_list<Button*> row) {
    constexpr float kStep = 3.45f;
    std::vector<Button*> shown;
    for (Button* b : row)
        if (b && b->node().isActiveSelf()) shown.push_back(b);
    // Three buttons land at -3.45, 0 and 3.45, two at -1.725 and 1.725, and a single one in the
    // middle. With none shown the unsigned subtraction wraps around, but the loop does not run and
    // the value goes unused.
    const float first = -kStep * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->node().transform.localPosition.x = first + kStep * static_cast<float>(i);
}

// Leaves for `screen` unless the change cannot happen now (a fade runs, or the screen is
// not built), so a level is dropped only when the player really leaves it.
bool CanLeaveFor(const char* screen) {
    // The order matters, as the global object is tested before anything else. A true result also
    // tells the caller that the instance may be used.
    return GlobalObject::instance && !GlobalObject::isFading() && isScreenBuilt(screen);
}

}  // namespace

SettingsPopUp& SettingsPopUp::Create(Node& parent, UIContainer& rootContainer,
                                     const Options& options) {
    Node& n = parent.AddChild("SettingsPopUp");
    // The in-game panel is 1.1 taller, just the distance between its two button rows. The lowest
    // row is therefore 1.1 above the bottom edge in both forms: at -2.75 of -3.85 in a game, at
    // -2.2 of -3.3 outside one.
    const float height = options.inGame ? 7.7f : 6.6f;
    const float top = height / 2;
    // The drawing has 100 units to one unit of the panel, so a width of 11 is drawn 1100 wide.
    n.AddSprite(Image::FromSvg("settings-panel", art::PanelSvg(kWidth * 100, height * 100)),
                {kWidth, height});
    n.AddCollider({kWidth, height});  // clicks on the panel stay on the panel
    SettingsPopUp& p = n.Add<SettingsPopUp>();
    p.root = &rootContainer;
    p.options = options;

    Node& ribbon = n.AddChild("heading");
    ribbon.transform.localPosition = {0, top - 0.1f, -0.003f};
    ribbon.AddSprite(Image::FromSvg("settings-ribbon", art::HeadingRibbonSvg(620, 130)),
                     {6.2f, 1.3f});
    Node& title = ribbon.AddChild("title");
    title.transform.localPosition = {0, 0.16f, -0.001f};
    Text& tt = title.AddText(UiHooks::Text("SettingsTitle"), 0.56f, Font::SERIF_BOLD);
    tt.color = Color::Hex(0xfff4d8);
    tt.outline = 0.07f;
    tt.outlineColor = Color::Hex(0x4a140d);
    title.Add<LangLocalize>("SettingsTitle");

    // Sound on the left, switches on the right, each in its own well.
    const float rowTop = top - 1.75f;
    Node& leftWell = n.AddChild("soundWell");
    // The three rows sit at 0, 1.05 and 2.1 below rowTop, so the well is centred on the middle
    // one.
    leftWell.transform.localPosition = {-2.75f, rowTop - 1.05f, -0.001f};
    leftWell.AddSprite(Image::FromSvg("settings-well", art::InsetSvg(500, 330)), {5.0f, 3.3f});
    Node& rightWell = n.AddChild("switchWell");
    rightWell.transform.localPosition = {2.75f, rowTop - 1.05f, -0.001f};
    rightWell.AddSprite(Image::FromSvg("settings-well", art::InsetSvg(500, 330)), {5.0f, 3.3f});

    // The global object is looked up at each change and not kept, so a slider moved without one
    // does nothing.
    p.musicSlider = &VolumeRow(n, "music", "music", "Music", rowTop, [](float v) {
        if (GlobalObject::instance) GlobalObject::instance->SetMusicVolume(v);
    });
    p.soundSlider = &VolumeRow(n, "sound", "sound", "Sounds", rowTop - 1.05f, [](float v) {
        if (GlobalObject::instance) GlobalObject::instance->SetSoundVolume(v);
    });
    p.ambientSlider = &VolumeRow(n, "ambience", "ambience", "Ambience", rowTop - 2.1f, [](float v) {
        if (GlobalObject::instance) GlobalObject::instance->SetAmbientVolume(v);
    });

    Node& switches = n.AddChild("switches");
    switches.transform.localPosition = {1.55f, rowTop, -0.002f};
    Icon(switches, "tipsIcon", "tips", {-0.75f, 0, 0}, 0.7f);
    Icon(switches, "fullscreenIcon", "fullscreen", {-0.75f, -1.05f, 0}, 0.7f);
    Icon(switches, "cursorIcon", "cursor", {-0.75f, -2.1f, 0}, 0.7f);
    p.tutorialTick = &TickBox::Create(switches, "tutorial", 0.55f, "TutorialSwitch",
                                      [&p] { p.SwitchTutorial(); });
    p.tutorialTick->label()->Add<LangLocalize>("TutorialSwitch");
    // The two desktop boxes are 1.05 apart and the group starts at -1.05, which puts them at -1.05
    // and -2.1, level with the icons made above.
    p.desktop = &Settings::Create(switches, 0.55f, 1.05f);
    p.desktop->node().transform.localPosition.y = -1.05f;

    const float dividerY = rowTop - 3.0f;
    Node& divider = n.AddChild("divider");
    divider.transform.localPosition = {0, dividerY, -0.001f};
    divider.AddSprite(Image::FromSvg("settings-divider", art::DividerSvg(960, 30)), {9.6f, 0.3f});

    const float row1 = dividerY - 0.75f;
    p.helpButton = &LabelledButton(n, "help", "Help", {-3.45f, row1}, ButtonLook::SECONDARY,
                                   [&p] { p.GoHelp(); });
    p.languageButton = &LabelledButton(n, "language", "Language", {0, row1}, ButtonLook::SECONDARY,
                                       [&p] { p.GoLanguage(); });
    p.cardsButton = &LabelledButton(n, "cards", "CardDesign", {3.45f, row1}, ButtonLook::SECONDARY,
                                    [&p] { p.GoCards(); });
    // These buttons exist only in a game, so code that touches them has to check the same option,
    // as Refresh does.
    if (options.inGame) {
        const float row2 = row1 - 1.1f;
        p.goToMapButton = &LabelledButton(n, "goToMap", "GoToMap", {-3.45f, row2},
                                          ButtonLook::PRIMARY, [&p] { p.GoToMap(); });
        p.restartButton = &LabelledButton(n, "restart", "RestartLevel", {0, row2},
                                          ButtonLook::DANGER, [&p] { p.GoRestartLevel(); });
        p.mainMenuButton = &LabelledButton(n, "mainMenu", "MainMenu", {3.45f, row2},
                                           ButtonLook::PRIMARY, [&p] { p.GoMainMenu(); });
        // Shares its place and its action with the main menu button. Refresh shows one or the
        // other by campaign, and GoMainMenu picks the target the same way.
        p.extrasButton = &LabelledButton(n, "extras", "Extras", {3.45f, row2}, ButtonLook::PRIMARY,
                                         [&p] { p.GoMainMenu(); });
    }

    p.closeButton = &Button::CreateIcon(n, "close", "close", 0.9f, [&p] { p.GoClose(); });
    p.closeButton->node().transform.localPosition = {kWidth / 2 - 0.5f, top - 0.5f, -0.004f};
    p.StartPopUp();
    // The language pop-up it opens is built with it, beside it on the same screen.
    p.language_ = &LanguagePopUp::Create(parent, rootContainer);
    return p;
}

void SettingsPopUp::Refresh() {
    const GlobalObject* g = GlobalObject::instance;
    // Without a global object there are no values to show, and the controls keep their last state.
    if (!g) return;
    musicSlider->SetValue(g->musicVolume);
    soundSlider->SetValue(g->soundVolume);
    ambientSlider->SetValue(g->ambientVolume);
    tutorialTick->SetOn(g->isTutorial);
    desktop->Refresh();
    const bool collectors = isCollectors();
    // Visibility has to be settled before LayOutRow, which counts only active buttons; the other
    // way round would leave gaps in the row.
    helpButton->node().SetActive(isHelpOffered());
    cardsButton->node().SetActive(isCardsOffered());
    LayOutRow({helpButton, languageButton, cardsButton});
    if (options.inGame) {
        goToMapButton->node().SetActive(isGoToMapOffered());
        mainMenuButton->node().SetActive(!collectors && isScreenBuilt("TitleScreen"));
        extrasButton->node().SetActive(collectors && isScreenBuilt("CEScreen"));
        // Only the button that fits the campaign is passed on, since the other one is hidden
        // anyway.
        LayOutRow({goToMapButton, restartButton, collectors ? extrasButton : mainMenuButton});
    }
}

bool SettingsPopUp::isHelpOffered() {
    // The button appears only once the hook is filled, and GoHelp asks again before it calls the
    // hook.
    return static_cast<bool>(openHelp);
}

bool SettingsPopUp::isCardsOffered() {
    return static_cast<bool>(openCards);
}

bool SettingsPopUp::isGoToMapOffered() {
    // Each campaign has its own map, so one may be offered while the other is not built.
    return isScreenBuilt(isCollectors() ? "CEMap" : "MapScreen");
}

void SettingsPopUp::OnShow() {
    // The values may have changed while the panel was hidden, so they are read anew at every
    // showing.
    Refresh();
}

void SettingsPopUp::SwitchTutorial() {
    GlobalObject* g = GlobalObject::instance;
    if (!g) return;
    UiHooks::Click();
    // The old state is kept because the flag is flipped before the hook runs. The hook therefore
    // finds the tips already off, and it is not called when they are switched on.
    const bool wasOn = g->isTutorial;
    g->isTutorial = !wasOn;
    if (wasOn && onTipsSwitchedOff) onTipsSwitchedOff();
    tutorialTick->SetOn(g->isTutorial);
}

void SettingsPopUp::GoHelp() {
    if (isHelpOffered()) openHelp();
}

void SettingsPopUp::GoLanguage() {
    if (!language_) return;
    UiHooks::Click();
    language_->Show();
}

void SettingsPopUp::GoCards() {
    if (!isCardsOffered()) return;
    UiHooks::Click();
    openCards();
}

void SettingsPopUp::GoToMap() {
    InfoPopUp* info = InfoPopUp::instance;
    // Only the question is prepared here; the level stays untouched until the player agrees.
    if (!info || !isGoToMapOffered()) return;
    UiHooks::Click();
    info->SetData(
        "SureToGoToMap", true, true,
        [] {
            // This runs later, when the question is answered, so the profile and the global object
            // are fetched again. A fade may have begun in the meantime, which is why leaving is
            // checked before the level is dropped.
            Profile* p = ProfileManager::profile;
            GlobalObject* g = GlobalObject::instance;
            const bool collectors = p && p->flowType == ProfileFlow::COLLECTORS;
            if (!p || !CanLeaveFor(collectors ? "CEMap" : "MapScreen")) return;
            // Only the level of the campaign being played is dropped; a level saved in the other
            // one stays.
            if (collectors)
                p->FreeCollectorsLevel();
            else
                p->FreeStandardLevel();
            // The held cards come from the running main game, so they are fetched before the scene
            // changes.
            p->RebuildWildCards();
            g->ChangeScene(collectors ? "CEMap" : "MapScreen");
        },
        nullptr);
    info->Show();
}

void SettingsPopUp::GoRestartLevel() {
    UiHooks::Click();
    InfoPopUp* info = InfoPopUp::instance;
    const Profile* current = ProfileManager::profile;
    if (!info || !current) return;
    // Follows the steps of going to the map, but loads the main game again after the saved level
    // is gone. It captures nothing and looks everything up when the answer comes.
    auto restart = [] {
        Profile* p = ProfileManager::profile;
        GlobalObject* g = GlobalObject::instance;
        if (!p || !CanLeaveFor("MainGame")) return;
        if (p->flowType == ProfileFlow::COLLECTORS)
            p->FreeCollectorsLevel();
        else
            p->FreeStandardLevel();
        p->RebuildWildCards();
        // Set before the scene change, so the flag is already in the profile when the main game
        // loads.
        p->isLevelReplayed = true;
        g->ChangeScene("MainGame");
    };
    if (current->flowType == ProfileFlow::COLLECTORS)
        info->SetData("SureToGoExtras", true, true, restart, nullptr);
    else
        info->SetData("SettingsSureToReplay", true, true, restart, nullptr);
    info->Show();
}

// Leaves without a question, because the level is not dropped: its data is rebuilt in the profile
// and can be continued later.
void SettingsPopUp::GoMainMenu() {
    const char* target = isCollectors() ? "CEScreen" : "TitleScreen";
    if (!CanLeaveFor(target)) return;
    UiHooks::Click();
    // Has to happen before the scene change, while the main game that supplies the table is still
    // running.
    if (ProfileManager::instance) ProfileManager::instance->RebuildCurrProfileLevelData();
    // No null test is needed, as CanLeaveFor has already made sure there is an instance.
    GlobalObject::instance->ChangeScene(target);
}

void SettingsPopUp::GoClose() {
    // The close button and Escape both end here, so this one test covers both.
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void SettingsPopUp::UpdateStandard() {
    // Escape counts only while this is the current pop-up, so closing the language list or a
    // question opened from here does not close the settings with it.
    if (isThisCurrentPopUp() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoClose();
}

}  // namespace ks
