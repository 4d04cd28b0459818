/*
 * Assembles pop-up panels from nodes in layers, nearer as z falls: the picture at the back,
 * buttons at -0.002, the ribbon at -0.003 and the close button at -0.004. Create comes first, and
 * the other functions work on the node it returns. Texts given a key also get a LangLocalize
 * component, which keeps them in the current language.
 */
#include "features/parchment_panel.h"

#include "art/ui/settings_art.h"
#include "art/ui/ui_art.h"
#include "engine/image.h"
#include "texts/lang_localize.h"
#include "ui/ui_hooks.h"

namespace ks {

Node& ParchmentPanel::Create(Node& parent, const char* name, Vec2 size, const char* headingKey) {
    Node& n = parent.AddChild(name);
    n.AddSprite(
        Image::FromSvg(std::string(name) + "-panel", art::PanelSvg(size.x * 100, size.y * 100)),
        size);
    n.AddCollider(size);
    Node& ribbon = n.AddChild("heading");
    ribbon.transform.localPosition = {0, size.y / 2 - 0.1f, -0.003f};
    ribbon.AddSprite(Image::FromSvg("settings-ribbon", art::HeadingRibbonSvg(620, 130)),
                     {6.4f, 1.3f});
    Node& title = ribbon.AddChild("title");
    title.transform.localPosition = {0, 0.16f, -0.001f};
    Text& t = title.AddText(headingKey ? UiHooks::Text(headingKey) : std::string(), 0.46f,
                            Font::SERIF_BOLD);
    t.color = Color::Hex(0xfff4d8);
    t.outline = 0.07f;
    t.outlineColor = Color::Hex(0x4a140d);
    t.fitWidth = 5.4f;
    // Left out when there is no key, so a language change does not overwrite what the pop-up
    // wrote.
    if (headingKey) title.Add<LangLocalize>(headingKey);
    return n;
}

Node& ParchmentPanel::Heading(Node& panel) {
    // Depends on the child names given in Create; the result is not checked, so the panel must
    // come from there.
    return *panel.Find("heading/title");
}

Button& ParchmentPanel::Close(Node& panel, Vec2 size, std::function<void()> action) {
    Button& b = Button::CreateIcon(panel, "close", "close", 0.85f, std::move(action));
    // Half a unit in from the top right corner, so `size` must be the panel's own: 9 by 6.2 gives
    // (4, 2.6).
    b.node().transform.localPosition = {size.x / 2 - 0.5f, size.y / 2 - 0.5f, -0.004f};
    return b;
}

Text& ParchmentPanel::Label(Node& parent, const char* name, const std::string& key, Vec3 at,
                            float size, float wrap, float fit) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = at;
    Text& t = n.AddText(key.empty() ? std::string() : UiHooks::Text(key), size, Font::SANS_BOLD);
    t.color = Color::Hex(0x3d2610);
    t.wrapWidth = wrap;
    t.fitWidth = fit;
    if (!key.empty()) n.Add<LangLocalize>(key);
    return t;
}

Button& ParchmentPanel::Labelled(Node& parent, const char* name, const char* key, Vec2 at,
                                 Vec2 size, ButtonLook look, std::function<void()> action) {
    Button& b = Button::Create(parent, name, UiHooks::Text(key), size, look, std::move(action));
    b.node().transform.localPosition = {at.x, at.y, -0.002f};
    // The component sits on the label, the node that carries the text, not on the button.
    b.label()->Add<LangLocalize>(key);
    return b;
}

}  // namespace ks
