/*
 * Builds a pop-up of pages from one fixed table of text keys and board requests. Create finds and
 * draws every page's board up front and hides them, and ShowPage then fills the texts, switches
 * the boards and sets the end buttons. Buttons and keys alike turn pages through ShowPage. The
 * lists of boards and board levels run parallel to the table, so one page number indexes all
 * three.
 */
#include "extras/guide_pop_up.h"

#include <algorithm>

#include "engine/engine.h"
#include "extras/extras_panel.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
constexpr Vec2 kSize{12.8f, 8.0f};
constexpr Vec2 kBoardBox{5.2f, 4.6f};
// The board box is 5.2 wide around x -3.3, so it spans -5.9 to -0.7 and leaves the right side of
// the 12.8 wide panel to the text.
constexpr float kBoardX = -3.3f, kTextX = 2.75f, kTextWidth = 6.3f;
}  // namespace

const std::vector<GuidePopUp::Page>& GuidePopUp::Pages() {
    using F = GuideBoard::Feature;
    // The last two columns go to FindLevel. ANY with 30 takes level 30 if it loads and has a card,
    // else the next that does; SPECIAL_CARDS with 1 searches from the first level on. An empty
    // third column means the page has no tip.
    static const std::vector<Page> pages = {
        {"CEGuideTitle1", "CEGuideText1", "CEGuide2", F::ANY, 1},
        {"CEGuideTitle2", "CEGuideText2", "CEGuide1", F::ANY, 6},
        {"CEGuideTitle3", "CEGuideText3", "", F::ANY, 12},
        {"CEGuideTitle4", "CEGuideText4", "CEGuide4", F::SPECIAL_CARDS, 1},
        {"CEGuideTitle5", "CEGuideText5", "", F::COVERS, 1},
        {"CEGuideTitle6", "CEGuideText6", "CEGuide5", F::ANY, 30},
        {"CEGuideTitle7", "CEGuideText7", "CEGuide3", F::ANY, 60},
    };
    return pages;
}

GuidePopUp::GuidePopUp() : SingleInstance(this) {}
GuidePopUp::~GuidePopUp() = default;

GuidePopUp& GuidePopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = ExtrasPanel::Create(parent, "GuidePopUp", kSize, "CEGuide");
    GuidePopUp& p = n.Add<GuidePopUp>();
    p.root = &rootContainer;

    Node& boards = n.AddChild("boards");
    boards.transform.localPosition = {kBoardX, 0.45f, -0.001f};
    // The backing is 0.3 larger than the box each way, a margin of 0.15 around the board.
    boards.AddSprite({}, kBoardBox + Vec2{0.3f, 0.3f}).color = Color::Hex(0x2f5d34);
    const Resources& resources = Engine::Get().resources();
    for (const Page& page : Pages()) {
        const int level = GuideBoard::FindLevel(resources, page.feature, page.fromLevel);
        Node& holder = boards.AddChild("page");
        // If no board can be loaded the holder stays empty, but it is still added to the list
        // below, which keeps the indexes in step with the pages.
        if (std::optional<Level> l = GuideBoard::Load(resources, level))
            GuideBoard::Build(holder, *l, kBoardBox, -0.001f);
        holder.SetActive(false);
        p.boards.push_back(&holder);
        p.boardLevels.push_back(level);
    }
    p.boardLabel =
        &ExtrasPanel::Label(n, "boardLabel", "", {kBoardX, -2.35f, -0.002f}, 0.28f, 0, kBoardBox.x);

    p.title = &ExtrasPanel::Label(n, "title", "", {kTextX, 2.55f, -0.002f}, 0.46f, 0, kTextWidth);
    p.title->font = Font::SERIF_BOLD;
    p.text = &ExtrasPanel::Label(n, "text", "", {kTextX, 0.75f, -0.002f}, 0.29f, kTextWidth, 0);
    p.tip = &ExtrasPanel::Label(n, "tip", "", {kTextX, -1.55f, -0.002f}, 0.27f, kTextWidth, 0);
    p.tip->color = Color::Hex(0x2f5d2a);

    p.previous = &Button::CreateIcon(n, "previous", "previous", 0.85f, [&p] { p.GoPrevious(); });
    p.previous->node().transform.localPosition = {-1.9f, -3.2f, -0.002f};
    p.next = &Button::CreateIcon(n, "next", "next", 0.85f, [&p] { p.GoNext(); });
    p.next->node().transform.localPosition = {1.9f, -3.2f, -0.002f};
    p.pageLabel = &ExtrasPanel::Label(n, "pageLabel", "", {0, -3.2f, -0.002f}, 0.3f, 0, 2.6f);

    ExtrasPanel::Close(n, kSize, [&p] { p.GoClose(); });
    p.StartPopUp();
    // Has to follow the labels, buttons and boards, because ShowPage writes through all of those
    // pointers without testing them.
    p.ShowPage(0);
    return p;
}

void GuidePopUp::ShowPage(int index) {
    page = std::clamp(index, 0, pageCount() - 1);
    const Page& pg = Pages()[static_cast<size_t>(page)];
    title->text = UiHooks::Text(pg.titleKey);
    text->text = UiHooks::Text(pg.textKey);
    // Looks at the key's first character, so an empty key clears the tip left by the previous page
    // instead of looking up a text.
    tip->text = *pg.tipKey ? UiHooks::Text(pg.tipKey) : std::string();
    pageLabel->text = FormatText(UiHooks::Text("CEGuidePage"),
                                 {std::to_string(page + 1), std::to_string(pageCount())});
    for (size_t i = 0; i < boards.size(); ++i) boards[i]->SetActive(static_cast<int>(i) == page);
    // 0 when FindLevel found nothing, and the label under the board is then blank.
    const int level = boardLevels[static_cast<size_t>(page)];
    boardLabel->text =
        level > 0 ? FormatText(UiHooks::Text("CEGuideBoardLevel"), {std::to_string(level)}) : "";
    // The ends of the guide: the button that leads nowhere is dimmed and does nothing.
    previous->interactable = page > 0;
    next->interactable = page < pageCount() - 1;
    previous->node().sprite()->alpha = page > 0 ? 1.f : 0.4f;
    next->node().sprite()->alpha = page < pageCount() - 1 ? 1.f : 0.4f;
}

// The page number is kept while the pop-up is hidden, so the guide comes back at the page last
// shown.
void GuidePopUp::OnShow() {
    ShowPage(page);  // in the language chosen since
}

void GuidePopUp::GoNext() {
    // Page Down arrives here without passing the button's interactable flag, so the end is tested
    // again. The test precedes the click sound, which is heard only when a page really turns.
    if (!isWorking() || page >= pageCount() - 1) return;
    UiHooks::Click();
    ShowPage(page + 1);
}

void GuidePopUp::GoPrevious() {
    if (!isWorking() || page <= 0) return;
    UiHooks::Click();
    ShowPage(page - 1);
}

void GuidePopUp::GoClose() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void GuidePopUp::UpdateStandard() {
    if (!isTakingKeys()) return;
    const Input& in = Engine::Get().input;
    // Returning at once keeps a page key released in the same frame from acting on a guide that
    // has begun to close.
    if (in.isKeyReleased(Key::ESCAPE)) return GoClose();
    if (in.isKeyReleased(Key::PAGE_DOWN)) GoNext();
    if (in.isKeyReleased(Key::PAGE_UP)) GoPrevious();
    // Home and End go straight to ShowPage, so they make no click sound; on the page already shown
    // they just fill it in again.
    if (in.isKeyReleased(Key::HOME)) ShowPage(0);
    if (in.isKeyReleased(Key::END)) ShowPage(pageCount() - 1);
}

}  // namespace ks
