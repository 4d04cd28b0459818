/*
 * Shows the awards of one campaign, a page of six rows at a time. The rows are built once with the
 * pop-up and reused: ShowPage gives each row an award id and AwardPanel::Init fills or hides it.
 * Open sets the campaign and the page before Show, since OnShow reads both to choose the heading
 * and fill the first page. The awards come from AwardsManager::instance and the earned state from
 * the current profile, both read anew on each fill.
 */
#include "features/awards_pop_up.h"

#include <algorithm>

#include "art/ui/award_art.h"
#include "art/ui/settings_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "features/awards_manager.h"
#include "features/parchment_panel.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "texts/text_format.h"
#include "texts/text_manager.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
constexpr Vec2 kSize{11.f, 7.6f};
constexpr Vec2 kRow{4.8f, 1.55f};
constexpr unsigned kTitleColor = 0xa86a00;  // a deep yellow: still legible half-transparent

Node& Label(Node& parent, const char* name, Vec3 at, float size, Font font, unsigned rgb,
            float width, TextAlign align) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText("", size, font);
    t.color = Color::Hex(rgb);
    t.fitWidth = width;
    t.align = align;
    return n;
}
}  // namespace

// Works from awardId, which the caller sets first. ShowPage passes 0 for a place past the end of
// the list, and an id without an award hides the row. This counts on the table having no award 0.
void AwardPanel::Init() {
    const AwardsManager* m = AwardsManager::instance;
    theAward = m ? m->GetAward(awardId) : nullptr;
    node->SetActive(theAward != nullptr);
    if (!theAward) return;
    const Profile* p = ProfileManager::profile;
    // Without a profile every award reads as locked.
    const bool had = p && p->isAward(awardId);
    title->text()->text = TextManager::GetText(theAward->TitleKey());
    description->text()->text = TextManager::GetText(theAward->DescrKey());
    awardPrice->text()->text =
        FormatText(TextManager::GetText("AwardPrizeGold"), {std::to_string(theAward->cashGiven)});
    // Both medals sit at the same spot, so exactly one of them may be active.
    awardImage[0]->SetActive(!had);
    awardImage[1]->SetActive(had);
    // Earned: opaque yellow; locked: half-transparent.
    title->text()->alpha = had ? 1.f : 0.55f;
    description->text()->alpha = had ? 1.f : 0.7f;
}

AwardsPopUp::AwardsPopUp() : SingleInstance(this) {}
AwardsPopUp::~AwardsPopUp() = default;

AwardsPopUp& AwardsPopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = ParchmentPanel::Create(parent, "AwardsPopUp", kSize, nullptr);
    AwardsPopUp& p = n.Add<AwardsPopUp>();
    p.root = &rootContainer;
    p.heading = &ParchmentPanel::Heading(n);
    const float top = kSize.y / 2;

    // Two columns of three rows, each in a well.
    const ImageRef well = Image::FromSvg("awards-well", art::InsetSvg(kRow.x * 100, kRow.y * 100));
    const ImageRef locked = Image::FromSvg("award-medal-0", art::AwardMedalSvg(false));
    const ImageRef earned = Image::FromSvg("award-medal-1", art::AwardMedalSvg(true));
    for (int i = 0; i < kPerPage; ++i) {
        // Rows fill left to right, then down. Place 3 gives column 1, row 1, so its centre is at x
        // = 2.4 + 0.1 = 2.5 and y = 3.8 - 2.0 - 1.7 = 0.1.
        const int col = i % 2, row = i / 2;
        AwardPanel panel;
        Node& r = n.AddChild("award" + std::to_string(i));
        r.transform.localPosition = {(col == 0 ? -1 : 1) * (kRow.x / 2 + 0.1f),
                                     top - 2.0f - row * (kRow.y + 0.15f), -0.002f};
        r.AddSprite(well, kRow);
        panel.node = &r;
        for (int look = 0; look < 2; ++look) {
            Node& img = r.AddChild(look ? "earned" : "locked");
            img.transform.localPosition = {-kRow.x / 2 + 0.6f, 0, -0.001f};
            img.AddSprite(look ? earned : locked, {0.9f, 1.08f});
            panel.awardImage[look] = &img;
        }
        const float textX = -kRow.x / 2 + 1.2f;
        // The text starts at x = -1.2, right of the medal, and its 3.4 width ends at 2.2, which
        // leaves 0.2 before the row's edge at 2.4.
        const float textW = kRow.x - 1.4f;
        panel.title = &Label(r, "title", {textX, 0.42f, -0.001f}, 0.32f, Font::SERIF_BOLD,
                             kTitleColor, textW, TextAlign::LEFT);
        panel.description = &Label(r, "description", {textX, 0.02f, -0.001f}, 0.22f,
                                   Font::SANS_BOLD, 0x3d2610, textW, TextAlign::LEFT);
        panel.description->text()->fitLines = 2;
        panel.description->text()->fitHeight = 0.5f;
        panel.awardPrice = &Label(r, "prize", {textX, -0.46f, -0.001f}, 0.22f, Font::SANS_BOLD,
                                  0x8a5a12, textW, TextAlign::LEFT);
        // The order of these pushes is the order of places on the page, which ShowPage relies on
        // when it indexes awardPanels.
        p.awardPanels.push_back(panel);
    }

    const float bottom = -top + 0.7f;
    // The arrows ask for a neighbouring page without a range test of their own, as ShowPage clamps
    // the number.
    p.prevButton = &Button::CreateIcon(n, "prev", "back", 0.8f, [&p] { p.ShowPage(p.page - 1); });
    p.prevButton->node().transform.localPosition = {-3.2f, bottom, -0.002f};
    p.nextButton = &Button::CreateIcon(n, "next", "next", 0.8f, [&p] { p.ShowPage(p.page + 1); });
    p.nextButton->node().transform.localPosition = {-1.0f, bottom, -0.002f};
    p.pageLabel = &Label(n, "page", {-2.1f, bottom - 0.1f, -0.002f}, 0.3f, Font::SANS_BOLD,
                         0x3d2610, 1.3f, TextAlign::CENTER);
    p.okButton = &ParchmentPanel::Labelled(n, "ok", "OK", {3.0f, bottom}, {2.6f, 0.9f},
                                           ButtonLook::PRIMARY, [&p] { p.GoOk(); });
    p.StartPopUp();
    return p;
}

void AwardsPopUp::Open(UIContainer& screen, bool collectors) {
    // The existing pop-up is reused only if it belongs to this screen. Otherwise a new one is
    // built under the screen's own pop-up parent.
    AwardsPopUp* p = instance && instance->root == &screen ? instance : nullptr;
    if (!p) {
        Node* parent = &InfoPopUp::PopUpParent(screen);
        p = &Create(*parent, screen);
    }
    p->isCE = collectors;
    // Set directly rather than through ShowPage, so going back to the first page makes no
    // page-turn click.
    p->page = 0;
    p->Show();
}

// Filters the table by campaign and keeps its order. Without a manager the list is empty, and the
// pop-up then shows one page of hidden rows.
std::vector<int> AwardsPopUp::ListedIds() const {
    std::vector<int> ids;
    if (const AwardsManager* m = AwardsManager::instance)
        for (const Award& a : m->awards)
            if (a.isAwardCE == isCE) ids.push_back(a.awardId);
    return ids;
}

int AwardsPopUp::PageCount() const {
    const int n = static_cast<int>(ListedIds().size());
    // Rounds up: 13 awards give (13 + 5) / 6 = 3 pages. An empty list gives 0, raised to 1 so that
    // the clamp in ShowPage keeps a valid range.
    return std::max(1, (n + kPerPage - 1) / kPerPage);
}

void AwardsPopUp::ShowPage(int wanted) {
    const int pages = PageCount();
    const int p = std::clamp(wanted, 0, pages - 1);
    // Compared before page is overwritten. A key press at either end clamps back to the same page
    // and stays silent, as does the refill from OnShow.
    if (p != page && isWorking()) UiHooks::Click();
    page = p;
    const auto ids = ListedIds();
    for (int i = 0; i < kPerPage; ++i) {
        // With 7 awards, page 1 covers places 6 to 11: place 6 has an award and the other five
        // rows get id 0.
        const size_t at = static_cast<size_t>(page * kPerPage + i);
        AwardPanel& panel = awardPanels[static_cast<size_t>(i)];
        panel.awardId = at < ids.size() ? ids[at] : 0;
        panel.Init();
    }
    const bool paged = pages > 1;
    prevButton->node().SetActive(paged);
    nextButton->node().SetActive(paged);
    prevButton->interactable = page > 0;
    nextButton->interactable = page < pages - 1;
    pageLabel->SetActive(paged);
    pageLabel->text()->text = FormatText(TextManager::GetText("AwardsPage"),
                                         {std::to_string(page + 1), std::to_string(pages)});
}

void AwardsPopUp::OnShow() {
    UiHooks::Click();
    heading->text()->text = TextManager::GetText(isCE ? "AwardsCETitle" : "AwardsTitle");
    // Refills the rows even if the page is the same, because awards may have been earned since the
    // last showing.
    ShowPage(page);
    const Profile* prof = ProfileManager::profile;
    // A missing profile counts as not unlocked. The notice needs an info pop-up on this same
    // screen; without one the list just stays open.
    if (isCE && !(prof && prof->isCEUnlocked()) && InfoPopUp::instance &&
        InfoPopUp::instance->root == root) {
        // The collector's awards wait for the collector's campaign: say so, and close.
        InfoPopUp& info = *InfoPopUp::instance;
        info.SetData(
            "CELocked", true, false, [this] { StartHide(); }, nullptr);
        info.Show();
    }
}

void AwardsPopUp::GoOk() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void AwardsPopUp::UpdateStandard() {
    // Keeps the list from reacting to keys meant for a pop-up in front of it, such as the
    // locked-campaign notice.
    if (!isTakingKeys()) return;
    const Input& in = Engine::Get().input;
    if (in.isKeyReleased(Key::ESCAPE)) GoOk();
    if (in.isKeyReleased(Key::LEFT)) ShowPage(page - 1);
    if (in.isKeyReleased(Key::RIGHT)) ShowPage(page + 1);
}

}  // namespace ks
