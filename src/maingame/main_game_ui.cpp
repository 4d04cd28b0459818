/*
 * Builds and runs the head-up display of a level: the plaques, the combo panel, the undo and shop
 * buttons, and the captions that appear over the table. Build makes the nodes once and connects
 * the buttons and the shop to GameLogic. After that, UpdateLabels rewrites the counters when
 * something calls for it, while Update handles what changes with time, such as fades, button
 * states and the move timer. The level is read through GameLogic::instance, and code that needs it
 * checks that it is there. A common fade, hudAlpha_ moving towards hudTarget_, dims the parts
 * together.
 */
#include "maingame/main_game_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "features/shop.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/level_ops.h"
#include "maingame/main_game_art.h"
#include "maingame/main_game_profile.h"
#include "maingame/player_actions.h"
#include "maingame/power_up_ui.h"
#include "maingame/solitaire_assets.h"
#include "maingame/stock_offers.h"
#include "maingame/table_effects.h"
#include "maingame/undo.h"
#include "maingame/waste.h"
#include "maingame/wild_card_picker.h"
#include "maingame/wild_card_row.h"
#include "profile/global_object.h"
#include "profile/settings_pop_up.h"
#include "texts/language.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/pop_up.h"
#include "ui/screen_anchor.h"
#include "ui/ui_hooks.h"

namespace ks {

MainGameUI::MainGameUI() : SingleInstance(this) {
    // The labels built from texts follow a change of language at once.
    languageListener_ = Language::AddListener([this] { UpdateLabels(); });
}
// The listener holds a pointer to this object, so it has to go first; a later change of language
// would otherwise call into a destroyed display.
MainGameUI::~MainGameUI() {
    Language::RemoveListener(languageListener_);
}

namespace {

// Makes a text node with the display's common dark outline. The text starts empty and is filled in
// through SetText.
Node& Label(Node& parent, const char* name, Vec3 pos, float size, unsigned color, TextAlign align,
            Font font = Font::SANS_BOLD) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = pos;
    Text& t = n.AddText("", size, font);
    t.color = Color::Hex(color);
    t.align = align;
    t.outline = 0.07f;
    t.outlineColor = Color::Hex(0x1a0f06, 0.9f);
    return n;
}

// Does nothing for a null node or one without a text, so callers need not know which parts were
// built.
void SetText(Node* n, const std::string& s) {
    if (n && n->text()) n->text()->text = s;
}

// Three answers count as a missing translation: an empty string, the key itself and "(NO TAG)".
// The fallback is shown for each of them, so a label never shows a bare key.
std::string T(const char* key, const char* fallback) {
    std::string s = UiHooks::Text(key);
    return s.empty() || s == key || s == "(NO TAG)" ? std::string(fallback) : s;
}

// A label with a number, from a key that places it ("Cards: {0}").
std::string T(const char* key, const char* fallback, int number) {
    // Without a translation, "Cards: {0}" and 12 give "Cards: 12".
    return FormatText(T(key, fallback), {std::to_string(number)});
}

}  // namespace

void MainGameUI::Build(Node& canvas, Node& table) {
    // Kept because ToTable converts places into this node's space, and because the shop switches
    // it off while it is open.
    table_ = &table;
    hud = &canvas.AddChild("Hud");

    // Left panel: level and cards played, on a plaque in the bottom-left corner.
    Node& left = hud->AddChild("LeftPanel");
    // The first two numbers pick the corner and the vector moves the plaque's centre inwards. With
    // a half width of 1.95 and a half height of 0.775, the offset leaves 0.15 free at the side and
    // 0.175 below.
    left.Add<ScreenAnchor>(-1, -1, Vec2{2.1f, 0.95f});
    left.AddSprite(MainGameArt::Plaque(), {3.9f, 1.55f});
    levelLabel = &Label(left, "LevelLabel", {0, 0.3f, -0.01f}, 0.42f, 0xffe7a8, TextAlign::CENTER,
                        Font::SERIF_BOLD);
    cardsLabel = &Label(left, "CardsLabel", {0, -0.3f, -0.01f}, 0.32f, 0xfff4d8, TextAlign::CENTER);

    // Right panel: gold and emeralds.
    Node& right = hud->AddChild("RightPanel");
    right.Add<ScreenAnchor>(1, -1, Vec2{-2.45f, 0.95f});
    right.AddSprite(MainGameArt::Plaque(), {3.4f, 1.55f});
    goldPanel = &right.AddChild("Gold");
    goldPanel->transform.localPosition = {-0.55f, 0.3f, -0.01f};
    Node& coin = goldPanel->AddChild("CoinIcon");
    coin.transform.localPosition = {-0.6f, 0, 0};
    if (SolitaireAssets* a = SolitaireAssets::instance)
        coin.AddSprite(a->GetResourceImage(0, 0), {0.42f, 0.42f});
    // Kept even when the icon has no picture, since CounterPoint needs the node's place and not
    // its sprite.
    coinsPoint = &coin;
    coinsLabel =
        &Label(*goldPanel, "CoinsLabel", {-0.3f, 0, -0.01f}, 0.36f, 0xffd75e, TextAlign::LEFT);
    Node& em = right.AddChild("Emeralds");
    em.transform.localPosition = {-0.55f, -0.3f, -0.01f};
    Node& gem = em.AddChild("EmeraldIcon");
    gem.transform.localPosition = {-0.6f, 0, 0};
    if (SolitaireAssets* a = SolitaireAssets::instance)
        gem.AddSprite(a->GetResourceImage(1, 0), {0.42f, 0.42f});
    emeraldsPoint = &gem;
    emeraldsLabel =
        &Label(em, "EmeraldsLabel", {-0.3f, 0, -0.01f}, 0.36f, 0x9ef0b0, TextAlign::LEFT);

    // The game is looked up when the button is pressed, not now, so the order in which the two are
    // created does not matter to the button.
    pauseButton = &Button::CreateIcon(right, "Pause", "pause", 0.95f, [] {
        if (GameLogic::instance) GameLogic::instance->GoPause();
    });
    pauseButton->node().transform.localPosition = {1.35f, 0, -0.01f};

    // The corners the flying pieces sweep through.
    cornerLeft = &hud->AddChild("CornerLeft");
    cornerLeft->Add<ScreenAnchor>(-1, 1, Vec2{1, -1});
    cornerRight = &hud->AddChild("CornerRight");
    cornerRight->Add<ScreenAnchor>(1, 1, Vec2{-1, -1});

    // Combo panel over the stock, and the undo button beside the waste.
    Node& combo = table.AddChild("ComboPanel");
    combo.SetLayer("UI");
    comboPanel = &combo;
    combo.transform.localPosition = {-1.8f, -2.55f, -0.5f};
    if (SolitaireAssets* a = SolitaireAssets::instance) {
        Sprite& s = combo.AddSprite(a->GetComboPanelImage(), {2.6f, 0.76f});
        // Starts invisible; Update raises the alpha once there is a run or a raised multiplier to
        // show.
        s.alpha = 0;
    }
    comboCounter =
        &Label(combo, "ComboCounter", {-0.22f, 0.02f, -0.01f}, 0.3f, 0xffffff, TextAlign::RIGHT);
    comboMultiplier =
        &Label(combo, "ComboMultiplier", {0.05f, 0.02f, -0.01f}, 0.3f, 0x9ff3ff, TextAlign::LEFT);

    undoButton = &Button::CreateIcon(table, "Undo", "undo", 0.95f,
                                     [] { PlayerActions::Perform(PlayerAction::Undo()); });
    undoButton->node().SetLayer("UI");
    undoButton->node().transform.localPosition = {3.55f, -3.95f, -0.5f};
    // The count sits on a badge of its own on the button's rim.
    Node& undoCount = Label(undoButton->node(), "UndoCount", {0.36f, -0.34f, -0.01f}, 0.28f,
                            0xffffff, TextAlign::CENTER);
    undoCount.AddSprite(MainGameArt::TimerDisc(), {0.48f, 0.48f});
    // Limits the number to 0.4, so a longer count stays inside the 0.48 badge.
    undoCount.text()->fitWidth = 0.4f;

    // These parts take their places from the deck, so without one they are not built. That is why
    // the methods below test powerUps and wildCards before they use them.
    if (Deck::instance) {
        powerUps = &hud->Add<PowerUpPanel>();
        powerUps->Build(table, *hud, canvas, Deck::instance->node());
        offers = &table.AddChild("StockOffers").Add<StockOffers>();
        wildCards = &table.AddChild("WildCardRow").Add<WildCardRow>();
        offers->Build(table, Deck::instance->endHandPoint);
        table.AddChild("WildCardPicker").Add<WildCardPicker>().Build(*wildCards);
    }

    captions = &table.AddChild("Captions");
    captions->SetLayer("Effects");

    // The shop, over the right plaque; its purchases reach the level when it has closed.
    Node& shopCorner = hud->AddChild("ShopCorner");
    shopCorner.Add<ScreenAnchor>(1, -1, Vec2{-1.1f, 2.3f});
    shopButton = &Button::CreateIcon(shopCorner, "Shop", "shop", 0.95f, [] {
        if (GameLogic::instance) GameLogic::instance->GoShop();
    });

    darker = &Darker::Create(canvas, -0.005f);
    InfoPopUp::Create(canvas, *this);
    shop = &Shop::Create(canvas, *this, {false, false});
    // A function and not a fixed pointer, so the shop follows a profile that is put in place
    // through SetOverride later on.
    shop->profileOf = [] { return &MainGameProfile::Get(); };
    shop->hooks.onPowerUpBought = [](int id) {
        if (GameLogic::instance) GameLogic::instance->OnPowerUpBought(id);
    };
    shop->hooks.onAddCardsBought = [](int n) {
        if (GameLogic::instance) GameLogic::instance->OnAddCardsBought(n);
    };
    shop->hooks.onShowCardsBought = [](int n) {
        if (GameLogic::instance) GameLogic::instance->OnShowCardsBought(n);
    };
    shop->hooks.onWildCardBought = [](int seq) {
        if (GameLogic::instance) GameLogic::instance->OnWildCardBought(seq);
    };
    // Behind the shop the table and the head-up display are switched off: nothing there
    // takes a press or the keyboard's focus.
    shop->hooks.onShownOverLevel = [this](bool shown) {
        if (table_) table_->SetActive(!shown);
        if (hud) hud->SetActive(!shown);
    };
    shop->onGoldChanged = [this] { UpdateLabels(); };
    SettingsPopUp::Options o;
    o.inGame = true;
    SettingsPopUp::Create(canvas, *this, o);
}

// An open pop-up counts as a lock in addition to the container's own, which is how Update comes to
// disable the undo and shop buttons behind it.
bool MainGameUI::isLocked() const {
    return UIContainer::isLocked() || isAnyPopUp();
}

// Turns a node's world position into the table's own space, so that pieces moving on the table can
// aim at a counter on the canvas. With the table at the origin and scaled by 0.5, world (3, -2)
// becomes (6, -4). A matrix without an inverse leaves the world point as it is, and z is fixed at
// -2 in each case.
Vec3 MainGameUI::ToTable(const Node& n) const {
    const Vec3 w = n.WorldPosition();
    if (!table_) return {w.x, w.y, -2};
    Affine2 inv;
    Vec2 p = w.xy();
    if (table_->WorldMatrix().Inverse(inv)) p = inv.Apply(p);
    return {p.x, p.y, -2};
}

Vec3 MainGameUI::CounterPoint(bool emerald) const {
    const Node* n = emerald ? emeraldsPoint : coinsPoint;
    // A fixed spot towards the lower right serves until Build has made the icons.
    return n ? ToTable(*n) : Vec3{7, -4, -2};
}

Vec3 MainGameUI::CornerPoint(bool right) const {
    const Node* n = right ? cornerRight : cornerLeft;
    return n ? ToTable(*n) : Vec3{0, 4, -2};
}

void MainGameUI::UpdateLabels() {
    GameLogic* g = GameLogic::instance;
    const Profile& p = MainGameProfile::Get();
    const int number = MainGameProfile::CurrentLevelNumber(p);
    SetText(levelLabel, T("LevelNumber", "Level {0}", number));
    // The level number comes from the profile alone, but the other counters need a level and keep
    // their old text without one.
    if (g && g->level) {
        const Level& l = *g->level;
        SetText(cardsLabel, T("CardsCount", "Cards: {0}", l.cardsPlayed));
        const ProfileFlow flow =
            MainGameProfile::isCollectors(p) ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
        // The profile's count can include emeralds that are still on their way to the counter.
        // They are taken off here, so the number rises as they land: 3 collected with 1 in flight,
        // out of 5, shows "2/5".
        const int collected = p.CountEmeraldsForLevel(flow, number);
        SetText(emeraldsLabel, std::to_string(collected - g->effects.flyingEmeralds) + "/" +
                                   std::to_string(l.emeraldsAtStart));
        // Gold follows the same rule, and a card flying to cash counts as one coin. With 500 in
        // the profile, 30 in flight and 2 such cards, the label shows 468.
        const int flyingCash =
            g->effects.flyingCoinGold + (Deck::instance ? Deck::instance->cardsFlyingToCash : 0);
        SetText(coinsLabel, std::to_string(p.cash - flyingCash));
        if (undoButton)
            if (Node* c = undoButton->node().Child("UndoCount"))
                SetText(c, std::to_string(l.undos));
    }
}

// Swaps only the pictures and leaves each sprite's size and alpha alone, so it can run in the
// middle of a fade. The tray is found by the name MainGameScreen::Build gives it.
void MainGameUI::UpdateSetImages() {
    SolitaireAssets* a = SolitaireAssets::instance;
    if (!a) return;
    if (comboPanel && comboPanel->sprite()) comboPanel->sprite()->image = a->GetComboPanelImage();
    if (Deck::instance)
        if (Node* tray = Deck::instance->node().Child("Tray"))
            if (tray->sprite()) tray->sprite()->image = a->GetDeckImage();
}

Vec3 MainGameUI::PowerUpPoint(PowerUpButtonType t) const {
    return powerUps ? powerUps->PointOf(t) : Vec3{0, -4, -2};
}

void MainGameUI::OnPowerUpBought(PowerUpButtonType t) {
    if (powerUps) powerUps->OnBought(t);
}

void MainGameUI::ShowGo() {
    if (!captions) return;
    // The reference is kept for isGoShowing, which holds back the tutorial tips while the caption
    // is up.
    goCaption_ =
        NodeRef(&effects::Caption(*captions, T("Go", "Go!"), {0, 0.6f, -3}, 1.6f, 0xffe070, 1.6f));
}

bool MainGameUI::isGoShowing() const {
    return static_cast<bool>(goCaption_);
}

void MainGameUI::ShowNothingToUndo() {
    if (!captions || !undoButton) return;
    // Placed relative to the button so that the two move together: from (3.55, -3.95) the caption
    // goes to (2.35, -2.85).
    const Vec3 at = undoButton->node().transform.localPosition;
    effects::Caption(*captions, T("UndoNothing", "Nothing to take back"),
                     {at.x - 1.2f, at.y + 1.1f, -3}, 0.42f, 0xfff4d8, 1.4f);
}

void MainGameUI::ShowComboCaption() {
    if (!captions || !Waste::instance) return;
    const Vec3 w = Waste::instance->wastePoint;
    effects::Caption(*captions, T("ComboCaption", "Combo!"), {w.x, w.y + 1.6f, -3}, 0.8f, 0xff9f40,
                     1.2f);
}

void MainGameUI::ShowComboEffect(int combo, int gained) {
    if (!captions || !comboPanel) return;
    const Vec3 at = comboPanel->transform.localPosition;
    // A run of 6 that gained 30 reads "6  +30".
    std::string text = std::to_string(combo) + "  +" + std::to_string(gained);
    effects::Caption(*captions, text, {at.x, at.y + 0.9f, -3}, 0.6f, 0x9ff3ff, 1.3f);
}

void MainGameUI::ShowMaxMulti() {
    if (!captions) return;
    effects::Caption(*captions, "x5.0", {0, 1.2f, -3}, 1.4f, 0x70f0ff, 2.0f);
}

void MainGameUI::ShowPerfect() {
    if (!captions) return;
    effects::Caption(*captions, T("SummaryVictory", "Victory!"), {0, 0.8f, -3}, 1.5f, 0xffe070,
                     2.6f);
}

void MainGameUI::ShowResult(int stars, bool perfect) {
    if (!hud) return;
    // Added beside the hud under its parent, not inside it, so switching the hud off does not take
    // the result away.
    Node& panel = hud->parent()->AddChild("Result");
    panel.transform.localPosition = {0, 0.3f, -1};
    panel.AddSprite(MainGameArt::ResultPanel(), {7.2f, 4.2f});
    Node& title = Label(panel, "Title", {0, 1.3f, -0.01f}, 0.7f, 0xffe7a8, TextAlign::CENTER,
                        Font::SERIF_BOLD);
    SetText(&title, perfect ? T("SummaryVictory", "Victory!") : T("SummarySolved", "Solved!"));
    // Star i is lit while i is below the number won, so 2 stars light the first two. They stand at
    // x -1.3, 0 and 1.3, with the middle one 0.2 higher.
    for (int i = 0; i < 3; ++i) {
        Node& s = panel.AddChild("Star");
        s.transform.localPosition = {-1.3f + 1.3f * static_cast<float>(i),
                                     0.15f + (i == 1 ? 0.2f : 0.f), -0.01f};
        s.AddSprite(MainGameArt::Star(i < stars), {1.1f, 1.1f});
        effects::Animate(
            s, 0.5f,
            [](Node& n, float t) {
                // Grows from 0.3 to 1. The sine term speeds up the start and is zero at both ends:
                // halfway the scale is 0.3 + 0.35 + 0.2 = 0.85.
                n.transform.SetScale(0.3f + 0.7f * t + 0.2f * std::sin(t * 3.14159f));
            },
            {}, 0.25f * static_cast<float>(i));
    }
    Button& go = Button::Create(
        panel, "Continue", T("SummaryContinue", "Continue"), {2.6f, 0.7f}, ButtonLook::PRIMARY, [] {
            // The map is the usual way on; a run that has not registered it returns to the title.
            // GlobalObject makes the change when there is one, otherwise the engine loads the
            // scene directly.
            const char* target =
                SceneRegistry::Shared().Has("MapScreen") ? "MapScreen" : "TitleScreen";
            if (GlobalObject::instance)
                GlobalObject::instance->ChangeScene(target);
            else
                Engine::Get().LoadScene(target);
        });
    go.node().transform.localPosition = {0, -1.35f, -0.02f};
}

void MainGameUI::HideEverything() {
    // Only sets the goal. Update then lowers hudAlpha_ by at most dt a call, so a full fade takes
    // one second.
    hudTarget_ = 0;
}

void MainGameUI::HideGoldPanel() {}

void MainGameUI::OpenPause() {
    if (SettingsPopUp::instance) SettingsPopUp::instance->Show();
}

void MainGameUI::OpenShop() {
    if (shop) shop->Show();
}

void MainGameUI::Update(float dt) {
    UIContainer::Update(dt);
    GameLogic* g = GameLogic::instance;
    // With no level, only the container's own update above has run and the display keeps its last
    // state.
    if (!g || !g->level) return;
    const Level& l = *g->level;
    // Combo panel: the run and the multiplier it would reach, fading with the run.
    if (comboPanel) {
        const int steps = l.currMulti;
        // The texts are rebuilt only when the run or the multiplier has changed, not on each call.
        if (l.currCombo != shownCombo_ || steps != shownMultiSteps_) {
            shownCombo_ = l.currCombo;
            shownMultiSteps_ = steps;
            SetText(comboCounter, std::to_string(l.currCombo));
            // Steps the run would add: none up to a run of 4, one at 5, three at 7.
            SetText(comboMultiplier,
                    "x" + GetMultiplierString(l, l.currCombo > 4 ? l.currCombo - 4 : 0));
        }
        if (Sprite* s = comboPanel->sprite()) {
            // Shown while a run or a raised multiplier is there to see, and with the stock.
            const float target = l.currCombo > 0 || l.currMulti > 0 ? 1.f : 0.f;
            // Moves by at most 3 a second, so a full fade takes a third of a second. The clamp
            // also stops the last step exactly at the target, without swinging past it.
            comboAlpha_ += std::clamp(target - comboAlpha_, -3 * dt, 3 * dt);
            const float stock = Deck::instance ? Deck::instance->deckAlpha : 1.f;
            s->alpha = comboAlpha_ * stock;
            const float a = comboAlpha_ * stock * hudAlpha_;
            if (comboCounter && comboCounter->text()) comboCounter->text()->alpha = a;
            if (comboMultiplier && comboMultiplier->text()) {
                comboMultiplier->text()->alpha = a;
                // From a run of 5 the red part of the colour swings between 1 and 0, which takes
                // the multiplier from white to cyan and back about once a second. Below that,
                // pulse is 0 and the text stays white.
                const float pulse =
                    l.currCombo > 4 ? 0.5f + 0.5f * std::sin(g->playTime * 6.f) : 0.f;
                comboMultiplier->text()->color = {1 - pulse, 1, 1, 1};
            }
        }
    }
    // Undo: usable while undos are left and the game is in play. With nothing to take back
    // (a resumed level starts with no history) a press says so and spends nothing.
    if (undoButton) {
        const bool on = l.undos > 0 && Undo::instance && g->state == GameState::NORMAL;
        // Kept apart from the alpha below: an open pop-up stops the button from taking a press but
        // does not dim it.
        undoButton->interactable = on && !isLocked();
        SetUndoAlpha((on ? 1.f : 0.45f) * hudAlpha_);
    }
    // Move timer on the stock.
    if (timeCounter) {
        const bool shown = g->mode() == ProfileGameMode::TIMED;
        timeCounter->SetActive(shown);
        // The number is held between 0 and 7, so 9 seconds left reads 7 and a negative value reads
        // 0.
        if (shown)
            if (Node* lbl = timeCounter->Child("Seconds"))
                SetText(lbl, std::to_string(std::max(0, std::min(7, g->timerSeconds))));
    }
    // The plaques shrink with the table on screens narrower than 16:9.
    if (table_ && hud) {
        const Vec2 scale = table_->transform.scale;
        for (const char* name : {"LeftPanel", "RightPanel", "PowerUpRow", "ShopCorner"})
            if (Node* n = hud->Child(name)) n->transform.scale = scale;
    }
    // The clamp makes the last step land exactly on the target, which is what lets this plain
    // comparison end the fade.
    if (hudAlpha_ != hudTarget_) {
        hudAlpha_ += std::clamp(hudTarget_ - hudAlpha_, -dt, dt);
        SetUndoAlpha(hudAlpha_);
    }
    if (powerUps) powerUps->hudAlpha = hudAlpha_;
    if (wildCards) wildCards->hudAlpha = hudAlpha_;
    if (shopButton) {
        // Pressing is allowed only in normal play with neither the game nor the display locked. In
        // a fade the button stops responding at half alpha, well before it disappears.
        const bool open = g->state == GameState::NORMAL && !g->isLocked && !isLocked();
        shopButton->interactable = open && hudAlpha_ > 0.5f;
        shopButton->node().SetActive(hudAlpha_ > 0.001f);
        if (Sprite* s = shopButton->node().sprite()) s->alpha = hudAlpha_ * (open ? 1.f : 0.6f);
    }
}

// The button, the count and the badge each carry an alpha of their own, so all three are set. At 0
// the count's node is switched off as well.
void MainGameUI::SetUndoAlpha(float a) {
    if (!undoButton) return;
    if (Sprite* s = undoButton->node().sprite()) s->alpha = a;
    if (Node* c = undoButton->node().Child("UndoCount")) {
        if (Text* t = c->text()) t->alpha = a;
        if (Sprite* badge = c->sprite()) badge->alpha = a;
        c->SetActive(a > 0);
    }
}

}  // namespace ks
