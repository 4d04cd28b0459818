/*
 * Builds a panel with a text and two sets of buttons: a pair side by side, and single ones in the
 * centre. SetData prepares each question by storing the callbacks, choosing the buttons and
 * looking up the text, and SetMessage may then replace that text. A click or Escape ends in
 * ClickOK or ClickCancel, which starts hiding the pop-up and then runs the stored callback.
 */
#include "ui/info_pop_up.h"

#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
// The text's place on the panel: centred above the buttons, at most this tall.
constexpr float kTextY = 0.75f;
constexpr float kTextSize = 0.46f;
// The lower limit stays above the buttons, whose top edges are at -1.45 + 0.95 / 2 = -0.975.
constexpr float kMessageTop = 2.2f, kMessageBottom = -0.8f;
constexpr float kSmallestMessageSize = 0.26f;
}  // namespace

InfoPopUp::InfoPopUp() : SingleInstance(this) {}
InfoPopUp::~InfoPopUp() = default;

// The current instance is used only if it belongs to this very screen and its node has a parent;
// otherwise the new pop-up would land in another screen's tree.
Node& InfoPopUp::PopUpParent(UIContainer& screen) {
    if (instance && instance->root == &screen && instance->node().parent())
        return *instance->node().parent();
    return screen.node();
}

InfoPopUp& InfoPopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = parent.AddChild("InfoPopUp");
    const Vec2 size{9.f, 5.2f};
    n.AddSprite(Image::FromSvg("info-panel", art::PanelSvg(size.x * 100, size.y * 100)), size);
    n.AddCollider(size);  // the panel itself takes clicks, so they do not fall through
    InfoPopUp& p = n.Add<InfoPopUp>();
    p.root = &rootContainer;
    p.isDesktopSizeSensitive = false;
    Node& text = n.AddChild("text");
    text.transform.localPosition = {0, kTextY, -0.001f};
    Text& t = text.AddText("", kTextSize, Font::SANS_BOLD);
    t.color = Color::Hex(0x3d2610);
    // Wrapping at 9 - 1.4 = 7.6 leaves a margin of 0.7 on each side.
    t.wrapWidth = size.x - 1.4f;
    p.text = &text;
    const Vec2 bsize{2.9f, 0.95f};
    p.buttonOK = &Button::Create(n, "ok", UiHooks::Text("OK"), bsize, ButtonLook::PRIMARY,
                                 [&p] { p.ClickOK(); });
    p.buttonCancel = &Button::Create(n, "cancel", UiHooks::Text("Cancel"), bsize,
                                     ButtonLook::DANGER, [&p] { p.ClickCancel(); });
    p.buttonOKCenter = &Button::Create(n, "okCenter", UiHooks::Text("OK"), bsize,
                                       ButtonLook::PRIMARY, [&p] { p.ClickOK(); });
    p.buttonCancelCenter = &Button::Create(n, "cancelCenter", UiHooks::Text("Cancel"), bsize,
                                           ButtonLook::DANGER, [&p] { p.ClickCancel(); });
    const float y = -1.45f;
    // The centres are 3.5 apart and each button is 2.9 wide, which leaves a gap of 0.6 between the
    // two.
    p.buttonOK->node().transform.localPosition = {-1.75f, y, -0.001f};
    p.buttonCancel->node().transform.localPosition = {1.75f, y, -0.001f};
    p.buttonOKCenter->node().transform.localPosition = {0, y, -0.001f};
    p.buttonCancelCenter->node().transform.localPosition = {0, y, -0.001f};
    // Called last, once the root, the text and the buttons are all in place.
    p.StartPopUp();
    return p;
}

void InfoPopUp::SetData(const std::string& textKey, bool isButtonOK, bool isButtonCancel,
                        std::function<void()> onOk, std::function<void()> onCancel) {
    callbackOK = std::move(onOk);
    callbackCancel = std::move(onCancel);
    isOkButton = isButtonOK;
    isCancelButton = isButtonCancel;
    // The side pair appears only when both answers are wanted, and a single answer uses its
    // centred button. With neither flag no button is shown, yet Escape still answers OK.
    const bool both = isButtonOK && isButtonCancel;
    buttonOK->node().SetActive(both);
    buttonCancel->node().SetActive(both);
    buttonOKCenter->node().SetActive(isButtonOK && !isButtonCancel);
    buttonCancelCenter->node().SetActive(isButtonCancel && !isButtonOK);
    text->text()->text = UiHooks::Text(textKey);
    // Size and height are reset because an earlier SetMessage may have shrunk and moved the text.
    text->text()->size = kTextSize;
    text->transform.localPosition.y = kTextY;
    // Texts may have changed language since the panel was built.
    for (Button* b : {buttonOK, buttonOKCenter}) b->SetLabel(UiHooks::Text("OK"));
    for (Button* b : {buttonCancel, buttonCancelCenter}) b->SetLabel(UiHooks::Text("Cancel"));
}

void InfoPopUp::SetMessage(const std::string& message) {
    Text& t = *text->text();
    t.text = message;
    t.size = kTextSize;
    // The room is 2.2 + 0.8 = 3 units. Each step takes 8% off the size: 0.46, 0.423, 0.389 and so
    // on. The limit is tested before shrinking, so the last step can go from 0.279 to about 0.257,
    // just under 0.26. A message still too tall then stays at that size.
    const float room = kMessageTop - kMessageBottom;
    while (t.size > kSmallestMessageSize && Engine::Get().MeasureText(t).y > room) t.size *= 0.92f;
    // Centres the message in its room, at (2.2 - 0.8) / 2 = 0.7.
    text->transform.localPosition.y = (kMessageTop + kMessageBottom) / 2;
}

// Pop-ups take input only while working, so a double click cannot answer twice.
void InfoPopUp::ClickOK() {
    if (!isWorking()) return;
    UiHooks::Click();
    // Hiding starts before the callback, so the callback runs with this pop-up already on its way
    // out.
    StartHide();
    if (callbackOK) callbackOK();
}

void InfoPopUp::ClickCancel() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
    if (callbackCancel) callbackCancel();
}

void InfoPopUp::UpdateStandard() {
    // ClickOK and ClickCancel test isWorking themselves; the test for the current pop-up keeps
    // Escape from answering one that lies under another.
    if (!isThisCurrentPopUp() || !isWorking()) return;
    if (Engine::Get().input.isKeyReleased(Key::ESCAPE)) {
        if (isCancelButton)
            ClickCancel();
        else
            ClickOK();
    }
}

}  // namespace ks
