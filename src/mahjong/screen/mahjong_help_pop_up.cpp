/*
 * Builds a help panel whose pages all exist from the start as child nodes, and turns pages by
 * switching which one is active. One index, currLesson, is the state behind it: the arrow buttons,
 * the arrow keys and OnShow change it. ShowPage then brings the index into range and matches pages
 * and arrow buttons to it, so a change of currLesson takes effect only once ShowPage runs.
 */
#include "mahjong/screen/mahjong_help_pop_up.h"

#include <string>

#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

const Color kInk = Color::Hex(0x3d2610);
const char* const kPages[] = {"MahjongHelp1", "MahjongHelp2", "MahjongHelp3"};

}  // namespace

// The button callbacks keep a reference to p, so the component must live as long as its buttons;
// all of them hang under n.
MahjongTutorialPopUp& MahjongTutorialPopUp::Create(Node& parent, UIContainer& root) {
    const Vec2 size{9.4f, 5.8f};
    Node& n = parent.AddChild("MahjongTutorialPopUp");
    n.AddSprite(Image::FromSvg("mahjong-help-panel", art::PanelSvg(size.x * 100, size.y * 100)),
                size);
    n.AddCollider(size);
    MahjongTutorialPopUp& p = n.Add<MahjongTutorialPopUp>();
    p.root = &root;
    Node& title = n.AddChild("title");
    title.transform.localPosition = {0, 2.15f, -0.001f};
    Text& tt = title.AddText(UiHooks::Text("MahjongHelpTitle"), 0.58f, Font::SERIF_BOLD);
    tt.color = kInk;
    title.Add<LangLocalize>("MahjongHelpTitle");
    for (const char* key : kPages) {
        Node& page = n.AddChild(key);
        page.transform.localPosition = {0, 0.45f, -0.001f};
        Text& t = page.AddText(UiHooks::Text(key), 0.36f, Font::SANS);
        t.color = kInk;
        t.wrapWidth = 8.2f;
        page.Add<LangLocalize>(key);
        p.pages.push_back(&page);
    }
    const Vec2 b{2.6f, 0.85f};
    p.prevButton = &Button::CreateIcon(n, "prev", "back", 0.8f, [&p] { p.GoPrev(); });
    p.prevButton->node().transform.localPosition = {-3.6f, -2.05f, -0.001f};
    p.nextButton = &Button::Create(n, "next", "\xE2\x96\xB6", {0.9f, 0.8f}, ButtonLook::SECONDARY,
                                   [&p] { p.GoNext(); });
    p.nextButton->node().transform.localPosition = {3.6f, -2.05f, -0.001f};
    Button& ok = Button::Create(n, "close", UiHooks::Text("Close"), b, ButtonLook::PRIMARY, [&p] {
        if (!p.isWorking()) return;
        UiHooks::Click();
        p.StartHide();
    });
    ok.label()->Add<LangLocalize>("Close");
    ok.node().transform.localPosition = {0, -2.05f, -0.001f};
    // Runs after the pages and both arrows exist, so the new panel starts with one page active
    // instead of three overlapping.
    p.ShowPage();
    return p;
}

// Clamping here lets callers step the index blindly. With three pages last is 2, so a step to 3
// falls back to 2.
void MahjongTutorialPopUp::ShowPage() {
    const int last = static_cast<int>(pages.size()) - 1;
    if (currLesson < 0) currLesson = 0;
    if (currLesson > last) currLesson = last;
    for (int i = 0; i <= last; ++i) pages[static_cast<size_t>(i)]->SetActive(i == currLesson);
    if (prevButton) prevButton->node().SetActive(currLesson > 0);
    if (nextButton) nextButton->node().SetActive(currLesson < last);
}

void MahjongTutorialPopUp::GoNext() {
    if (!isWorking()) return;
    UiHooks::Click();
    ++currLesson;
    ShowPage();
}

void MahjongTutorialPopUp::GoPrev() {
    if (!isWorking()) return;
    UiHooks::Click();
    --currLesson;
    ShowPage();
}

void MahjongTutorialPopUp::OnShow() {
    currLesson = 0;
    ShowPage();
}

void MahjongTutorialPopUp::UpdateStandard() {
    if (!isThisCurrentPopUp()) return;
    const Input& in = Engine::Get().input;
    if (in.isKeyReleased(Key::ESCAPE) || in.isKeyReleased(Key::ENTER)) StartHide();
    // The keys reach GoNext and GoPrev even where the matching arrow button is inactive; the clamp
    // in ShowPage absorbs that step.
    if (in.isKeyPressed(Key::RIGHT)) GoNext();
    if (in.isKeyPressed(Key::LEFT)) GoPrev();
}

}  // namespace ks
