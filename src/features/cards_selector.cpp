/*
 * Lets the player pick a card set and one of that set's backs, writing the choice straight into
 * the profile. Tiles and arrow keys both go through ChooseSet and ChooseBack, which refuse a pick
 * that is out of range or already current, then repaint with Refresh and call onDesignChanged.
 * Sets can differ in their number of backs, so Create builds tiles for the largest and Refresh
 * shows as many as the chosen set has. KeepCardDesignValid must run after a change of set, before
 * the back number is used.
 */
#include "features/cards_selector.h"

#include <algorithm>
#include <string>

#include "art/cards/card_backs.h"
#include "art/cards/card_faces.h"
#include "art/cards/card_style.h"
#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "features/give_award_pop_up.h"
#include "features/parchment_panel.h"
#include "profile/records/profile.h"
#include "profile/settings_pop_up.h"
#include "texts/text_manager.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
constexpr Vec2 kSize{11.f, 7.8f};
constexpr Vec2 kSetTile{1.25f, 1.75f};  // a face of each set, poker proportions
constexpr Vec2 kBackTile{0.9f, 1.26f};
constexpr float kSetsY = 1.35f, kBacksY = -1.6f;

// A picture that answers a press while its pop-up is on top.
class PickTile : public Behaviour {
  public:
    PickTile(CardsSelector& owner, std::function<void()> onPick)
        : owner_(owner), onPick_(std::move(onPick)) {}
    // A pick needs both the press and the release on this tile with the pop-up taking keys each
    // time, so a press that began elsewhere, or before something opened on top, is dropped.
    void OnPointerPress(const PointerEvent&) override { down_ = owner_.isTakingKeys(); }
    void OnPointerRelease(const PointerEvent& e) override {
        const bool was = down_;
        // Cleared whatever the outcome, so a release off the tile ends the press too.
        down_ = false;
        if (was && e.isOver && owner_.isTakingKeys() && onPick_) onPick_();
    }

  private:
    CardsSelector& owner_;
    std::function<void()> onPick_;
    bool down_ = false;
};

// The largest number of backs in any set, which is how many back tiles must exist.
int MaxBacks() {
    int n = 0;
    for (int s = 0; s < art::CardSetCount(); ++s) n = std::max(n, art::CardBackCount(s));
    return n;
}

float BackX(int i, int count) {
    // Tiles are 1.25 apart and centred on x = 0: three backs stand at -1.25, 0 and 1.25, and four
    // start at -1.5 * 1.25 = -1.875.
    const float step = kBackTile.x + 0.35f;
    return (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step;
}

Node& Ring(Node& parent, const char* name, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.AddSprite(Image::FromSvg(std::string("picker-ring-") + name,
                               art::FocusRingSvg(size.x * 100, size.y * 100, false)),
                size);
    return n;
}

Node& Label(Node& parent, const char* name, Vec3 at, float size, unsigned rgb, float width) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText("", size, Font::SANS_BOLD);
    t.color = Color::Hex(rgb);
    t.fitWidth = width;
    return n;
}
}  // namespace

// Resets numbers that don't fit the available art. The set is mended first because the range of
// backs is read from it. Back 5 falls to 0 in a set of four backs, while back 2 is kept.
void KeepCardDesignValid(Profile& p) {
    if (p.currCardSet < 0 || p.currCardSet >= art::CardSetCount()) p.currCardSet = 0;
    if (p.currReverseSet < 0 || p.currReverseSet >= art::CardBackCount(p.currCardSet))
        p.currReverseSet = 0;
}

CardsSelector::CardsSelector() : SingleInstance(this) {}
CardsSelector::~CardsSelector() = default;

CardsSelector& CardsSelector::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = ParchmentPanel::Create(parent, "CardsSelector", kSize, "CardsSelectorTitle");
    CardsSelector& p = n.Add<CardsSelector>();
    p.root = &rootContainer;
    p.heading = &ParchmentPanel::Heading(n);
    const float top = kSize.y / 2;

    // The sets: each shown by its King of clover beside its Ace of tiles.
    const int sets = art::CardSetCount();
    const float setStep = 3.4f;
    p.setRing = &Ring(n, "setRing", {2 * kSetTile.x + 0.55f, kSetTile.y + 0.35f});
    for (int s = 0; s < sets; ++s) {
        // Centres the sets as a group: two of them stand at x = -1.7 and 1.7.
        const float x = (static_cast<float>(s) - static_cast<float>(sets - 1) / 2) * setStep;
        Node& tile = n.AddChild("set" + std::to_string(s));
        tile.transform.localPosition = {x, kSetsY, -0.002f};
        // One collider covers both faces. At 2.8 wide it is narrower than the 3.4 step, so
        // neighbouring sets don't overlap.
        tile.AddCollider({2 * kSetTile.x + 0.3f, kSetTile.y + 0.2f});
        // The set number is captured by value, since the loop variable is gone by the time of a
        // press.
        tile.Add<PickTile>(p, [&p, s] { p.ChooseSet(s); });
        const int shown[2][2] = {{0, 12}, {1, 0}};  // King of clover, Ace of tiles
        for (int k = 0; k < 2; ++k) {
            Node& face = tile.AddChild(k ? "ace" : "king");
            // The face centres lie 0.675 to either side, which leaves a gap of 0.1 between two
            // faces 1.25 wide.
            face.transform.localPosition = {(k ? 0.5f : -0.5f) * (kSetTile.x + 0.1f), 0, 0};
            face.AddSprite(
                Image::FromSvg("picker-face-" + std::to_string(s) + "-" + std::to_string(k),
                               art::CardFaceSvg(s, shown[k][0], shown[k][1])),
                kSetTile);
        }
        p.setLabels.push_back(&Label(n, ("setName" + std::to_string(s)).c_str(),
                                     {x, kSetsY - kSetTile.y / 2 - 0.42f, -0.002f}, 0.32f, 0x3d2610,
                                     3.1f));
        p.setTiles.push_back(&tile);
    }

    p.backLabel = &Label(n, "backTitle", {0, kBacksY + kBackTile.y / 2 + 0.45f, -0.002f}, 0.32f,
                         0x3d2610, 8.f);
    p.backRing = &Ring(n, "backRing", {kBackTile.x + 0.3f, kBackTile.y + 0.3f});
    for (int b = 0; b < MaxBacks(); ++b) {
        Node& tile = n.AddChild("back" + std::to_string(b));
        tile.transform.localPosition = {0, kBacksY, -0.002f};
        // Built without a picture and at x = 0, because both depend on the chosen set. Refresh
        // supplies them before the tile is seen.
        tile.AddSprite(ImageRef{}, kBackTile);
        tile.AddCollider(kBackTile);
        tile.Add<PickTile>(p, [&p, b] { p.ChooseBack(b); });
        p.backTiles.push_back(&tile);
    }

    p.okButton = &ParchmentPanel::Labelled(n, "ok", "OK", {0, -top + 0.75f}, {2.6f, 0.9f},
                                           ButtonLook::PRIMARY, [&p] { p.GoOk(); });
    p.StartPopUp();
    return p;
}

void CardsSelector::Open(UIContainer& screen) {
    // A selector built for another screen isn't reused, as it hangs in that screen's tree.
    CardsSelector* p = instance && instance->root == &screen ? instance : nullptr;
    if (!p) {
        Node* parent = &InfoPopUp::PopUpParent(screen);
        p = &Create(*parent, screen);
    }
    p->Show();
}

void CardsSelector::Install() {
    SettingsPopUp::openCards = [] {
        // The settings pop-up is looked up at the moment of the call, and the selector opens over
        // whichever screen it belongs to.
        if (SettingsPopUp* s = SettingsPopUp::instance; s && s->root) Open(*s->root);
    };
}

// Brings the texts, tiles and rings in line with the profile. Without a player it leaves
// everything as it was.
void CardsSelector::Refresh() {
    Profile* p = GiveAwardPopUp::Player();
    if (!p) return;
    // Must come before the lookups below: currCardSet indexes setTiles, and a stale number from
    // the profile would run past its end.
    KeepCardDesignValid(*p);
    heading->text()->text = TextManager::GetText("CardsSelectorTitle");
    backLabel->text()->text = TextManager::GetText("CardsSelectorBack");
    // The text keys count from 1, so set 0 reads "CardDesign1".
    for (size_t s = 0; s < setLabels.size(); ++s)
        setLabels[s]->text()->text = TextManager::GetText("CardDesign" + std::to_string(s + 1));
    const Vec3 at = setTiles[static_cast<size_t>(p->currCardSet)]->transform.localPosition;
    setRing->transform.localPosition = {at.x, at.y, -0.001f};
    const int backs = art::CardBackCount(p->currCardSet);
    for (int b = 0; b < static_cast<int>(backTiles.size()); ++b) {
        Node& tile = *backTiles[static_cast<size_t>(b)];
        tile.SetActive(b < backs);
        // A surplus tile is hidden and skipped, so no art is asked for a back the set doesn't
        // have.
        if (b >= backs) continue;
        tile.transform.localPosition.x = BackX(b, backs);
        // The name carries both set and back, because the same tile shows different art for each
        // set.
        tile.sprite()->image = Image::FromSvg(
            "picker-back-" + std::to_string(p->currCardSet) + "-" + std::to_string(b),
            art::CardBackSvg(p->currCardSet, b));
    }
    backRing->transform.localPosition = {BackX(p->currReverseSet, backs), kBacksY, -0.001f};
}

void CardsSelector::ChooseSet(int set) {
    Profile* p = GiveAwardPopUp::Player();
    // The range test also stops the arrow keys at the ends: Left on set 0 asks for -1 and nothing
    // happens, not even a click.
    if (!p || set < 0 || set >= art::CardSetCount() || set == p->currCardSet) return;
    UiHooks::Click();
    p->currCardSet = set;
    KeepCardDesignValid(*p);
    Refresh();
    // Called last, when set and back form a valid pair and the pop-up already shows it.
    if (onDesignChanged) onDesignChanged();
}

void CardsSelector::ChooseBack(int back) {
    Profile* p = GiveAwardPopUp::Player();
    // The limit is that of the current set, not the number of tiles built.
    if (!p || back < 0 || back >= art::CardBackCount(p->currCardSet) || back == p->currReverseSet)
        return;
    UiHooks::Click();
    p->currReverseSet = back;
    Refresh();
    if (onDesignChanged) onDesignChanged();
}

// Just closes: each pick is already in the profile, so there is nothing to confirm or undo here.
void CardsSelector::GoOk() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void CardsSelector::OnShow() {
    // Repainted at each showing, since the player or the profile's design may have changed while
    // it was closed.
    Refresh();
}

void CardsSelector::UpdateStandard() {
    if (!isTakingKeys()) return;
    const Input& in = Engine::Get().input;
    Profile* p = GiveAwardPopUp::Player();
    if (in.isKeyReleased(Key::ESCAPE) || in.isKeyReleased(Key::ENTER)) GoOk();
    if (!p) return;
    // The keys step from the profile's present values. If two are released in one frame, the
    // second works from what the first has just set.
    if (in.isKeyReleased(Key::LEFT)) ChooseSet(p->currCardSet - 1);
    if (in.isKeyReleased(Key::RIGHT)) ChooseSet(p->currCardSet + 1);
    if (in.isKeyReleased(Key::UP)) ChooseBack(p->currReverseSet - 1);
    if (in.isKeyReleased(Key::DOWN)) ChooseBack(p->currReverseSet + 1);
}

}  // namespace ks
