/*
 * Builds two tick boxes and keeps them in step with the global object. A click flips the setting
 * there first, and Refresh then copies the result back to the boxes, so they show the setting and
 * do not decide it.
 */
#include "profile/settings.h"

#include "profile/global_object.h"
#include "texts/lang_localize.h"
#include "ui/tick_box.h"
#include "ui/ui_hooks.h"

namespace ks {

Settings& Settings::Create(Node& parent, float boxSize, float rowHeight) {
    Node& n = parent.AddChild("Settings");
    Settings& s = n.Add<Settings>();
    // The click handlers keep a reference to the component, so it has to live as long as the
    // boxes.
    s.buttonFullscreen =
        &TickBox::Create(n, "fullscreen", boxSize, "Fullscreen", [&s] { s.SwitchFullscreen(); });
    s.buttonFullscreen->label()->Add<LangLocalize>("Fullscreen");
    s.buttonCustomCursor = &TickBox::Create(n, "customCursor", boxSize, "CustomCursor",
                                            [&s] { s.SwitchCustomCursor(); });
    s.buttonCustomCursor->label()->Add<LangLocalize>("CustomCursor");
    s.buttonCustomCursor->node().transform.localPosition.y = -rowHeight;
    s.Refresh();
    return s;
}

void Settings::Refresh() {
    const GlobalObject* g = GlobalObject::instance;
    // Without a global object both boxes show off.
    if (buttonFullscreen) buttonFullscreen->SetOn(g && g->isFullscreen);
    if (buttonCustomCursor) buttonCustomCursor->SetOn(g && g->isCustomCursor);
}

void Settings::SwitchFullscreen() {
    GlobalObject* g = GlobalObject::instance;
    if (!g) return;
    UiHooks::Click();
    g->SetFullscreen(!g->isFullscreen);
    // Reads the value back, so the box shows what the global object really holds after the call.
    Refresh();
}

void Settings::SwitchCustomCursor() {
    GlobalObject* g = GlobalObject::instance;
    if (!g) return;
    UiHooks::Click();
    g->SetCustomCursor(!g->isCustomCursor);
    Refresh();
}

void Settings::Update(float) {
    const GlobalObject* g = GlobalObject::instance;
    if (!g) return;
    // Comparing first means the boxes are set only on frames where one of them differs.
    if ((buttonFullscreen && buttonFullscreen->isOn != g->isFullscreen) ||
        (buttonCustomCursor && buttonCustomCursor->isOn != g->isCustomCursor))
        Refresh();
}

}  // namespace ks
