/*
 * Builds the play screen as a node tree: a backdrop, a UI canvas, and a table that carries the
 * board, the stock and the waste. Registering it also installs callbacks through which the profile
 * code and the card design selector reach the running GameLogic. Build creates the parts first,
 * then hands their addresses to GameLogic, lays the head-up display over them and starts the game
 * as its last step, when every pointer is set. Sizes and places are in world units, on a view
 * 17.7778 wide and 10 high.
 */
#include "maingame/main_game_screen.h"
#include "features/cards_selector.h"

#include <string>
#include <vector>

#include <algorithm>

#include "castles/castle_picture_format.h"
#include "engine/engine.h"
#include "features/summary.h"
#include "maingame/board.h"
#include "maingame/card_geometry.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/keyboard_play.h"
#include "maingame/main_game_art.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_tips.h"
#include "maingame/main_game_ui.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table.h"
#include "maingame/undo.h"
#include "maingame/waste.h"
#include "profile/profile_manager.h"
#include "profile/records/profile_hooks.h"
#include "ui/screen_anchor.h"

namespace ks {

namespace {

// The campaign's castle as it stands: its scenery and the parts the player has built, one
// sprite per image under `back`, the frame fitted to 10 units of height. False when the
// picture is not there.
bool AddCastle(Node& back, const Profile& p) {
    const bool ce = MainGameProfile::isCollectors(p);
    int number = ce ? p.currCollectorsCastle : p.currStandardCastle;
    // A number below the campaign's first castle is raised to it, so a picture name can still be
    // formed: standard 0 becomes 1, and collectors 0 to 5 become 6.
    if (!ce && number == 0) number = 1;
    if (ce && number <= 5) number = 6;
    const std::string name =
        (ce ? "Castles/Collectors/Castle-" : "Castles/Standard/Castle-") + std::to_string(number);
    auto text = Engine::Get().resources().ReadText(name);
    if (!text) return false;
    Castle castle;
    if (!ReadCastlePicture(*text, castle)) return false;
    const ProfileFlow flow = ce ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
    // Picture units per world unit. A castle 1000 high gives 100, so an image 250 wide is drawn
    // 2.5 wide.
    const float unit = castle.height / 10.f;
    std::vector<int> built;
    for (const CastleObject& o : castle.objects)
        if (p.isCastleObjectBuild(flow, number, o.objectId)) built.push_back(o.objectId);
    int order = 0;
    for (const CastleBase* e : castle.allElements) {
        // Only images are tied to a building. One whose object is not built yet is skipped, while
        // elements of other types are drawn whatever the player has built.
        if (const auto* img = dynamic_cast<const CastleImage*>(e))
            if (std::find(built.begin(), built.end(), img->objectId) == built.end()) continue;
        Node& n = back.AddChild(e->name);
        // Each drawn element lies 0.001 nearer than the one before, so the list order is the paint
        // order. The vignette lies at -0.9, which leaves room for 899 elements behind it.
        n.transform.localPosition = {(e->x - castle.centerX) / unit, (e->y - castle.centerY) / unit,
                                     -0.001f * static_cast<float>(++order)};
        n.AddSprite(Image::FromSvg("castle-" + std::to_string(number) + "-" + e->name, e->svg),
                    {static_cast<float>(e->width) / unit, static_cast<float>(e->height) / unit});
    }
    back.Add<CoverScreen>(castle.width / unit, 10.f);
    return true;
}

// The static flag makes a second call harmless, so Register and Build can both call this. The
// callbacks look up GameLogic::instance when they run, not now, and so keep working from one
// screen to the next.
void HookProfile() {
    static bool done = false;
    if (done) return;
    done = true;
    ProfileManager::isMainGameRunning = [] { return GameLogic::instance != nullptr; };
    ProfileHooks::Shared().rebuildLevel = [](Level& l) {
        GameLogic* g = GameLogic::instance;
        // Compared by address: a Level other than the one being played is left alone.
        if (g && g->level.get() == &l) g->RebuildLevelData();
    };
    // A card design picked in play shows on every card at once.
    CardsSelector::onDesignChanged = [] {
        if (GameLogic* g = GameLogic::instance) g->UpdateAllSetRelatedImages();
    };
}

}  // namespace

void MainGameScreen::Register() {
    HookProfile();
    SceneRegistry::Shared().Register("MainGame", &MainGameScreen::Build);
}

void MainGameScreen::Build(Scene& scene) {
    HookProfile();
    Node& root = scene.root();
    Engine& engine = Engine::Get();
    const Profile& profile = MainGameProfile::Get();
    // Pictures are only worth making when something paints them.
    const bool painted = engine.backend().painter() != nullptr || !engine.backend().isHeadless();

    Node& back = root.AddChild("Backdrop");
    back.SetLayer("Background");
    back.transform.localPosition.z = 5;
    // AddCastle returns false before it adds a node, so the plain backdrop never ends up mixed
    // with half a castle.
    if (!painted || !AddCastle(back, profile)) {
        back.AddSprite(MainGameArt::Backdrop(MainGameProfile::isCollectors(profile)),
                       {17.7778f, 10});
        back.Add<CoverScreen>(17.7778f, 10.f);
    }
    Node& vignette = back.AddChild("Vignette");
    vignette.transform.localPosition.z = -0.9f;
    vignette.AddSprite(MainGameArt::Vignette(), {17.7778f, 10});

    Node& canvas = root.AddChild("Canvas");
    canvas.SetLayer("UI");
    // Must come before the tray below, which takes its picture from SolitaireAssets::instance.
    SolitaireAssets& assets = canvas.Add<SolitaireAssets>();
    (void)assets;

    Node& tableNode = root.AddChild("Table");
    tableNode.SetLayer("game");
    tableNode.Add<Table>();
    Board& board = tableNode.AddChild("Board").Add<Board>();

    Node& deckNode = tableNode.AddChild("Deck");
    deckNode.transform.localPosition = {kDrawPointX, kDrawPointY, 0.1f};
    Deck& deck = deckNode.Add<Deck>();
    deck.drawPoint = deckNode.transform.localPosition;
    deck.endHandPoint = {kDrawPointX, kDrawPointY, 0};
    const float fanWidth = 1.18f;
    // Covers the whole fan, not just its first card. Centred at 0.59, the box runs from 0.1 left
    // of the first card's edge to 0.1 right of a card placed 1.18 further along.
    deckNode.AddCollider(
        {fanWidth + card_geometry::kCardWidth + 0.2f, card_geometry::kCardHeight + 0.2f},
        {fanWidth / 2, 0});
    // MainGameUI::UpdateSetImages finds this node by the name "Tray" when the card design changes.
    Node& tray = deckNode.AddChild("Tray");
    tray.transform.localPosition = {fanWidth / 2, -0.02f, 0.2f};
    tray.AddSprite(SolitaireAssets::instance->GetDeckImage(), {2.75f, 2.06f});
    deck.renderers.push_back(&tray);

    Node& timer = deckNode.AddChild("TimeCounter");
    timer.transform.localPosition = {-0.55f, 0.85f, -0.3f};
    timer.AddSprite(MainGameArt::TimerDisc(), {0.62f, 0.62f});
    // MainGameUI::Update finds this node by its name to write the seconds left; the "7" only
    // stands until then.
    Node& secs = timer.AddChild("Seconds");
    secs.transform.localPosition.z = -0.01f;
    Text& st = secs.AddText("7", 0.34f, Font::SANS_BOLD);
    st.color = Color::White();
    deck.timeCounter = &timer;

    Node& wasteNode = tableNode.AddChild("Waste");
    wasteNode.transform.localPosition = {kWastePointX, kWastePointY, 0.1f};
    Waste& waste = wasteNode.Add<Waste>();
    waste.wastePoint = wasteNode.transform.localPosition;
    Node& slot = wasteNode.AddChild("Slot");
    slot.transform.localPosition.z = 0.2f;
    slot.AddSprite({}, {card_geometry::kCardWidth + 0.12f, card_geometry::kCardHeight + 0.12f})
        .color = Color::Hex(0x0a1a10, 0.35f);

    MainGameUI& ui = canvas.Add<MainGameUI>();
    Undo& undo = canvas.Add<Undo>();
    GameLogic& game = canvas.Add<GameLogic>();
    canvas.Add<KeyboardPlay>();
    game.board = &board;
    game.deck = &deck;
    game.waste = &waste;
    game.undo = &undo;
    game.ui = &ui;
    ui.gameControllers.push_back(&game);
    // The deck has to be on the table by now, because Build makes the power-up panel, the stock
    // offers and the wild card row only when Deck::instance is set.
    ui.Build(canvas, tableNode);
    Summary::Create(canvas, ui);
    MainGameTips::AddTo(root);
    ui.timeCounter = &timer;
    // Passes on the current window size once by hand, so that the table is fitted before play
    // starts and need not wait for a resize.
    if (Table::instance)
        Table::instance->OnResize(engine.camera().pixelWidth(), engine.camera().pixelHeight());
    game.StartScreen();
}

}  // namespace ks
