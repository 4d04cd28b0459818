/*
 * Lays out the item panels and sells from them. UpdateLabels has every ShopPanel choose its item
 * with SetProperItem and then draw it with SetItemData; a press and release on a panel leads to
 * BUY, which changes the profile and calls UpdateLabels again. Away from the map, purchases are
 * also collected in powerUpsBought and wildCardsBought, and OnHide passes them on through the
 * hooks. UpdateStandard runs the first-visit hint, the collector's lock message and the locking of
 * panels under another pop-up.
 */
#include "features/shop.h"

#include <algorithm>
#include <cmath>

#include "art/ui/shop_art.h"
#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "profile/award_hooks.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"
#include "texts/language.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

constexpr Vec2 kPanelSize{2.75f, 3.55f};
constexpr float kPanelStepX = 2.9f, kPanelStepY = 3.75f;
constexpr int kColumns = 6;
constexpr int kMaxWildCards = 7, kMaxJokers = 2;  // the held limits the shop sells up to
// Wild cards are held as ranks 0 to 12, Ace to King, so 13 marks a joker in the same list.
constexpr int kJokerValue = 13;

void SetText(Node* n, const std::string& s) {
    if (n && n->text()) n->text()->text = s;
}

Node& Label(Node& parent, const char* name, Vec3 at, float size, unsigned colour, Font font,
            TextAlign align = TextAlign::CENTER) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText("", size, font);
    t.color = Color::Hex(colour);
    t.align = align;
    return n;
}

int Held(const Profile& p, bool jokers) {
    return static_cast<int>(
        std::count_if(p.wildCards.items().begin(), p.wildCards.items().end(),
                      [jokers](int v) { return (v == kJokerValue) == jokers; }));
}

const char* RankName(int seq) {
    static const char* names[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                    "8", "9", "10", "J", "Q", "K"};
    return seq >= 0 && seq < 13 ? names[seq] : "?";
}

}  // namespace

// --- Panels -----------------------------------------------------------------------------------

void ShopPanel::SetProperItem() {
    // Starts over from the panel's own id each time, since `item` may have climbed on an earlier
    // call.
    item = shop && shop->catalogue ? shop->catalogue->GetPowerUp(itemId) : nullptr;
    isBought = false;
    const Profile* p = shop ? shop->profile() : nullptr;
    if (!item || !p) return;
    if (item->powerUpId == power_up_ids::kJoker) {
        isBought = Held(*p, true) >= kMaxJokers;
    } else if (item->powerUpId == power_up_ids::kWildCard) {
        isBought = Held(*p, false) >= kMaxWildCards;
    } else {
        // Climbs past the tiers the player owns to the first one still for sale. Owning only the
        // first of three shows the second; owning all three makes two moves, finds the third owned
        // as well at moves == 2 and marks the panel bought. A chain that ends sooner is bought at
        // its last tier.
        for (int moves = 0; p->isPowerUp(item->powerUpId); ++moves) {
            if (moves == 2 || !item->upperPowerUp) {
                isBought = true;
                break;
            }
            item = item->upperPowerUp;
        }
    }
}

bool ShopPanel::CanAfford() const {
    const Profile* p = shop ? shop->profile() : nullptr;
    return item && p && p->CanAffordPowerUp(*item);
}

// True when the item may be sold: it has no lower tier, or the player owns that tier.
// OnPointerRelease turns a collector's sale down when this is false, as it also is without an item
// or a profile.
bool ShopPanel::isItemCENotAllowed() const {
    const Profile* p = shop ? shop->profile() : nullptr;
    return item && p && (!item->lowerPowerUp || p->isPowerUp(item->lowerPowerUp->powerUpId));
}

// Draws what SetProperItem decided, so that must run first; without an item the panel disappears.
void ShopPanel::SetItemData() {
    node().SetActive(item != nullptr);
    if (!item) return;
    SetText(title, UiHooks::Text(item->TitleKey()));
    SetText(description, UiHooks::Text(item->DescriptionKey()));
    SetText(price, std::to_string(item->price));
    SetText(owned, UiHooks::Text("ShopOwned"));
    // Set on each call because a climb to the next tier can change the icon.
    if (iconImage && iconImage->sprite())
        iconImage->sprite()->image =
            Image::FromSvg("shop-icon-" + item->icon, art::ShopIconSvg(item->icon));
    normalImage->SetActive(!isBought);
    clickedImage->SetActive(!isBought && isPressed);
    boughtImage->SetActive(isBought);
    price->SetActive(!isBought);
    priceCoin->SetActive(!isBought);
    owned->SetActive(isBought);
    const bool afford = CanAfford();
    if (Sprite* s = iconImage->sprite()) {
        const float g = isBought ? 0.5f : 1.f;
        s->color = {g, g, g, 1};
    }
    if (Text* t = price->text()) t->color = afford ? Color::Hex(0x3d2610) : Color{1, 0, 0, 1};
    if (Sprite* s = normalImage->sprite()) {
        const float g = afford ? 1.f : 0.4f;
        s->color = {g, g, g, 1};
    }
}

// isLocked dates from the last UpdateStandard, so the final test asks afresh in case a pop-up has
// opened since then.
bool ShopPanel::isBlocked() const {
    return !shop || !shop->isWorking() || shop->isHintVisible() || isLocked ||
           !shop->isThisCurrentPopUp();
}

void ShopPanel::OnPointerPress(const PointerEvent&) {
    if (isBlocked() || isBought || !CanAfford()) return;
    isPressed = true;
    clickedImage->SetActive(true);
}

void ShopPanel::OnPointerRelease(const PointerEvent& e) {
    // The press is noted and cleared before any return, so a release that is blocked or off the
    // panel does not leave it looking pressed.
    const bool wasPressed = isPressed;
    isPressed = false;
    clickedImage->SetActive(false);
    if (isBlocked() || !e.isOver || !item) return;
    if (isBought) {
        // A full hand of wild cards or jokers says why nothing more is sold.
        if (item->powerUpId == power_up_ids::kWildCard)
            shop->ShowMessage(UiHooks::Text("ShopMaxWildCards"));
        else if (item->powerUpId == power_up_ids::kJoker)
            shop->ShowMessage(UiHooks::Text("ShopMaxJokers"));
        return;
    }
    if (thisIsCEShopPanel && !isItemCENotAllowed()) {
        const int id = item->powerUpId;
        shop->ShowMessage(UiHooks::Text(id == 24   ? "CEShopNo1"
                                        : id == 25 ? "CEShopNo2"
                                        : id == 26 ? "CEShopNo3"
                                                   : "CEShopNo4"));
        return;
    }
    // The press is asked for only here: OnPointerPress refuses a panel that is bought or too dear,
    // so the messages above have to work without it.
    if (!CanAfford() || !wasPressed) return;
    UiHooks::Click();
    BUY();
    if (Profile* p = shop->profile()) AwardHooks::CheckShopPurchase(*p, true);
}

// Does not test whether the price can be paid; the caller has to.
void ShopPanel::BUY() {
    Profile* p = shop ? shop->profile() : nullptr;
    if (!p || !item) return;
    // Kept because UpdateLabels below may move `item` to the next tier, while the later calls need
    // the one just sold.
    const PowerUp* it = item;
    p->PayCash(it->price);
    const int id = it->powerUpId;
    if (id != power_up_ids::kWildCard && id != power_up_ids::kJoker) p->AddPowerUp(id);
    // Wild cards and jokers join the profile's wildCards as plain values and can be bought again.
    // The draw starts at 1 because 0 is the Ace, and it relies on Range leaving out its upper
    // bound, since 13 would be a joker.
    if (id == power_up_ids::kWildCard || id == power_up_ids::kJoker) {
        // A bought wild card is never an Ace.
        const int value = id == power_up_ids::kJoker ? kJokerValue : Random::Shared().Range(1, 13);
        if (!shop->isOnMap) shop->wildCardsBought.push_back(value);
        p->wildCards.push_back(value);
        shop->ShowMessage(value == kJokerValue
                              ? UiHooks::Text("ShopJokerBought")
                              : FormatText(UiHooks::Text("ShopWildCardBought"), {RankName(value)}));
    } else {
        if (id == power_up_ids::kWildCardChance) p->levelsSinceWildCard = 2;
        if (id == power_up_ids::kJokerChance) p->levelsSinceJoker = 2;
        if (!shop->isOnMap) shop->powerUpsBought.push_back(it);
    }
    if (SoundManager* snd = SoundManager::instance) snd->PlaySound(snd->cash);
    // Every panel is redone, not just the one that sold: less gold can put others out of reach.
    shop->UpdateLabels();
    AwardHooks::CheckShopPurchase(*p, false);
    Shop::bought(*p, *it);
    if (shop->onGoldChanged) shop->onGoldChanged();
}

// --- The shop ---------------------------------------------------------------------------------

Shop::Shop() : SingleInstance(this) {
    // The listener captures this, so the destructor has to remove it. A hidden shop skips the
    // update because Show makes one itself.
    languageListener_ = Language::AddListener([this] {
        if (isShowed()) UpdateLabels();
    });
}
Shop::~Shop() {
    Language::RemoveListener(languageListener_);
}

const std::vector<int>& Shop::StandardPanels() {
    // Two rows of six. Ids 13 to 23 have no panel of their own; one is offered only when
    // SetProperItem climbs to it.
    static const std::vector<int> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return ids;
}
const std::vector<int>& Shop::CollectorsPanels() {
    static const std::vector<int> ids = {24, 25, 26, 27, 28};
    return ids;
}

Profile* Shop::profile() const {
    return profileOf ? profileOf() : ProfileManager::profile;
}

// The shop keeps pointers to the container and the catalogue, so both must outlive it.
Shop& Shop::Create(Node& parent, UIContainer& rootContainer, Options options,
                   PowerUpsManager& catalogueRef) {
    Node& n = parent.AddChild(options.isCE ? "CEShop" : "Shop");
    Shop& s = n.Add<Shop>();
    s.root = &rootContainer;
    s.isOnMap = options.isOnMap;
    s.isCE = options.isCE;
    s.catalogue = &catalogueRef;
    s.width = 17.78f;
    s.height = 10;
    // The backdrop covers the window; the panel and its contents keep their size.
    Node& back = n.AddChild("WindowBack");
    back.AddSprite(Image::FromSvg("shop-back", art::PanelSvg(1778, 1000)), {17.78f, 10});
    back.AddCollider({17.78f, 10});
    s.windowBack = &back;
    Node& content = n.AddChild("Content");
    content.transform.localPosition.z = -0.001f;

    Node& title = Label(content, "Title", {0, 4.25f, -0.001f}, 0.72f, 0x8a3a12, Font::SERIF_BOLD);
    SetText(&title, UiHooks::Text(options.isCE ? "ShopCETitle" : "ShopTitle"));
    title.text()->fitWidth = 9;
    s.gold = &Label(content, "Gold", {-7.6f, 4.25f, -0.001f}, 0.5f, 0x3d2610, Font::SANS_BOLD,
                    TextAlign::LEFT);
    s.gold->text()->fitWidth = 3.5f;
    s.closeButton = &Button::CreateIcon(content, "Close", "close", 0.9f, [&s] { s.GoHide(); });
    s.closeButton->node().transform.localPosition = {7.9f, 4.25f, -0.001f};

    const std::vector<int>& ids = options.isCE ? CollectorsPanels() : StandardPanels();
    const ImageRef normal =
        Image::FromSvg("shop-panel", art::ShopPanelSvg(275, 355, art::ShopPanelLook::FOR_SALE));
    const ImageRef pressed = Image::FromSvg(
        "shop-panel-pressed", art::ShopPanelSvg(275, 355, art::ShopPanelLook::PRESSED));
    const ImageRef bought = Image::FromSvg("shop-panel-bought",
                                           art::ShopPanelSvg(275, 355, art::ShopPanelLook::BOUGHT));
    for (int id : ids) {
        Node& pn = content.AddChild("Panel" + std::to_string(id));
        pn.AddCollider(kPanelSize);
        ShopPanel& p = pn.Add<ShopPanel>();
        p.shop = &s;
        p.itemId = id;
        p.thisIsCEShopPanel = options.isCE;
        auto layer = [&](const char* name, const ImageRef& img, float z) {
            Node& l = pn.AddChild(name);
            l.transform.localPosition.z = z;
            l.AddSprite(img, kPanelSize);
            return &l;
        };
        p.normalImage = layer("Normal", normal, 0);
        // Pressed and bought share one depth in front of the normal face; they do not clash
        // because the pressed one is shown only while the item is not bought.
        p.clickedImage = layer("Clicked", pressed, -0.0003f);
        p.boughtImage = layer("Bought", bought, -0.0003f);
        p.clickedImage->SetActive(false);
        Node& icon = pn.AddChild("Icon");
        icon.transform.localPosition = {0, 1.0f, -0.0006f};
        icon.AddSprite({}, {1.35f, 1.35f});
        p.iconImage = &icon;
        p.title = &Label(pn, "Title", {0, 0.08f, -0.0006f}, 0.33f, 0x5a2a0c, Font::SERIF_BOLD);
        p.title->text()->fitWidth = kPanelSize.x - 0.3f;
        p.description =
            &Label(pn, "Description", {0, -0.7f, -0.0006f}, 0.235f, 0x3d2610, Font::SANS);
        p.description->text()->wrapWidth = kPanelSize.x - 0.3f;
        p.price = &Label(pn, "Price", {0.12f, -1.52f, -0.0006f}, 0.32f, 0x3d2610, Font::SANS_BOLD,
                         TextAlign::LEFT);
        Node& coin = pn.AddChild("Coin");
        coin.transform.localPosition = {-0.2f, -1.52f, -0.0006f};
        coin.AddSprite(Image::FromSvg("shop-coin", art::ShopIconSvg("coins")), {0.42f, 0.42f});
        p.priceCoin = &coin;
        p.owned = &Label(pn, "Owned", {0, -1.52f, -0.0006f}, 0.3f, 0x2f6a2a, Font::SANS_BOLD);
        p.owned->text()->fitWidth = kPanelSize.x - 0.4f;
        s.items.push_back(&p);
    }

    // The first-visit hint, over the panels.
    Node& hint = content.AddChild("ShopTutorial");
    hint.transform.localPosition = {0, 0, -0.004f};
    hint.AddSprite(Image::FromSvg("shop-hint", art::PanelSvg(820, 200)), {8.2f, 2});
    Node& ht = Label(hint, "Text", {0, 0, -0.0005f}, 0.36f, 0x3d2610, Font::SANS_BOLD);
    ht.text()->wrapWidth = 7.4f;
    s.hint = &hint;
    hint.SetActive(false);

    s.info = &InfoPopUp::Create(parent, rootContainer);
    s.Lay();
    s.StartPopUp();
    return s;
}

void Shop::Lay() {
    // Rows of six from the top; a short last row is centred.
    const int n = static_cast<int>(items.size());
    const int rows = (n + kColumns - 1) / kColumns;
    for (int i = 0; i < n; ++i) {
        const int row = i / kColumns, col = i % kColumns;
        const int inRow = std::min(kColumns, n - row * kColumns);
        // The middle of the row lies at x = 0: six panels run from -7.25 to 7.25, five from -5.8
        // to 5.8.
        const float x =
            (static_cast<float>(col) - (static_cast<float>(inRow) - 1) / 2) * kPanelStepX;
        // Two rows land at 1.525 and -2.225, a single one at -0.35; the shift down leaves room for
        // the title.
        const float y =
            ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * kPanelStepY - 0.35f;
        items[static_cast<size_t>(i)]->node().transform.localPosition = {x, y, -0.001f};
    }
    // Narrow windows: the contents shrink to fit across.
    if (Node* content = node().Child("Content")) {
        const Camera& cam = Engine::Get().camera();
        const Vec3 tr = cam.TopRight(10);
        const float halfWidth = tr.x - cam.position.x;
        // The outer panels of a full row end at 7.25 + 1.375 = 8.625, so a half width of 8.9 holds
        // them at full size, while one of 7.12 scales the contents to 0.8. The backdrop lies
        // outside Content and is not scaled.
        content->transform.SetScale(std::min(1.f, halfWidth / 8.9f));
    }
}

void Shop::UpdateLabels() {
    const Profile* p = profile();
    SetText(gold, FormatText(UiHooks::Text("ShopGold"), {std::to_string(p ? p->cash : 0)}));
    for (ShopPanel* panel : items) {
        panel->SetProperItem();
        panel->SetItemData();
    }
    if (hint)
        if (Node* t = hint->Child("Text")) SetText(t, UiHooks::Text("ShopHint"));
}

void Shop::ShowMessage(const std::string& text) {
    if (!info) return;
    // The key only sets the pop-up up; the message takes its place.
    info->SetData("ShopTitle", true, false, {}, {});
    info->SetMessage(text);
    info->Show();
}

void Shop::Show() {
    if (state != PopUpState::HIDDEN) return;
    if (hooks.onOpen) hooks.onOpen();
    // Laid out again because the window may have changed shape since the shop was built.
    Lay();
    FullPopUp::Show();
    UpdateLabels();
    // Each visit starts with empty lists, so OnHide passes on only what this visit bought.
    powerUpsBought.clear();
    wildCardsBought.clear();
    isTutorialChecked = false;
    ceLockedShown_ = false;
    Profile* p = profile();
    isHintActive = p && !p->isShopTutorialShowed;
    hintAlpha.SetValue(0);
    if (hint) hint->SetActive(isHintActive);
}

void Shop::OnStartWork() {
    if (hooks.onShownOverLevel) hooks.onShownOverLevel(true);
    if (Profile* p = profile()) {
        p->isShopTwistShowed = true;
        p->isShopVisited = true;
    }
}

void Shop::GoHide() {
    // Neither the close button nor Escape works while the hint is up.
    if (!isWorking() || isHintVisible()) return;
    UiHooks::Click();
    StartHide();
}

void Shop::OnHideStart() {
    if (hooks.onShownOverLevel) hooks.onShownOverLevel(false);
    if (onGoldChanged) onGoldChanged();
}

void Shop::OnHide() {
    showCardsBought.clear();
    addCardsBought.clear();
    // On the map BUY collects nothing for the hooks; the profile already holds the purchases.
    if (isOnMap) return;
    // Two groups of ids are only counted, and the rest go one by one to onPowerUpBought. With 3,
    // 14 and 6 bought, onAddCardsBought gets 2 and onShowCardsBought gets 1; both are called even
    // when their count is 0.
    for (const PowerUp* it : powerUpsBought) {
        const int id = it->powerUpId;
        if (id == 3 || id == 14 || id == 15)
            addCardsBought.push_back(it);
        else if (id == 6 || id == 18 || id == 19)
            showCardsBought.push_back(it);
        else if (hooks.onPowerUpBought)
            hooks.onPowerUpBought(id);
    }
    for (int v : wildCardsBought)
        if (hooks.onWildCardBought) hooks.onWildCardBought(v);
    if (hooks.onAddCardsBought) hooks.onAddCardsBought(static_cast<int>(addCardsBought.size()));
    if (hooks.onShowCardsBought) hooks.onShowCardsBought(static_cast<int>(showCardsBought.size()));
    powerUpsBought.clear();
    wildCardsBought.clear();
}

void Shop::UpdateStandard() {
    Profile* p = profile();
    // The first-visit hint fades in once the shop works, and out at the next release.
    if (isHintActive && !isTutorialChecked) {
        // Marked as seen as soon as it starts to appear, so the next Show for this profile does
        // not bring the hint back.
        isTutorialChecked = true;
        if (p) p->isShopTutorialShowed = true;
        hintAlpha.SetTargetValue(1);
    }
    const Input& in = Engine::Get().input;
    // The hint must have passed 0.2, so a release just as it starts to appear does not dismiss it
    // unread.
    if (isHintActive && hintAlpha.dValue > 0 && in.isButtonReleased(0) && hintAlpha.value > 0.2f)
        hintAlpha.SetTargetValue(0);
    // A collector's shop while the collector's campaign is locked says so and closes.
    if (isCE && p && !p->isCEUnlocked() && info && !ceLockedShown_) {
        // Once per showing, as Show resets it. The message closes the shop through StartHide
        // directly, so GoHide's wait for the hint does not hold it up.
        ceLockedShown_ = true;
        info->SetData("CELocked", true, false, [this] { StartHide(); }, {});
        info->Show();
    }
    // An award the purchases earned shows over the shop.
    if (isTakingKeys() && root) AwardHooks::PresentWaitingAward(*root);
    const bool covered = !isThisCurrentPopUp();
    for (ShopPanel* panel : items) panel->isLocked = covered;
    // Asked again here, since an award or message opened just above may have taken the keys.
    if (isTakingKeys() && in.isKeyPressed(Key::ESCAPE)) GoHide();
}

void Shop::Update(float dt) {
    FullPopUp::Update(dt);
    if (hint && isHintActive) {
        hintAlpha.Update(dt);
        const float a = hintAlpha.value;
        if (Sprite* s = hint->sprite()) s->alpha = a;
        if (Node* t = hint->Child("Text"))
            if (Text* tx = t->text()) tx->alpha = a;
        // The isTutorialChecked test is needed because the hint also stands at 0 before its
        // fade-in starts; without it the hint could be switched off before it was seen.
        if (hintAlpha.dValue == 0 && a <= 0 && isTutorialChecked) {
            isHintActive = false;
            hint->SetActive(false);
        }
    }
}

}  // namespace ks
