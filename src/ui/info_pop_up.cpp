#include "ui/info_pop_up.h"

#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

InfoPopUp::InfoPopUp() : SingleInstance(this) {}
InfoPopUp::~InfoPopUp() = default;

InfoPopUp& InfoPopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = parent.AddChild("InfoPopUp");
    const Vec2 size{9.f, 5.2f};
    n.AddSprite(Image::FromSvg("info-panel", art::PanelSvg(size.x * 100, size.y * 100)), size);
    n.AddCollider(size);  // the panel itself takes clicks, so they do not fall through
    InfoPopUp& p = n.Add<InfoPopUp>();
    p.root = &rootContainer;
    p.isDesktopSizeSensitive = false;
    Node& text = n.AddChild("text");
    text.transform.localPosition = {0, 0.75f, -0.001f};
    Text& t = text.AddText("", 0.46f, Font::SANS_BOLD);
    t.color = Color::Hex(0x3d2610);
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
    p.buttonOK->node().transform.localPosition = {-1.75f, y, -0.001f};
    p.buttonCancel->node().transform.localPosition = {1.75f, y, -0.001f};
    p.buttonOKCenter->node().transform.localPosition = {0, y, -0.001f};
    p.buttonCancelCenter->node().transform.localPosition = {0, y, -0.001f};
    p.StartPopUp();
    return p;
}

void InfoPopUp::SetData(const std::string& textKey, bool isButtonOK, bool isButtonCancel,
                        std::function<void()> onOk, std::function<void()> onCancel) {
    callbackOK = std::move(onOk);
    callbackCancel = std::move(onCancel);
    isOkButton = isButtonOK;
    isCancelButton = isButtonCancel;
    const bool both = isButtonOK && isButtonCancel;
    buttonOK->node().SetActive(both);
    buttonCancel->node().SetActive(both);
    buttonOKCenter->node().SetActive(isButtonOK && !isButtonCancel);
    buttonCancelCenter->node().SetActive(isButtonCancel && !isButtonOK);
    text->text()->text = UiHooks::Text(textKey);
    // Texts may have changed language since the panel was built.
    for (Button* b : {buttonOK, buttonOKCenter}) b->SetLabel(UiHooks::Text("OK"));
    for (Button* b : {buttonCancel, buttonCancelCenter}) b->SetLabel(UiHooks::Text("Cancel"));
}

// Pop-ups take input only while working, so a double click cannot answer twice.
void InfoPopUp::ClickOK() {
    if (!isWorking()) return;
    UiHooks::Click();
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
    if (!isThisCurrentPopUp() || !isWorking()) return;
    if (Engine::Get().input.isKeyReleased(Key::ESCAPE)) {
        if (isCancelButton)
            ClickCancel();
        else
            ClickOK();
    }
}

}  // namespace ks
