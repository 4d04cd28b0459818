/*
 * Shows one wallpaper at a time as a dimmed preview and saves the chosen one on request. The index
 * current ties the parts together: the arrows and page keys change it through ShowPicture, and
 * GoSave hands that picture to Wallpaper::Make. The brightness lives in the global object rather
 * than in the pop-up, so the slider, the preview and the saved file all read the same value.
 * Create only builds and wires the widgets; OnShow fills them.
 */
#include "extras/wallpapers_pop_up.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/log.h"
#include "features/parchment_panel.h"
#include "profile/global_object.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/slider.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
constexpr Vec2 kSize{12.4f, 7.9f};
constexpr Vec2 kPreview{6.6f, 3.55f};  // 16:9 within the panel
constexpr float kPreviewY = 1.1f;

// Without a global object the middle setting 0.5 is used, so preview and saving still work.
float Brightness() {
    return GlobalObject::instance ? GlobalObject::instance->brightness : 0.5f;
}
}  // namespace

WallpapersPopUp::WallpapersPopUp() : SingleInstance(this) {}
WallpapersPopUp::~WallpapersPopUp() = default;

WallpapersPopUp& WallpapersPopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = ParchmentPanel::Create(parent, "WallpapersPopUp", kSize, "CEWallpapers");
    WallpapersPopUp& p = n.Add<WallpapersPopUp>();
    p.root = &rootContainer;
    p.pictures = Wallpaper::Pictures();

    Node& frame = n.AddChild("frame");
    frame.transform.localPosition = {0, kPreviewY, -0.001f};
    // The backing is 0.16 larger than the preview in both directions, which leaves a dark rim of
    // 0.08 on each side when both are centred.
    frame.AddSprite({}, kPreview + Vec2{0.16f, 0.16f}).color = Color::Hex(0x3d2610);
    Node& preview = frame.AddChild("preview");
    preview.transform.localPosition = {0, 0, -0.001f};
    preview.AddSprite({}, kPreview);
    p.preview = &preview;

    Button::CreateIcon(n, "previous", "back", 0.95f, [&p] { p.GoPrevious(); })
        .node()
        .transform.localPosition = {-kPreview.x / 2 - 0.85f, kPreviewY, -0.002f};
    Button::CreateIcon(n, "next", "next", 0.95f, [&p] { p.GoNext(); })
        .node()
        .transform.localPosition = {kPreview.x / 2 + 0.85f, kPreviewY, -0.002f};

    p.caption = &ParchmentPanel::Label(n, "caption", "", {0, -1.05f, -0.002f}, 0.44f, 0, 8.f);
    p.caption->font = Font::SERIF_BOLD;

    ParchmentPanel::Label(n, "brightnessLabel", "CEBrightness", {-2.6f, -1.62f, -0.002f}, 0.34f, 0,
                          4.4f);
    p.brightness = &Slider::Create(n, "brightness", 4.2f, 0.2f);
    p.brightness->node().transform.localPosition = {-2.6f, -2.12f, -0.002f};
    p.brightness->onValueChanged = [&p](float v) { p.SetBrightness(v); };

    p.saveButton =
        &ParchmentPanel::Labelled(n, "save", "CESaveWallpaper", {2.9f, -1.9f}, {4.4f, 0.9f},
                                  ButtonLook::PRIMARY, [&p] { p.GoSave(); });

    p.message =
        &ParchmentPanel::Label(n, "message", "", {0, -3.05f, -0.002f}, 0.27f, kSize.x - 1.2f, 0);

    ParchmentPanel::Close(n, kSize, [&p] { p.GoClose(); });
    // Comes last, since OnShow uses the slider, message, button and preview set above without null
    // tests.
    p.StartPopUp();
    return p;
}

// Reads the brightness afresh, as it may have changed since the panel was built, and drops any old
// save message. Save is hidden while the backend lacks a function. The picture last looked at is
// kept in current.
void WallpapersPopUp::OnShow() {
    brightness->SetValue(Brightness());
    message->text.clear();
    saveButton->node().SetActive(Wallpaper::isAvailable());
    ShowPicture(current);
}

void WallpapersPopUp::ShowPicture(int index) {
    if (pictures.empty()) return;
    const int count = static_cast<int>(pictures.size());
    // Wraps at both ends. With 11 pictures, index 11 gives 0; index -1 leaves a remainder of -1 in
    // C++, and adding 11 turns it into 10. The test for an empty list above also prevents a
    // division by zero.
    current = ((index % count) + count) % count;
    const Wallpaper::Picture& pic = pictures[static_cast<size_t>(current)];
    const std::string svg = Wallpaper::PictureSvg(Engine::Get().resources(), pic);
    Sprite& s = *preview->sprite();
    // A picture that cannot be read clears the image, so the preview never shows the previous
    // picture under the new caption.
    s.image = svg.empty() ? nullptr : Image::FromSvg(pic.imageKey(), svg);
    // The picture covers the frame as it will cover the desktop: shown whole when it has the
    // frame's shape, cut at the sides when it is wider.
    s.size = kPreview;
    caption->text = UiHooks::Text(pic.titleKey);
    ShowBrightness();
}

// Tints the sprite with the same factor that Darken applies to the saved pixels, so the preview
// matches the file and moving the slider needs no new drawing.
void WallpapersPopUp::ShowBrightness() {
    const float f = Wallpaper::Factor(Brightness());
    preview->sprite()->color = Color{f, f, f, 1};
}

// With no global object the value is dropped, and the preview stays at the fallback brightness.
void WallpapersPopUp::SetBrightness(float value) {
    if (GlobalObject* g = GlobalObject::instance) g->brightness = std::clamp(value, 0.f, 1.f);
    ShowBrightness();
}

void WallpapersPopUp::GoNext() {
    if (!isWorking()) return;
    UiHooks::Click();
    // The message speaks of the picture that was saved, so it must not stay beside another one.
    message->text.clear();
    ShowPicture(current + 1);
}

void WallpapersPopUp::GoPrevious() {
    if (!isWorking()) return;
    UiHooks::Click();
    message->text.clear();
    ShowPicture(current - 1);
}

// Runs the whole chain before returning, so the message set below already tells the outcome. The
// result stays in lastWritten, and a failure is also logged. The test for an empty list guards the
// index into pictures.
void WallpapersPopUp::GoSave() {
    if (!isWorking() || pictures.empty()) return;
    UiHooks::Click();
    lastWritten = Wallpaper::Make(Engine::Get().resources(), pictures[static_cast<size_t>(current)],
                                  Brightness(), folder);
    if (lastWritten.ok) {
        message->text = FormatText(UiHooks::Text("CEWallpaperSaved"), {lastWritten.path}) + " " +
                        UiHooks::Text("CEWallpaperHowTo");
    } else {
        Log("wallpaper not written to " + lastWritten.path + ": " + lastWritten.error);
        message->text =
            FormatText(UiHooks::Text("CEWallpaperFailed"), {lastWritten.path, lastWritten.error});
    }
}

void WallpapersPopUp::GoClose() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void WallpapersPopUp::UpdateStandard() {
    if (!isTakingKeys()) return;
    const Input& in = Engine::Get().input;
    // Escape returns first, so a page key released in the same frame cannot change the picture
    // while the panel closes.
    if (in.isKeyReleased(Key::ESCAPE)) return GoClose();
    if (in.isKeyReleased(Key::PAGE_DOWN)) GoNext();
    if (in.isKeyReleased(Key::PAGE_UP)) GoPrevious();
}

}  // namespace ks
