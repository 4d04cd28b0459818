/*
 * Builds the menu of bonus games and starts the game the player picks. Create lays out the panel,
 * one button per game and, where the mahjong screen exists, a second page of layout buttons.
 * OnShow must run before the buttons are right, since it fills in their titles and prices and sets
 * their locks from the current profile. TryPlaying then writes the choice and the way back into
 * the profile and changes the scene. The page shown last is shared by all menus through
 * lastPageWasMahjong and outlives a single menu.
 */
#include "bonus/bonus_games_pop_up.h"

#include <algorithm>
#include <sstream>

#include "art/ui/ui_art.h"
#include "bonus/bo_sol_variants.h"
#include "engine/engine.h"
#include "profile/game_options.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "texts/lang_localize.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/tick_box.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

const Color kInk = Color::Hex(0x3d2610);

// A table shorter than the list of games gives a price of 0 instead of a read past its end.
int PriceIn(const std::vector<int>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return 0;
    return table[static_cast<size_t>(index)];
}

int Price(int index) {
    const GlobalObject* g = GlobalObject::instance;
    return g ? PriceIn(g->bonusSolitairePrice, index) : 0;
}

int MahjongPrice(int index) {
    const GlobalObject* g = GlobalObject::instance;
    return g ? PriceIn(g->mahjongLevelPrice, index) : 0;
}

constexpr const char* kMahjongScene = "Mahjong";

// The page the standard menu showed last, so that it opens there again (also when the
// player comes back from a game started from it).
bool lastPageWasMahjong = false;

ImageRef LockImage() {
    return Image::FromSvg("bonus-lock",
                          "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 "
                          "140' width='200' height='140'><rect width='200' "
                          "height='140' rx='14' fill='#000' fill-opacity='0.55'/>"
                          "<path d='M78 62 v-14 a22 22 0 0 1 44 0 v14' fill='none' "
                          "stroke='#f3e6c0' stroke-width='9'/><rect x='68' y='60' "
                          "width='64' height='48' rx='8' fill='#f3e6c0'/></svg>");
}

Text& PriceText(Node& price, float size) {
    Text& pt = price.AddText("", size, Font::SANS_BOLD);
    pt.color = Color::Hex(0xffe27a);
    pt.outline = 0.1f;
    pt.outlineColor = Color::Hex(0x1a120a);
    return pt;
}

}  // namespace

ImageRef BonusGamesPopUp::Icon(int index) {
    // Every pile of the game as a small card on green felt, as the table is laid out.
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 140' width='200' "
           "height='140'><rect x='2' y='2' width='196' height='136' rx='14' fill='#236b3b' "
           "stroke='#f3e6c0' stroke-width='4'/>";
    if (const BoSolVariant* v = BoSolVariants::Get(index)) {
        // Fits the table into 176 by 116 of the 200 by 140 picture, which leaves a margin of 12 on
        // each side. A table of 10 by 8 gets the scale 14.5 and starts at 27.5, 12.
        const float s = std::min(176.f / v->width, 116.f / v->height);
        const float ox = 100 - v->width * s / 2, oy = 70 - v->height * s / 2;
        for (const BoSolPileDef& d : v->piles) {
            if (d.imageType == PileImageType::NONE) continue;
            // A forced card counts on top of the dealt ones, and an empty pile still counts as one
            // so that its outline is drawn.
            const int n = std::max(1, d.cardsAtStart + (d.forceCardAtStart != PileForceCard::NONE));
            const bool spread = d.distanceSide == PileDistanceSide::VERTICAL ||
                                d.distanceSide == PileDistanceSide::HORIZONTAL;
            // Six cards are enough to show a fan and keep long piles short; piles that are not
            // spread, or have one of the flipped spreads, show a single card.
            const int shown = spread ? std::min(n, 6) : 1;
            for (int i = 0; i < shown; ++i) {
                float x = d.x, y = d.y;
                if (d.distanceSide == PileDistanceSide::VERTICAL) y += d.baseDistance * i;
                if (d.distanceSide == PileDistanceSide::HORIZONTAL) x += d.baseDistance * i;
                // An empty pile is left unfilled and shows only its outline; a filled stock is
                // blue to look like a card back.
                const bool face = d.cardsAtStart > 0 || d.forceCardAtStart != PileForceCard::NONE;
                // A card is 0.92 table units wide, so piles one unit apart keep a narrow gap
                // between them.
                svg << "<rect x='" << ox + x * s << "' y='" << oy + y * s << "' width='"
                    << s * 0.92f << "' height='" << s * 1.3f << "' rx='" << s * 0.12f << "' fill='"
                    << (face ? (d.kind == BoSolPileKind::STOCK ? "#2a4f8f" : "#fbf6ea") : "none")
                    << "' stroke='#1a3a22' stroke-width='1.5'/>";
            }
        }
    }
    svg << "</svg>";
    return Image::FromSvg("bonus-icon-" + std::to_string(index), svg.str());
}

BonusGamesPopUp::BonusGamesPopUp() : SingleInstance(this) {}
BonusGamesPopUp::~BonusGamesPopUp() = default;

BonusGamesPopUp& BonusGamesPopUp::Create(Node& parent, UIContainer& root, BonusScreenOut where,
                                         bool ce) {
    // The collector's menu starts at game 12 and has 6 games in 3 columns and 2 rows; the standard
    // one starts at 0 and has 12 games in 4 columns and 3 rows.
    const int first = ce ? BoSolVariants::kStandardCount : 0;
    const int count =
        ce ? BoSolVariants::kCount - BoSolVariants::kStandardCount : BoSolVariants::kStandardCount;
    const int columns = ce ? 3 : 4;
    const int rows = (count + columns - 1) / columns;
    const Vec2 cell{2.9f, 2.45f};
    // The extra 2.5 of height holds the title above the grid and the tick box and page button
    // below it. The standard panel comes to 12.4 by 9.85.
    const Vec2 size{cell.x * static_cast<float>(columns) + 0.8f,
                    cell.y * static_cast<float>(rows) + 2.5f};
    Node& n = parent.AddChild("BonusGamesPopUp");
    // The image name carries the column count because the two menus have panels of different
    // sizes.
    n.AddSprite(Image::FromSvg("bonus-games-panel-" + std::to_string(columns),
                               art::PanelSvg(size.x * 100, size.y * 100)),
                size);
    n.AddCollider(size);
    BonusGamesPopUp& p = n.Add<BonusGamesPopUp>();
    p.root = &root;
    p.whereIsThisPopUp = where;
    p.isCE = ce;
    Node& title = n.AddChild("title");
    title.transform.localPosition = {0, size.y / 2 - 0.6f, -0.001f};
    Text& tt = title.AddText(UiHooks::Text("BonusGamesTitle"), 0.52f, Font::SERIF_BOLD);
    tt.color = kInk;
    title.Add<LangLocalize>("BonusGamesTitle");
    Button& close = Button::CreateIcon(n, "close", "close", 0.7f, [&p] { p.GoHide(); });
    close.node().transform.localPosition = {size.x / 2 - 0.55f, size.y / 2 - 0.55f, -0.002f};

    TickBox& winnable = TickBox::Create(n, "winnableOnly", 0.42f, "MiniWinnableOnly",
                                        [&p] { p.SwitchWinnableOnly(); });
    winnable.label()->Add<LangLocalize>("MiniWinnableOnly");
    // Box and label are centred as one group, so the label has to be measured first. The 0.21 is
    // half the box's size and leads from the group's left edge to the middle of the box.
    const float labelWide = Engine::Get().MeasureText(*winnable.label()->text()).x;
    winnable.node().transform.localPosition = {-(0.42f * 0.75f + labelWide) / 2 + 0.21f,
                                               -size.y / 2 + 0.62f, -0.002f};
    p.winnableOnly = &winnable;
    p.title = &title;

    Node& page = n.AddChild("solitaires");
    p.solitairePage = &page;
    for (int k = 0; k < count; ++k) {
        const int index = first + k;
        const int col = k % columns, row = k / columns;
        Node& b = page.AddChild("Game" + std::to_string(index));
        // Columns are centred on the panel: with four of them the first stands at -1.5 * 2.9 =
        // -4.35. Rows run down from below the title, which puts the standard ones at 2.45, 0 and
        // -2.45.
        b.transform.localPosition = {
            (static_cast<float>(col) - (columns - 1) / 2.f) * cell.x,
            size.y / 2 - 1.25f - cell.y / 2 - static_cast<float>(row) * cell.y, -0.002f};
        BonusGameButton& g = b.Add<BonusGameButton>();
        g.bonusGameIndex = index;
        g.isCE = ce;
        g.menu = &p;
        g.button = &Button::Create(b, "button", "", {cell.x - 0.2f, cell.y - 0.15f},
                                   ButtonLook::SECONDARY, [&g] { g.TryPlaying(); });
        Node& icon = b.AddChild("icon");
        icon.transform.localPosition = {0, 0.25f, -0.004f};
        // BonusGameButton::OnShow swaps the image of this sprite, so the sprite has to exist from
        // the start.
        icon.AddSprite(Icon(index), {2.0f, 1.4f});
        g.icon = &icon;
        Node& frame = b.AddChild("titleFrame");
        frame.transform.localPosition = {0, -0.78f, -0.004f};
        g.gameTitleObject = &frame;
        Node& name = frame.AddChild("gameTitle");
        Text& nt = name.AddText("", 0.28f, Font::SANS_BOLD);
        nt.color = kInk;
        nt.wrapWidth = cell.x - 0.35f;
        g.gameTitle = &name;
        Node& lock = b.AddChild("lock");
        lock.transform.localPosition = {0, 0.25f, -0.005f};
        lock.AddSprite(LockImage(), {2.0f, 1.4f});
        g.lockedImage = &lock;
        // The price hangs under the lock here, so hiding the lock hides it too.
        Node& price = lock.AddChild("price");
        price.transform.localPosition = {0, -0.52f, -0.001f};
        PriceText(price, 0.3f);
        g.priceLabel = &price;
        p.gamesButtons.push_back(&g);
    }

    // The mahjong page: the layouts in rows of ten, on the standard menu of a game that has
    // the mahjong screen.
    if (ce || !SceneRegistry::Shared().Has(kMahjongScene)) return p;
    // A menu that returned above keeps mahjongPage, pageButton and mahjongHint null, which is why
    // the methods below test them.
    Node& mahjong = n.AddChild("mahjong");
    p.mahjongPage = &mahjong;
    constexpr int kMahjongColumns = 10;
    const int mahjongRows = (kMahjongLayouts + kMahjongColumns - 1) / kMahjongColumns;
    // Ten columns and five rows fill the same area as the solitaire grid: in the standard panel a
    // cell is 1.16 wide and 1.47 high.
    const Vec2 small{(size.x - 0.8f) / kMahjongColumns,
                     cell.y * static_cast<float>(rows) / static_cast<float>(mahjongRows)};
    for (int k = 0; k < kMahjongLayouts; ++k) {
        const int col = k % kMahjongColumns, row = k / kMahjongColumns;
        Node& b = mahjong.AddChild("Mahjong" + std::to_string(k + 1));
        b.transform.localPosition = {
            (static_cast<float>(col) - (kMahjongColumns - 1) / 2.f) * small.x,
            size.y / 2 - 1.25f - small.y / 2 - static_cast<float>(row) * small.y, -0.002f};
        BonusGameButton& g = b.Add<BonusGameButton>();
        // Counted from 0 like the profile's list of unlocked layouts, while the number on the
        // button and the one given to mahjongIcon start at 1.
        g.bonusGameIndex = k;
        g.isSolitaireLevel = false;
        g.menu = &p;
        g.button = &Button::Create(b, "button", "", {small.x - 0.08f, small.y - 0.08f},
                                   ButtonLook::SECONDARY, [&g] { g.TryPlaying(); });
        const Vec2 iconSize{small.x - 0.2f, (small.x - 0.2f) * 0.7f};
        p.mahjongIconSize = iconSize;
        Node& icon = b.AddChild("icon");
        icon.transform.localPosition = {0, 0.17f, -0.004f};
        g.icon = &icon;  // its miniature comes when the page first shows
        Node& number = b.AddChild("number");
        number.transform.localPosition = {0, -0.45f, -0.004f};
        Text& nt = number.AddText(std::to_string(k + 1), 0.3f, Font::SANS_BOLD);
        nt.color = kInk;
        g.layoutNumber = &number;
        Node& lock = b.AddChild("lock");
        lock.transform.localPosition = {0, 0.17f, -0.005f};
        lock.AddSprite(LockImage(), iconSize);
        g.lockedImage = &lock;
        // The price takes the same place as the layout number, and Lock and Unlock show one or the
        // other. It is a child of the button, not of the lock, so both have to be switched.
        Node& price = b.AddChild("price");
        price.transform.localPosition = {0, -0.45f, -0.006f};
        Text& pt = PriceText(price, 0.22f);
        pt.fitWidth = small.x - 0.14f;
        g.priceLabel = &price;
        p.mahjongButtons.push_back(&g);
    }
    Node& hint = n.AddChild("mahjongHint");
    hint.transform.localPosition = {-1.3f, -size.y / 2 + 0.62f, -0.002f};
    Text& ht = hint.AddText(UiHooks::Text("BonusGamesMahjongHint"), 0.26f, Font::SANS);
    ht.color = kInk;
    ht.wrapWidth = size.x - 4.2f;
    hint.Add<LangLocalize>("BonusGamesMahjongHint");
    p.mahjongHint = &hint;
    p.pageButton = &Button::Create(n, "page", "", {2.5f, 0.62f}, ButtonLook::SECONDARY, [&p] {
        if (!p.isWorking()) return;
        UiHooks::Click();
        lastPageWasMahjong = !p.isMahjongPageShown();
        p.ShowMahjongPage(lastPageWasMahjong);
    });
    p.pageButton->node().transform.localPosition = {size.x / 2 - 1.9f, -size.y / 2 + 0.82f,
                                                    -0.002f};
    if (Text* lt = p.pageButton->label()->text()) lt->fitWidth = 2.3f;
    // Starts on the solitaires whatever page was last shown, so no miniature is drawn while the
    // menu is built; OnShow turns to the remembered page.
    p.ShowMahjongPage(false);
    return p;
}

bool BonusGamesPopUp::isMahjongPageShown() const {
    return mahjongPage && mahjongPage->isActiveSelf();
}

// Does nothing in a menu without the mahjong page, so OnShow may call it in either menu. A
// miniature is added only where the icon has no sprite yet, so turning back and forth does not
// draw it again; if mahjongIcon is not set, the icons stay bare and the next turn tries again.
void BonusGamesPopUp::ShowMahjongPage(bool on) {
    if (!mahjongPage) return;
    // The fifty miniatures are drawn from their layout files: only for a player who turns to
    // the page, not on the way to every screen that holds the menu.
    if (on && mahjongIcon)
        for (BonusGameButton* b : mahjongButtons)
            if (b->icon && !b->icon->sprite())
                b->icon->AddSprite(mahjongIcon(b->bonusGameIndex + 1), mahjongIconSize);
    mahjongPage->SetActive(on);
    if (solitairePage) solitairePage->SetActive(!on);
    if (winnableOnly) winnableOnly->node().SetActive(!on);
    if (mahjongHint) mahjongHint->SetActive(on);
    if (title && title->text())
        title->text()->text = UiHooks::Text(on ? "BonusGamesMahjong" : "BonusGamesTitle");
    // The button names the page it leads to, not the one on view.
    if (pageButton && pageButton->label() && pageButton->label()->text())
        pageButton->label()->text()->text =
            UiHooks::Text(on ? "BonusGamesPatience" : "BonusGamesMahjong");
}

// The locks and the tick are read afresh each time, because the profile and the options may have
// changed since the menu was built.
void BonusGamesPopUp::OnShow() {
    UiHooks::Click();
    for (BonusGameButton* b : gamesButtons) b->OnShow();
    for (BonusGameButton* b : mahjongButtons) b->OnShow();
    ShowMahjongPage(lastPageWasMahjong);
    if (winnableOnly)
        winnableOnly->SetOn(GameOptions::Load(Engine::Get().storage())
                                .GetBool(GameOptions::kBonusWinnableDealsOnly, false));
}

void BonusGamesPopUp::SwitchWinnableOnly() {
    if (!winnableOnly || !isWorking()) return;
    UiHooks::Click();
    const bool on = !winnableOnly->isOn;
    // A failed write is reported by the storage's failure hook; the box shows what holds.
    if (GameOptions::Store(Engine::Get().storage(), GameOptions::kBonusWinnableDealsOnly, on))
        winnableOnly->SetOn(on);
}

void BonusGamesPopUp::GoHide() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

// Only the current pop-up answers Escape, so one key press does not also close a menu beneath
// another pop-up.
void BonusGamesPopUp::UpdateStandard() {
    if (isThisCurrentPopUp() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoHide();
}

void BonusGameButton::SetProperTexts() {
    if (!gameTitle) {
        if (gameTitleObject) gameTitleObject->SetActive(false);
        return;
    }
    gameTitle->text()->text = UiHooks::Text("MiniSol_" + std::to_string(bonusGameIndex));
    if (gameTitleObject) gameTitleObject->SetActive(true);
}

// Starts from unlocked and locks again where needed, so a button reused after a purchase or a
// change of profile carries no old state. Without a profile everything is locked.
void BonusGameButton::OnShow() {
    SetProperTexts();
    Unlock();
    const Profile* p = ProfileManager::profile;
    if (!isSolitaireLevel) {
        // The price of a mahjong game is the standard level whose win opens its gate.
        if (priceLabel)
            priceLabel->text()->text = FormatText(UiHooks::Text("BonusGamesMahjongPrice"),
                                                  {std::to_string(MahjongPrice(bonusGameIndex))});
        // The range tests come before the lookup and stop it for a bad index; a layout beyond the
        // end of the profile's list counts as locked.
        const size_t i = static_cast<size_t>(bonusGameIndex);
        if (!p || bonusGameIndex < 0 || i >= p->mahjongLevelsUnlocked.size() ||
            !p->mahjongLevelsUnlocked[i])
            Lock();
        return;
    }
    if (icon) icon->sprite()->image = BonusGamesPopUp::Icon(bonusGameIndex);
    if (priceLabel) priceLabel->text()->text = std::to_string(Price(bonusGameIndex)) + " \u2605";
    if (!p || !p->isBonusSolitaireUnlocked(bonusGameIndex)) Lock();
}

void BonusGameButton::Lock() {
    isLocked = true;
    if (priceLabel) priceLabel->SetActive(true);
    if (lockedImage) lockedImage->SetActive(true);
    if (layoutNumber) layoutNumber->SetActive(false);
}

void BonusGameButton::Unlock() {
    isLocked = false;
    if (priceLabel) priceLabel->SetActive(false);
    if (lockedImage) lockedImage->SetActive(false);
    if (layoutNumber) layoutNumber->SetActive(true);
}

// The profile has to be filled in before ChangeScene, as it carries the chosen game and the way
// back to the next scene. A locked button, or a menu that is not working, ignores the press.
void BonusGameButton::TryPlaying() {
    if (isLocked || !menu || !menu->isWorking()) return;
    Profile* p = ProfileManager::profile;
    GlobalObject* g = GlobalObject::instance;
    if (!p || !g) return;
    const BonusScreenOut w = menu->whereIsThisPopUp;
    lastPageWasMahjong = !isSolitaireLevel;
    if (!isSolitaireLevel) {
        // Layouts are numbered from 1 in this field, so button 0 starts layout 1; the solitaire
        // field below keeps the index from 0.
        p->currMahjongLevel = bonusGameIndex + 1;
        p->mahjongOut = w;
        UiHooks::Click();
        g->ChangeScene(kMahjongScene);
        return;
    }
    p->currBonusSolitaireLogic = bonusGameIndex;
    p->bonusSolitaireOut = w;
    // Exactly one of the two flags ends up true: the map's when the menu was opened there, the
    // main menu's for every other origin. A mahjong game returns earlier and leaves both as they
    // were.
    GlobalObject::showBonusGamesWindowOnMainMenu = w != BonusScreenOut::MAP;
    GlobalObject::showBonusGamesWindowOnMap = w == BonusScreenOut::MAP;
    UiHooks::Click();
    g->ChangeScene("BonusSolitaires");
}

}  // namespace ks
