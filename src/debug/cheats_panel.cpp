/*
 * Builds the cheats pop-up on a screen's canvas and runs the chosen cheat from a button or a debug
 * key. One table supplies both the rows and the keys, and both ways meet in the same two methods:
 * one changes the current profile, the other asks the screen's callback to end the level. Each
 * writes its result to the status line and the log; a profile cheat then tells the screen to
 * refresh. The key listener sits on the canvas beside the panel and decides from the pop-up state
 * which keys count.
 */
#include "debug/cheats_panel.h"

#include "art/map/map_art.h"
#include "art/ui/settings_art.h"
#include "art/ui/ui_art.h"
#include "debug/cheats.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/log.h"
#include "profile/constants.h"
#include "profile/profile_manager.h"
#include "texts/lang_localize.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
constexpr float kWidth = 9.4f;
constexpr float kRow = 0.82f;  // from one cheat's row to the next

struct Entry {
    CheatsPanel::Cheat cheat;
    const char* name;
    const char* key;
    const char* keyName;
    Key debugKey;
};
// The order here is the order of the rows from top to bottom. A new entry gets its button and key
// from the loops that read this table, but its enum value also needs a case in Do, and the panel's
// height must leave room for the row.
const Entry kEntries[] = {
    {CheatsPanel::Cheat::GOLD, "Gold", "CheatGold", "F3", Key::F3},
    {CheatsPanel::Cheat::EMERALDS, "Emeralds", "CheatEmeralds", "F4", Key::F4},
    {CheatsPanel::Cheat::UNLOCK, "Unlock", "CheatUnlock", "F5", Key::F5},
    {CheatsPanel::Cheat::WILD_CARDS, "WildCards", "CheatWildCards", "F6", Key::F6},
    {CheatsPanel::Cheat::AWARD, "Award", "CheatAward", "F7", Key::F7},
    {CheatsPanel::Cheat::TIPS, "Tips", "CheatTips", "F8", Key::F8},
};
// With the panel open, these keys win with that many stars.
const Key kStarKeys[] = {Key::DIGIT0, Key::DIGIT1, Key::DIGIT2, Key::DIGIT3};

Text& Line(Node& parent, const char* name, const std::string& text, Vec3 at, float size,
           float fit) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText(text, size, Font::SANS_BOLD);
    t.color = Color::Hex(0x3d2610);
    t.fitWidth = fit;
    return t;
}

Text& KeysLine(Node& parent, const char* name, const char* key, float y) {
    Text& t = Line(parent, name, UiHooks::Text(key), {0, y, -0.002f}, 0.26f, kWidth - 1.0f);
    t.color = Color::Hex(0x6b4420);
    t.fitLines = 2;  // a long line breaks before it shrinks much
    t.fitHeight = 0.62f;
    // Line returns the Text and not its node, so the node is found again by name to attach the
    // localizer; the name must therefore be unique under this parent.
    parent.Child(name)->Add<LangLocalize>(key);
    return t;
}
}  // namespace

CheatsPanel::CheatsPanel() : SingleInstance(this) {}
CheatsPanel::~CheatsPanel() = default;

CheatsPanel* CheatsPanel::AttachTo(Node& sceneRoot, std::function<WinNowResult(int)> win) {
    // Callers must expect null: it comes back when the debug mode is off, and also when the screen
    // has no "Canvas" node or that node has no UIContainer.
    if (!Constants::isCheatsOn) return nullptr;
    Node* canvas = sceneRoot.Find("Canvas");
    UIContainer* container = canvas ? canvas->Get<UIContainer>() : nullptr;
    if (!container) return nullptr;

    // On a level the panel holds one row more, the win's, and a line of keys: its rows
    // close up so it still fits an 800x600 window.
    const bool wins = static_cast<bool>(win);
    // These numbers belong together. Without the win, the first row is at 8.2 / 2 - 1.65 = 2.45
    // and six rows of 0.82 bring y to -2.47, with the panel's lower edge at -4.1. With it, rows
    // start at 2.75, seven of 0.74 bring y to -2.43, and the second line of keys lands at -3.48,
    // above the edge at -4.25.
    const float row = wins ? 0.74f : kRow;
    const float top = wins ? 1.5f : 1.65f;
    const Vec2 size{kWidth, wins ? 8.5f : 8.2f};
    const Vec2 buttonSize{6.4f, wins ? 0.64f : 0.72f};
    Node& n = canvas->AddChild("CheatsPanel");
    // The flag adds 0 or 1 to the picture's name, since the two panel sizes are different
    // drawings.
    n.AddSprite(Image::FromSvg("CheatsPanel-panel-" + std::to_string(wins),
                               art::PanelSvg(size.x * 100, size.y * 100)),
                size);
    // Pointer events go to the nearest collider, so this one takes the clicks that fall on the
    // panel between its buttons.
    n.AddCollider(size);
    Node& ribbon = n.AddChild("heading");
    ribbon.transform.localPosition = {0, size.y / 2 - 0.1f, -0.003f};
    ribbon.AddSprite(Image::FromSvg("settings-ribbon", art::HeadingRibbonSvg(620, 130)),
                     {6.4f, 1.3f});
    Node& title = ribbon.AddChild("title");
    title.transform.localPosition = {0, 0.16f, -0.001f};
    Text& heading = title.AddText(UiHooks::Text("CheatsTitle"), 0.46f, Font::SERIF_BOLD);
    heading.color = Color::Hex(0xfff4d8);
    heading.fitWidth = 5.4f;
    title.Add<LangLocalize>("CheatsTitle");

    CheatsPanel& p = n.Add<CheatsPanel>();
    p.root = container;
    // The callback is moved away here, so the code below must test the flag taken earlier and not
    // the parameter.
    p.winLevel = std::move(win);
    float y = size.y / 2 - top;
    for (const Entry& e : kEntries) {
        const Cheat cheat = e.cheat;
        // The handler keeps a reference to the panel, which sits on the node that is the button's
        // parent, and its own copy of the cheat, as the loop variable is gone by the time of a
        // click.
        Button& b = Button::Create(n, e.name, UiHooks::Text(e.key), buttonSize,
                                   ButtonLook::SECONDARY, [&p, cheat] {
                                       if (p.isWorking()) p.Do(cheat);
                                   });
        b.node().transform.localPosition = {0.7f, y, -0.002f};
        b.label()->Add<LangLocalize>(e.key);
        Line(n, (std::string(e.name) + "Key").c_str(), e.keyName, {-3.45f, y, -0.002f}, 0.34f, 0);
        y -= row;
    }
    if (wins) {
        // The heading of the row, then one button per result, each showing its stars.
        Line(n, "WinKey", "F9, 0-3", {-3.45f, y, -0.002f}, 0.3f, 1.4f);
        Text& label = Line(n, "Win", UiHooks::Text("CheatWin"), {-1.35f, y, -0.002f}, 0.32f, 2.35f);
        label.fitLines = 2;
        label.fitHeight = 0.66f;
        n.Child("Win")->Add<LangLocalize>("CheatWin");
        for (int stars = 0; stars <= 3; ++stars) {
            Button& b = Button::Create(n, "Win" + std::to_string(stars), "", {0.95f, 0.64f},
                                       ButtonLook::SECONDARY, [&p, stars] {
                                           if (p.isWorking()) p.WinNow(stars);
                                       });
            // Buttons 0.95 wide stand 1 apart, at 0.425, 1.425, 2.425 and 3.425. The last ends at
            // 3.9, in line with the right edge of the cheat buttons (0.7 + 6.4 / 2).
            b.node().transform.localPosition = {0.425f + static_cast<float>(stars), y, -0.002f};
            Node& badge = b.node().AddChild("stars");
            badge.transform.localPosition.z = -0.002f;
            badge.AddSprite(
                Image::FromSvg("map-stars-" + std::to_string(stars), art::MapStarsBadgeSvg(stars)),
                {0.87f, 0.29f});
        }
        y -= row;
    }
    // Kept so that later results can replace the text; y has by now moved below the last row,
    // whichever layout was built.
    p.status = &Line(n, "status", "", {0, y - 0.05f, -0.002f}, 0.3f, kWidth - 1.0f);
    KeysLine(n, "keys", "CheatKeys", y - 0.55f);
    if (wins) KeysLine(n, "winKeys", "CheatWinKeys", y - 1.05f);
    Button& close = Button::CreateIcon(n, "close", "close", 0.85f, [&p] { p.GoClose(); });
    close.node().transform.localPosition = {size.x / 2 - 0.5f, size.y / 2 - 0.5f, -0.004f};
    p.StartPopUp();
    canvas->Add<DebugKeys>().panel = &p;
    Log("debug mode: cheats panel on this screen (F2)");
    return &p;
}

void CheatsPanel::WinNow(int stars) {
    if (!winLevel) return;
    UiHooks::Click();
    // The callback decides whether the level can end. The messages below use the stars it reports,
    // which need not be the number asked for.
    const WinNowResult r = winLevel(stars);
    std::string done;
    switch (r.outcome) {
        case WinNowResult::Outcome::WON:
            done = FormatText(UiHooks::Text("CheatWinDone"), {std::to_string(r.stars)});
            break;
        case WinNowResult::Outcome::NOT_NOW:
            done = UiHooks::Text("CheatWinNotNow");
            break;
        case WinNowResult::Outcome::TOO_FEW_CARDS:
            done = FormatText(UiHooks::Text("CheatWinTooFew"), {std::to_string(r.stars)});
            break;
    }
    if (status) status->text = done;
    Log("debug mode: " + done);
    // The level ends once nothing lies over it.
    if (r.outcome == WinNowResult::Outcome::WON && isWorking()) StartHide();
}

void CheatsPanel::Do(Cheat cheat) {
    Profile* p = ProfileManager::profile;
    if (!p) return;
    UiHooks::Click();
    // Level cheats act on the campaign the profile is playing now, not on both.
    const ProfileFlow flow = p->flowType;
    std::string done;
    switch (cheat) {
        case Cheat::GOLD:
            Cheats::GiveGold(*p);
            done = FormatText(UiHooks::Text("CheatGoldDone"), {std::to_string(p->cash)});
            break;
        case Cheat::EMERALDS: {
            const int n = Cheats::GiveEmeralds(*p, Engine::Get().resources(), flow);
            done = FormatText(UiHooks::Text("CheatEmeraldsDone"),
                              {std::to_string(n), std::to_string(p->CountEmeralds())});
            break;
        }
        case Cheat::UNLOCK:
            done = FormatText(UiHooks::Text("CheatUnlockDone"),
                              {std::to_string(Cheats::UnlockEveryLevel(*p, flow))});
            break;
        case Cheat::WILD_CARDS:
            done = FormatText(UiHooks::Text("CheatWildCardsDone"),
                              {std::to_string(Cheats::FillWildCards(*p))});
            break;
        case Cheat::AWARD: {
            // The definitions are read again on each use, and the profile decides which id is
            // next, so no position has to be remembered between uses.
            const int id = Cheats::GrantNextAward(*p, Cheats::AwardIds(Engine::Get().resources()));
            done = FormatText(UiHooks::Text("CheatAwardDone"), {std::to_string(id)});
            break;
        }
        case Cheat::TIPS:
            Cheats::ShowEveryTipAgain(*p);
            done = UiHooks::Text("CheatTipsDone");
            break;
    }
    if (status) status->text = done;
    Log("debug mode: " + done);
    // Comes last, so the screen reads the profile after the change. It is called even when the
    // cheat found nothing to do.
    if (onProfileChanged) onProfileChanged();
}

void CheatsPanel::GoClose() {
    // Makes a repeated request harmless: once the panel is no longer working, neither the click
    // nor a second hide is started.
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void CheatsPanel::UpdateStandard() {
    if (isTakingKeys() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoClose();
}

void DebugKeys::Update(float) {
    CheatsPanel* p = panel;
    if (!p || !p->root) return;
    const Input& in = Engine::Get().input;
    // The panel's own state is tested beside the container's, so F2 opens it only from fully
    // hidden and not while it is still closing.
    const bool nothingOpen = p->state == PopUpState::HIDDEN && !p->root->isAnyPopUp();
    if (in.isKeyReleased(Key::F2)) {
        if (nothingOpen)
            p->Show();
        else if (p->isWorking())
            p->GoClose();
        // F2 uses up the frame, so a cheat key released together with it is not acted on.
        return;
    }
    // The debug keys work with the panel open or with nothing open over the screen.
    if (!p->isTakingKeys() && !nothingOpen) return;
    // The loop does not stop at a match: two keys released in the same frame both work.
    for (const Entry& e : kEntries)
        if (in.isKeyReleased(e.debugKey)) p->Do(e.cheat);
    if (!p->winLevel) return;
    // Each win returns at once, so one frame asks for at most one win, and F9 goes before the
    // digits.
    if (in.isKeyReleased(Key::F9)) return p->WinNow(3);
    if (p->isTakingKeys())
        for (int stars = 0; stars <= 3; ++stars)
            if (in.isKeyReleased(kStarKeys[stars])) return p->WinNow(stars);
}

}  // namespace ks
