/*
 * Builds the award panel and runs one award through it at a time. CheckAwardsToShow or
 * ShowWaitingOnCurrentScreen takes the id at the front of the profile's awaitingAwards, and
 * SetAward fills the labels, records the award, pays its gold and opens the pop-up. currAward
 * marks the pop-up as busy from then until OnHide clears it, so the next waiting award is taken
 * only after this one has gone.
 */
#include "features/give_award_pop_up.h"

#include <vector>

#include "art/ui/award_art.h"
#include "art/ui/settings_art.h"
#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "features/awards_manager.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "sound/sound_manager.h"
#include "texts/text_format.h"
#include "texts/text_manager.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/scene_fader.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
// World units; the panel art is drawn at 100 SVG units to one of these, so 9 by 6.2 becomes 900 by
// 620.
constexpr Vec2 kSize{9.f, 6.2f};

Node& Label(Node& parent, const char* name, Vec3 at, float size, Font font, unsigned rgb,
            float width) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText("", size, font);
    t.color = Color::Hex(rgb);
    t.fitWidth = width;
    return n;
}
}  // namespace

GiveAwardPopUp::GiveAwardPopUp() : SingleInstance(this) {}
GiveAwardPopUp::~GiveAwardPopUp() = default;

GiveAwardPopUp& GiveAwardPopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = parent.AddChild("GiveAwardPopUp");
    n.AddSprite(Image::FromSvg("award-panel", art::PanelSvg(kSize.x * 100, kSize.y * 100)), kSize);
    n.AddCollider(kSize);  // clicks on the panel stay on the panel
    GiveAwardPopUp& p = n.Add<GiveAwardPopUp>();
    p.root = &rootContainer;

    const float top = kSize.y / 2;
    Node& ribbon = n.AddChild("heading");
    ribbon.transform.localPosition = {0, top - 0.1f, -0.003f};
    ribbon.AddSprite(Image::FromSvg("award-ribbon", art::HeadingRibbonSvg(620, 130)), {6.2f, 1.3f});
    p.headingLabel =
        &Label(ribbon, "heading", {0, 0.16f, -0.001f}, 0.52f, Font::SERIF_BOLD, 0xfff4d8, 5.0f);
    p.headingLabel->text()->outline = 0.07f;
    p.headingLabel->text()->outlineColor = Color::Hex(0x4a140d);

    Node& medal = n.AddChild("medal");
    medal.transform.localPosition = {0, 1.05f, -0.002f};
    medal.AddSprite(Image::FromSvg("award-medal-1", art::AwardMedalSvg(true)), {1.5f, 1.8f});

    // Title, description and prize may be 7.8 wide (9 - 1.2), which leaves 0.6 of parchment on
    // either side.
    p.titleLabel =
        &Label(n, "title", {0, -0.25f, -0.002f}, 0.5f, Font::SERIF_BOLD, 0x6b3d0e, kSize.x - 1.2f);
    p.descrLabel = &Label(n, "description", {0, -0.95f, -0.002f}, 0.36f, Font::SANS_BOLD, 0x3d2610,
                          kSize.x - 1.2f);
    // A long description may take two lines, held to 0.8 high because the prize line sits only
    // 0.65 below it.
    p.descrLabel->text()->fitLines = 2;
    p.descrLabel->text()->fitHeight = 0.8f;
    p.prizeLabel =
        &Label(n, "prize", {0, -1.6f, -0.002f}, 0.36f, Font::SANS_BOLD, 0x8a5a12, kSize.x - 1.2f);

    p.okButton = &Button::Create(n, "ok", UiHooks::Text("OK"), {2.9f, 0.95f}, ButtonLook::PRIMARY,
                                 [&p] { p.GoOK(); });
    p.okButton->node().transform.localPosition = {0, -2.45f, -0.002f};
    p.StartPopUp();
    return p;
}

// A pop-up built for another screen is not reused: unless the current instance has this screen as
// its root, a new one is made under this screen's pop-up parent.
GiveAwardPopUp& GiveAwardPopUp::For(UIContainer& screen) {
    if (instance && instance->root == &screen) return *instance;
    return Create(InfoPopUp::PopUpParent(screen), screen);
}

void GiveAwardPopUp::ShowWaitingOnCurrentScreen() {
    // During a screen change the screen's own frame shows it once the change is over.
    Scene* scene = Engine::Get().scene();
    if (!scene || GlobalObject::isFading()) return;
    std::vector<UIContainer*> containers;
    scene->root().GetInChildren(containers);
    // Pop-ups are containers too, so they are passed over; the first other container stands for
    // the screen, and the search ends there whether or not an award was shown.
    for (UIContainer* c : containers)
        if (!dynamic_cast<PopUp*>(c)) {
            GiveAwardPopUp& p = For(*c);
            if (!p.currAward) {
                Profile* profile = Player();
                const AwardsManager* m = AwardsManager::instance;
                // Only the front id is tried; one that the table lacks shows nothing here and is
                // left for CheckAwardsToShow to drop.
                if (profile && m && !profile->awaitingAwards.empty())
                    if (const Award* a = m->GetAward(profile->awaitingAwards.front()))
                        p.SetAward(*a);
            }
            return;
        }
}

Profile* GiveAwardPopUp::Player() {
    return player ? player() : ProfileManager::profile;
}

void GiveAwardPopUp::CheckAwardsToShow() {
    if (GlobalObject::isFading() || currAward || state != PopUpState::HIDDEN) return;
    Profile* p = Player();
    const AwardsManager* m = AwardsManager::instance;
    if (!p || !m) return;
    // Each turn either returns or relies on RememberAward taking the front id out of the queue;
    // otherwise the same id would come round for ever.
    while (!p->awaitingAwards.empty()) {
        const int id = p->awaitingAwards.front();
        if (const Award* a = m->GetAward(id)) {
            SetAward(*a);
            return;
        }
        // An id the table no longer has (an older save): it is remembered, so the queue
        // does not stall on it.
        p->RememberAward(id);
    }
}

void GiveAwardPopUp::SetAward(const Award& award) {
    Profile* p = Player();
    // A pop-up cannot open during a screen change: the award waits for the next frame.
    if (!p || SceneFader::isFading()) return;
    headingLabel->text()->text = TextManager::GetText("AwardEarned");
    titleLabel->text()->text = TextManager::GetText(award.TitleKey());
    descrLabel->text()->text = TextManager::GetText(award.DescrKey());
    prizeLabel->text()->text =
        FormatText(TextManager::GetText("AwardPrizeGold"), {std::to_string(award.cashGiven)});
    okButton->SetLabel(UiHooks::Text("OK"));
    // Only the address is kept, so the award must outlive its showing.
    currAward = &award;
    // Marked as had before the gold arrives, so a gold award it earns comes next.
    p->RememberAward(award.awardId);
    if (award.cashGiven > 0) p->AddCash(award.cashGiven);
    // Runs even when the award carries no gold.
    if (onPrizePaid) onPrizePaid();
    if (state == PopUpState::HIDDEN) Show();
    if (SoundManager* s = SoundManager::instance) s->PlaySound(s->jingleForAward, true);
}

void GiveAwardPopUp::GoOK() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void GiveAwardPopUp::UpdateStandard() {
    // Escape goes through GoOK, so the same working check and click apply.
    if (isTakingKeys() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoOK();
}

void GiveAwardPopUp::OnHide() {
    currAward = nullptr;
}

}  // namespace ks
