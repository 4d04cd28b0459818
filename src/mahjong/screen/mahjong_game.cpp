/*
 * Runs the mahjong screen: it builds the scene, deals a layout, turns clicks and keys into board
 * moves and shows the outcome. Build creates the nodes and makes the first deal; Deal hands the
 * loaded level to SetLevel, which makes one view per board tile. A move that changes the tiles is
 * made on the board first, then Refresh brings the views in line. Update polls window size and
 * keys and runs the animations. Win and Lose open pop-ups that lead to StartGameAgain or
 * LeaveTheGame, and callbacks find the screen through MahjongGame::instance.
 */
#include "mahjong/screen/mahjong_game.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "art/mahjong/mahjong_tiles.h"
#include "art/ui/ui_art.h"
#include "bonus/bonus_games_pop_up.h"
#include "bonus/bonus_highscores.h"
#include "bonus/bonus_keys.h"
#include "bonus/bonus_pop_ups.h"
#include "bonus/game_timer.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "mahjong/mahjong_deal.h"
#include "mahjong/mahjong_highscores.h"
#include "mahjong/mahjong_settings.h"
#include "mahjong/screen/mahjong_help_pop_up.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

using Box = art::MahjongTileBox;
// Heights in world units kept clear at the top and bottom. LayoutTiles fits the table between
// them, and the labels and buttons are centred in them.
constexpr float kTopBar = 0.95f, kBottomBar = 1.0f;
// Table units per source pixel (10 units for the design's 1080 pixels).
constexpr float kUnitsPerPixel = 10.0f / 1080.0f;
// Colour factor for tiles that can't be taken, applied only while the light setting is on.
constexpr float kBlockedBrightness = 0.7f;

// Stays silent when there is no sound manager or it finds no clip of that name.
void PlaySound(const char* name) {
    if (SoundManager* s = SoundManager::instance)
        if (ClipRef* c = s->FindSound(name)) s->PlaySound(*c);
}

// Prefers the global object's pop-up, then the shared one; with neither, the action runs at once
// without a question. The answer comes later, so the callbacks passed in here capture nothing and
// look the game up when they run.
void Confirm(const std::string& key, std::function<void()> onOk) {
    GlobalObject* g = GlobalObject::instance;
    InfoPopUp* info = g ? g->infoPopUp() : InfoPopUp::instance;
    if (!info) info = InfoPopUp::instance;
    if (!info) {
        if (onOk) onOk();
        return;
    }
    info->SetData(key, true, true, std::move(onOk), nullptr);
    info->Show();
}

ImageRef TileImage(int kind) {
    return Image::FromSvg("mahjong-tile-" + std::to_string(kind), art::MahjongTileSvg(kind));
}

// Forwards a release on a free tile to the game.
class TileInput : public Behaviour {
  public:
    // The index is the tile's place on the board and stays fixed for the node's life, since
    // SetLevel makes new nodes for each deal.
    explicit TileInput(int tile) : tile_(tile) {}
    void OnPointerRelease(const PointerEvent&) override {
        if (MahjongGame* g = MahjongGame::instance) g->TokenClicked(tile_);
    }

  private:
    int tile_;
};

Profile* CurrentProfile() {
    return ProfileManager::profile;
}

// A layout in miniature for the bonus games menu: every tile's face where the layout puts
// it, the upper layers lighter and lifted a little, on the felt of the menu's icons.
ImageRef LayoutIcon(int layoutNumber) {
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 140' width='200' "
           "height='140'><rect x='2' y='2' width='196' height='136' rx='14' fill='#236b3b' "
           "stroke='#f3e6c0' stroke-width='4'/>";
    // A layout that can't be read, or has no tiles, leaves the bare felt. Null tokens are skipped.
    if (auto level = MahjongDeal::ReadLevel(Engine::Get().resources(), layoutNumber)) {
        std::vector<const MahjongLevelToken*> tiles;
        for (const auto& t : level->tokens)
            if (t) tiles.push_back(t.get());
        // SVG paints later shapes over earlier ones, so the bottom layer goes first. The stable
        // sort keeps the layout's own order within a layer.
        std::stable_sort(tiles.begin(), tiles.end(),
                         [](auto* a, auto* b) { return a->layer < b->layer; });
        constexpr float kW = static_cast<float>(Box::kFaceW), kH = static_cast<float>(Box::kFaceH);
        constexpr float kLift = 6;  // source pixels per layer
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        // Finds the extent of the lifted faces in source pixels. baseY grows downward, so
        // subtracting moves a tile up: one on layer 2 shifts 12 pixels up and to the left.
        for (const MahjongLevelToken* t : tiles) {
            const float x = static_cast<float>(t->baseX) - kLift * static_cast<float>(t->layer);
            const float y = static_cast<float>(t->baseY) - kLift * static_cast<float>(t->layer);
            x0 = std::min(x0, x - kW / 2);
            x1 = std::max(x1, x + kW / 2);
            y0 = std::min(y0, y - kH / 2);
            y1 = std::max(y1, y + kH / 2);
        }
        if (!tiles.empty()) {
            // One factor for both axes keeps the proportions. An extent of 1760 by 580 pixels
            // gives min(0.1, 0.2) = 0.1, and ox and oy then put its middle at (100, 70), the
            // middle of the view.
            const float s = std::min(176 / (x1 - x0), 116 / (y1 - y0));
            const float ox = 100 - (x0 + x1) / 2 * s, oy = 70 - (y0 + y1) / 2 * s;
            // One shade per layer; the clamp below gives layers above 4 the last one.
            static const char* kShades[] = {"#e9dfc4", "#f2ead3", "#f8f2e2", "#fdf9ee", "#ffffff"};
            for (const MahjongLevelToken* t : tiles) {
                const float lift = kLift * static_cast<float>(t->layer);
                const float x = (static_cast<float>(t->baseX) - lift - kW / 2) * s + ox;
                const float y = (static_cast<float>(t->baseY) - lift - kH / 2) * s + oy;
                svg << "<rect x='" << x << "' y='" << y << "' width='" << kW * s << "' height='"
                    << kH * s << "' rx='" << kW * s * 0.15f << "' fill='"
                    << kShades[std::clamp(t->layer, 0, 4)]
                    << "' stroke='#5a4a2a' stroke-width='0.8'/>";
            }
        }
    }
    svg << "</svg>";
    return Image::FromSvg("mahjong-menu-icon-" + std::to_string(layoutNumber), svg.str());
}

// The face's middle sits this far from the picture's middle (world units per table unit).
Vec2 FaceOffset() {
    // Picture y runs down and world y up, hence the minus sign. Board positions refer to a tile's
    // face but sprites are placed by the whole picture, so the offset is taken off when a tile is
    // placed and added back, times scale_, when its face is looked up.
    const float fx = static_cast<float>(Box::kFaceX + Box::kFaceW / 2 - Box::kBoxW / 2);
    const float fy = static_cast<float>(Box::kFaceY + Box::kFaceH / 2 - Box::kBoxH / 2);
    return {fx * kUnitsPerPixel, -fy * kUnitsPerPixel};
}

// The whole picture with the tile's body, in table units; the markers and glows use the same size
// so that they line up with the tile.
Vec2 BoxSize() {
    return {static_cast<float>(Box::kBoxW) * kUnitsPerPixel,
            static_cast<float>(Box::kBoxH) * kUnitsPerPixel};
}

}  // namespace

MahjongGame::MahjongGame() : SingleInstance(this) {}
MahjongGame::~MahjongGame() {
    // The action list is static and got a callback capturing this in Start, so it is told when the
    // screen goes away.
    actions.OnScreenEnded(this);
}

// Has to run before the scene is opened by name. It also lends the bonus games menu the function
// that draws its mahjong icons.
void MahjongGame::Register() {
    SceneRegistry::Shared().Register(kName, &MahjongGame::Build);
    BonusGamesPopUp::mahjongIcon = &LayoutIcon;
}

// Deal comes last because it lays out and refreshes the tiles at once: SetLevel needs tableNode_,
// and LayoutTiles scales both markers without a null check.
void MahjongGame::Build(Scene& scene) {
    Node& root = scene.root();
    Node& back = root.AddChild("Backdrop");
    back.SetLayer("Background");
    back.transform.localPosition.z = 5;
    back.AddSprite(Image::FromSvg("mahjong-table", art::MahjongTableSvg()), {17.7778f, 10});
    back.Add<CoverScreen>(17.7778f, 10.f);

    Node& canvas = root.AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& container = canvas.Add<UIContainer>();
    MahjongGame& game = canvas.Add<MahjongGame>();
    game.container = &container;
    container.gameControllers.push_back(&game);

    // The top bar: back, the layout's name, the counters, the best time and the timer.
    Button& backButton = Button::CreateIcon(canvas, "Back", "back", 0.75f, [] {
        if (MahjongGame* g = MahjongGame::instance) g->GoBack();
    });
    backButton.node().Add<ScreenAnchor>(-1, 1, Vec2{0.55f, -kTopBar / 2});
    // h picks the left edge, the middle or the right edge as -1, 0 or 1, and x is the distance
    // from there. The vertical anchor is the top edge, so half the bar's height is taken off to
    // centre the text in the bar.
    auto label = [&canvas](const char* name, int h, float x, float size, Font font,
                           TextAlign align) -> Node& {
        Node& n = canvas.AddChild(name);
        n.Add<ScreenAnchor>(h, 1, Vec2{x, -kTopBar / 2});
        Text& t = n.AddText("", size, font);
        t.align = align;
        t.color = Color::Hex(0xfff1cc);
        t.outline = 0.06f;
        t.outlineColor = Color::Hex(0x0d2233);
        return n;
    };
    game.titleText_ = &label("Title", -1, 1.1f, 0.42f, Font::SERIF_BOLD, TextAlign::LEFT);
    game.pairsLabel_ = &label("Pairs", 0, -1.1f, 0.34f, Font::SANS_BOLD, TextAlign::CENTER);
    game.tilesLabel_ = &label("Tiles", 0, 1.1f, 0.34f, Font::SANS_BOLD, TextAlign::CENTER);
    game.bestText_ = &label("Best", 1, -1.75f, 0.3f, Font::SANS, TextAlign::RIGHT);
    Node& time = label("Time", 1, -0.35f, 0.46f, Font::SANS_BOLD, TextAlign::RIGHT);
    time.text()->text = "00:00";
    GameTimer& timer = canvas.Add<GameTimer>(TimerType::Mahjong);
    timer.timeLabel = &time;
    game.timer = &timer;

    // The buttons along the bottom.
    struct Item {
        const char* name;
        const char* key;
        void (MahjongGame::*action)();
        bool tick;
    };
    // The order matters: the loop below takes index 5 as the light check box and the other ticked
    // item as the solvable one.
    const Item items[] = {
        {"NewGame", "MiniNewGame", &MahjongGame::GoNewGame, false},
        {"Undo", "MiniUndo", &MahjongGame::GoUndo, false},
        {"Redo", "MiniRedo", &MahjongGame::GoRedo, false},
        {"Hint", "MiniHint", &MahjongGame::GoHint, false},
        {"Shuffle", "MahjongShuffle", &MahjongGame::GoShuffle, false},
        {"Light", "MahjongLight", &MahjongGame::SwitchTilesLight, true},
        {"Solvable", "MahjongSolvable", &MahjongGame::SwitchSolvable, true},
        {"Help", "MiniHelp", &MahjongGame::GoHelp, false},
        {"Reset", "MiniResetScores", &MahjongGame::GoReset, false},
    };
    constexpr int kItems = static_cast<int>(sizeof items / sizeof items[0]);
    const float wide = 2.3f, narrow = 1.15f, gap = 0.08f;
    // Starting at -gap cancels the gap added after the last button. Seven narrow and two wide
    // buttons give 8.05 + 4.6 + 8 * 0.08 = 13.29, so the row starts at -6.645 and is centred.
    float total = -gap;
    for (const Item& it : items) total += (it.tick ? wide : narrow) + gap;
    float x = -total / 2;
    for (int i = 0; i < kItems; ++i) {
        const Item& it = items[i];
        const float bw = it.tick ? wide : narrow;
        // Copied out because the button's callback outlives the local items table.
        auto action = it.action;
        Button& b = Button::Create(canvas, it.name, UiHooks::Text(it.key), {bw, 0.72f},
                                   ButtonLook::SECONDARY, [action] {
                                       if (MahjongGame* g = MahjongGame::instance) (g->*action)();
                                   });
        b.label()->Add<LangLocalize>(it.key);
        if (Text* lt = b.label()->text()) {
            lt->size = std::min(lt->size, 0.24f);
            // No wrapping while measuring, so that w is the width of the label on a single line.
            lt->wrapWidth = 0;
            const float room = bw - (it.tick ? 0.55f : 0.14f);
            const float w = Engine::Get().MeasureText(*lt).x;
            // Long labels take two lines, and shrink when two lines are not enough.
            if (w > room) {
                if (lt->text.find(' ') != std::string::npos) {
                    lt->wrapWidth = room;
                    lt->size = std::min(lt->size, 0.21f);
                    // Lines break at spaces, so two lines count as 1.7 widths rather than 2. On a
                    // narrow button room is 1.01: a label 2 units wide at 0.24 is 1.75 wide at
                    // 0.21, more than 1.717, and so shrinks a little further.
                    const float rest = w * lt->size / 0.24f;
                    if (rest > room * 1.7f) lt->size *= room * 1.7f / rest;
                } else {
                    lt->size *= room / w;
                }
            }
        }
        if (it.tick) {
            // The label moves right to make way for the box at the button's left end.
            b.label()->transform.localPosition.x += 0.2f;
            Node& tick = b.node().AddChild("Tick");
            tick.transform.localPosition = {-bw / 2 + 0.24f, 0, -0.01f};
            tick.AddSprite(Image::FromSvg("mahjong-tick-on", art::TickSvg(true)), {0.28f, 0.28f});
            (i == 5 ? game.lightTick_ : game.solvableTick_) = &tick;
        }
        // x is the button's left edge, while the anchor places its middle.
        b.node().Add<ScreenAnchor>(0, -1, Vec2{x + bw / 2, kBottomBar / 2});
        x += bw + gap;
    }

    container.darker = &Darker::Create(canvas, -0.005f);
    InfoPopUp::Create(canvas, container);
    game.summary = &BonusSummary::Create(canvas, container, false);
    game.losePopUp = &BonusLosePopUp::Create(canvas, container, false);
    game.tutorialPop = &MahjongTutorialPopUp::Create(canvas, container);

    Node& table = root.AddChild("Table");
    table.SetLayer("game");
    game.tableNode_ = &table;
    game.pickMarker_ = &table.AddChild("Picked");
    game.pickMarker_->AddSprite(Image::FromSvg("mahjong-selection", art::MahjongSelectionSvg()),
                                BoxSize());
    game.pickMarker_->SetActive(false);
    game.focusMarker_ = &table.AddChild("Focus");
    game.focusMarker_->AddSprite(Image::FromSvg("mahjong-focus", art::MahjongFocusSvg()),
                                 BoxSize());
    game.focusMarker_->SetActive(false);

    // Creating the screen: the light setting comes on, the layout is dealt and placed.
    Profile* p = CurrentProfile();
    // A level below 1 is corrected in the profile itself; one above the last layout is only
    // clamped for this screen. levelNumber has to stay within 1..kLayouts because levelNumber - 1
    // serves as an index.
    if (p && p->currMahjongLevel <= 0) p->currMahjongLevel = 1;
    game.levelNumber = std::clamp(p ? p->currMahjongLevel : 1, 1, MahjongDeal::kLayouts);
    if (GlobalObject* g = GlobalObject::instance) g->isMahjongLight = true;
    game.highscoreContainer = MahjongHighscores::Load(Engine::Get().storage());
    game.Deal();
}

// Reads the setting afresh, so a switch made during a deal counts from the next one. levelNumber
// is not changed here, which is why playing again deals the same layout. If the level can't be
// loaded, the table stays as it was.
void MahjongGame::Deal() {
    Engine& e = Engine::Get();
    solvableOnly_ = MahjongSettings::Load(e.storage()).isSolvableOnly;
    solvableDeal = solvableOnly_;
    auto level = MahjongDeal::LoadLevel(e.resources(), levelNumber, Random::Shared(), solvableDeal);
    if (!level) return;
    remLevel = *level;
    SetLevel(*level);
}

// The old pictures and glows are children of the tile nodes and go with them. The bursts hang on
// the table node instead and are kept for reuse.
void MahjongGame::ClearLevel() {
    for (TileView& v : views_)
        if (v.node) Engine::Get().Destroy(v.node);
    views_.clear();
}

// Replaces the whole table and resets what belonged to the last deal: undo steps, hint, focus and
// the won and lost flags. From here on views_[i] shows board tile i, so the two must keep the same
// size.
void MahjongGame::SetLevel(const MahjongLevel& level) {
    ClearLevel();
    board = MahjongBoard(level);
    board.ClearUndo();
    hint.reset();
    hintTimes_ = 0;
    hintA_ = dHintA_ = 0;
    focusTile = -1;
    won_ = lost_ = false;
    views_.assign(static_cast<size_t>(board.size()), {});
    const Vec2 box = BoxSize();
    const Vec2 off = FaceOffset();
    const Vec2 face{static_cast<float>(Box::kFaceW) * kUnitsPerPixel,
                    static_cast<float>(Box::kFaceH) * kUnitsPerPixel};
    for (int i = 0; i < board.size(); ++i) {
        TileView& v = views_[static_cast<size_t>(i)];
        Node& n = tableNode_->AddChild("Tile" + std::to_string(i + 1));
        n.AddSprite(TileImage(board.tile(i).kind), box);
        // Only the face takes the pointer, not the visible body. Size and offset are in table
        // units and grow with the node's scale.
        n.AddCollider(face, {off.x, off.y});
        n.Add<TileInput>(i);
        v.node = &n;
        v.shownKind = board.tile(i).kind;
        v.old = &n.AddChild("Old");
        // Children with a smaller z lie nearer the viewer: the old picture covers the tile, and
        // the glow at -0.002 covers both.
        v.old->transform.localPosition = {0, 0, -0.001f};
        v.old->AddSprite(TileImage(board.tile(i).kind), box);
        v.old->SetActive(false);
        v.glow = &n.AddChild("Hint");
        v.glow->transform.localPosition = {0, 0, -0.002f};
        v.glow->AddSprite(Image::FromSvg("mahjong-hint", art::MahjongHintSvg()), box);
        v.glow->SetActive(false);
    }
    LayoutTiles();
    Refresh();
}

// Runs for each new deal and when the window's pixel size changes. The size is stored before the
// check for an empty board, so that Update doesn't call this again on every frame.
void MahjongGame::LayoutTiles() {
    Engine& e = Engine::Get();
    lastWidth_ = e.camera().pixelWidth();
    lastHeight_ = e.camera().pixelHeight();
    if (board.size() == 0) return;
    // The layout's extent in table units, faces and bodies included.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    const Vec2 box = BoxSize(), off = FaceOffset();
    for (int i = 0; i < board.size(); ++i) {
        const MahjongTablePosition& p = board.tile(i).pos;
        // pos gives the middle of the face; cx and cy are the middle of the picture, which is what
        // the sprite needs.
        const float cx = p.x - off.x, cy = p.y - off.y;
        x0 = std::min(x0, cx - box.x / 2);
        x1 = std::max(x1, cx + box.x / 2);
        y0 = std::min(y0, cy - box.y / 2);
        y1 = std::max(y1, cy + box.y / 2);
    }
    const float camW = e.camera().width(), camH = e.camera().height;
    // For a camera 10 units high the table gets 10 - 0.95 - 1 - 0.2 = 7.85 units of height. A
    // layout 8 units high then has a scale of about 0.98, unless the width asks for less.
    const float areaW = camW - 0.4f, areaH = camH - kTopBar - kBottomBar - 0.2f;
    scale_ = std::min(areaW / (x1 - x0), areaH / (y1 - y0));
    center_ = {(x0 + x1) / 2, (y0 + y1) / 2};
    // The bottom bar is 0.05 taller than the top one, so the middle of the free area lies 0.025
    // above the screen's centre.
    worldCenter_ = {0, (kBottomBar - kTopBar) / 2};
    for (int i = 0; i < board.size(); ++i) {
        const MahjongTablePosition& p = board.tile(i).pos;
        Node& n = *views_[static_cast<size_t>(i)].node;
        const float cx = p.x - off.x, cy = p.y - off.y;
        // z is not scaled: it only decides which tile lies in front.
        n.transform.localPosition = {worldCenter_.x + (cx - center_.x) * scale_,
                                     worldCenter_.y + (cy - center_.y) * scale_, p.z};
        n.transform.scale = {scale_, scale_};
    }
    for (Node* m : {pickMarker_, focusMarker_}) m->transform.scale = {scale_, scale_};
}

// Gives the middle of the tile's face, where its collider lies, and undoes the shift made in
// LayoutTiles. The bot aims its pointer here. The index must be a valid board tile.
Vec2 MahjongGame::TileWorldPosition(int tile) const {
    const Node& n = *views_[static_cast<size_t>(tile)].node;
    const Vec2 off = FaceOffset();
    return {n.transform.localPosition.x + off.x * scale_,
            n.transform.localPosition.y + off.y * scale_};
}

// Brings every view in line with the board and has to follow each change to its tiles. Tiles taken
// off are hidden rather than destroyed, so that an undo can show them again. Blocked tiles lose
// their collider, so a pointer release reaches free tiles only.
void MahjongGame::Refresh() {
    const GlobalObject* g = GlobalObject::instance;
    const bool light = !g || g->isMahjongLight;
    for (int i = 0; i < board.size(); ++i) {
        TileView& v = views_[static_cast<size_t>(i)];
        v.node->SetActive(board.isPresent(i));
        const bool free = board.isFree(i);
        v.node->collider()->enabled = free;
        const float b = free || !light ? 1.0f : kBlockedBrightness;
        v.node->sprite()->color = Color{b, b, b, 1};
        if (v.old->sprite()) v.old->sprite()->color = Color{b, b, b, 1};
        // The picture is exchanged only where the kind differs from the one shown, as after a
        // shuffle.
        if (v.shownKind != board.tile(i).kind) {
            v.node->sprite()->image = TileImage(board.tile(i).kind);
            v.shownKind = board.tile(i).kind;
        }
    }
    // The keyboard focus can't stay on a tile that has been taken or has become blocked again.
    if (focusTile >= 0 && !board.isFree(focusTile)) focusTile = -1;
    // The check boxes show ticked or empty.
    const auto tick = [](Node* n, bool on) {
        if (n)
            n->sprite()->image =
                Image::FromSvg(on ? "mahjong-tick-on" : "mahjong-tick-off", art::TickSvg(on));
    };
    tick(lightTick_, light);
    tick(solvableTick_, solvableOnly_);
    UpdateLabels();
}

std::string MahjongGame::PairsLabel() const {
    return FormatText(UiHooks::Text("MiniPairs"), {std::to_string(board.pairs().size())});
}

std::string MahjongGame::TilesLabel() const {
    return FormatText(UiHooks::Text("MiniTiles"), {std::to_string(board.tilesLeft())});
}

void MahjongGame::UpdateLabels() {
    if (pairsLabel_) pairsLabel_->text()->text = PairsLabel();
    if (tilesLabel_) tilesLabel_->text()->text = TilesLabel();
    if (titleText_)
        titleText_->text()->text =
            FormatText(UiHooks::Text("MahjongLevel"), {std::to_string(levelNumber)});
}

void MahjongGame::UpdateHighscorePanel() {
    if (!bestText_) return;
    // The first record is shown as the best time; an empty list or a null first record clears the
    // label.
    const BonusHighscoreData& d = MahjongHighscores::Of(highscoreContainer, levelNumber);
    bestText_->text()->text =
        d.records.empty() || !d.records[0]
            ? ""
            : FormatText(UiHooks::Text("MahjongBestTime"), {d.records[0]->time.value_or("")});
}

void MahjongGame::Start() {
    // From here on scheduled actions reach the game through Perform.
    actions.OnScreenStarted(this, [this](const MahjongAction& a) { return Perform(a); });
    if (SoundManager* s = SoundManager::instance) s->PlayLevelMusic();
    UpdateHighscorePanel();
    Refresh();
}

// The gate for everything that changes the table: closed without a deal, after the end, and while
// the screen is locked, shows a pop-up or fades. The settings, help and leaving check only for a
// pop-up.
bool MahjongGame::isAnyMoveAllowed() const {
    return board.size() > 0 && !won_ && !lost_ && !(container && container->isLocked()) &&
           !(container && container->isAnyPopUp()) && !GlobalObject::isFading();
}

// ---- The frame ----

void MahjongGame::Update(float dt) {
    Engine& e = Engine::Get();
    if (e.camera().pixelWidth() != lastWidth_ || e.camera().pixelHeight() != lastHeight_)
        LayoutTiles();
    UpdateKeys();
    UpdateEffects(dt);
}

void MahjongGame::UpdateEffects(float dt) {
    // The selection marker over the picked tile, nearer the viewer.
    const int picked = board.picked();
    pickMarker_->SetActive(picked >= 0);
    if (picked >= 0) {
        const Vec3 p = views_[static_cast<size_t>(picked)].node->transform.localPosition;
        // The marker takes its tile's place, in front of the old picture and the glow. The focus
        // marker below goes to -0.02 and so stays visible on a picked tile.
        pickMarker_->transform.localPosition = {p.x, p.y, p.z - 0.01f};
    }
    focusMarker_->SetActive(focusTile >= 0);
    if (focusTile >= 0) {
        const Vec3 p = views_[static_cast<size_t>(focusTile)].node->transform.localPosition;
        focusMarker_->transform.localPosition = {p.x, p.y, p.z - 0.02f};
    }
    // A shuffle's old pictures fade out at 4 per second.
    for (TileView& v : views_) {
        // GoShuffle sets the alpha to 1, so the fade takes a quarter of a second. At 0 the picture
        // is hidden and skipped until the next shuffle.
        if (v.oldAlpha <= 0) continue;
        v.oldAlpha = std::max(0.f, v.oldAlpha - 4 * dt);
        v.old->sprite()->alpha = v.oldAlpha;
        v.old->SetActive(v.oldAlpha > 0);
    }
    // The hint: up at 5 per second to 1, down at 5 per second to 0, three times over; the
    // glow shows at half the strength.
    if (hintTimes_ > 0) {
        // hintA_ is the present strength and dHintA_ the one it moves towards. At 1 the target
        // turns to 0; back at 0 one round is used up, and the target returns to 1 unless it was
        // the last. The min and max stop exactly on the target, so the tests below are sure to be
        // met. Three rounds of 0.4 seconds take about 1.2 seconds.
        if (hintA_ < dHintA_) {
            hintA_ = std::min(dHintA_, hintA_ + 5 * dt);
        } else {
            hintA_ = std::max(dHintA_, hintA_ - 5 * dt);
        }
        if (hintA_ >= 1 && dHintA_ >= 1) dHintA_ = 0;
        if (hintA_ <= 0 && dHintA_ <= 0 && --hintTimes_ > 0) dHintA_ = 1;
    }
    for (int i = 0; i < static_cast<int>(views_.size()); ++i) {
        TileView& v = views_[static_cast<size_t>(i)];
        // hint itself may still name an old pair: moves stop the flashing by setting hintTimes_ to
        // 0 and leave hint alone.
        const bool on = hint && hintTimes_ > 0 && (hint->t1 == i || hint->t2 == i) && hintA_ > 0;
        v.glow->SetActive(on);
        if (on) v.glow->sprite()->alpha = hintA_ * 0.5f;
    }
    // The bursts where tiles left the table.
    for (Spark& s : sparks_) {
        // A finished burst stays in the list, hidden, until AfterMatch takes it again. One lasts
        // 0.4 seconds and grows from 0.6 to 1.5 times the table's scale.
        if (s.t >= 1) continue;
        s.t = std::min(1.f, s.t + dt * 2.5f);
        const float k = scale_ * (0.6f + 0.9f * s.t);
        s.node->transform.scale = {k, k};
        s.node->transform.rotation = s.t * 40;
        s.node->sprite()->alpha = 1 - s.t;
        s.node->SetActive(s.t < 1);
    }
}

// ---- Actions ----

bool MahjongGame::TokenClicked(int tile) {
    // Pointer, keyboard, bot and replayed actions all come through here. The result is false when
    // the click changed nothing.
    if (!isAnyMoveAllowed() || tile < 0 || tile >= board.size()) return false;
    // Read before the click, which can change the selection; on a match this is the pair's first
    // tile.
    const int before = board.picked();
    const MahjongClick c = board.Click(tile);
    if (c == MahjongClick::IGNORED) return false;
    // Told only after the board has accepted the click, so ignored clicks are left out.
    actions.Told(MahjongAction::ClickTile(tile));
    if (c == MahjongClick::MATCHED) {
        AfterMatch(before, tile);
        return true;
    }
    PlaySound("cardPlay0");
    return true;
}

// Returns whether the action could be carried out. GoUndo and GoRedo return nothing, so the board
// is asked beforehand. A hint counts as done even when there is no pair to show.
bool MahjongGame::Perform(const MahjongAction& a) {
    if (!isAnyMoveAllowed()) return false;
    switch (a.kind) {
        case MahjongActionKind::CLICK_TILE:
            return TokenClicked(a.tile);
        case MahjongActionKind::HINT:
            GoHint();
            return true;
        case MahjongActionKind::SHUFFLE:
            GoShuffle();
            return true;
        case MahjongActionKind::UNDO:
            if (!board.canUndo()) return false;
            GoUndo();
            return true;
        case MahjongActionKind::REDO:
            if (!board.canRedo()) return false;
            GoRedo();
            return true;
    }
    return false;
}

void MahjongGame::AfterMatch(int a, int b) {
    PlaySound("cardPlay1");
    for (int t : {a, b}) {
        const Vec3 p = views_[static_cast<size_t>(t)].node->transform.localPosition;
        Spark* s = nullptr;
        // Looks for a finished burst to use again. Its t is set to 0 below before the second tile
        // searches, so the two tiles can't share one. s is looked up anew for each tile because
        // push_back may move the elements.
        for (Spark& o : sparks_)
            if (o.t >= 1) s = &o;
        if (!s) {
            sparks_.push_back({});
            s = &sparks_.back();
            s->node = &tableNode_->AddChild("Removed");
            s->node->SetLayer("flyingCards");
            s->node->AddSprite(Image::FromSvg("mahjong-spark", art::MahjongSparkSvg()),
                               {1.1f, 1.1f});
        }
        const Vec2 off = FaceOffset();
        // Centred on the face, with a z far in front of the table so that no tile covers the
        // burst.
        s->node->transform.localPosition = {p.x + off.x * scale_, p.y + off.y * scale_, -50};
        s->t = 0;
        s->node->SetActive(true);
    }
    hintTimes_ = 0;
    Refresh();
    // Winning is tested first, so a cleared table can't be counted as a loss.
    if (board.isWon()) {
        Win();
    } else if (board.isDeadEnd()) {
        Lose();
    }
}

void MahjongGame::GoHint() {
    if (!isAnyMoveAllowed()) return;
    actions.Told(MahjongAction::Of(MahjongActionKind::HINT));
    UiHooks::Click();
    hint = board.Hint(Random::Shared());
    hintA_ = 0;
    dHintA_ = 1;
    // With no pair to show the count stays 0 and nothing glows. Asking again during a hint starts
    // the three rounds over.
    hintTimes_ = hint ? 3 : 0;
}

void MahjongGame::GoShuffle() {
    if (!isAnyMoveAllowed()) return;
    actions.Told(MahjongAction::Of(MahjongActionKind::SHUFFLE));
    UiHooks::Click();
    PlaySound("cardShuffle1");
    for (int i = 0; i < board.size(); ++i) {
        TileView& v = views_[static_cast<size_t>(i)];
        if (!board.isPresent(i)) continue;
        // Has to happen before board.Shuffle, while the tiles still have their old kinds. Refresh
        // then puts the new faces underneath, and UpdateEffects fades the old ones away.
        v.old->sprite()->image = TileImage(board.tile(i).kind);
        v.old->sprite()->alpha = 1;
        v.old->SetActive(true);
        v.oldAlpha = 1;
    }
    // The selection is dropped because the picked tile may get another kind.
    board.ClearSelection();
    board.Shuffle(Random::Shared());
    hintTimes_ = 0;
    Refresh();
}

void MahjongGame::GoUndo() {
    if (!isAnyMoveAllowed()) return;
    UiHooks::Click();
    // The button responds even with nothing to undo, but only an undo that is possible is told.
    if (!board.canUndo()) return;
    actions.Told(MahjongAction::Of(MahjongActionKind::UNDO));
    if (!board.Undo()) return;
    hintTimes_ = 0;
    Refresh();
}

void MahjongGame::GoRedo() {
    if (!isAnyMoveAllowed()) return;
    UiHooks::Click();
    if (!board.canRedo()) return;
    actions.Told(MahjongAction::Of(MahjongActionKind::REDO));
    if (!board.Redo()) return;
    hintTimes_ = 0;
    Refresh();
    // A redo takes tiles off again, so the same end checks follow as in AfterMatch.
    if (board.isWon())
        Win();
    else if (board.isDeadEnd())
        Lose();
}

void MahjongGame::SwitchTilesLight() {
    GlobalObject* g = GlobalObject::instance;
    if (!g || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    // Kept in the global object and not saved here; Build turns it on again for each new screen.
    g->isMahjongLight = !g->isMahjongLight;
    Refresh();
}

void MahjongGame::SwitchSolvable() {
    if (container && container->isAnyPopUp()) return;
    UiHooks::Click();
    Storage& storage = Engine::Get().storage();
    // Loaded first so that the other settings are saved back unchanged. The tiles on the table are
    // not touched.
    MahjongSettings s = MahjongSettings::Load(storage);
    s.isSolvableOnly = !s.isSolvableOnly;
    s.Save(storage);
    solvableOnly_ = s.isSolvableOnly;  // the next deal follows it
    Refresh();
}

void MahjongGame::GoHelp() {
    if (container && container->isAnyPopUp()) return;
    UiHooks::Click();
    if (tutorialPop) tutorialPop->Show();
}

void MahjongGame::GoNewGame() {
    if (container && container->isAnyPopUp()) return;
    UiHooks::Click();
    Confirm("AreYouSureToStartNewMini", [] {
        if (MahjongGame* g = MahjongGame::instance) g->StartGameAgain();
    });
}

// Deal clears won_ and lost_ along with the table. The pause is lifted here because OnUnLock
// leaves the timer stopped after a win.
void MahjongGame::StartGameAgain() {
    if (Profile* p = CurrentProfile(); p && p->currMahjongLevel <= 0) p->currMahjongLevel = 1;
    Deal();
    if (timer) {
        timer->ResetTime();
        timer->isPaused = false;
    }
}

void MahjongGame::GoBack() {
    if (container && container->isAnyPopUp()) return;
    UiHooks::Click();
    Confirm("AreYouSureBackMini", [] {
        if (MahjongGame* g = MahjongGame::instance) g->LeaveTheGame();
    });
}

// Returns to the map if mahjongOut says so; otherwise, or without a profile, to the title screen.
// The flag is set before the scene change so that the bonus games window can open there.
void MahjongGame::LeaveTheGame() {
    GlobalObject* g = GlobalObject::instance;
    Profile* p = CurrentProfile();
    if (!g) return;
    if (p && p->mahjongOut == BonusScreenOut::MAP) {
        g->ChangeScene("MapScreen");
        return;
    }
    GlobalObject::showBonusGamesWindowOnMainMenu = true;
    g->ChangeScene("TitleScreen");
}

void MahjongGame::GoReset() {
    if (container && container->isAnyPopUp()) return;
    UiHooks::Click();
    Confirm("MiniResetAreYouSure", [] {
        if (MahjongGame* g = MahjongGame::instance) g->ResetTheHighscores();
    });
}

void MahjongGame::ResetTheHighscores() {
    // Clears the list of the current layout only, though the container is saved as a whole.
    BonusHighscores::Reset(MahjongHighscores::Of(highscoreContainer, levelNumber));
    MahjongHighscores::Save(Engine::Get().storage(), highscoreContainer);
    UpdateHighscorePanel();
}

// ---- Winning and losing ----

void MahjongGame::Win() {
    // One win per deal is recorded. The flag also closes isAnyMoveAllowed and keeps OnUnLock from
    // starting the timer again.
    if (won_) return;
    won_ = true;
    Profile* p = CurrentProfile();
    std::string recordTime;
    BonusHighscoreData& list = MahjongHighscores::Of(highscoreContainer, levelNumber);
    // Mahjong keeps a record of every win, whether or not the timer runs.
    const std::string name = p && p->profileName ? *p->profileName : "";
    const float seconds = timer ? timer->timer : 0;
    const std::string text = GameTimer::Format(seconds);
    // recordTime stays empty unless AddNewRecord returns true, and goes to the summary that way.
    if (BonusHighscores::AddNewRecord(list, name, seconds, text)) recordTime = text;
    MahjongHighscores::Save(Engine::Get().storage(), highscoreContainer);
    UpdateHighscorePanel();
    // Layout n is element n - 1. A profile with a shorter list is left as it is, not extended.
    if (p && static_cast<size_t>(levelNumber - 1) < p->mahjongLevelsPlayed.size())
        p->mahjongLevelsPlayed[static_cast<size_t>(levelNumber - 1)] = true;
    ShowBonusWin(
        summary, timer, p, list, recordTime,
        [] {
            if (MahjongGame* g = MahjongGame::instance) g->LeaveTheGame();
        },
        [] {
            if (MahjongGame* g = MahjongGame::instance) g->StartGameAgain();
        });
}

void MahjongGame::Lose() {
    // Once lost_ is set, undo, shuffle and hint are refused too, until SetLevel clears it for a
    // new deal.
    if (won_ || lost_) return;
    lost_ = true;
    const Profile* p = CurrentProfile();
    ShowBonusLose(
        losePopUp, p && p->mahjongOut == BonusScreenOut::MAP,
        [] {
            if (MahjongGame* g = MahjongGame::instance) g->LeaveTheGame();
        },
        [] {
            if (MahjongGame* g = MahjongGame::instance) g->StartGameAgain();
        });
}

void MahjongGame::OnLock() {
    // The clock stands still while the screen is locked. After a win it isn't resumed, so it keeps
    // the time that was recorded.
    if (timer) timer->isPaused = true;
}

void MahjongGame::OnUnLock() {
    if (timer && !won_) timer->isPaused = false;
}

// ---- Keys ----

void MahjongGame::UpdateKeys() {
    const Input& in = Engine::Get().input;
    if (GlobalObject::isFading()) return;
    if (container && (container->isLocked() || container->isAnyPopUp())) return;
    HandleBonusKeys(in, *this);
    // GoShuffle checks isAnyMoveAllowed itself, so the key is ignored after the deal has ended.
    if (in.isKeyReleased(Key::S)) GoShuffle();
    int dx = 0, dy = 0;
    if (in.isKeyPressed(Key::RIGHT)) dx = 1;
    if (in.isKeyPressed(Key::LEFT)) dx = -1;
    if (in.isKeyPressed(Key::DOWN)) dy = 1;
    if (in.isKeyPressed(Key::UP)) dy = -1;
    // Without a focus, any of these keys asks for a first free tile; after that Tab counts as a
    // step to the right. If no tile is found, the focus stays where it is.
    if (dx || dy || in.isKeyPressed(Key::TAB)) {
        const int next =
            focusTile < 0 ? board.NextFree(-1, 0, 0) : board.NextFree(focusTile, dx ? dx : 1, dy);
        if (next >= 0) focusTile = next;
    }
    if (in.isKeyPressed(Key::ENTER) && focusTile >= 0) TokenClicked(focusTile);
}

}  // namespace ks
