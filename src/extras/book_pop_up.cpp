/*
 * Builds a book of pages on a parchment panel and turns them. Create runs each page's picture
 * function once, into a hidden holder of its own, and keeps the caption it returns; ShowPage then
 * only switches holders on and off and fills in the texts. The page lists are text keys paired
 * with drawing functions, so a new page needs no change to the pop-up itself. The buttons and Page
 * Up / Page Down share the Go methods, which do nothing unless isWorking() holds.
 */
#include "extras/book_pop_up.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "art/cards/card_faces.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "extras/guide_board.h"
#include "extras/wallpaper.h"
#include "features/parchment_panel.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
constexpr Vec2 kSize{12.8f, 8.0f};
constexpr Vec2 kBoardBox{5.2f, 4.6f};
constexpr float kBoardX = -3.3f, kTextX = 2.75f, kTextWidth = 6.3f;

using Picture = std::function<std::string(Node&, Vec2, float)>;

// A real board: the first standard level from `from` on that shows the feature.
Picture Board(GuideBoard::Feature feature, int from) {
    // Captured by value, because the function runs long after Board has returned.
    return [feature, from](Node& holder, Vec2 box, float depth) -> std::string {
        const Resources& resources = Engine::Get().resources();
        const int level = GuideBoard::FindLevel(resources, feature, from);
        std::optional<Level> l = GuideBoard::Load(resources, level);
        // A level that cannot be loaded leaves the holder empty and the caption blank; the page's
        // texts still show.
        if (!l) return {};
        GuideBoard::Build(holder, *l, box, depth);
        return FormatText(UiHooks::Text("CEGuideBoardLevel"), {std::to_string(level)});
    };
}

// A castle as its picture was built, every part in place.
Picture CastlePicture(int castleId) {
    return [castleId](Node& holder, Vec2 box, float depth) -> std::string {
        const std::string svg =
            Wallpaper::PictureSvg(Engine::Get().resources(), Wallpaper::Picture{"", castleId});
        if (svg.empty()) return {};
        Node& n = holder.AddChild("castle");
        n.transform.localPosition.z = depth;
        const ImageRef image = Image::FromSvg("making-of-castle", svg);
        const float aspect = image->aspect();
        // The largest size of the picture's own shape that fits the box. In a box of 5.2 by 4.6
        // (ratio 1.13) a picture of aspect 1.6 is bound by the width and becomes 5.2 by 3.25; a
        // square one is bound by the height and becomes 4.6 by 4.6.
        const Vec2 size =
            aspect > box.x / box.y ? Vec2{box.x, box.x / aspect} : Vec2{box.y * aspect, box.y};
        n.AddSprite(image, size);
        return UiHooks::Text("CastleName" + std::to_string(castleId));
    };
}

// A fan of cards as the card art draws them.
std::string CardFan(Node& holder, Vec2 box, float depth) {
    const int cards[][2] = {{2, 0}, {3, 12}, {1, 11}, {0, 10}, {2, 13}};
    // The width follows from the height by the 250:350 card shape: a box 4.6 high gives cards
    // about 2.85 high and 2.04 wide.
    const float h = box.y * 0.62f, w = h * 250.f / 350.f;
    for (int i = 0; i < 5; ++i) {
        Node& n = holder.AddChild("card");
        // Steps from the middle card, -2 to 2. The first card stands about 2.24 to the left, 0.24
        // lower and turned 18 degrees counter-clockwise; the third is upright in the centre. Each
        // later card is 0.0005 nearer the viewer, so it overlaps the one before it.
        const float t = static_cast<float>(i) - 2;
        n.transform.localPosition = {t * w * 0.55f, -std::fabs(t) * 0.12f,
                                     depth - 0.0005f * static_cast<float>(i)};
        n.transform.rotation = -t * 9;
        n.AddSprite(Image::FromSvg("making-of-card-" + std::to_string(i),
                                   art::CardFaceSvg(0, cards[i][0], cards[i][1])),
                    {w, h});
    }
    return {};
}

// A sound's wave as the synthesizer shapes a plucked note: a tone that dies away.
std::string SoundWave(Node& holder, Vec2 box, float depth) {
    std::string path;
    for (int i = 0; i <= 400; ++i) {
        // The envelope falls from 1 to about 0.37 at i = 130 and 0.05 at i = 400.
        const double env = std::exp(-i / 130.0);
        // Swings around the middle line at 100. The last factor stays between 0.4 and 1, so y
        // never leaves 20 to 180 and the curve keeps inside the picture's height of 200.
        const double y = 100 - 80 * env * std::sin(i * 0.35) * (0.7 + 0.3 * std::sin(i * 0.045));
        path += (i ? " L" : "M") + std::to_string(i) + " " + std::to_string(y);
    }
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\" "
        "viewBox=\"0 0 400 200\"><rect width=\"400\" height=\"200\" rx=\"14\" fill=\"#23351f\"/>"
        "<path d=\"M0 100 H400\" stroke=\"#4c6b43\" stroke-width=\"2\"/><path d=\"" +
        path + "\" fill=\"none\" stroke=\"#b8f08a\" stroke-width=\"3\"/></svg>";
    Node& n = holder.AddChild("wave");
    n.transform.localPosition.z = depth;
    // Half as high as wide, the 400:200 shape of the drawing, so the wave is not stretched.
    n.AddSprite(Image::FromSvg("making-of-wave", svg), {box.x, box.x / 2});
    return {};
}
}  // namespace

std::vector<BookPopUp::Page> BookPopUp::GuidePages() {
    using F = GuideBoard::Feature;
    // No board is built here: Board returns a function that Create calls later. Its number is the
    // level the search starts from; the pages that accept any board start at different levels to
    // spread them over the game. The third and fifth pages have no tip.
    return {
        {"CEGuideTitle1", "CEGuideText1", "CEGuide2", Board(F::ANY, 1)},
        {"CEGuideTitle2", "CEGuideText2", "CEGuide1", Board(F::ANY, 6)},
        {"CEGuideTitle3", "CEGuideText3", "", Board(F::ANY, 12)},
        {"CEGuideTitle4", "CEGuideText4", "CEGuide4", Board(F::SPECIAL_CARDS, 1)},
        {"CEGuideTitle5", "CEGuideText5", "", Board(F::COVERS, 1)},
        {"CEGuideTitle6", "CEGuideText6", "CEGuide5", Board(F::ANY, 30)},
        {"CEGuideTitle7", "CEGuideText7", "CEGuide3", Board(F::ANY, 60)},
    };
}

// CardFan and SoundWave need no settings, so they are given directly as picture functions; both
// return an empty caption.
std::vector<BookPopUp::Page> BookPopUp::MakingOfPages() {
    return {
        {"CEMakingOfTitle1", "CEMakingOfText1", "CEMakingOf1",
         Board(GuideBoard::Feature::COVERS, 20)},
        {"CEMakingOfTitle2", "CEMakingOfText2", "", CastlePicture(5)},
        {"CEMakingOfTitle3", "CEMakingOfText3", "CEMakingOf2", &CardFan},
        {"CEMakingOfTitle4", "CEMakingOfText4", "CEMakingOf3", &SoundWave},
    };
}

BookPopUp& BookPopUp::Create(Node& parent, UIContainer& rootContainer, const char* name,
                             const char* headingKey, std::vector<Page> pageList) {
    Node& n = ParchmentPanel::Create(parent, name, kSize, headingKey);
    BookPopUp& p = n.Add<BookPopUp>();
    p.root = &rootContainer;
    // Moved in before the loop below, which reads p.pages; pageList must not be used after this.
    p.pages = std::move(pageList);

    Node& frame = n.AddChild("pictures");
    frame.transform.localPosition = {kBoardX, 0.45f, -0.001f};
    // The backing is 0.3 larger than the picture box each way, 5.5 by 4.9, so a rim shows around
    // the picture.
    frame.AddSprite({}, kBoardBox + Vec2{0.3f, 0.3f}).color = Color::Hex(0x2f5d34);
    for (const Page& page : p.pages) {
        Node& holder = frame.AddChild("page");
        // Captions and holders are added together, one for each page even when it has no picture,
        // because ShowPage uses the page number as the index into both.
        p.captions.push_back(page.picture ? page.picture(holder, kBoardBox, -0.001f) : "");
        holder.SetActive(false);
        p.pictures.push_back(&holder);
    }
    p.caption =
        &ParchmentPanel::Label(n, "caption", "", {kBoardX, -2.35f, -0.002f}, 0.28f, 0, kBoardBox.x);

    p.title =
        &ParchmentPanel::Label(n, "title", "", {kTextX, 2.55f, -0.002f}, 0.46f, 0, kTextWidth);
    p.title->font = Font::SERIF_BOLD;
    p.text = &ParchmentPanel::Label(n, "text", "", {kTextX, 0.75f, -0.002f}, 0.29f, kTextWidth, 0);
    p.tip = &ParchmentPanel::Label(n, "tip", "", {kTextX, -1.55f, -0.002f}, 0.27f, kTextWidth, 0);
    p.tip->color = Color::Hex(0x2f5d2a);

    p.previous = &Button::CreateIcon(n, "previous", "back", 0.85f, [&p] { p.GoPrevious(); });
    p.previous->node().transform.localPosition = {-1.9f, -3.2f, -0.002f};
    p.next = &Button::CreateIcon(n, "next", "next", 0.85f, [&p] { p.GoNext(); });
    p.next->node().transform.localPosition = {1.9f, -3.2f, -0.002f};
    p.pageLabel = &ParchmentPanel::Label(n, "pageLabel", "", {0, -3.2f, -0.002f}, 0.3f, 0, 2.6f);

    ParchmentPanel::Close(n, kSize, [&p] { p.GoClose(); });
    p.StartPopUp();
    // Comes last: ShowPage writes to the labels and both buttons without testing for null.
    p.ShowPage(0);
    return p;
}

void BookPopUp::ShowPage(int index) {
    // A book must have at least one page, since with none the upper bound would be -1, below the
    // lower one.
    page = std::clamp(index, 0, pageCount() - 1);
    const Page& pg = pages[static_cast<size_t>(page)];
    title->text = UiHooks::Text(pg.titleKey);
    text->text = UiHooks::Text(pg.textKey);
    tip->text = pg.tipKey.empty() ? std::string() : UiHooks::Text(pg.tipKey);
    // Readers count from 1: index 0 of seven pages is shown as 1 and 7.
    pageLabel->text = FormatText(UiHooks::Text("CEGuidePage"),
                                 {std::to_string(page + 1), std::to_string(pageCount())});
    for (size_t i = 0; i < pictures.size(); ++i)
        pictures[i]->SetActive(static_cast<int>(i) == page);
    caption->text = captions[static_cast<size_t>(page)];
    // The ends of the book: the button that leads nowhere is dimmed and does nothing.
    previous->interactable = page > 0;
    next->interactable = page < pageCount() - 1;
    previous->node().sprite()->alpha = page > 0 ? 1.f : 0.4f;
    next->node().sprite()->alpha = page < pageCount() - 1 ? 1.f : 0.4f;
}

// The page number is kept while the book is closed, so it opens again where it was left.
void BookPopUp::OnShow() {
    ShowPage(page);  // in the language chosen since
}

void BookPopUp::GoNext() {
    // Page Down gets here without passing the button's interactable flag, so the last page is
    // tested again; otherwise the click would be given with no page turned.
    if (!isWorking() || page >= pageCount() - 1) return;
    UiHooks::Click();
    ShowPage(page + 1);
}

void BookPopUp::GoPrevious() {
    if (!isWorking() || page <= 0) return;
    UiHooks::Click();
    ShowPage(page - 1);
}

void BookPopUp::GoClose() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void BookPopUp::UpdateStandard() {
    if (!isTakingKeys()) return;
    const Input& in = Engine::Get().input;
    // Returns at once, so a page key released in the same frame does not turn a page of a closing
    // book.
    if (in.isKeyReleased(Key::ESCAPE)) return GoClose();
    if (in.isKeyReleased(Key::PAGE_DOWN)) GoNext();
    if (in.isKeyReleased(Key::PAGE_UP)) GoPrevious();
    // Home and End jump through ShowPage directly, without the click of the Go methods.
    if (in.isKeyReleased(Key::HOME)) ShowPage(0);
    if (in.isKeyReleased(Key::END)) ShowPage(pageCount() - 1);
}

}  // namespace ks
