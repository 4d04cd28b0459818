/*
 * Runs the bonus solitaire screen: it builds the scene, turns presses, drags and keys into moves
 * on a BoSolLogic, and animates the cards towards the places the logic gives them. The logic holds
 * the piles, views_ holds the drawn state of each card by id, and Layout compares the two and
 * starts the flights. Update goes from WAIT through BEGIN to NORMAL. A move that succeeds ends in
 * MoveMade, which sets isAnythingGoingOn; SettleCycle then lets the follow-up steps play out one
 * by one, and AfterMove saves the undo state and decides on win or loss. Until then
 * isAnyMoveAllowed refuses new moves. A second small scene at the end just opens the bonus games
 * menu.
 */
#include "bonus/screen/bo_sol_game.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "art/ui/ui_art.h"
#include "bonus/bo_sol_solver.h"
#include "bonus/bo_sol_variants.h"
#include "bonus/bonus_games_pop_up.h"
#include "bonus/bonus_highscores.h"
#include "bonus/bonus_pop_ups.h"
#include "bonus/game_timer.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "profile/award_hooks.h"
#include "profile/game_options.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

// Table coordinates are counted in card widths, so a card covers 1 by 1.4 units there.
constexpr float kCardAspect = 1.4f;  // height / width
// In seconds. Release treats a shorter hold as a click and a longer one as a drag.
constexpr float kClickTime = 0.25f;

float Ease(float t) {
    return t * t * (3 - 2 * t);
}

// Stays silent when there is no sound manager or the name is not found.
void PlaySound(const char* name) {
    if (SoundManager* s = SoundManager::instance)
        if (ClipRef* c = s->FindSound(name)) s->PlaySound(*c);
}

// Asks through the info pop-up and runs onOk on agreement. With no pop-up to ask in, onOk runs at
// once, so the button still has its effect. onOk may be null for a plain notice, as in GoTimerOn.
void Confirm(const std::string& key, bool cancel, std::function<void()> onOk) {
    GlobalObject* g = GlobalObject::instance;
    InfoPopUp* info = g ? g->infoPopUp() : InfoPopUp::instance;
    if (!info) info = InfoPopUp::instance;
    if (!info) {
        if (onOk) onOk();
        return;
    }
    info->SetData(key, true, cancel, std::move(onOk), nullptr);
    info->Show();
}

// Forwards the pointer on a card to the game.
class CardInput : public Behaviour {
  public:
    // The id is the card's index in views_ and in the logic's table, not its place in a pile, so
    // it stays right while the card moves about.
    explicit CardInput(int id) : id_(id) {}
    void OnPointerPress(const PointerEvent& e) override {
        if (BoSolGame* g = BoSolGame::instance) g->PressCard(id_, e.world);
    }
    // The game remembers which cards are held, so the drag and the release pass no id.
    void OnPointerDrag(const PointerEvent& e) override {
        if (BoSolGame* g = BoSolGame::instance) g->DragTo(e.world);
    }
    void OnPointerRelease(const PointerEvent& e) override {
        if (BoSolGame* g = BoSolGame::instance) g->Release(e.world);
    }

  private:
    int id_;
};

// The stock's place takes presses when the stock is empty.
class StockInput : public Behaviour {
  public:
    void OnPointerPress(const PointerEvent&) override {
        if (BoSolGame* g = BoSolGame::instance) g->PressStock();
    }
};

// May be null; the callers then use defaults or skip the profile's part.
Profile* CurrentProfile() {
    return ProfileManager::profile;
}

}  // namespace

BoSolGame::BoSolGame() : SingleInstance(this) {}
// The search thread reads cancelSearch_ through this object, so the object must outlive it: the
// flag is raised first and the thread is then waited for. The future is not valid when no search
// was started or its result has already been taken.
BoSolGame::~BoSolGame() {
    cancelSearch_ = true;
    if (search_.valid()) search_.wait();
}

// The new-game callbacks pass this same name to ChangeScene: a new game is the whole scene built
// again, so the two must match.
void BoSolGame::Register() {
    SceneRegistry::Shared().Register("BonusSolitaires", &BoSolGame::Build);
}

// Builds the interface first and the table last, because BuildTable also writes the title and
// draws into tableNode_.
void BoSolGame::Build(Scene& scene) {
    Node& root = scene.root();
    Node& back = root.AddChild("Backdrop");
    back.SetLayer("Background");
    // A smaller z is nearer: the backdrop lies behind the piles at 0.5, and the cards have
    // negative values.
    back.transform.localPosition.z = 5;
    back.AddSprite(
        Image::FromSvg(
            "bonus-felt",
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1778 1000' width='1778' "
            "height='1000'><defs><radialGradient id='g' cx='50%' cy='45%' r='75%'>"
            "<stop offset='0' stop-color='#2f7a45'/><stop offset='0.7' stop-color='#1d5630'/>"
            "<stop offset='1' stop-color='#123a20'/></radialGradient></defs>"
            "<rect width='1778' height='1000' fill='url(#g)'/></svg>"),
        {17.7778f, 10});
    back.Add<CoverScreen>(17.7778f, 10.f);

    Node& canvas = root.AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& container = canvas.Add<UIContainer>();
    BoSolGame& game = canvas.Add<BoSolGame>();
    game.container = &container;
    container.gameControllers.push_back(&game);

    // The title and timer bar at the top.
    Node& top = canvas.AddChild("TopBar");
    top.Add<ScreenAnchor>(0, 1, Vec2{0, -kTopBar / 2});
    // Callbacks look the game up through its instance pointer and do not capture it, so a call
    // without a game does nothing.
    Button& backButton = Button::CreateIcon(canvas, "Back", "back", 0.75f, [] {
        if (BoSolGame* g = BoSolGame::instance) g->GoBack();
    });
    // Anchor (-1, 1) is the top left corner; the offset moves the button 0.55 to the right and
    // down to the middle of the bar.
    backButton.node().Add<ScreenAnchor>(-1, 1, Vec2{0.55f, -kTopBar / 2});
    Node& title = canvas.AddChild("Title");
    title.Add<ScreenAnchor>(-1, 1, Vec2{1.1f, -kTopBar / 2});
    Text& tt = title.AddText("", 0.42f, Font::SERIF_BOLD);
    tt.align = TextAlign::LEFT;
    tt.color = Color::Hex(0xfff1cc);
    tt.outline = 0.06f;
    tt.outlineColor = Color::Hex(0x10301a);
    game.titleText_ = &title;
    Node& best = canvas.AddChild("Best");
    best.Add<ScreenAnchor>(1, 1, Vec2{-2.2f, -kTopBar / 2});
    Text& bt = best.AddText("", 0.32f, Font::SANS);
    bt.align = TextAlign::RIGHT;
    bt.color = Color::Hex(0xe8f3e0);
    game.bestText_ = &best;
    Button& reset = Button::Create(canvas, "ResetBestTimes", UiHooks::Text("MiniResetScores"),
                                   {1.3f, 0.5f}, ButtonLook::SECONDARY, [] {
                                       if (BoSolGame* g = BoSolGame::instance) g->GoResetTimes();
                                   });
    reset.label()->Add<LangLocalize>("MiniResetScores");
    if (Text* rt = reset.label()->text()) rt->size = std::min(rt->size, 0.2f);
    reset.node().Add<ScreenAnchor>(1, 1, Vec2{-6.1f, -kTopBar / 2});
    // Kept so that RefreshBest can hide the button while there are no times to reset.
    game.resetButton_ = &reset.node();
    Node& time = canvas.AddChild("Time");
    time.Add<ScreenAnchor>(1, 1, Vec2{-0.35f, -kTopBar / 2});
    Text& timeText = time.AddText("00:00", 0.46f, Font::SANS_BOLD);
    timeText.align = TextAlign::RIGHT;
    timeText.color = Color::Hex(0xfff1cc);
    GameTimer& timer = canvas.Add<GameTimer>(TimerType::Bonus_Solitaire);
    timer.timeLabel = &time;
    game.timer = &timer;

    // The buttons along the bottom.
    struct Item {
        const char* name;
        const char* key;
        void (BoSolGame::*action)();
    };
    // The order gives the places from left to right. The last two must stay at indices 6 and 7,
    // since the loop gives those a tick and stores it as autoTick_ and timerTick_.
    const Item items[] = {
        {"NewGame", "MiniNewGame", &BoSolGame::GoNewGame},
        {"TryAgain", "MiniTryAgain", &BoSolGame::GoTryAgain},
        {"Undo", "MiniUndo", &BoSolGame::GoUndo},
        {"Redo", "MiniRedo", &BoSolGame::GoRedo},
        {"Hint", "MiniHint", &BoSolGame::GoHint},
        {"Help", "MiniHelp", &BoSolGame::GoHelp},
        {"AutoPlay", "MiniAutoPlay", &BoSolGame::SwitchAutoPlay},
        {"Timer", "MiniTimer", &BoSolGame::GoTimerOn},
    };
    // Must equal the number of entries in items, which the loop reads up to this index.
    constexpr int kButtons = 8;
    const float bw = 1.55f, gap = 0.08f;
    // 8 * 1.55 + 7 * 0.08 = 12.96, so the button centres run from -5.705 to 5.705 around the
    // middle of the screen.
    const float total = kButtons * bw + (kButtons - 1) * gap;
    for (int i = 0; i < kButtons; ++i) {
        const Item& it = items[i];
        // Copied out so that the callback holds the member pointer itself; items is local and is
        // gone by the time of a click.
        auto action = it.action;
        Button& b = Button::Create(canvas, it.name, UiHooks::Text(it.key), {bw, 0.72f},
                                   ButtonLook::SECONDARY, [action] {
                                       if (BoSolGame* g = BoSolGame::instance) (g->*action)();
                                   });
        b.label()->Add<LangLocalize>(it.key);
        // Long labels (German, Spanish) wrap onto two lines.
        if (Text* lt = b.label()->text()) {
            lt->size = std::min(lt->size, 0.26f);
            // Wrapping is off while measuring, so the width found is that of the label on one
            // line.
            lt->wrapWidth = 0;
            // The buttons with a tick keep more space free: 0.95 is left for their label, against
            // 1.35 on the others.
            const float room = bw - (i >= 6 ? 0.6f : 0.2f);
            const float wide = Engine::Get().MeasureText(*lt).x;
            if (wide > room) {
                // A label with a space can break into two lines. A single word can't, so it
                // shrinks by the ratio: 1.5 wide in 1.35 of room gives 0.9 of the size.
                if (lt->text.find(' ') != std::string::npos)
                    lt->wrapWidth = room;
                else
                    lt->size *= room / wide;
            }
            // Two lines must still fit the button's height.
            for (int k = 0; k < 12 && Engine::Get().MeasureText(*lt).y > 0.64f; ++k)
                lt->size *= 0.92f;
        }
        // Moves the label off the tick, which sits at the left edge of the button.
        if (i >= 6) b.label()->transform.localPosition.x += 0.16f;
        const float x = -total / 2 + bw / 2 + static_cast<float>(i) * (bw + gap);
        b.node().Add<ScreenAnchor>(0, -1, Vec2{x, kBottomBar / 2});
        if (i >= 6) {
            Node& tick = b.node().AddChild("Tick");
            tick.transform.localPosition = {-bw / 2 + 0.26f, 0, -0.01f};
            tick.AddSprite(Image::FromSvg("bonus-tick-on", art::TickSvg(true)), {0.3f, 0.3f});
            (i == 6 ? game.autoTick_ : game.timerTick_) = &tick;
        }
    }

    // Sits just above the button bar and stays hidden until a search for a hint finds no move.
    Node& noMoves = canvas.AddChild("NoMoves");
    noMoves.Add<ScreenAnchor>(0, -1, Vec2{0, kBottomBar + 0.45f});
    Text& nm = noMoves.AddText(UiHooks::Text("MiniNoMoves"), 0.4f, Font::SANS_BOLD);
    nm.color = Color::Hex(0xffe27a);
    nm.outline = 0.08f;
    nm.outlineColor = Color::Hex(0x10301a);
    noMoves.Add<LangLocalize>("MiniNoMoves");
    noMoves.SetActive(false);
    game.noMoves_ = &noMoves;

    container.darker = &Darker::Create(canvas, -0.005f);
    InfoPopUp::Create(canvas, container);
    game.summary = &BonusSummary::Create(canvas, container, true);
    game.BuildHelp(canvas, container);
    game.losePopUp = &BonusLosePopUp::Create(canvas, container, true);

    Node& table = root.AddChild("Table");
    table.SetLayer("game");
    // Must be set before BuildTable, which adds the piles, cards and markers to this node.
    game.tableNode_ = &table;
    game.BuildTable(root);
}

// The help pop-up: the game's two pages, turned with the arrow buttons.
void BoSolGame::BuildHelp(Node& canvas, UIContainer& root) {
    const Vec2 size{10.f, 5.6f};
    Node& n = canvas.AddChild("BonusSolitaireTutorial");
    n.AddSprite(Image::FromSvg("bonus-help-panel", art::PanelSvg(size.x * 100, size.y * 100)),
                size);
    n.AddCollider(size);
    PopUp& p = n.Add<PopUp>();
    p.root = &root;
    help = &p;
    Node& title = n.AddChild("title");
    title.transform.localPosition = {0, 2.15f, -0.001f};
    Text& tt = title.AddText(UiHooks::Text("MiniHelpTitle"), 0.5f, Font::SERIF_BOLD);
    tt.color = Color::Hex(0x3d2610);
    title.Add<LangLocalize>("MiniHelpTitle");
    Node& text = n.AddChild("page");
    text.transform.localPosition = {0, 0.3f, -0.001f};
    Text& t = text.AddText("", 0.36f, Font::SANS);
    t.color = Color::Hex(0x3d2610);
    t.wrapWidth = size.x - 2.4f;
    helpText = &text;
    auto turn = [](int dir) {
        BoSolGame* g = BoSolGame::instance;
        // Ignores the arrows while the pop-up is not working, and so does the OK button below.
        if (!g || !g->help || !g->help->isWorking()) return;
        UiHooks::Click();
        // Adding 2 keeps the value from going negative before the remainder: page 0 with -1 gives
        // 1. With two pages both arrows lead to the other page.
        g->helpPage = (g->helpPage + dir + 2) % 2;
        g->ShowHelpPage();
    };
    Button& left = Button::CreateIcon(n, "left", "back", 0.7f, [turn] { turn(-1); });
    left.node().transform.localPosition = {-size.x / 2 + 0.75f, 0.3f, -0.002f};
    Button& right = Button::CreateIcon(n, "right", "back", 0.7f, [turn] { turn(1); });
    right.node().transform.localPosition = {size.x / 2 - 0.75f, 0.3f, -0.002f};
    // The same arrow picture, mirrored by the negative scale, points to the right.
    right.node().transform.scale.x = -1;
    Button& ok =
        Button::Create(n, "ok", UiHooks::Text("OK"), {2.6f, 0.9f}, ButtonLook::PRIMARY, [] {
            BoSolGame* g = BoSolGame::instance;
            if (!g || !g->help || !g->help->isWorking()) return;
            UiHooks::Click();
            g->help->StartHide();
        });
    ok.node().transform.localPosition = {0, -1.95f, -0.002f};
}

// The text key joins the game's index and the page counted from one, so game 3 on its first page
// reads MiniSolHelp_3_1.
void BoSolGame::ShowHelpPage() {
    if (!helpText) return;
    helpText->text()->text =
        UiHooks::Text("MiniSolHelp_" + std::to_string(index) + "_" + std::to_string(helpPage + 1));
}

// The text is set on each opening, because index is not yet known when BuildHelp makes the pop-up.
// An open pop-up blocks the call, so two don't stack.
void BoSolGame::GoHelp() {
    if (!help || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    helpPage = 0;
    ShowHelpPage();
    help->Show();
}

// Chooses the game from the profile, creates its logic and makes a node for each pile, each card
// and each marker. Without design data it returns early and logic stays null, which Update, Layout
// and isAnyMoveAllowed check for.
void BoSolGame::BuildTable(Node&) {
    Profile* p = CurrentProfile();
    // The stored number is limited to the known games, so -1 becomes 0 and a number that is too
    // large becomes the last game.
    index = std::clamp(p ? p->currBonusSolitaireLogic : 0, 0, BoSolVariants::kCount - 1);
    variant = BoSolVariants::Get(index);
    if (!variant) {
        Log("bonus games: game " + std::to_string(index) + " is not in the design data");
        return;
    }
    assets_ = std::make_unique<BoSolAssets>(p ? p->currCardSet : 0, p ? p->currReverseSet : 2);
    logic = std::make_unique<BoSolLogic>(*variant);
    winnableDealsOnly = GameOptions::Load(Engine::Get().storage())
                            .GetBool(GameOptions::kBonusWinnableDealsOnly, false);
    if (winnableDealsOnly) {
        // The seeds to try come from the shared source, the search runs on its own thread;
        // until the deal the cards lie face down, so the cards of the deal found replace
        // these unseen.
        const GlobalObject* g = GlobalObject::instance;
        // Read here on the main thread and handed over as a copy, so the search does not touch the
        // global object. As elsewhere on this screen, no global object counts as auto-play on.
        const bool autoplay = !g || g->isAutoPlay;
        // Joins two draws into one wide starting value: the first is shifted to bit 30 and up, the
        // second fills the bits below.
        const uint64_t from = (static_cast<uint64_t>(Random::Shared().Range(0, 1 << 30)) << 30) ^
                              static_cast<uint64_t>(Random::Shared().Range(0, 1 << 30));
        const BoSolVariant* v = variant;
        // The task works on its own Random, since the shared one stays in use on the main thread.
        // It captures this for the cancel flag, which is why the destructor waits for it.
        search_ = std::async(std::launch::async, [this, v, from, autoplay] {
            Random candidates(from);
            bool won = false;
            const uint64_t seed = FindWinnableSeed(*v, candidates, kWinnableSearchMs, autoplay,
                                                   &won, 20000, &cancelSearch_);
            return std::pair<uint64_t, bool>{seed, won};
        });
    }
    // The cards must exist now so that each can get a node below. StartGame deals them later, when
    // the fade is over.
    logic->StartCards(DealRandom());
    if (titleText_) titleText_->text()->text = UiHooks::Text("MiniSol_" + std::to_string(index));
    if (titleText_) titleText_->Add<LangLocalize>("MiniSol_" + std::to_string(index));

    piles_.assign(variant->piles.size(), {});
    for (size_t i = 0; i < variant->piles.size(); ++i) {
        const BoSolPileDef& d = variant->piles[i];
        Node& n = tableNode_->AddChild("Pile" + std::to_string(i + 1));
        int picture = BoSolAssets::PileImageIndex(static_cast<int>(d.imageType));
        // The stock takes its picture from the logic, and Layout asks for it again each time
        // because it can change during play.
        if (d.kind == BoSolPileKind::STOCK && d.imageType != PileImageType::NONE)
            picture = logic->StockPicture();
        if (d.kind == BoSolPileKind::PIRAMID || d.kind == BoSolPileKind::PIRAMID_WASTE)
            picture = d.kind == BoSolPileKind::PIRAMID ? -1 : 3;
        // The sprite is added even without a picture and then hidden; a negative index stands for
        // no picture.
        Sprite& s = n.AddSprite(picture >= 0 ? assets_->GetPileImage(picture) : ImageRef{}, {1, 1});
        s.visible = picture >= 0;
        // Only a stock with a picture of its own takes presses on its place. While cards lie on
        // it, their CardInput passes the press on through PressCard.
        if (d.kind == BoSolPileKind::STOCK && d.imageType != PileImageType::NONE) {
            n.AddCollider({1, 1});
            n.Add<StockInput>();
        }
        piles_[i].node = &n;
        piles_[i].spacing = d.baseDistance;
    }
    // views_ is indexed by card id everywhere, so its size must match the logic's card count.
    views_.assign(logic->table.cards.size(), {});
    for (size_t id = 0; id < views_.size(); ++id) {
        Node& n = tableNode_->AddChild("Card" + std::to_string(id));
        n.AddSprite(assets_->GetCardReverse(), {1, 1});
        n.AddCollider({1, 1});
        n.Add<CardInput>(static_cast<int>(id));
        views_[id].node = &n;
    }
    // The markers are made one unit in size and hidden; UpdateMarkers scales, places and shows
    // them.
    selection_ = &tableNode_->AddChild("PiramidPicked");
    selection_->AddSprite(assets_->SelectionImage(), {1, 1});
    selection_->SetActive(false);
    hintMarker_ = &tableNode_->AddChild("Hint");
    hintMarker_->SetLayer("flyingCards");
    hintMarker_->AddSprite(assets_->HintImage(), {1, 1});
    hintMarker_->SetActive(false);
    shadow_ = &tableNode_->AddChild("HeldShadow");
    shadow_->SetLayer("flyingCards");
    // The picture gives up its aspect ratio because UpdateMarkers stretches this square over the
    // whole held group.
    shadow_->AddSprite(Image::FromSvg("bonus-shadow",
                                      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 "
                                      "100' width='100' height='100' preserveAspectRatio='none'>"
                                      "<rect x='2' y='2' width='96' height='96' rx='8' "
                                      "fill='#000'/></svg>"),
                       {1, 1});
    shadow_->sprite()->alpha = 0.3f;
    shadow_->SetActive(false);
    focusMarker_ = &tableNode_->AddChild("Focus");
    focusMarker_->SetLayer("flyingCards");
    focusMarker_->AddSprite(assets_->SelectionImage(), {1, 1});
    focusMarker_->SetActive(false);
    highscoreContainer = BonusHighscores::Load(Engine::Get().storage());
    // Puts the cards straight into place without flights, so the screen is complete while it fades
    // in.
    Layout(false);
}

// Shows the two switches as they are set, with both on when there is no global object. WAIT then
// makes Update hold the deal back until the fade is over.
void BoSolGame::Start() {
    GlobalObject* g = GlobalObject::instance;
    if (autoTick_) autoTick_->SetActive(!g || g->isAutoPlay);
    if (timerTick_) timerTick_->SetActive(!g || g->isBonusSolitaireTimer);
    if (SoundManager* s = SoundManager::instance) s->PlayLevelMusic();
    RefreshBest();
    state = BoSolGameState::WAIT;
}

// ---- Layout ----

Vec2 BoSolGame::TableToWorld(float x, float y) const {
    // origin_ is the table's top left corner and the result is the card's centre, hence the half
    // card added. Table y grows downwards and world y upwards. With unit_ 1 and origin (-4, 3),
    // place (0, 0) gives (-3.5, 2.3).
    return {origin_.x + (x + 0.5f) * unit_, origin_.y - (y + kCardAspect / 2) * unit_};
}

// Gives the distance between neighbours in a fan, in card widths, closed up as far as needed to
// fit count cards. With a base of 0.3, room for 3 and 13 cards it is 3 / 12 = 0.25. It does not go
// below 0.08, so the cards stay apart even if the fan then outgrows its room. Fans of one or two
// cards and the flipped directions keep the base distance.
float BoSolGame::WantedSpacing(int pile, int count) const {
    const BoSolPileDef& d = variant->piles[static_cast<size_t>(pile)];
    float dist = d.baseDistance;
    if (count < 3 || dist <= 0) return dist;
    float room = 0;
    if (d.distanceSide == PileDistanceSide::VERTICAL)
        room = tableHeight_ - d.y - kCardAspect;
    else if (d.distanceSide == PileDistanceSide::HORIZONTAL)
        room = variant->width - d.x - 1;
    else
        return dist;
    // Piles that lie below this one in the same column leave the room above them.
    for (const BoSolPileDef& o : variant->piles) {
        // Piles without a picture do not limit the room.
        if (&o == &d || o.imageType == PileImageType::NONE) continue;
        // A pile counts as the same column when it is less than 0.9 to the side. Its room ends a
        // card's height and a small gap above it: from y 0 to a pile at y 3 that leaves 3 - 1.4 -
        // 0.05 = 1.55.
        if (d.distanceSide == PileDistanceSide::VERTICAL && std::fabs(o.x - d.x) < 0.9f &&
            o.y > d.y + 0.1f)
            room = std::min(room, o.y - d.y - kCardAspect - 0.05f);
        if (d.distanceSide == PileDistanceSide::HORIZONTAL && std::fabs(o.y - d.y) < 1.3f &&
            o.x > d.x + 0.1f)
            room = std::min(room, o.x - d.x - 1 - 0.05f);
    }
    // A waste spreads just its last three cards, so two gaps have to fit however many cards it
    // holds. SlotPosition must use the same three.
    const bool waste = d.kind == BoSolPileKind::WASTE;
    const int spread = waste ? std::min(count, 3) : count;
    if (spread < 2) return dist;
    return std::max(0.08f, std::min(dist, room / static_cast<float>(spread - 1)));
}

float BoSolGame::FitHeight() const {
    // A downward fan shows its deal and one card more (seven at least) at its full spacing
    // before it closes up.
    float h = 0;
    // The factor counts gaps: six gaps are seven cards, and a pile dealt with 8 cards gets 8 gaps
    // for nine. A pile at y 2 with spacing 0.3 and five cards reaches 2 + 1.4 + 1.8 = 5.2.
    for (const BoSolPileDef& d : variant->piles) {
        float bottom = d.y + kCardAspect;
        if (d.distanceSide == PileDistanceSide::VERTICAL)
            bottom += d.baseDistance * static_cast<float>(std::max(6, d.cardsAtStart));
        h = std::max(h, bottom);
    }
    // The design's height is the upper limit, and also the answer when the piles give nothing
    // above zero.
    return h > 0 ? std::min(h, variant->height) : variant->height;
}

// Gives the centre of a card at a slot in a pile of count cards. The count is passed in because
// DropPoint and PileUnder ask about a pile with one card more than it has.
Vec3 BoSolGame::SlotPosition(int pile, int slot, int count) const {
    const BoSolPileDef& d = variant->piles[static_cast<size_t>(pile)];
    const float dist = WantedSpacing(pile, count);
    int k = slot;
    // The older waste cards lie stacked on the first place. With ten cards, slots 0 to 7 give 0,
    // slot 8 gives 1 and slot 9 gives 2.
    if (d.kind == BoSolPileKind::WASTE) k = std::max(0, slot - std::max(0, count - 3));
    float x = d.x, y = d.y;
    switch (d.distanceSide) {
        case PileDistanceSide::VERTICAL:
            y += dist * static_cast<float>(k);
            break;
        case PileDistanceSide::HORIZONTAL:
            x += dist * static_cast<float>(k);
            break;
        case PileDistanceSide::VERTICAL_FLIP:
            y -= dist * static_cast<float>(k);
            break;
        case PileDistanceSide::HORIZONTAL_FLIP:
            x -= dist * static_cast<float>(k);
            break;
        case PileDistanceSide::NONE:
            break;
    }
    const Vec2 w = TableToWorld(x, y);
    // Each later slot is 0.01 nearer than the one before, and piles further down the table are
    // nearer than those above. It uses slot and not k, so that stacked waste cards keep their
    // order.
    const float z = -0.1f * d.y - 0.01f * static_cast<float>(slot + 1) - 0.001f * d.x;
    return {w.x, w.y, z};
}

// Fits the table to the window, then brings the views in line with the logic. Without animate the
// cards jump into place. With it, a card flies if its target has changed and flips if its face
// has. A positive baseDelay staggers the starts for the deal. Call it after each change to the
// logic.
void BoSolGame::Layout(bool animate, float baseDelay) {
    if (!logic) return;
    Engine& e = Engine::Get();
    const int wpx = e.camera().pixelWidth(), hpx = e.camera().pixelHeight();
    const float camW = e.camera().width(), camH = e.camera().height;
    const float areaW = camW - 0.5f, areaH = camH - kTopBar - kBottomBar - 0.3f;
    // Cards as large as the window allows (a card at most a quarter of its height), the table a
    // little above the middle of what is left; long fans use the room down to the buttons.
    const float fit = FitHeight();
    // The smallest of three limits wins: the table's width, its height, and a quarter of the view
    // for one card. At a view height of 10 the last is 10 / 4 / 1.4, about 1.79.
    unit_ = std::min({areaW / variant->width, areaH / fit, camH / 4 / kCardAspect});
    // Of the unused height, half times 0.35 goes above the table, so 2 units to spare move it down
    // by 0.35.
    const float top = camH / 2 - kTopBar - 0.15f - (areaH - fit * unit_) / 2 * 0.35f;
    origin_ = {-variant->width * unit_ / 2, top};
    // The height from the table's top to just above the buttons, in card widths. WantedSpacing
    // reads it, so it must be set before SlotPosition is used below.
    tableHeight_ = std::max(fit, (top - (-camH / 2 + kBottomBar + 0.15f)) / unit_);
    // Remembered so that Update can notice a change of the window's size.
    lastWidth_ = wpx;
    lastHeight_ = hpx;

    std::vector<float> delays(views_.size(), 0);
    // Cards start in deal order, 0.025 seconds apart, or 0.015 when there are more than 60. After
    // a base of 0.5 the last of 52 starts at 0.5 + 51 * 0.025 = 1.775.
    if (baseDelay > 0)
        for (size_t k = 0; k < logic->dealOrder.size(); ++k)
            delays[static_cast<size_t>(logic->dealOrder[k])] =
                baseDelay + 0.025f * static_cast<float>(k) * (views_.size() > 60 ? 0.6f : 1.f);

    for (size_t p = 0; p < piles_.size(); ++p) {
        const BoSolPileDef& d = variant->piles[p];
        const Vec2 w = TableToWorld(d.x, d.y);
        Node* n = piles_[p].node;
        n->transform.localPosition = {w.x, w.y, 0.5f};
        n->transform.scale = {unit_, unit_ * kCardAspect};
        if (d.kind == BoSolPileKind::STOCK && d.imageType != PileImageType::NONE)
            n->sprite()->image = assets_->GetPileImage(logic->StockPicture());
        const auto& list = logic->cards(static_cast<int>(p));
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int id = list[static_cast<size_t>(i)];
            CardView& v = views_[static_cast<size_t>(id)];
            // Held cards follow the pointer through DragTo and must not be pulled back here.
            if (std::find(heldGroup_.begin(), heldGroup_.end(), id) != heldGroup_.end()) continue;
            const Vec3 target = SlotPosition(static_cast<int>(p), i, count);
            v.node->transform.scale = {unit_, unit_ * kCardAspect};
            const bool front = logic->card(id).front;
            if (!animate) {
                v.pos = v.to = target;
                v.flying = false;
                v.shownFront = front;
                v.flip = 1;
                continue;
            }
            // A flip already under way is not started again.
            if (front != v.shownFront && v.flip >= 1) v.flip = 0;
            // Compares with the old target and not with the drawn position, so a card already on
            // its way to the right place keeps its flight.
            const float dx = target.x - v.to.x, dy = target.y - v.to.y;
            if (std::fabs(dx) > 1e-4f || std::fabs(dy) > 1e-4f || v.flying) {
                if (std::fabs(dx) > 1e-4f || std::fabs(dy) > 1e-4f) {
                    // Starts from the drawn position, so a card redirected in the air turns off
                    // without a jump.
                    v.from = v.pos;
                    v.to = target;
                    const float dist = std::hypot(target.x - v.pos.x, target.y - v.pos.y);
                    // speed is one over the flight time. The time grows with the distance within
                    // limits: 4 units take 0.14 + 0.14 = 0.28 seconds.
                    v.speed = 1.f / std::clamp(0.14f + 0.035f * dist, 0.16f, 0.42f);
                    v.t = 0;
                    v.delay = delays[static_cast<size_t>(id)];
                    v.flying = true;
                } else {
                    // Just the depth has changed, so the flight goes on and takes the new z.
                    v.to.z = target.z;
                }
            } else {
                v.pos.z = v.to.z = target.z;
            }
        }
    }
    for (CardView& v : views_) {
        if (!v.flying) v.node->transform.localPosition = v.pos;
    }
}

// Moves each flight and flip on by dt, then writes layer, place, scale, tint and picture to the
// card's node. The pictures come from the logic, so a card that gets a new value shows it without
// further work.
void BoSolGame::UpdateCards(float dt) {
    for (size_t id = 0; id < views_.size(); ++id) {
        CardView& v = views_[id];
        const bool held = std::find(heldGroup_.begin(), heldGroup_.end(), static_cast<int>(id)) !=
                          heldGroup_.end();
        if (v.flying && !held) {
            // The card waits in its place until its delay has run out.
            if (v.delay > 0) {
                v.delay -= dt;
            } else {
                v.t = std::min(1.f, v.t + dt * v.speed);
                const float s = Ease(v.t);
                v.pos = {v.from.x + (v.to.x - v.from.x) * s, v.from.y + (v.to.y - v.from.y) * s,
                         v.to.z};
                if (v.t >= 1) {
                    v.flying = false;
                    v.pos = v.to;
                }
            }
        }
        const bool front = logic->card(static_cast<int>(id)).front;
        // A flip takes 0.2 seconds and changes the face halfway. It waits for the delay of a dealt
        // card, so the card turns while it flies.
        if (v.flip < 1 && (!v.flying || v.delay <= 0)) {
            v.flip = std::min(1.f, v.flip + dt * 5);
            if (v.flip >= 0.5f) v.shownFront = front;
        } else if (v.flip >= 1) {
            // Outside a flip the face follows the logic at once. A turned card therefore shows a
            // flip only if Layout runs before the next call here.
            v.shownFront = front;
        }
        Node& n = *v.node;
        // Moving and held cards go to the upper layer so that they pass over the resting ones.
        n.SetLayer(v.flying || held ? "flyingCards" : "game");
        if (!held) n.transform.localPosition = v.pos;
        // The width falls from 1 to 0 at the middle of the flip and rises again: 0.25 and 0.75
        // both give 0.5. The scale below keeps at least 2 percent of the width and makes the card
        // up to 5 percent taller, as if it came closer.
        const float squeeze = v.flip < 1 ? std::fabs(1 - 2 * v.flip) : 1;
        n.transform.scale = {unit_ * std::max(0.02f, squeeze),
                             unit_ * kCardAspect * (1 + 0.05f * (1 - squeeze))};
        // The card under the pointer darkens a little when it can be taken.
        const bool lit =
            held || (Engine::Get().pointerTarget() == &n && held_ < 0 && v.shownFront &&
                     isAnyMoveAllowed() && logic->CanCardBeInteracted(static_cast<int>(id)));
        n.sprite()->color = lit ? Color::Hex(0xdcdcdc) : Color::White();
        const BoSolCard& c = logic->card(static_cast<int>(id));
        n.sprite()->image =
            v.shownFront ? assets_->GetCardImage(c.color, c.seq) : assets_->GetCardReverse();
    }
}

bool BoSolGame::isAtRest() const {
    if (isAnythingGoingOn || held_ >= 0) return false;
    for (const CardView& v : views_)
        if (v.flying || v.flip < 1) return false;
    return true;
}

// The common condition for the player's moves. It stays false while a settle cycle runs, so a new
// move cannot slip in between a move and the saving of its undo state.
bool BoSolGame::isAnyMoveAllowed() const {
    return logic && state == BoSolGameState::NORMAL && !(container && container->isLocked()) &&
           !(container && container->isAnyPopUp()) && !isAnythingGoingOn &&
           !GlobalObject::isFading();
}

// Gives the place the card is heading for, so the answer is the resting place even during a
// flight.
Vec2 BoSolGame::CardWorldPosition(int id) const {
    const Vec3 p = views_[static_cast<size_t>(id)].to;
    return {p.x, p.y};
}

// Gives the middle of the strip that the next card in the pile leaves uncovered. With a card
// height of 1.4 and the next card 0.5 lower, the strip runs from 0.2 to 0.7 above the centre, so
// the point is 0.7 - 0.25 = 0.45 above it. The last card of a pile gives its own centre.
Vec2 BoSolGame::GrabPoint(int id) const {
    const Vec3 p = views_[static_cast<size_t>(id)].to;
    const int pile = logic->pileOf(id);
    const int pos = logic->PositionOf(id);
    if (pile < 0 || pos + 1 >= logic->count(pile)) return {p.x, p.y};
    const Vec3 n = views_[static_cast<size_t>(logic->cards(pile)[static_cast<size_t>(pos + 1)])].to;
    const float dx = n.x - p.x, dy = n.y - p.y;
    const float w = unit_, h = unit_ * kCardAspect;
    if (std::fabs(dy) >= std::fabs(dx)) return {p.x, p.y + (dy < 0 ? h / 2 : -h / 2) + dy / 2};
    return {p.x + (dx > 0 ? -w / 2 : w / 2) + dx / 2, p.y};
}

// The place the next card would take: slot n in a pile of n + 1, with the fan already closed up
// for it.
Vec2 BoSolGame::DropPoint(int pile) const {
    const int n = logic->count(pile);
    const Vec3 p = SlotPosition(pile, n, n + 1);
    return {p.x, p.y};
}

// ---- The frame ----

void BoSolGame::Update(float dt) {
    if (!logic) return;
    Engine& e = Engine::Get();
    // A new window size places the cards afresh without animation, which also ends their flights.
    if (e.camera().pixelWidth() != lastWidth_ || e.camera().pixelHeight() != lastHeight_)
        Layout(false);
    switch (state) {
        case BoSolGameState::WAIT:
            if (!GlobalObject::isFading()) {
                state = BoSolGameState::BEGIN;
                PlaySound("cardShuffle1");
                // Must come before StartGame, since it may replace logic with a new one that holds
                // the deal found.
                TakeWinnableDeal();
                logic->StartGame(DealRandom());
                Layout(true, 0.5f);
            }
            break;
        case BoSolGameState::BEGIN: {
            bool flying = false;
            for (const CardView& v : views_) flying |= v.flying;
            if (!flying) {
                state = BoSolGameState::NORMAL;
                logic->SettleAtStart();
                Layout(true);
                // Starts the first settle cycle, whose AfterMove saves the opening position for
                // Undo and Try Again.
                isAnythingGoingOn = true;
            }
            break;
        }
        case BoSolGameState::NORMAL:
            if (container && !GlobalObject::isFading()) AwardHooks::PresentWaitingAward(*container);
            UpdateHold(dt);
            SettleCycle();
            UpdateKeys();
            break;
    }
    // The markers read the positions that UpdateCards sets, so they are updated after it.
    UpdateCards(dt);
    UpdateMarkers(dt);
}

// Counts how long the cards have been held. It also lets them go if the button is up but no
// release has arrived; the half second is longer than kClickTime, so this counts as a drop and not
// as a click.
void BoSolGame::UpdateHold(float dt) {
    if (held_ < 0) return;
    holdingTime_ += dt;
    if (!Engine::Get().input.isButtonDown(0) && holdingTime_ > 0.5f &&
        !Engine::Get().backend().isHeadless())
        Release(Engine::Get().input.pointerWorld());
}

// Takes at most one step per call, and only when the cards are at rest. A step that changes
// something calls Layout and returns, so its animation is seen before the next. The order is
// turning the tops, then an automatic move, then a step of the rules. When none has anything left
// to do, the move is complete and AfterMove runs once.
void BoSolGame::SettleCycle() {
    if (!isAnythingGoingOn) return;
    for (const CardView& v : views_)
        if (v.flying || v.flip < 1) {
            // The hint belongs to the position before the move, so its marker goes as soon as
            // cards are in motion.
            hintMarker_->SetActive(false);
            hintBlinks_ = 0;
            return;
        }
    if (!logic->TurnTops().empty()) {
        PlaySound("cardPlay0");
        Layout(true);
        return;
    }
    const GlobalObject* g = GlobalObject::instance;
    if (!g || g->isAutoPlay) {
        if (auto m = logic->AutoMove()) {
            logic->MoveCard(m->card, m->pile);
            PlaySound("cardPlay1");
            Layout(true);
            return;
        }
    }
    if (logic->RulesStep()) {
        PlaySound("cardPlay1");
        Layout(true);
        return;
    }
    // Cleared before AfterMove, so the player can move again from here on.
    isAnythingGoingOn = false;
    AfterMove();
}

void BoSolGame::AfterMove() {
    // Saved once the table has settled, so one undo takes back the player's move together with the
    // automatic steps that followed it.
    undo.SaveState(*logic);
    if (!isFullyStarted) {
        isFullyStarted = true;
        // The first saved state is the position after the deal has settled; StartTheSameGame goes
        // back to it.
        levelCopy = undo.undos.front();
    }
    // Besides serving the marker, the result shows whether any move is left: NONE leads to the
    // notice and to Lose below.
    hint = FindBoSolHint(*logic, Random::Shared());
    Layout(true);
    if (logic->isWin()) {
        Win();
        return;
    }
    // The first settling of a deal can show the notice but does not open the lose pop-up; the
    // player has not moved yet.
    const bool first = firstCycle_;
    firstCycle_ = false;
    if (noMoves_) noMoves_->SetActive(hint.type == BoSolHintType::NONE);
    if (!first && hint.type == BoSolHintType::NONE && held_ < 0) Lose();
}

// Call it after the logic has accepted a move. It starts the flights and the settle cycle that
// ends in AfterMove.
void BoSolGame::MoveMade() {
    // Lets the lose pop-up appear again if the new position is stuck too.
    lost_ = false;
    PlaySound("cardPlay1");
    Layout(true);
    isAnythingGoingOn = true;
    hintMarker_->SetActive(false);
    hintBlinks_ = 0;
}

// ---- The pointer ----

bool BoSolGame::PressCard(int id, Vec2 world) {
    // Returns whether the press was taken. With cards already held a second press is refused, so
    // one group is dragged at a time.
    if (!isAnyMoveAllowed() || held_ >= 0) return false;
    const int pile = logic->pileOf(id);
    if (pile < 0) return false;
    if (variant->piles[static_cast<size_t>(pile)].kind == BoSolPileKind::STOCK) return PressStock();
    if (!logic->CanCardBeInteracted(id)) return false;
    // These two games play by presses alone, so nothing is lifted.
    if (variant->isAcesUp() || variant->isPiramid()) return ClickCard(id);
    held_ = id;
    // The pressed card comes first, followed by the cards it carries; DragTo uses this order for
    // their depth.
    heldGroup_ = {id};
    const auto carried = logic->Carried(id);
    heldGroup_.insert(heldGroup_.end(), carried.begin(), carried.end());
    // Measured from the drawn position, because after an undo the card may still be flying. The
    // offset keeps the grabbed spot under the pointer.
    const Vec3 p = views_[static_cast<size_t>(id)].pos;
    holdOffset_ = {world.x - p.x, world.y - p.y};
    holdingTime_ = 0;
    // The lifted cards stop taking the pointer until Release turns their colliders on again.
    for (int c : heldGroup_) views_[static_cast<size_t>(c)].node->collider()->enabled = false;
    DragTo(world);
    return true;
}

void BoSolGame::DragTo(Vec2 world) {
    if (held_ < 0) return;
    // The offsets between the cards' resting places keep the fan's shape while the group moves.
    // The depth of -3 brings it in front of the table, each carried card 0.01 nearer than the one
    // before.
    const Vec3 base = views_[static_cast<size_t>(held_)].to;
    const Vec2 at{world.x - holdOffset_.x, world.y - holdOffset_.y};
    for (size_t k = 0; k < heldGroup_.size(); ++k) {
        CardView& v = views_[static_cast<size_t>(heldGroup_[k])];
        v.pos = {at.x + (v.to.x - base.x), at.y + (v.to.y - base.y),
                 -3.f - 0.01f * static_cast<float>(k)};
        v.node->transform.localPosition = v.pos;
    }
}

// Returns -1 when no pile that accepts the card is touched, and Release then sends the card back.
int BoSolGame::PileUnder(Vec2 world, int id) const {
    // The pile that accepts the card and overlaps the dragged card most; the pile under the
    // pointer wins a tie.
    const Vec3 c = views_[static_cast<size_t>(id)].pos;
    const float w = unit_, h = unit_ * kCardAspect;
    int best = -1;
    float bestArea = 0;
    for (int p = 0; p < static_cast<int>(piles_.size()); ++p) {
        const BoSolPileDef& d = variant->piles[static_cast<size_t>(p)];
        if (d.kind == BoSolPileKind::STOCK || p == logic->pileOf(id)) continue;
        if (!logic->CanDropCardHere(p, id)) continue;
        const int n = logic->count(p);
        // The area reaches from the first slot to the one the card would get, so a drop anywhere
        // along a long fan counts.
        const Vec3 a = SlotPosition(p, 0, n + 1), b = SlotPosition(p, n, n + 1);
        const float x0 = std::min(a.x, b.x) - w / 2, x1 = std::max(a.x, b.x) + w / 2;
        const float y0 = std::min(a.y, b.y) - h / 2, y1 = std::max(a.y, b.y) + h / 2;
        // Limited to zero on each axis; otherwise two negative overlaps would multiply to a
        // positive area.
        const float ox = std::max(0.f, std::min(x1, c.x + w / 2) - std::max(x0, c.x - w / 2));
        const float oy = std::max(0.f, std::min(y1, c.y + h / 2) - std::max(y0, c.y - h / 2));
        float area = ox * oy;
        // The bonus is a whole card's area, which is the largest overlap possible. With a card of
        // 1 by 1.4, an overlap of 0.3 under the pointer scores 1.7, against at most 1.4 for a pile
        // elsewhere.
        if (world.x >= x0 && world.x <= x1 && world.y >= y0 && world.y <= y1) area += w * h;
        if (area > bestArea) {
            bestArea = area;
            best = p;
        }
    }
    return best;
}

// Ends a hold. A short one lets the logic find a pile, a longer one takes the pile under the card.
// If there is no target or the logic refuses the move, the group flies back.
void BoSolGame::Release(Vec2 world) {
    if (held_ < 0) return;
    const int id = held_;
    int target = -1;
    if (holdingTime_ < kClickTime)
        target = logic->FindMatchingPile(id);
    else
        target = PileUnder(world, id);
    for (int c : heldGroup_) views_[static_cast<size_t>(c)].node->collider()->enabled = true;
    // The lifted cards fly from where they were dropped.
    for (int c : heldGroup_) {
        CardView& v = views_[static_cast<size_t>(c)];
        v.from = v.pos;
        v.t = 0;
        v.delay = 0;
        v.flying = true;
        v.speed = 6;
    }
    // Must be cleared before Layout runs, which skips the cards in heldGroup_.
    held_ = -1;
    heldGroup_.clear();
    if (target >= 0 && logic->MoveCard(id, target)) {
        MoveMade();
    } else {
        for (size_t i = 0; i < views_.size(); ++i) {
            CardView& v = views_[i];
            // t is still 0 for the cards just let go. Their target has not changed, so Layout will
            // not set a speed for them; it is set here by distance, and 2 units take 0.12 + 0.06 =
            // 0.18 seconds.
            if (v.flying && v.t == 0) {
                const float dist = std::hypot(v.to.x - v.pos.x, v.to.y - v.pos.y);
                v.speed = 1.f / std::clamp(0.12f + 0.03f * dist, 0.14f, 0.35f);
            }
        }
        Layout(true);
    }
}

// Plays a card without dragging; PressCard, PlayMove and the Enter key come through here. In the
// pyramid it also returns true when just the picked card has changed and no move was made.
bool BoSolGame::ClickCard(int id) {
    if (!isAnyMoveAllowed() || held_ >= 0 || logic->pileOf(id) < 0) return false;
    if (!logic->CanCardBeInteracted(id)) return false;
    if (variant->isAcesUp()) {
        const int t = logic->AcesUpTarget(id);
        if (t < 0 || !logic->MoveCard(id, t, true)) return false;
        MoveMade();
        return true;
    }
    if (variant->isPiramid()) {
        // A king is discarded alone, while the other cards need a partner.
        if (logic->card(id).seq == kBoSolKing) {
            if (!logic->PiramidDiscard(id)) return false;
            if (piramidPicked == id) piramidPicked = -1;
            MoveMade();
            return true;
        }
        // A second press on the picked card lets it go. If the logic refuses the two cards as a
        // pair, the newly pressed one becomes the picked card instead.
        if (piramidPicked == id) {
            piramidPicked = -1;
        } else if (piramidPicked >= 0 && logic->pileOf(piramidPicked) >= 0 &&
                   logic->PiramidDiscard(piramidPicked, id)) {
            piramidPicked = -1;
            MoveMade();
        } else {
            piramidPicked = id;
        }
        return true;
    }
    const int t = logic->FindMatchingPile(id);
    if (t < 0 || !logic->MoveCard(id, t)) return false;
    MoveMade();
    return true;
}

// Deals from the stock for a press on its cards or its place, and for the space key. The pyramid's
// pick is dropped even if the logic then refuses.
bool BoSolGame::PressStock() {
    if (!isAnyMoveAllowed() || held_ >= 0) return false;
    piramidPicked = -1;
    // Negative in a game without a stock, so it is checked before it is used as an index.
    const int s = variant->stockPile;
    const bool shuffle = s >= 0 && variant->piles[static_cast<size_t>(s)].distributionType ==
                                       BoSolStockDistribution::SHUFFLE;
    if (!logic->PressStock(Random::Shared())) return false;
    if (shuffle) {
        // The tableau's cards gather at the stock and come back with their new values.
        PlaySound("cardShuffle1");
        const Vec2 at = TableToWorld(variant->piles[static_cast<size_t>(s)].x,
                                     variant->piles[static_cast<size_t>(s)].y);
        for (int t : variant->tabPiles)
            for (int id : logic->cards(t)) {
                CardView& v = views_[static_cast<size_t>(id)];
                // pos is set as well, because Layout restarts a flight from pos if the card's
                // target has changed. The others keep this flight of half a second after a short
                // delay.
                v.from = {at.x, at.y, v.to.z};
                v.pos = v.from;
                v.t = 0;
                v.delay = 0.05f;
                v.speed = 2;
                v.flying = true;
            }
    }
    MoveMade();
    return true;
}

// Plays a given move by the same paths as the player's input and returns whether it was accepted.
// An accepted move starts the settle cycle, so the next call is refused until the table is at
// rest.
bool BoSolGame::PlayMove(const BoSolMove& m) {
    if (!isAnyMoveAllowed()) return false;
    switch (m.type) {
        case BoSolMoveType::CARD:
            if (!logic->CanCardBeInteracted(m.card) || !logic->CanDropCardHere(m.pile, m.card))
                return false;
            if (!logic->MoveCard(m.card, m.pile)) return false;
            MoveMade();
            return true;
        case BoSolMoveType::STOCK:
            return PressStock();
        case BoSolMoveType::ACES_UP:
            return ClickCard(m.card);
        case BoSolMoveType::PIRAMID:
            if (m.card2 < 0) return ClickCard(m.card);
            // An old pick is cleared so that the first click picks card and the second one
            // completes the pair.
            piramidPicked = -1;
            return ClickCard(m.card) && ClickCard(m.card2);
    }
    return false;
}

// ---- Buttons ----

void BoSolGame::GoUndo() {
    if (!isAnyMoveAllowed() || held_ >= 0) return;
    UiHooks::Click();
    // isAnythingGoingOn is left alone after this, so no settle cycle runs: auto-play does not at
    // once repeat what was taken back, and no new state is added to the history.
    undo.Undo(*logic);
    piramidPicked = -1;
    // The old hint may name cards that now lie elsewhere, so it is searched for again.
    hint = FindBoSolHint(*logic, Random::Shared());
    if (noMoves_) noMoves_->SetActive(false);
    Layout(true);
}

void BoSolGame::GoRedo() {
    if (!isAnyMoveAllowed() || held_ >= 0) return;
    UiHooks::Click();
    // With nothing to redo, the table and the hint stay as they are.
    if (!undo.Redo(*logic)) return;
    piramidPicked = -1;
    hint = FindBoSolHint(*logic, Random::Shared());
    if (noMoves_) noMoves_->SetActive(hint.type == BoSolHintType::NONE);
    Layout(true);
}

void BoSolGame::GoHint() {
    if (!isAnyMoveAllowed()) return;
    UiHooks::Click();
    hint = FindBoSolHint(*logic, Random::Shared());
    // Without a move the notice and the lose pop-up take the place of a blink.
    if (hint.type == BoSolHintType::NONE) {
        if (noMoves_) noMoves_->SetActive(true);
        Lose();
        return;
    }
    // Starts dark and heads for full strength; UpdateMarkers counts the three blinks down.
    hintAlpha_ = 0;
    hintTarget_ = 1;
    hintBlinks_ = 3;
}

void BoSolGame::UpdateMarkers(float dt) {
    // A soft shadow under the lifted cards.
    if (shadow_) {
        shadow_->SetActive(held_ >= 0);
        if (held_ >= 0) {
            // First the box around the card centres, then one card more in each direction: a
            // single card gives exactly its own size.
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (int c : heldGroup_) {
                const Vec3 p = views_[static_cast<size_t>(c)].pos;
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            const float w = x1 - x0 + unit_, h = y1 - y0 + unit_ * kCardAspect;
            // Shifted a little to the right and down, and just behind the held cards at -3.
            shadow_->transform.localPosition = {(x0 + x1) / 2 + 0.08f * unit_,
                                                (y0 + y1) / 2 - 0.1f * unit_, -2.9f};
            shadow_->transform.scale = {w, h};
        }
    }
    // The pyramid selection.
    if (selection_) {
        // The picked card may have left the piles by a discard, and the marker goes with it.
        const bool on = piramidPicked >= 0 && logic->pileOf(piramidPicked) >= 0;
        selection_->SetActive(on);
        if (on) {
            const Vec3 p = views_[static_cast<size_t>(piramidPicked)].pos;
            // In front of its own card but behind the next slot, which is 0.01 nearer.
            selection_->transform.localPosition = {p.x, p.y, p.z - 0.005f};
            selection_->transform.scale = {unit_ * 1.08f, unit_ * kCardAspect * 1.06f};
        }
    }
    // The hint blinks three times: up in half a second, down in a quarter.
    if (hintMarker_ && hintBlinks_ > 0) {
        // hintTarget_ gives the direction, 1 for brighter and 0 for darker. A blink counts as done
        // when it is dark again, and after the last one the marker is switched off.
        if (hintAlpha_ < hintTarget_) {
            hintAlpha_ = std::min(hintTarget_, hintAlpha_ + 2 * dt);
            if (hintAlpha_ >= hintTarget_) hintTarget_ = 0;
        } else {
            hintAlpha_ = std::max(hintTarget_, hintAlpha_ - 4 * dt);
            if (hintAlpha_ <= hintTarget_) {
                if (--hintBlinks_ > 0) hintTarget_ = 1;
            }
        }
        Vec3 at{0, 0, 0};
        // A hint for a card marks that card; otherwise the marker lies on the hint's pile, if it
        // has one.
        if (hint.type == BoSolHintType::CARD && hint.card >= 0)
            at = views_[static_cast<size_t>(hint.card)].pos;
        else if (hint.pile >= 0)
            at = piles_[static_cast<size_t>(hint.pile)].node->transform.localPosition;
        hintMarker_->transform.localPosition = {at.x, at.y, -2.f};
        hintMarker_->transform.scale = {unit_ * 1.1f, unit_ * kCardAspect * 1.08f};
        hintMarker_->sprite()->alpha = hintAlpha_;
        hintMarker_->SetActive(hintAlpha_ > 0);
    } else if (hintMarker_) {
        hintMarker_->SetActive(false);
    }
    // The keyboard's pile.
    if (focusMarker_) {
        const bool on = focusPile >= 0 && focusPile < static_cast<int>(piles_.size());
        focusMarker_->SetActive(on);
        if (on) {
            Vec3 at = piles_[static_cast<size_t>(focusPile)].node->transform.localPosition;
            // Follows the top card, or the pile's own place when the pile is empty.
            if (!logic->isEmpty(focusPile))
                at = views_[static_cast<size_t>(logic->top(focusPile))].pos;
            focusMarker_->transform.localPosition = {at.x, at.y, -2.5f};
            focusMarker_->transform.scale = {unit_ * 1.12f, unit_ * kCardAspect * 1.09f};
        }
    }
}

// Swaps in the deal that the search found; without a search it does nothing. get waits until the
// thread has finished and leaves search_ invalid, so the destructor has nothing more to wait for.
void BoSolGame::TakeWinnableDeal() {
    if (!search_.valid()) return;
    std::tie(dealSeed, dealIsWon) = search_.get();
    if (!dealIsWon) Log("bonus games: no winnable deal found in time; a plain deal");
    // The seed is used even when no win was found. Seeding deal_ with it makes StartCards lay out
    // the cards for that seed.
    deal_.Seed(dealSeed);
    // The variant is the same, so the card ids still match the nodes in views_.
    logic = std::make_unique<BoSolLogic>(*variant);
    logic->StartCards(deal_);
}

void BoSolGame::GoNewGame() {
    if (container && container->isAnyPopUp()) return;
    UiHooks::Click();
    Confirm("AreYouSureToStartNewMini", true, [] {
        if (GlobalObject* g = GlobalObject::instance) g->ChangeScene("BonusSolitaires");
    });
}

void BoSolGame::GoTryAgain() {
    if (container && container->isAnyPopUp()) return;
    // Before the first AfterMove there is no levelCopy to go back to.
    if (state != BoSolGameState::NORMAL || !isFullyStarted) return;
    UiHooks::Click();
    Confirm("AreYouSureToStartNewMini", true, [] {
        if (BoSolGame* g = BoSolGame::instance) g->StartTheSameGame();
    });
}

// Goes back to the opening position and starts the history and the time anew. A choice to ignore
// losing stays in force.
void BoSolGame::StartTheSameGame() {
    if (!isFullyStarted) return;
    levelCopy.Run(*logic);
    // The history is emptied first, so the restored position becomes its first entry and Undo
    // cannot reach the abandoned attempt.
    undo.ClearUndo();
    undo.SaveState(*logic);
    levelCopy = undo.undos.front();
    if (timer) timer->ResetTime();
    if (timer) timer->isPaused = false;
    won_ = lost_ = false;
    piramidPicked = -1;
    if (noMoves_) noMoves_->SetActive(false);
    hint = FindBoSolHint(*logic, Random::Shared());
    Layout(true);
    const GlobalObject* g = GlobalObject::instance;
    // The state is already saved and the hint found, so a settle cycle is needed only if an
    // automatic move is waiting.
    if ((!g || g->isAutoPlay) && logic->AutoMove()) isAnythingGoingOn = true;
}

void BoSolGame::GoBack() {
    if (container && container->isAnyPopUp()) return;
    UiHooks::Click();
    Confirm("AreYouSureBackMini", true, [] {
        if (BoSolGame* g = BoSolGame::instance) g->LeaveTheGame();
    });
}

// Returns to where the game was opened from: the map, or else the main menu, where the static flag
// asks for the bonus games window after the scene change.
void BoSolGame::LeaveTheGame() {
    GlobalObject* g = GlobalObject::instance;
    Profile* p = CurrentProfile();
    if (!g) return;
    if (p && p->bonusSolitaireOut == BonusScreenOut::MAP) {
        g->ChangeScene(isSolitaireCE() ? "CEMap" : "MapScreen");
        return;
    }
    GlobalObject::showBonusGamesWindowOnMainMenu = true;
    g->ChangeScene(isSolitaireCE() ? "CEScreen" : "TitleScreen");
}

void BoSolGame::GoTimerOn() {
    if (container && container->isAnyPopUp()) return;
    GlobalObject* g = GlobalObject::instance;
    if (!g) return;
    UiHooks::Click();
    // Switching off works at once and just shows a notice. Switching on asks first, because it
    // restarts the deal so that the time covers the whole game.
    if (g->isBonusSolitaireTimer) {
        g->isBonusSolitaireTimer = false;
        if (timerTick_) timerTick_->SetActive(false);
        Confirm("TimerOffInfo", false, nullptr);
        return;
    }
    Confirm("TimerOnInfo", true, [] {
        GlobalObject* gg = GlobalObject::instance;
        BoSolGame* game = BoSolGame::instance;
        if (!gg || !game) return;
        gg->isBonusSolitaireTimer = true;
        if (game->timerTick_) game->timerTick_->SetActive(true);
        game->StartTheSameGame();
    });
}

void BoSolGame::SwitchAutoPlay() {
    GlobalObject* g = GlobalObject::instance;
    if (!g || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    g->isAutoPlay = !g->isAutoPlay;
    if (autoTick_) autoTick_->SetActive(g->isAutoPlay);
    g->SaveAll();
    // Acts on the current position at once. Without an automatic move no cycle starts, since it
    // would save the same position again for Undo.
    if (g->isAutoPlay && isAnyMoveAllowed() && logic->AutoMove()) isAnythingGoingOn = true;
}

void BoSolGame::RefreshBest() {
    if (!variant) return;
    const BonusHighscoreData& d = BonusHighscores::Of(highscoreContainer, index);
    // The list can be empty or its first entry null, and both count as no time yet.
    const bool any = !d.records.empty() && d.records[0];
    if (bestText_)
        bestText_->text()->text =
            any ? UiHooks::Text("MiniBestTimes") + " " + d.records[0]->time.value_or("") : "";
    if (resetButton_) resetButton_->SetActive(any);
}

void BoSolGame::GoResetTimes() {
    if (container && container->isAnyPopUp()) return;
    UiHooks::Click();
    Confirm("MiniResetAreYouSure", true, [] {
        BoSolGame* g = BoSolGame::instance;
        if (!g) return;
        BonusHighscores::Reset(BonusHighscores::Of(g->highscoreContainer, g->index));
        g->RefreshBest();
    });
}

// ---- Winning and losing ----

void BoSolGame::Win() {
    // The rewards below are given once per deal; StartTheSameGame clears the flag.
    if (won_) return;
    won_ = true;
    if (timer) timer->isPaused = true;
    Profile* p = CurrentProfile();
    std::string recordTime;
    BonusHighscoreData& list = BonusHighscores::Of(highscoreContainer, index);
    // A time is entered only while the timer is switched on. recordTime stays empty unless the
    // list accepts it.
    if (timer && timer->isSwitchOn()) {
        const std::string name = p && p->profileName ? *p->profileName : "";
        if (BonusHighscores::AddNewRecord(list, name, timer->timer, timer->text))
            recordTime = timer->text;
    }
    if (p) {
        p->bonusGamesWon += 1;
        AwardHooks::CheckBonusGamesWon(*p);
        p->AddCash(20);
    }
    BonusHighscores::Save(Engine::Get().storage(), highscoreContainer);
    RefreshBest();
    if (ProfileManager* pm = ProfileManager::instance) pm->Save();
    if (summary) {
        summary->SetData(&list, recordTime);
        summary->onMainMenu = [] {
            if (BoSolGame* g = BoSolGame::instance) g->LeaveTheGame();
        };
        summary->onNewGame = [] {
            if (GlobalObject* g = GlobalObject::instance) g->ChangeScene("BonusSolitaires");
        };
        summary->Show();
    }
}

void BoSolGame::Lose() {
    // ignoreLose silences the pop-up for as long as this screen lives, lost_ just until the next
    // move or restart.
    if (won_ || ignoreLose || (summary && summary->isWin()) || lost_) return;
    lost_ = true;
    if (!losePopUp) return;
    Profile* p = CurrentProfile();
    losePopUp->SetReturnToMap(p && p->bonusSolitaireOut == BonusScreenOut::MAP);
    losePopUp->onBack = [] {
        if (BoSolGame* g = BoSolGame::instance) g->LeaveTheGame();
    };
    losePopUp->onNewGame = [] {
        if (GlobalObject* g = GlobalObject::instance) g->ChangeScene("BonusSolitaires");
    };
    losePopUp->onIgnore = [] {
        if (BoSolGame* g = BoSolGame::instance) g->ignoreLose = true;
    };
    losePopUp->Show();
}

void BoSolGame::OnLock() {
    if (timer) timer->isPaused = true;
}

void BoSolGame::OnUnLock() {
    // After a win the clock stays stopped, even when the lock ends.
    if (timer && !won_) timer->isPaused = false;
}

// ---- Keys ----

std::vector<int> BoSolGame::FocusablePiles() const {
    std::vector<int> out;
    for (int p = 0; p < static_cast<int>(piles_.size()); ++p) {
        const BoSolPileDef& d = variant->piles[static_cast<size_t>(p)];
        // The stock can be chosen even when empty, because its place takes presses then too. Other
        // piles need a top card that can be played.
        if (d.kind == BoSolPileKind::STOCK) {
            if (d.imageType != PileImageType::NONE) out.push_back(p);
            continue;
        }
        if (!logic->isEmpty(p) && logic->CanCardBeInteracted(logic->top(p))) out.push_back(p);
    }
    return out;
}

void BoSolGame::UpdateKeys() {
    const Input& in = Engine::Get().input;
    if (state != BoSolGameState::NORMAL || GlobalObject::isFading()) return;
    if (container && (container->isLocked() || container->isAnyPopUp())) return;
    if (in.isKeyReleased(Key::ESCAPE)) GoBack();
    if (in.isKeyReleased(Key::Z)) {
        // Z alone undoes and Shift with Z redoes; Ctrl with Y redoes as well.
        if (in.isKeyDown(Key::SHIFT))
            GoRedo();
        else
            GoUndo();
    }
    if (in.isKeyReleased(Key::Y) && in.isKeyDown(Key::CTRL)) GoRedo();
    if (in.isKeyReleased(Key::H)) GoHint();
    if (in.isKeyPressed(Key::SPACE)) PressStock();
    // The arrows of both axes step through one list in pile order, and the ends wrap round.
    const bool next =
        in.isKeyPressed(Key::TAB) || in.isKeyPressed(Key::RIGHT) || in.isKeyPressed(Key::DOWN);
    const bool prev = in.isKeyPressed(Key::LEFT) || in.isKeyPressed(Key::UP);
    if (next || prev) {
        const auto piles = FocusablePiles();
        if (!piles.empty()) {
            auto it = std::find(piles.begin(), piles.end(), focusPile);
            // Shift with Tab also sets next, so the direction is settled here.
            const bool back = prev || (in.isKeyPressed(Key::TAB) && in.isKeyDown(Key::SHIFT));
            // Nothing chosen yet, or a pile that can no longer be played: start from the end that
            // suits the direction.
            if (it == piles.end())
                focusPile = back ? piles.back() : piles.front();
            else if (back)
                focusPile = it == piles.begin() ? piles.back() : *(it - 1);
            else
                focusPile = it + 1 == piles.end() ? piles.front() : *(it + 1);
        }
    }
    // Enter works like a click on the chosen pile, and ClickCard checks again whether its top card
    // can be played.
    if (in.isKeyPressed(Key::ENTER) && focusPile >= 0) {
        const BoSolPileDef& d = variant->piles[static_cast<size_t>(focusPile)];
        if (d.kind == BoSolPileKind::STOCK)
            PressStock();
        else if (!logic->isEmpty(focusPile))
            ClickCard(logic->top(focusPile));
    }
}

}  // namespace ks

namespace ks {

namespace {

// Shows the menu once, as soon as the fade is over. Update keeps being called afterwards, so done_
// stops it from opening again.
class OpenMenuAtStart : public Behaviour {
  public:
    explicit OpenMenuAtStart(BonusGamesPopUp& menu) : menu_(menu) {}
    void Update(float) override {
        if (done_ || GlobalObject::isFading()) return;
        done_ = true;
        menu_.Show();
    }

  private:
    // Not owned; the menu must live as long as this behaviour.
    BonusGamesPopUp& menu_;
    bool done_ = false;
};

}  // namespace

// Registers a scene with just a backdrop and the bonus games menu. The flag is captured by value
// because the builder runs later, after this call has returned.
void BonusGamesMenuPreview::Register(bool collectors) {
    SceneRegistry::Shared().Register(kName, [collectors](Scene& scene) {
        Node& root = scene.root();
        Node& back = root.AddChild("Backdrop");
        back.SetLayer("Background");
        back.transform.localPosition.z = 5;
        back.AddSprite(Image::FromSvg("bonus-menu-felt",
                                      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 9' "
                                      "width='1600' height='900'><rect width='16' height='9' "
                                      "fill='#1d5630'/></svg>"),
                       {17.7778f, 10});
        back.Add<CoverScreen>(17.7778f, 10.f);
        Node& canvas = root.AddChild("Canvas");
        canvas.SetLayer("UI");
        UIContainer& container = canvas.Add<UIContainer>();
        container.darker = &Darker::Create(canvas, -0.005f);
        BonusGamesPopUp& menu =
            BonusGamesPopUp::Create(canvas, container, BonusScreenOut::MAIN_MENU, collectors);
        canvas.Add<OpenMenuAtStart>(menu);
    });
}

}  // namespace ks
