/*
 * Builds the lessons panel and turns its pages. Create makes every page and control once, mostly
 * with empty words; OnShow fetches the texts at each showing and goes back to the first page.
 * ShowLesson only sets which page should be visible, and UpdateStandard then moves the pages'
 * transparencies towards that frame by frame. Buttons and keys end in the same handlers, which do
 * nothing unless isWorking() holds.
 */
#include "features/tutorial_pop_up.h"

#include <algorithm>
#include <string>

#include "art/cards/card_backs.h"
#include "art/cards/card_faces.h"
#include "art/ui/award_art.h"
#include "art/ui/settings_art.h"
#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "features/give_award_pop_up.h"
#include "profile/global_object.h"
#include "profile/records/profile.h"
#include "profile/settings_pop_up.h"
#include "texts/text_format.h"
#include "texts/text_manager.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/tick_box.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
// World units; Create draws the panel's picture at 100 pixels a unit, so 1100 by 760.
constexpr Vec2 kSize{11.f, 7.6f};
constexpr Vec2 kCard{1.0f, 1.4f};
constexpr float kFadeSpeed = 3;

// The cards that illustrate a page: {suit, rank}, rank -1 for a back; none for a page
// without cards.
std::vector<std::pair<int, int>> PageCards(int page) {
    // Page 3 also gets no cards here: Create gives it a medal instead.
    switch (page) {
        case 0:
            return {{2, 5}, {3, 6}, {1, 7}};  // 6 of hearts, 7 of pikes, 8 of tiles
        case 1:
            return {{0, -1}, {0, -1}, {2, 4}};
        case 2:
            return {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {0, 6}};
        default:
            return {};
    }
}

// The text starts empty because OnShow or ShowLesson fills it in. Callers keep the returned node's
// address to do so.
Node& Words(Node& parent, const char* name, Vec3 at, float size, Font font, unsigned rgb) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    auto& t = n.AddText("", size, font);
    t.color = Color::Hex(rgb);
    return n;
}

// An invisible page is switched off whole. The loop reaches only the sprites of direct children,
// so a picture nested deeper in a page would not fade with it.
void SetPageAlpha(TutorialPage& p) {
    p.node->SetActive(p.a > 0.001f);
    p.title->text()->alpha = p.a;
    p.text->text()->alpha = p.a;
    for (const auto& c : p.node->children())
        if (c->sprite()) c->sprite()->alpha = p.a;
}
}  // namespace

TutorialPopUp::TutorialPopUp() : SingleInstance(this) {}
TutorialPopUp::~TutorialPopUp() = default;

TutorialPopUp& TutorialPopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = parent.AddChild("TutorialPopUp");
    n.AddSprite(Image::FromSvg("lessons-panel", art::PanelSvg(kSize.x * 100, kSize.y * 100)),
                kSize);
    n.AddCollider(kSize);
    TutorialPopUp& p = n.Add<TutorialPopUp>();
    p.root = &rootContainer;
    const float top = kSize.y / 2;

    Node& ribbon = n.AddChild("heading");
    ribbon.transform.localPosition = {0, top - 0.1f, -0.003f};
    ribbon.AddSprite(Image::FromSvg("lessons-ribbon", art::HeadingRibbonSvg(620, 130)),
                     {6.2f, 1.3f});
    p.heading = &Words(ribbon, "title", {0, 0.16f, -0.001f}, 0.5f, Font::SERIF_BOLD, 0xfff4d8);
    p.heading->text()->fitWidth = 5.2f;
    p.heading->text()->outline = 0.07f;
    p.heading->text()->outlineColor = Color::Hex(0x4a140d);

    for (int i = 0; i < kPages; ++i) {
        TutorialPage page;
        Node& pn = n.AddChild("page" + std::to_string(i));
        pn.transform.localPosition = {0, 0, -0.002f};
        page.node = &pn;
        const auto cards = PageCards(i);
        // A page with a picture starts its text lower, at y -0.8 instead of 0.4, to leave room for
        // the picture centred at y 1.
        const bool pictured = !cards.empty() || i == 3;
        const float textTop = pictured ? -0.2f : 1.0f;
        page.title =
            &Words(pn, "title", {0, top - 1.55f, -0.001f}, 0.42f, Font::SERIF_BOLD, 0x6b3d0e);
        page.title->text()->fitWidth = kSize.x - 1.4f;
        page.text =
            &Words(pn, "text", {0, textTop - 0.6f, -0.001f}, 0.32f, Font::SANS_BOLD, 0x3d2610);
        page.text->text()->wrapWidth = kSize.x - 1.6f;
        const float step = kCard.x + 0.2f;
        for (size_t k = 0; k < cards.size(); ++k) {
            Node& c = pn.AddChild("card" + std::to_string(k));
            // Centres the row on the panel with a step of 1.2: three cards stand at -1.2, 0 and
            // 1.2, five at -2.4 to 2.4. An empty list never gets here, so size() - 1 cannot wrap
            // round.
            c.transform.localPosition = {
                (static_cast<float>(k) - static_cast<float>(cards.size() - 1) / 2) * step, 1.0f,
                -0.001f};
            const auto [suit, rank] = cards[k];
            // The key holds all that the drawing depends on here, so equal keys go with equal
            // pictures, as with the two backs of page 1.
            const std::string key =
                "lesson-card-" + std::to_string(suit) + "-" + std::to_string(rank);
            c.AddSprite(Image::FromSvg(key, rank < 0 ? art::CardBackSvg(0, 2)
                                                     : art::CardFaceSvg(0, suit, rank)),
                        kCard);
        }
        if (i == 3) {
            Node& medal = pn.AddChild("medal");
            medal.transform.localPosition = {0, 1.0f, -0.001f};
            medal.AddSprite(Image::FromSvg("award-medal-1", art::AwardMedalSvg(true)),
                            {1.2f, 1.44f});
        }
        // The place in the vector is the page number; ShowLesson and OnShow index it up to kPages.
        p.pages.push_back(page);
    }

    // The height of the row of controls: -3.8 + 0.7 = -3.1.
    const float bottom = -top + 0.7f;
    p.prevButton = &Button::CreateIcon(n, "prev", "back", 0.8f, [&p] { p.PrevLesson(); });
    p.prevButton->node().transform.localPosition = {-4.2f, bottom, -0.002f};
    p.nextButton = &Button::CreateIcon(n, "next", "next", 0.8f, [&p] { p.NextLesson(); });
    p.nextButton->node().transform.localPosition = {-2.0f, bottom, -0.002f};
    p.pageLabel =
        &Words(n, "page", {-3.1f, bottom - 0.1f, -0.002f}, 0.26f, Font::SANS_BOLD, 0x3d2610);
    p.pageLabel->text()->fitWidth = 1.3f;
    p.tutorialTick =
        &TickBox::Create(n, "tipsOn", 0.45f, "TutorialTipsOff", [&p] { p.SwitchTutorial(); });
    p.tutorialTick->node().transform.localPosition = {-1.0f, bottom, -0.002f};
    if (Node* label = p.tutorialTick->label()) label->text()->fitWidth = 3.0f;
    p.okButton = &Button::Create(n, "ok", UiHooks::Text("OK"), {2.2f, 0.85f}, ButtonLook::PRIMARY,
                                 [&p] { p.GoOk(); });
    p.okButton->node().transform.localPosition = {3.9f, bottom, -0.002f};
    // Comes after all the building, because OnShow and ShowLesson use the pages, buttons and
    // labels without testing for null.
    p.StartPopUp();
    return p;
}

// Uses the existing panel again only if it was built for this same screen; otherwise it builds one
// under that screen's pop-up parent. Either way Show is what brings it up.
void TutorialPopUp::Open(UIContainer& screen) {
    TutorialPopUp* p = instance && instance->root == &screen ? instance : nullptr;
    if (!p) {
        Node* parent = &InfoPopUp::PopUpParent(screen);
        p = &Create(*parent, screen);
    }
    p->Show();
}

void TutorialPopUp::Install() {
    // The settings pop-up is looked up when Help is pressed, not when this is installed, so
    // Install can run before any settings pop-up exists. Without one, or without its root, Help
    // does nothing.
    SettingsPopUp::openHelp = [] {
        if (SettingsPopUp* s = SettingsPopUp::instance; s && s->root) Open(*s->root);
    };
}

// Out of range numbers go to the nearest end: -2 shows page 0, 9 shows page 5. Without atOnce only
// the targets change, so a page turned away in mid-fade goes on from its present transparency
// instead of jumping.
void TutorialPopUp::ShowLesson(int lesson, bool atOnce) {
    currLesson = std::clamp(lesson, 0, kPages - 1);
    for (int i = 0; i < kPages; ++i) {
        TutorialPage& page = pages[static_cast<size_t>(i)];
        page.da = i == currLesson ? 1.f : 0.f;
        if (atOnce) page.a = page.da;
        SetPageAlpha(page);
    }
    prevButton->node().SetActive(currLesson > 0);
    nextButton->node().SetActive(currLesson < kPages - 1);
    // Pages count from 0 in the code and from 1 for the player, so currLesson 0 reads as 1 of 6.
    pageLabel->text()->text = FormatText(TextManager::GetText("TutorialPageOf"),
                                         {std::to_string(currLesson + 1), std::to_string(kPages)});
}

void TutorialPopUp::NextLesson() {
    // The range test is needed although the button is hidden on the last page, because the Right
    // key calls this too. Returning here also keeps the click from sounding.
    if (!isWorking() || currLesson >= kPages - 1) return;
    UiHooks::Click();
    ShowLesson(currLesson + 1, false);
}

void TutorialPopUp::PrevLesson() {
    if (!isWorking() || currLesson <= 0) return;
    UiHooks::Click();
    ShowLesson(currLesson - 1, false);
}

void TutorialPopUp::SwitchTutorial() {
    if (!isWorking()) return;
    UiHooks::Click();
    // The switch is flipped before the hook and Refresh are called, so both run with the new value
    // in place. The hook runs only when tips go from on to off. Without a GlobalObject nothing is
    // flipped, but the lessons still close.
    if (GlobalObject* g = GlobalObject::instance) {
        const bool wasOn = g->isTutorial;
        g->isTutorial = !wasOn;
        if (wasOn && SettingsPopUp::onTipsSwitchedOff) SettingsPopUp::onTipsSwitchedOff();
        if (SettingsPopUp* s = SettingsPopUp::instance) s->Refresh();
    }
    StartHide();
}

void TutorialPopUp::GoOk() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void TutorialPopUp::OnShow() {
    heading->text()->text = TextManager::GetText("TutorialTitle");
    for (int i = 0; i < kPages; ++i) {
        TutorialPage& page = pages[static_cast<size_t>(i)];
        // Text tags count from 1: page 0 takes TutorialPage1Title and TutorialPage1.
        const std::string n = std::to_string(i + 1);
        page.title->text()->text = TextManager::GetText("TutorialPage" + n + "Title");
        page.text->text()->text = TextManager::GetText("TutorialPage" + n);
    }
    okButton->SetLabel(UiHooks::Text("OK"));
    if (Node* label = tutorialTick->label()) label->text()->text = UiHooks::Text("TutorialTipsOff");
    const GlobalObject* g = GlobalObject::instance;
    // The offer shows only while tips are off, and its tick is cleared each time, since an earlier
    // press may have left it set.
    tutorialTick->node().SetActive(g && !g->isTutorial);
    tutorialTick->SetOn(false);
    // At once, so lessons closed on a later page reopen on the first without a cross-fade.
    ShowLesson(0, true);
}

void TutorialPopUp::UpdateStandard() {
    const float dt = Engine::Get().time.deltaTime;
    // Fades run before the key test, so they finish even while the pop-up takes no keys.
    for (TutorialPage& page : pages) {
        if (page.a == page.da) continue;
        // min and max stop exactly on the target, which lets the equality test above end the fade.
        // With a frame of 0.1 seconds a page goes 0, 0.3, 0.6, 0.9, 1.
        page.a = page.a < page.da ? std::min(page.da, page.a + kFadeSpeed * dt)
                                  : std::max(page.da, page.a - kFadeSpeed * dt);
        SetPageAlpha(page);
    }
    if (!isTakingKeys()) return;
    const Input& in = Engine::Get().input;
    if (in.isKeyReleased(Key::ESCAPE)) GoOk();
    if (in.isKeyReleased(Key::RIGHT)) NextLesson();
    if (in.isKeyReleased(Key::LEFT)) PrevLesson();
}

}  // namespace ks
