/*
 * Builds and runs the pop-ups that stand between the play button and the campaign, and the button
 * that steps through the game modes. The continue pop-up either changes to the scene the profile
 * was left on or, once the player has confirmed in InfoPopUp, hands over to the mode picker. The
 * picker writes the mode into the profile and then lets TitleScreenManager start the game.
 * ModeButton changes the same gameMode field, but without starting anything. The pop-ups find one
 * another through their single instances, and their button handlers do nothing during a fade or
 * while the pop-up is not working.
 */
#include "profile/title/title_pop_ups.h"

#include "art/campaign/campaign_art.h"
#include "art/ui/settings_art.h"
#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/title/title_screen.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

// Adds a wrapped text that is filled at once and also gives its key to LangLocalize, so the text
// can follow a change of language.
Node& Paragraph(Node& parent, const char* name, const char* key, Vec3 at, float size, float wrap) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText(UiHooks::Text(key), size, Font::SANS_BOLD);
    t.color = Color::Hex(0x3d2610);
    t.wrapWidth = wrap;
    n.Add<LangLocalize>(key);
    return n;
}

}  // namespace

// --- Continue or start anew ----------------------------------------------------------------

ContinuePopUp::ContinuePopUp() : SingleInstance(this) {}
ContinuePopUp::~ContinuePopUp() = default;

ContinuePopUp& ContinuePopUp::Create(Node& parent, UIContainer& rootContainer) {
    const Vec2 size{9.4f, 5.2f};
    Node& n = ParchmentPanel::Create(parent, "ContinuePopUp", size, "ContinueTitle");
    ContinuePopUp& p = n.Add<ContinuePopUp>();
    p.root = &rootContainer;
    // The wrap width leaves 1.6 units of the panel free for margins: 9.4 - 1.6 = 7.8.
    Paragraph(n, "text", "ContinueText", {0, 0.55f, -0.002f}, 0.4f, size.x - 1.6f);
    ParchmentPanel::Labelled(n, "continue", "ContinueGame", {-2.1f, -1.3f}, {3.6f, 1.0f},
                             ButtonLook::PRIMARY, [&p] { p.GoContinue(); });
    ParchmentPanel::Labelled(n, "startNew", "StartNewGame", {2.1f, -1.3f}, {3.6f, 1.0f},
                             ButtonLook::SECONDARY, [&p] { p.GoStartNewGame(); });
    ParchmentPanel::Close(n, size, [&p] { p.GoBack(); });
    p.StartPopUp();
    return p;
}

// Picks the scene from the screen stored in the profile. The flow type is not touched here, since
// TitleScreenManager::GoPlay sets it to STANDARD before it opens this pop-up.
void ContinuePopUp::GoContinue() {
    if (GlobalObject::isFading() || !isWorking()) return;
    UiHooks::Click();
    const Profile* p = ProfileManager::profile;
    GlobalObject* g = GlobalObject::instance;
    if (!p || !g) return;
    switch (p->currStandardScreen) {
        case ProfileScreen::MAP_SCREEN:
            g->ChangeScene("MapScreen");
            break;
        case ProfileScreen::CASTLE_SCREEN:
            g->ChangeScene("CastleScreen");
            break;
        case ProfileScreen::MAIN_GAME:
            g->ChangeScene("MainGame");
            break;
        // With no screen stored there is nowhere to go, so the pop-up simply stays open.
        case ProfileScreen::NONE:
            break;
    }
}

// Only asks the question; nothing in the profile changes here. This pop-up stays open beneath the
// question, so declining leads back to it.
void ContinuePopUp::GoStartNewGame() {
    if (GlobalObject::isFading() || !isWorking()) return;
    UiHooks::Click();
    if (InfoPopUp* info = InfoPopUp::instance) {
        info->SetData(
            "AreYouSureToStartNew", true, true, [this] { OnYesStartNew(); },
            [this] { EmptyFunction(); });
        info->Show();
    }
}

// Called as the yes answer of InfoPopUp and not by a button of this pop-up, hence without the
// checks the other handlers make. The running game is still untouched at this point; it is
// replaced only once a mode is picked.
void ContinuePopUp::OnYesStartNew() {
    StartHide();
    if (ModePickPopUp* picker = ModePickPopUp::instance) picker->Show();
}

// Shared by the close button and the Escape key, so both go through the same checks.
void ContinuePopUp::GoBack() {
    if (GlobalObject::isFading() || !isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void ContinuePopUp::UpdateStandard() {
    if (isThisCurrentPopUp() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoBack();
}

// --- The mode picker -----------------------------------------------------------------------

ModePickPopUp::ModePickPopUp() : SingleInstance(this) {}
ModePickPopUp::~ModePickPopUp() = default;

ModePickPopUp& ModePickPopUp::Create(Node& parent, UIContainer& rootContainer) {
    const Vec2 size{12.4f, 7.6f};
    Node& n = ParchmentPanel::Create(parent, "ModePickPopUp", size, "ModePickTitle");
    ModePickPopUp& p = n.Add<ModePickPopUp>();
    p.root = &rootContainer;
    // node is the stem of the node names, name and descr are text keys, and value is what both
    // SetGameMode and the mode picture receive.
    struct Mode {
        const char *node, *name, *descr;
        int value;
    };
    const Mode modes[] = {{"ModeNormal", "ModeNormal", "ModeNormalDescr", 0},
                          {"ModeTimed", "ModeTimed", "ModeTimedDescr", 1},
                          {"ModeRelaxed", "ModeRelaxed", "ModeRelaxedDescr", 2},
                          {"ModeHard", "ModeHard", "ModeHardDescr", 3}};
    // Two columns by two rows: the parity of i gives the column and i < 2 the upper row. For i = 2
    // that is x -3.0 and y -1.85, the lower left.
    for (int i = 0; i < 4; ++i) {
        const Mode& m = modes[i];
        const float x = i % 2 == 0 ? -3.0f : 3.0f;
        const float y = i < 2 ? 1.05f : -1.85f;
        // The well is drawn behind the picture and the button, and lies 0.35 below y so that it
        // also frames the description. Its art is made at 100 pixels to the unit, 560 by 260 for
        // 5.6 by 2.6.
        Node& well = n.AddChild(std::string(m.node) + "Well");
        well.transform.localPosition = {x, y - 0.35f, -0.001f};
        well.AddSprite(Image::FromSvg("settings-well", art::InsetSvg(560, 260)), {5.6f, 2.6f});
        Node& picture = n.AddChild(std::string(m.node) + "Picture");
        picture.transform.localPosition = {x - 2.05f, y + 0.35f, -0.003f};
        picture.AddSprite(
            Image::FromSvg("mode-" + std::to_string(m.value), art::ModePictureSvg(m.value)),
            {0.95f, 0.95f});
        // Copied so that the click handler holds a plain number; the modes array is gone once
        // Create returns.
        const int value = m.value;
        ParchmentPanel::Labelled(n, m.node, m.name, {x + 0.45f, y + 0.35f}, {3.6f, 0.85f},
                                 ButtonLook::PRIMARY, [&p, value] { p.SetGameMode(value); });
        Paragraph(n, (std::string(m.node) + "Descr").c_str(), m.descr, {x, y - 0.75f, -0.002f},
                  0.26f, 5.1f);
    }
    ParchmentPanel::Close(n, size, [&p] { p.GoClose(); });
    p.StartPopUp();
    return p;
}

// Values 2 and 3 are cast as they are, so the enum has to keep those numbers for the relaxed and
// hard modes. Any value outside 1 to 3, such as -1 or 7, gives NORMAL.
ProfileGameMode ModePickPopUp::ModeOf(int m) {
    if (m == 2 || m == 3) return static_cast<ProfileGameMode>(m);
    if (m == 1) return ProfileGameMode::TIMED;
    return ProfileGameMode::NORMAL;
}

// The mode is stored before GoNewGame, which starts the new game on the same profile. Without a
// profile nothing is stored, and GoNewGame returns without changing the scene.
void ModePickPopUp::SetGameMode(int m) {
    if (GlobalObject::isFading() || !isWorking()) return;
    UiHooks::Click();
    if (Profile* p = ProfileManager::profile) p->gameMode = ModeOf(m);
    if (TitleScreenManager* t = TitleScreenManager::instance) t->GoNewGame();
}

// Leaves the profile as it was, since only SetGameMode writes the mode.
void ModePickPopUp::GoClose() {
    if (GlobalObject::isFading() || !isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void ModePickPopUp::UpdateStandard() {
    if (isThisCurrentPopUp() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoClose();
}

// --- The mode button -----------------------------------------------------------------------

ModeButton& ModeButton::Create(Node& parent, const char* name, float diameter) {
    // Created without a click handler because the handler needs the ModeButton, which can only be
    // added once the button's node exists.
    Button& b = Button::CreateIcon(parent, name, "ok", diameter, nullptr);
    ModeButton& m = b.node().Add<ModeButton>();
    b.onClick = [&m] { m.GoChange(); };
    Node* pictures[4] = {};
    const char* names[4] = {"modeNormal", "modeTimed", "modeRelaxed", "modeHard"};
    // The index ties three things together: the art, the node name and the member assigned below.
    // All must keep the order normal, timed, relaxed, hard.
    for (int i = 0; i < 4; ++i) {
        Node& pic = b.node().AddChild(names[i]);
        pic.transform.localPosition.z = -0.004f;
        pic.AddSprite(Image::FromSvg("mode-" + std::to_string(i), art::ModePictureSvg(i)),
                      {diameter * 0.9f, diameter * 0.9f});
        pictures[i] = &pic;
    }
    m.modeNormal = pictures[0];
    m.modeTimed = pictures[1];
    m.modeRelaxed = pictures[2];
    m.modeHard = pictures[3];
    return m;
}

// HARD and any value not named here fall to the default and return to NORMAL, so the cycle closes
// and an odd stored value is put right by one click.
ProfileGameMode ModeButton::Next(ProfileGameMode m) {
    switch (m) {
        case ProfileGameMode::NORMAL:
            return ProfileGameMode::TIMED;
        case ProfileGameMode::TIMED:
            return ProfileGameMode::RELAXED;
        case ProfileGameMode::RELAXED:
            return ProfileGameMode::HARD;
        default:
            return ProfileGameMode::NORMAL;
    }
}

// Exactly one picture is active afterwards. Relaxed is the remainder, for the picture as well as
// for the name, so a mode that matches none of the three tests shows as relaxed. Without a profile
// the mode counts as NORMAL.
void ModeButton::Refresh() {
    const Profile* p = ProfileManager::profile;
    const ProfileGameMode m = p ? p->gameMode : ProfileGameMode::NORMAL;
    const bool normal = m == ProfileGameMode::NORMAL, timed = m == ProfileGameMode::TIMED,
               hard = m == ProfileGameMode::HARD;
    modeNormal->SetActive(normal);
    modeTimed->SetActive(timed);
    modeHard->SetActive(hard);
    modeRelaxed->SetActive(!normal && !timed && !hard);
    if (modeName && modeName->text()) {
        const char* key = normal  ? "ModeNormal"
                          : timed ? "ModeTimed"
                          : hard  ? "ModeHard"
                                  : "ModeRelaxed";
        const std::string text = UiHooks::Text(key);
        // The title screen calls this from its Update while the button is shown, so the text is
        // written only when it differs.
        if (modeName->text()->text != text) modeName->text()->text = text;
    }
}

// The dependables need not be children of the button. The mode's name hangs on the canvas, for
// instance, and would stay visible if only this node were hidden.
void ModeButton::SetShown(bool shown) {
    node().SetActive(shown);
    for (Node* d : dependables) d->SetActive(shown);
}

// Acts on the profile directly, so the change applies without any confirmation; Refresh then shows
// the new picture and name at once.
void ModeButton::GoChange() {
    Profile* p = ProfileManager::profile;
    if (GlobalObject::isFading() || !p) return;
    UiHooks::Click();
    p->gameMode = Next(p->gameMode);
    Refresh();
}

}  // namespace ks
