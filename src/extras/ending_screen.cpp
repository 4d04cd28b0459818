/*
 * Registers two scenes that share one builder and differ in the campaign flow they pass to it. The
 * builder lays out a finished castle, a plate of words, the credits and a button, and attaches a
 * manager that keeps the flow for as long as the screen lives. Start then marks that flow's ending
 * as seen, grants the award and saves, while Update presents waiting awards and listens for
 * Escape. Escape and the button both end in GoBack, which picks the next scene from the flow and
 * the profile.
 */
#include "extras/ending_screen.h"

#include "art/campaign/campaign_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "extras/extras_common.h"
#include "profile/award_hooks.h"
#include "profile/constants.h"
#include "profile/credits_roll.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

EndingScreenManager::EndingScreenManager() : SingleInstance(this) {}
EndingScreenManager::~EndingScreenManager() = default;

void EndingScreenManager::Register() {
    SceneRegistry::Shared().Register("EndingScreen", &EndingScreenManager::BuildStandard);
    SceneRegistry::Shared().Register("CEEndingScreen", &EndingScreenManager::BuildCollectors);
}

void EndingScreenManager::BuildStandard(Scene& scene) {
    Build(scene, ProfileFlow::STANDARD);
}
void EndingScreenManager::BuildCollectors(Scene& scene) {
    Build(scene, ProfileFlow::COLLECTORS);
}

void EndingScreenManager::Build(Scene& scene, ProfileFlow flow) {
    Node& root = scene.root();
    // The layout below branches on this flag alone: castle 8 and the CE text keys for the
    // collector's campaign, castle 5 and the plain keys for the standard one.
    const bool ce = flow == ProfileFlow::COLLECTORS;
    // The kingdom's last castle, finished.
    ExtrasCommon::AddFinishedCastle(root, ce ? 8 : 5, 0.12f);

    Node& canvas = root.AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& container = canvas.Add<UIContainer>();
    EndingScreenManager& m = canvas.Add<EndingScreenManager>();
    // Start and GoBack read this later. The member defaults to STANDARD, so without this line the
    // collector's ending would be recorded as the standard one.
    m.flow = flow;
    m.container = &container;
    container.gameControllers.push_back(&m);

    const char* titleKey = ce ? "CEEndingTitle" : "EndingTitle";
    const char* textKey = ce ? "CEEndingText" : "EndingText";
    Node& words = canvas.AddChild("Words");
    words.Add<ScreenAnchor>(0, 1, Vec2{0, -1.45f});
    words.AddSprite(Image::FromSvg("ending-plate", art::PlateBackSvg(1180, 230)), {11.8f, 2.3f});
    Node& title = words.AddChild("title");
    title.transform.localPosition = {0, 0.48f, -0.001f};
    Text& tt = title.AddText(UiHooks::Text(titleKey), 0.66f, Font::SERIF_BOLD);
    tt.color = Color::Hex(0xffe7a8);
    tt.outline = 0.06f;
    tt.outlineColor = Color::Hex(0x3a2410);
    // Kept under the plate's width of 11.8, which leaves 0.4 free on each side; the wrapped text
    // below uses 10.8 and leaves 0.5.
    tt.fitWidth = 11.f;
    title.Add<LangLocalize>(titleKey);
    Node& text = words.AddChild("text");
    text.transform.localPosition = {0, -0.38f, -0.001f};
    Text& xt = text.AddText(UiHooks::Text(textKey), 0.32f, Font::SANS_BOLD);
    xt.color = Color::Hex(0xfff4d8);
    xt.wrapWidth = 10.8f;
    text.Add<LangLocalize>(textKey);

    // The credits roll up through the middle of the picture.
    Node& credits = canvas.AddChild("Credits");
    credits.Add<ScreenAnchor>(0, 0, Vec2{0, -1.1f});
    credits.AddSprite(Image::FromSvg("credits-plate", art::PlateBackSvg(760, 520)), {7.6f, 5.2f});
    m.roll = &CreditsRoll::Create(credits, "roll", 6.8f, 4.6f, true);
    m.roll->node().transform.localPosition.z = -0.001f;
    // Restarting from its own finish callback makes the roll loop for as long as the screen stays
    // open.
    m.roll->onFinished = [&m] { m.roll->Restart(); };

    Button& next = Button::Create(canvas, "Continue", UiHooks::Text("Continue"), {3.2f, 1.0f},
                                  ButtonLook::PRIMARY, [] {
                                      // The manager is looked up when the click comes, not
                                      // captured, so a click with no manager left does nothing.
                                      if (EndingScreenManager::instance)
                                          EndingScreenManager::instance->GoBack();
                                  });
    next.node().Add<ScreenAnchor>(1, -1, Vec2{-1.9f, 0.8f});
    next.label()->Add<LangLocalize>("Continue");

    container.darker = &Darker::Create(canvas, -0.005f);
    InfoPopUp::Create(canvas, container);
}

// Sound and profile are handled independently: without a sound manager the ending is still
// recorded, and without a profile the music plays but nothing is marked, granted or saved.
void EndingScreenManager::Start() {
    if (SoundManager* sound = SoundManager::instance) {
        if (Music* music = sound->FindMusic("titleMusic")) sound->PlayMusic(*music);
        sound->PlayAmbient(0);
    }
    Profile* p = ProfileManager::profile;
    if (!p) return;
    // Seen once: the castle screen's play leads to the map from now on.
    if (flow == ProfileFlow::COLLECTORS) {
        // Both flags are set together, so a profile that arrives here without the ending having
        // been made available still ends up with a matching pair.
        p->isEndingSceneCollectorsAvailable = true;
        p->isEndingSceneCollectorsShowed = true;
    } else {
        p->isEndingSceneStandardAvailable = true;
        p->isEndingSceneStandardShowed = true;
    }
    AwardHooks::GrantCreditsAward(*p);
    // Comes last so that the flags and the award go into the same save.
    if (ProfileManager::instance) ProfileManager::instance->Save();
}

// The collector's ending leads to CEMap whatever isCE says. The standard one needs isCE and the
// profile's unlock together: with isCE true and the campaign still locked the answer is MapScreen.
// Nothing is changed here, so switching the campaign is left to the caller.
const char* EndingScreenManager::NextScreen(ProfileFlow flow, bool isCE, const Profile& p) {
    if (flow == ProfileFlow::COLLECTORS) return "CEMap";
    return isCE && p.isCEUnlocked() ? "CEMap" : "MapScreen";
}

void EndingScreenManager::GoBack() {
    GlobalObject* g = GlobalObject::instance;
    Profile* p = ProfileManager::profile;
    // A running fade means a scene change is already under way, so a second click or Escape must
    // not start another.
    if (!g || !p || GlobalObject::isFading() || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    const std::string next = NextScreen(flow, Constants::isCE, *p);
    // Done before the scene change, so the map that follows finds the profile already in the
    // collector's flow at level 201 or beyond.
    if (flow == ProfileFlow::STANDARD && next == "CEMap") ExtrasCommon::EnterCollectorsCampaign(*p);
    g->ChangeScene(next);
}

void EndingScreenManager::Update(float) {
    if (GlobalObject::isFading() || (container && container->isAnyPopUp())) return;
    // Should this open a pop-up, the pop-up test inside GoBack keeps an Escape released in the
    // same frame from leaving the screen.
    if (container) AwardHooks::PresentWaitingAward(*container);
    if (Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoBack();
}

}  // namespace ks
