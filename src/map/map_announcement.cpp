/*
 * Builds a pop-up panel with a star picture, three texts and two buttons, then refills and shows
 * it for each announcement. Create makes the nodes with empty texts, and Announce fills them
 * before it calls Show. The buttons and Escape lead to GoPlay or GoContinue, which run the
 * callbacks set on the pop-up, if there are any.
 */
#include "map/map_announcement.h"

#include "art/map/map_art.h"
#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

MapAnnouncement& MapAnnouncement::Create(Node& parent, UIContainer& rootContainer,
                                         const std::string& name) {
    Node& n = parent.AddChild(name);
    const Vec2 size{9.6f, 6.f};
    n.AddSprite(Image::FromSvg("announce-panel", art::PanelSvg(size.x * 100, size.y * 100)), size);
    n.AddCollider(size);
    MapAnnouncement& p = n.Add<MapAnnouncement>();
    p.root = &rootContainer;
    auto label = [&](const char* nodeName, float y, float textSize, Font font, unsigned colour) {
        Node& t = n.AddChild(nodeName);
        t.transform.localPosition = {0, y, -0.001f};
        Text& tx = t.AddText("", textSize, font);
        tx.color = Color::Hex(colour);
        // Keeps lines to 8.2 of the panel's 9.6 width, so long texts wrap before the border.
        tx.wrapWidth = size.x - 1.4f;
        return &t;
    };
    p.title = label("title", 2.1f, 0.6f, Font::SERIF_BOLD, 0x6b2a1e);
    p.icon = &n.AddChild("icon");
    p.icon->transform.localPosition = {0, 0.95f, -0.001f};
    p.icon->AddSprite(Image::FromSvg("announce-star", art::MapIconSvg("star")), {1.1f, 1.1f});
    p.gameName = label("name", -0.05f, 0.56f, Font::SANS_BOLD, 0x3d2610);
    p.text = label("text", -0.95f, 0.36f, Font::SANS, 0x3d2610);
    const Vec2 bsize{3.2f, 0.95f};
    // Both button handlers hold a reference to the component, so it must live as long as the
    // buttons, which are children of its own node.
    p.play = &Button::Create(n, "play", UiHooks::Text("MapPlay"), bsize, ButtonLook::PRIMARY,
                             [&p] { p.GoPlay(); });
    p.play->node().transform.localPosition = {-1.85f, -2.2f, -0.001f};
    p.carryOn = &Button::Create(n, "continue", UiHooks::Text("Continue"), bsize,
                                ButtonLook::SECONDARY, [&p] { p.GoContinue(); });
    p.carryOn->node().transform.localPosition = {1.85f, -2.2f, -0.001f};
    p.StartPopUp();
    return p;
}

void MapAnnouncement::Announce(const std::string& titleKey, const std::string& name,
                               const std::string& textKey) {
    title->text()->text = UiHooks::Text(titleKey);
    gameName->text()->text = name;
    text->text()->text = UiHooks::Text(textKey);
    play->SetLabel(UiHooks::Text("MapPlay"));
    carryOn->SetLabel(UiHooks::Text("Continue"));
    Show();
}

void MapAnnouncement::GoPlay() {
    // Presses are ignored while the pop-up isn't working. Unlike GoContinue, this doesn't start
    // hiding it; that is left to onPlay.
    if (!isWorking()) return;
    UiHooks::Click();
    if (onPlay) onPlay();
}

void MapAnnouncement::GoContinue() {
    if (!isWorking()) return;
    UiHooks::Click();
    // Hiding starts first, so onContinue runs with the pop-up already on its way out.
    StartHide();
    if (onContinue) onContinue();
}

void MapAnnouncement::UpdateStandard() {
    if (!isThisCurrentPopUp() || !isWorking()) return;
    if (Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoContinue();
}

}  // namespace ks
