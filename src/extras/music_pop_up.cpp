/*
 * Builds the music panel once in Create, then keeps it in step with the sound by polling. Buttons,
 * sliders and keys end in the Go and Seek methods, which refuse input unless the pop-up is
 * working, change the player and call Refresh. Update calls Refresh on each frame while the panel
 * is showed, so changes made elsewhere, such as a piece ending, reach the widgets too. The player
 * is bound to one sound manager, so FollowSoundManager has to run before the player is used in
 * OnShow, Update and OnDestroy.
 */
#include "extras/music_pop_up.h"

#include <cmath>
#include <cstdio>

#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "features/parchment_panel.h"
#include "profile/global_object.h"
#include "sound/sound_manager.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/slider.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {
constexpr Vec2 kSize{12.4f, 7.6f};
constexpr float kListX = -3.35f, kControlsX = 2.55f;

std::string Clock(float seconds) {
    const int s = std::max(0, static_cast<int>(std::floor(seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}
}  // namespace

MusicPopUp::MusicPopUp() : SingleInstance(this) {}
MusicPopUp::~MusicPopUp() = default;

MusicPopUp& MusicPopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = ParchmentPanel::Create(parent, "MusicPopUp", kSize, "CEMusic");
    MusicPopUp& p = n.Add<MusicPopUp>();
    p.root = &rootContainer;
    p.player = MusicPlayer(SoundManager::instance);  // again on every opening

    Node& list = n.AddChild("list");
    list.transform.localPosition = {kListX, 0, -0.002f};
    for (int i = 0; i < p.player.trackCount(); ++i) {
        const std::string key = MusicPlayer::TitleKey(i);
        // Rows go down by 0.9 from y 1.8, so track 0 lies at 1.8 and track 2 at 0. The callback
        // copies i, because the loop variable is gone when the button is pressed, while p refers
        // to the pop-up itself and not to a local of Create.
        Button& b =
            ParchmentPanel::Labelled(list, ("Track" + std::to_string(i + 1)).c_str(), key.c_str(),
                                     {0.5f, 1.8f - 0.9f * static_cast<float>(i)}, {4.3f, 0.74f},
                                     ButtonLook::SECONDARY, [&p, i] { p.GoTrack(i); });
        // Pushed in track order: Refresh uses the track number as the index into this list.
        p.trackButtons.push_back(&b);
    }
    Node& marker = list.AddChild("playing");
    marker.AddSprite(Image::FromSvg("icon-play", art::IconButtonSvg("play")), {0.5f, 0.5f});
    p.marker = &marker;

    Node& controls = n.AddChild("controls");
    controls.transform.localPosition = {kControlsX, 0, -0.002f};
    ParchmentPanel::Label(controls, "nowPlayingLabel", "CENowPlaying", {0, 2.05f, 0}, 0.34f, 0,
                          5.8f);
    p.nowPlaying = &ParchmentPanel::Label(controls, "nowPlaying", "", {0, 1.5f, 0}, 0.5f, 0, 5.8f);
    p.nowPlaying->font = Font::SERIF_BOLD;

    // The position bar: a press or a drag moves within the piece.
    p.bar = &Slider::Create(controls, "bar", 5.6f, 0.24f);
    p.bar->node().transform.localPosition = {0, 0.8f, 0};
    p.bar->onValueChanged = [&p](float v) { p.SeekTo(v); };
    p.time = &ParchmentPanel::Label(controls, "time", "", {0, 0.35f, 0}, 0.34f, 0, 5.6f);

    Node& buttons = controls.AddChild("buttons");
    buttons.transform.localPosition = {0, -0.75f, 0};
    Button::CreateIcon(buttons, "previous", "skip-previous", 1.0f, [&p] { p.GoPrevious(); })
        .node()
        .transform.localPosition = {-1.55f, 0, 0};
    p.playButton = &Button::CreateIcon(buttons, "play", "play", 1.3f, [&p] { p.GoPlayPause(); });
    Button::CreateIcon(buttons, "next", "skip-next", 1.0f, [&p] { p.GoNext(); })
        .node()
        .transform.localPosition = {1.55f, 0, 0};

    ParchmentPanel::Label(controls, "volumeLabel", "Music", {0, -1.9f, 0}, 0.34f, 0, 5.6f);
    p.volume = &Slider::Create(controls, "volume", 4.2f, 0.2f);
    p.volume->node().transform.localPosition = {0, -2.45f, 0};
    // The instance is looked up at each change, not captured, so the slider writes to whichever
    // global object exists then.
    p.volume->onValueChanged = [](float v) {
        if (GlobalObject* g = GlobalObject::instance) g->musicVolume = v;
    };

    ParchmentPanel::Close(n, kSize, [&p] { p.GoClose(); });
    // Comes after all the widgets are set, because OnShow and Refresh use volume, bar, time and
    // playButton without a null test.
    p.StartPopUp();
    return p;
}

// Replaces the player only when the manager has changed, so the player's own state survives
// ordinary frames.
void MusicPopUp::FollowSoundManager() {
    if (player.sound() != SoundManager::instance) player = MusicPlayer(SoundManager::instance);
}

void MusicPopUp::OnShow() {
    FollowSoundManager();
    if (GlobalObject* g = GlobalObject::instance) volume->SetValue(g->musicVolume);
    Refresh();
}

// Safe to repeat each frame: the texts and the play icon are compared first and replaced only when
// they differ.
void MusicPopUp::Refresh() {
    const int shown = player.selectedTrack();
    const bool playing = player.state() == MusicPlayer::State::PLAYING;
    const std::string title = UiHooks::Text(MusicPlayer::TitleKey(shown));
    if (nowPlaying->text != title) nowPlaying->text = title;
    // A track number outside the list leaves the marker where it was.
    if (marker && shown >= 0 && shown < static_cast<int>(trackButtons.size())) {
        const Vec3 at = trackButtons[static_cast<size_t>(shown)]->node().transform.localPosition;
        // Rows sit at x 0.5, so the marker lands at x -2 on the height of its row.
        marker->transform.localPosition = {at.x - 2.5f, at.y, -0.001f};
        marker->sprite()->alpha = player.state() == MusicPlayer::State::STOPPED ? 0.35f : 1.f;
    }
    // The bar takes a share of the length: 50 s of 200 s gives 0.25. A length of 0 gives 0 instead
    // of a division by zero.
    const float length = player.duration();
    const float at = player.position();
    // The bar follows the piece unless the pointer holds it.
    if (!bar->isDragging()) bar->SetValue(length > 0 ? std::clamp(at / length, 0.f, 1.f) : 0.f);
    bar->interactable = player.state() != MusicPlayer::State::STOPPED;
    const std::string t = FormatText(UiHooks::Text("CEMusicTime"), {Clock(at), Clock(length)});
    if (time->text != t) time->text = t;
    // The image is rebuilt when playing turns on or off, or when the button has none yet. Paused
    // and stopped both show the play icon.
    if (playing != shownPlaying_ || !playButton->node().sprite()->image) {
        shownPlaying_ = playing;
        const char* icon = playing ? "pause" : "play";
        playButton->node().sprite()->image =
            Image::FromSvg(std::string("icon-") + icon, art::IconButtonSvg(icon));
    }
}

void MusicPopUp::GoPlayPause() {
    if (!isWorking()) return;
    UiHooks::Click();
    player.Toggle();
    Refresh();
}

void MusicPopUp::GoNext() {
    if (!isWorking()) return;
    UiHooks::Click();
    player.Next();
    Refresh();
}

void MusicPopUp::GoPrevious() {
    if (!isWorking()) return;
    UiHooks::Click();
    player.Previous();
    Refresh();
}

void MusicPopUp::GoTrack(int track) {
    if (!isWorking()) return;
    UiHooks::Click();
    player.PlayTrack(track);
    Refresh();
}

// A share of 0.25 in a piece of 200 s seeks to 50 s. There is no click sound here, since a drag
// can call this many times.
void MusicPopUp::SeekTo(float fraction) {
    if (!isWorking()) return;
    player.Seek(std::clamp(fraction, 0.f, 1.f) * player.duration());
    Refresh();
}

// The target is not clamped here: at 3 s, a step of -5 asks the player for -2 s. A stopped piece
// is left alone, just as Refresh disables the bar then.
void MusicPopUp::SeekBy(float seconds) {
    if (!isWorking() || player.state() == MusicPlayer::State::STOPPED) return;
    player.Seek(player.position() + seconds);
    Refresh();
}

void MusicPopUp::GoClose() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void MusicPopUp::UpdateStandard() {
    if (!isTakingKeys()) return;
    const Input& in = Engine::Get().input;
    // Returns at once, so no other key of the same frame acts on a panel that is closing.
    if (in.isKeyReleased(Key::ESCAPE)) return GoClose();
    // Space presses a control the keyboard has reached; otherwise it plays or pauses.
    if (in.isKeyPressed(Key::SPACE) && !focus.focused()) GoPlayPause();
    if (in.isKeyReleased(Key::PAGE_DOWN)) GoNext();
    if (in.isKeyReleased(Key::PAGE_UP)) GoPrevious();
    // Left and Right move within the piece, unless they are moving the keyboard's focus.
    if (!focus.isShown() || !focus.focused()) {
        if (in.isKeyPressed(Key::LEFT)) SeekBy(-kSeekStep);
        if (in.isKeyPressed(Key::RIGHT)) SeekBy(kSeekStep);
    }
}

void MusicPopUp::Update(float dt) {
    PopUp::Update(dt);
    if (!isShowed()) return;
    FollowSoundManager();
    player.Update();
    Refresh();
}

// Rebinds first, so that Release acts on the current sound manager and not on one that has been
// replaced.
void MusicPopUp::OnDestroy() {
    FollowSoundManager();
    player.Release();
    PopUp::OnDestroy();
}

}  // namespace ks
