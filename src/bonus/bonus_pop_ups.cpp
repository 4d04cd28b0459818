/*
 * Builds the win and lose pop-ups of the bonus games as node trees, then fills and opens them when
 * a game ends. The Create functions lay out panel, labels and buttons once; the button handlers
 * look up the pop-up's callbacks only when clicked. That lets ShowBonusWin and ShowBonusLose put
 * in new callbacks before each Show without touching the buttons. The best-time rows are likewise
 * made once and later only filled or hidden, found again by their child names.
 */
#include "bonus/bonus_pop_ups.h"

#include "art/ui/ui_art.h"
#include "bonus/game_timer.h"
#include "engine/engine.h"
#include "profile/award_hooks.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

const Color kInk = Color::Hex(0x3d2610);

// The picture is drawn at 100 units for each unit of size, so a 9.4 by 7.2 panel asks for about
// 940 by 720. The collider covers the same area as the sprite.
Node& Panel(Node& parent, const char* name, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.AddSprite(Image::FromSvg(std::string("bonus-panel-") + name,
                               art::PanelSvg(size.x * 100, size.y * 100)),
                size);
    n.AddCollider(size);
    return n;
}

// An empty key gives a blank label without a LangLocalize, for text that code fills in later, as
// newRecordTime does. With a key, the text is looked up at once and the key is also handed to
// LangLocalize.
Node& Label(Node& parent, const char* name, const std::string& key, Vec3 at, float size, Font font,
            float wrap) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText(key.empty() ? "" : UiHooks::Text(key), size, font);
    t.color = kInk;
    t.wrapWidth = wrap;
    if (!key.empty()) n.Add<LangLocalize>(key);
    return n;
}

bool EscapeReleased() {
    return Engine::Get().input.isKeyReleased(Key::ESCAPE);
}

}  // namespace

// Rows go down in steps of 0.42: with top 0.35 the fifth sits at -1.33. ShowBestTimes looks up
// "recordName" and "recordTime" by these names, so a rename has to be made in both places.
void MakeBestTimeRows(Node& parent, float top, float width, std::vector<Node*>& rows,
                      Node*& noHighscoreText) {
    rows.clear();
    for (int i = 0; i < 5; ++i) {
        Node& row = parent.AddChild("BestTime" + std::to_string(i));
        row.transform.localPosition = {0, top - 0.42f * static_cast<float>(i), -0.002f};
        Node& name = row.AddChild("recordName");
        name.transform.localPosition = {-width / 2, 0, 0};
        Text& nt = name.AddText("", 0.32f, Font::SANS);
        nt.align = TextAlign::LEFT;
        nt.color = kInk;
        Node& time = row.AddChild("recordTime");
        time.transform.localPosition = {width / 2, 0, 0};
        Text& tt = time.AddText("", 0.32f, Font::SANS_BOLD);
        tt.align = TextAlign::RIGHT;
        tt.color = kInk;
        rows.push_back(&row);
    }
    // This message lies in the same area as the rows, which is why ShowBestTimes turns it on only
    // when no row is shown.
    noHighscoreText = &Label(parent, "noHighscoreText", "MiniNoHighscore", {0, top - 0.4f, -0.002f},
                             0.3f, Font::SANS, width);
}

// A null list counts as an empty one, and records beyond the number of rows are left out. A null
// record hides its row but keeps its number: A, null, C shows "1. A" and "3. C".
void ShowBestTimes(const BonusHighscoreData* data, const std::vector<Node*>& rows,
                   Node* noHighscoreText) {
    size_t n = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::shared_ptr<BonusHighscoreRecord> r;
        if (data && i < data->records.size()) r = data->records[i];
        // The row is switched off before the texts are skipped, so words left from an earlier list
        // stay hidden.
        rows[i]->SetActive(r != nullptr);
        if (!r) continue;
        ++n;
        rows[i]->Child("recordName")->text()->text =
            std::to_string(i + 1) + ". " + r->profileName.value_or("");
        rows[i]->Child("recordTime")->text()->text = r->time.value_or("");
    }
    if (noHighscoreText) noHighscoreText->SetActive(n == 0);
}

// The button handlers hold a reference to the pop-up, which is added to the same node that carries
// the buttons.
BonusSummary& BonusSummary::Create(Node& parent, UIContainer& root, bool solitaire) {
    const Vec2 size{9.4f, 7.2f};
    Node& n = Panel(parent, "BonusSummary", size);
    BonusSummary& p = n.Add<BonusSummary>();
    p.root = &root;
    p.isSolitaireSummary = solitaire;
    Label(n, "title", "MiniWinTitle", {0, 2.85f, -0.001f}, 0.62f, Font::SERIF_BOLD, 8.4f);
    Label(n, "text", "MiniWinText", {0, 2.1f, -0.001f}, 0.34f, Font::SANS, 8.4f);
    p.newRecord =
        &Label(n, "newRecord", "MiniNewRecord", {-1.2f, 1.45f, -0.001f}, 0.4f, Font::SANS_BOLD, 0);
    p.newRecord->text()->color = Color::Hex(0xa0400a);
    p.newRecordTime =
        &Label(n, "newRecordTime", "", {1.6f, 1.45f, -0.001f}, 0.4f, Font::SANS_BOLD, 0);
    p.newRecordTime->text()->color = Color::Hex(0xa0400a);
    Label(n, "bestTimes", "MiniBestTimes", {0, 0.85f, -0.001f}, 0.36f, Font::SANS_BOLD, 8);
    MakeBestTimeRows(n, 0.35f, 5.6f, p.rows, p.noHighscoreText);
    const Vec2 b{3.6f, 0.95f};
    Button& menu = Button::Create(n, "mainMenu", UiHooks::Text("MiniBackToMenu"), b,
                                  ButtonLook::SECONDARY, [&p] {
                                      if (p.isWorking() && p.onMainMenu) p.onMainMenu();
                                  });
    menu.node().transform.localPosition = {-2.1f, -2.85f, -0.001f};
    menu.label()->Add<LangLocalize>("MiniBackToMenu");
    Button& again =
        Button::Create(n, "newGame", UiHooks::Text("MiniNewGame"), b, ButtonLook::PRIMARY, [&p] {
            // Clicks while the pop-up is not working are dropped. Hiding starts before the
            // callback, so onNewGame runs with the summary already told to close; the main menu
            // button leaves closing to its callback.
            if (!p.isWorking()) return;
            UiHooks::Click();
            p.StartHide();
            if (p.onNewGame) p.onNewGame();
        });
    again.node().transform.localPosition = {2.1f, -2.85f, -0.001f};
    again.label()->Add<LangLocalize>("MiniNewGame");
    return p;
}

// An empty time hides both new-record nodes, and the text is still overwritten, so no time from an
// earlier win remains in it.
void BonusSummary::SetData(const BonusHighscoreData* data, const std::string& recordTime) {
    newRecord->SetActive(!recordTime.empty());
    newRecordTime->SetActive(!recordTime.empty());
    newRecordTime->text()->text = recordTime;
    ShowBestTimes(data, rows, noHighscoreText);
}

// Escape does the same as the main menu button, but only while this pop-up is the current one.
void BonusSummary::UpdateStandard() {
    if (isThisCurrentPopUp() && EscapeReleased() && onMainMenu) onMainMenu();
}

BonusLosePopUp& BonusLosePopUp::Create(Node& parent, UIContainer& root, bool solitaire) {
    const Vec2 size{9.4f, 5.6f};
    Node& n = Panel(parent, "BonusLosePopUp", size);
    BonusLosePopUp& p = n.Add<BonusLosePopUp>();
    p.root = &root;
    p.isSolitaireSummary = solitaire;
    Label(n, "title", "MiniLoseTitle", {0, 2.05f, -0.001f}, 0.56f, Font::SERIF_BOLD, 8.4f);
    p.textSolitaire = &Label(n, "textSolitaire", "MiniLoseSolitaire", {0, 0.85f, -0.001f}, 0.34f,
                             Font::SANS, 8.2f);
    p.textMahjong =
        &Label(n, "textMahjong", "MiniLoseMahjong", {0, 0.85f, -0.001f}, 0.34f, Font::SANS, 8.2f);
    // Both texts are made at the same spot, so exactly one of them may be active.
    p.textSolitaire->SetActive(solitaire);
    p.textMahjong->SetActive(!solitaire);
    const Vec2 b{2.75f, 0.9f};
    const float y = -1.7f;
    // One handler serves both the map and the main menu button; where it leads is up to the onBack
    // given by the caller.
    auto back = [&p] {
        if (p.isWorking() && p.onBack) p.onBack();
    };
    p.buttonMap =
        &Button::Create(n, "map", UiHooks::Text("MiniBackToMap"), b, ButtonLook::SECONDARY, back);
    p.buttonMap->label()->Add<LangLocalize>("MiniBackToMap");
    p.buttonMainMenu = &Button::Create(n, "mainMenu", UiHooks::Text("MiniBackToMenu"), b,
                                       ButtonLook::SECONDARY, back);
    p.buttonMainMenu->label()->Add<LangLocalize>("MiniBackToMenu");
    Button& again =
        Button::Create(n, "newGame", UiHooks::Text("MiniNewGame"), b, ButtonLook::PRIMARY, [&p] {
            if (!p.isWorking()) return;
            UiHooks::Click();
            p.StartHide();
            if (p.onNewGame) p.onNewGame();
        });
    again.label()->Add<LangLocalize>("MiniNewGame");
    p.buttonIgnore = &Button::Create(n, "ignore", UiHooks::Text("MiniKeepPlaying"), b,
                                     ButtonLook::PRIMARY, [&p] {
                                         if (!p.isWorking()) return;
                                         UiHooks::Click();
                                         // Here the callback runs before the hiding starts, the
                                         // reverse of the new game button. Without a callback the
                                         // pop-up just closes.
                                         if (p.onIgnore) p.onIgnore();
                                         p.StartHide();
                                     });
    p.buttonIgnore->label()->Add<LangLocalize>("MiniKeepPlaying");
    p.buttonIgnore->node().SetActive(solitaire);
    // Three buttons stand at -3, 0 and 3; without the ignore button the other two are centred at
    // -1.5 and 1.5. A step of 3 leaves a gap of 0.25 between buttons 2.75 wide.
    const float x0 = solitaire ? -3.0f : -1.5f, dx = 3.0f;
    p.buttonMap->node().transform.localPosition = {x0, y, -0.001f};
    p.buttonMainMenu->node().transform.localPosition = {x0, y, -0.001f};
    again.node().transform.localPosition = {x0 + dx, y, -0.001f};
    p.buttonIgnore->node().transform.localPosition = {x0 + 2 * dx, y, -0.001f};
    return p;
}

// The two buttons share one place and both start active, so this has to run before the pop-up is
// shown.
void BonusLosePopUp::SetReturnToMap(bool toMap) {
    buttonMap->node().SetActive(toMap);
    buttonMainMenu->node().SetActive(!toMap);
}

void BonusLosePopUp::UpdateStandard() {
    if (isThisCurrentPopUp() && EscapeReleased() && onBack) onBack();
}

void ShowBonusWin(BonusSummary* summary, GameTimer* timer, Profile* profile,
                  const BonusHighscoreData& list, const std::string& recordTime,
                  std::function<void()> onMainMenu, std::function<void()> onNewGame) {
    if (timer) timer->isPaused = true;
    // The win is counted before the awards are checked, so the check sees the new total, and
    // saving comes last to include the gold. All this happens even when there is no summary to
    // show.
    if (profile) {
        profile->bonusGamesWon += 1;
        AwardHooks::CheckBonusGamesWon(*profile);
        profile->AddCash(20);
        if (ProfileManager* pm = ProfileManager::instance) pm->Save();
    }
    if (!summary) return;
    summary->SetData(&list, recordTime);
    summary->onMainMenu = std::move(onMainMenu);
    summary->onNewGame = std::move(onNewGame);
    summary->Show();
}

// Each callback is replaced on each call, so leaving out onIgnore clears the one from an earlier
// game. Without a pop-up nothing happens.
void ShowBonusLose(BonusLosePopUp* popUp, bool toMap, std::function<void()> onBack,
                   std::function<void()> onNewGame, std::function<void()> onIgnore) {
    if (!popUp) return;
    popUp->SetReturnToMap(toMap);
    popUp->onBack = std::move(onBack);
    popUp->onNewGame = std::move(onNewGame);
    popUp->onIgnore = std::move(onIgnore);
    popUp->Show();
}

}  // namespace ks
