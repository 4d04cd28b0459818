/*
 * Assembles the castle screen and runs its purchases, previews and exits. Build creates the node
 * tree and fills parts, the display state that the later methods share, from what the profile
 * records as built. Start picks the layer and notes the screen in the profile, BuyCastleObject
 * pays for a part and sets it fading in, and Update moves the alphas frame by frame. The profile
 * holds what is owned and parts holds what is drawn, so a purchase has to change both.
 */
#include "castles/screen/castle_manager.h"
#include "castles/screen/castle_tips.h"

#include <algorithm>
#include <string>

#include "art/campaign/campaign_art.h"
#include "castles/castle_campaign.h"
#include "castles/screen/castle_build_effect.h"
#include "castles/screen/castle_buy_panel.h"
#include "castles/screen/castle_caption.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/log.h"
#include "profile/award_hooks.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/settings_pop_up.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/screen_anchor.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

CastleManager::CastleManager() : SingleInstance(this) {}
CastleManager::~CastleManager() = default;

void CastleManager::Register() {
    SceneRegistry::Shared().Register("CastleScreen", &CastleManager::Build);
}

namespace {

Node& ShadowedText(Node& parent, const char* name, const std::string& text, float size, Font font,
                   Color color) {
    Node& n = parent.AddChild(name);
    Text& t = n.AddText(text, size, font);
    t.color = color;
    t.outline = 0.08f;
    t.outlineColor = Color::Hex(0x1a120a, 0.85f);
    return n;
}

}  // namespace

void CastleManager::Build(Scene& scene) {
    Node& root = scene.root();
    Node& canvas = root.AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& container = canvas.Add<UIContainer>();
    CastleManager& m = canvas.Add<CastleManager>();
    m.container = &container;
    container.gameControllers.push_back(&m);
    // The later methods work on this pointer rather than asking ProfileManager again. When it is
    // null the screen is still laid out, but without a castle, and Start, Update, buying and
    // leaving return early.
    m.profile_ = ProfileManager::profile;

    // 1. The build effects wait in a pool.
    Node& effects = root.AddChild("BuildEffects");
    effects.SetLayer("Effects");
    m.effectsRoot_ = &effects;
    for (int i = 0; i < kEffectPool; ++i) m.pool.push_back(&CastleBuildEffect::Create(effects));

    // 2. The castle, with the parts built so far shown and the others hidden.
    Node& back = root.AddChild("Backdrop");
    back.SetLayer("Background");
    back.transform.localPosition.z = 5;
    back.AddSprite({}, {17.7778f, 10}).color = Color::Hex(0x9cc7e8);
    back.Add<CoverScreen>(17.7778f, 10.f);
    if (Profile* p = m.profile_) {
        // Any flow other than COLLECTORS is treated as STANDARD, so the rest of the class has just
        // two cases to tell apart.
        m.currFlow = p->flowType == ProfileFlow::COLLECTORS ? ProfileFlow::COLLECTORS
                                                            : ProfileFlow::STANDARD;
        const int id = CastleCampaign::CurrentCastle(*p, m.currFlow);
        auto castle = std::make_unique<Castle>();
        // If the picture can't be loaded, currCastle stays null and parts stays empty. castleId()
        // is then 0, FindCastlePhase() gives 1 and isFullyBuild() is false.
        if (CastleCampaign::LoadPicture(Engine::Get().resources(), id, *castle)) {
            std::vector<int> built;
            for (const CastleObject& o : castle->objects)
                if (p->isCastleObjectBuild(m.currFlow, id, o.objectId)) built.push_back(o.objectId);
            m.view = CastleView::Build(root, "Castle", *castle, "CastleObjects", &built);
            m.view.holder->transform.localPosition.z = 4;
            m.parts.resize(castle->objects.size());
            for (const CastleObject& o : castle->objects) {
                // Part state is indexed by objectId - 1, so object 3 uses slot 2. This needs the
                // ids to run from 1 to the number of objects without gaps; a higher id would write
                // past the end of the vector.
                Part& part = m.parts[static_cast<size_t>(o.objectId - 1)];
                part.isShown = p->isCastleObjectBuild(m.currFlow, id, o.objectId);
                part.per = part.isShown ? 1.f : 0.f;
            }
            // castleId() returns 0 until this assignment, which is why the code above uses the
            // local id and the name label is made further down. Moving the unique_ptr leaves the
            // castle at its address, so pointers to its objects stay valid.
            m.currCastle = std::move(castle);
        }
        if (SoundManager* sound = SoundManager::instance) sound->PlayAmbient(id);
    }

    // The castle's name and the emeralds, at the top.
    Node& name = ShadowedText(canvas, "CastleName",
                              UiHooks::Text("CastleName" + std::to_string(m.castleId())), 0.62f,
                              Font::SERIF_BOLD, Color::Hex(0xffe7a8));
    name.Add<ScreenAnchor>(0, 1, Vec2{0, -0.6f});
    name.text()->fitWidth = 6.f;  // between the purse and the window's right side
    name.Add<LangLocalize>("CastleName" + std::to_string(m.castleId()));

    // The tutorial tips find this node by its name and its place directly under the canvas;
    // renaming or moving it would leave their arrow without a target.
    Node& purse = canvas.AddChild("Emeralds");
    purse.Add<ScreenAnchor>(-1, 1, Vec2{1.95f, -0.95f});
    purse.AddSprite(Image::FromSvg("castle-purse", art::PlateBackSvg(330, 150)), {3.3f, 1.5f});
    Node& gem = purse.AddChild("gem");
    gem.transform.localPosition = {-0.95f, -0.12f, -0.001f};
    gem.AddSprite(Image::FromSvg("emerald", art::EmeraldSvg()), {0.8f, 0.8f});
    Node& heading = purse.AddChild("heading");
    heading.transform.localPosition = {0.3f, 0.38f, -0.001f};
    Text& ht = heading.AddText(UiHooks::Text("CastleYourEmeralds"), 0.27f, Font::SANS_BOLD);
    ht.color = Color::Hex(0xfff4d8);
    ht.fitWidth = 2.3f;
    heading.Add<LangLocalize>("CastleYourEmeralds");
    Node& count = purse.AddChild("count");
    count.transform.localPosition = {0.3f, -0.18f, -0.001f};
    // The zero stands only until Start calls RefreshEmeralds.
    Text& ct = count.AddText("0", 0.62f, Font::SANS_BOLD);
    ct.color = Color::Hex(0x8dffb8);
    ct.outline = 0.08f;
    ct.outlineColor = Color::Hex(0x06331c);
    ct.fitWidth = 2.2f;
    m.emeraldsLabel = &count;

    // The buy panel along the bottom.
    Node& panelNode = canvas.AddChild("BuyPanel");
    panelNode.Add<ScreenAnchor>(0, -1, Vec2{0, 1.55f});
    CastleBuyPanel& panel = panelNode.Add<CastleBuyPanel>();
    panel.manager = &m;
    panel.row = &panelNode.AddChild("row");
    Node& hint = ShadowedText(panelNode, "hint", UiHooks::Text("CastleBuildHint"), 0.3f,
                              Font::SANS_BOLD, Color::Hex(0xfff4d8));
    hint.transform.localPosition = {0, 1.4f, 0};
    hint.text()->fitWidth = 12.6f;
    hint.Add<LangLocalize>("CastleBuildHint");
    panel.hint = &hint;
    m.panel = &panel;

    // The caption over the castle.
    Node& captionNode = root.AddChild("Caption");
    captionNode.SetLayer("Effects");
    captionNode.transform.localPosition = {0, 1.2f, -1};
    m.castleCaption = &captionNode.Add<CastleCaption>();

    // The callbacks capture nothing and look the manager up when pressed, so they hold no pointer
    // that could outlive it.
    Button& menu = Button::Create(canvas, "MainMenu", UiHooks::Text("MainMenu"), {2.9f, 0.9f},
                                  ButtonLook::SECONDARY, [] {
                                      if (CastleManager::instance)
                                          CastleManager::instance->GoMainMenu();
                                  });
    menu.node().Add<ScreenAnchor>(-1, -1, Vec2{1.75f, 0.7f});
    menu.label()->Add<LangLocalize>("MainMenu");
    // "Play" is also a name the tutorial tips look up under the canvas.
    Button& play = Button::Create(canvas, "Play", UiHooks::Text("CastlePlay"), {2.9f, 0.9f},
                                  ButtonLook::PRIMARY, [] {
                                      if (CastleManager::instance)
                                          CastleManager::instance->GoPlay();
                                  });
    play.node().Add<ScreenAnchor>(1, -1, Vec2{-1.75f, 0.7f});
    play.label()->Add<LangLocalize>("CastlePlay");

    Button& settings = Button::CreateIcon(canvas, "Settings", "settings", 1.0f, [] {
        CastleManager* cm = CastleManager::instance;
        // The test comes before the click sound, so a press during a screen change or under a
        // pop-up is silent.
        if (!cm || cm->isInputBlocked()) return;
        UiHooks::Click();
        if (SettingsPopUp::instance) SettingsPopUp::instance->Show();
    });
    settings.node().Add<ScreenAnchor>(1, 1, Vec2{-0.8f, -0.8f});

    container.darker = &Darker::Create(canvas, -0.005f);
    CastleTips::AddTo(root);
    SettingsPopUp::Create(canvas, container);
    InfoPopUp::Create(canvas, container);
}

// --- Opening -------------------------------------------------------------------------------

void CastleManager::Start() {
    Profile* p = profile_;
    if (!p) return;
    // 3. The layer being built.
    currPhase = FindCastlePhase();
    // 4. A game stopped here continues here.
    if (currFlow == ProfileFlow::COLLECTORS)
        p->currCollectorsScreen = ProfileScreen::CASTLE_SCREEN;
    else
        p->currStandardScreen = ProfileScreen::CASTLE_SCREEN;
    if (ProfileManager::instance) ProfileManager::instance->Save();
    // 5-7.
    RefreshEmeralds();
    // Covers a castle whose parts were all built before this visit, when no purchase will come to
    // report it. It relies on Build having filled parts.
    if (currCastle && isFullyBuild()) p->BuiltCastle(currFlow, castleId());
    AwardHooks::CheckRoyalArchitect(*p);
}

// --- Layers --------------------------------------------------------------------------------

bool CastleManager::isObjectBuilt(int objectId) const {
    return profile_ && profile_->isCastleObjectBuild(currFlow, castleId(), objectId);
}

bool CastleManager::isCastlePhaseDone(int phase) const {
    // No castle counts as done, and so does a layer without objects, because the loop finds
    // nothing unbuilt. FindCastlePhase therefore steps over empty layers.
    if (!currCastle) return true;
    for (const CastleObject* o : currCastle->GetPhaseObjects(phase))
        if (!isObjectBuilt(o->objectId)) return false;
    return true;
}

int CastleManager::FindCastlePhase() const {
    const int highest = currCastle ? currCastle->highestPhase : 0;
    if (highest <= 0) return 1;
    // Layers are tried from the lowest up: with three layers, the first complete and the second
    // not, the result is 2 even if parts of the third are built.
    for (int phase = 1; phase <= highest; ++phase)
        if (!isCastlePhaseDone(phase)) return phase;
    return highest == 1 ? 2 : 1;
}

bool CastleManager::isFullyBuild() const {
    // The empty test matters because all_of is true for an empty range, and a castle that failed
    // to load would otherwise count as complete.
    return !parts.empty() &&
           std::all_of(parts.begin(), parts.end(), [](const Part& p) { return p.isShown; });
}

bool CastleManager::isFullyBuild(ProfileFlow flow) const {
    if (!isFullyBuild() || !profile_ || !currCastle) return false;
    // The display state says nothing about which flow owns a part, so the profile is asked for
    // each object under the given flow.
    for (const CastleObject& o : currCastle->objects)
        if (!profile_->isCastleObjectBuild(flow, castleId(), o.objectId)) return false;
    return true;
}

// --- Buying --------------------------------------------------------------------------------

void CastleManager::BuyCastleObject(const CastleObject& part) {
    Profile* p = profile_;
    // Rejects ids outside parts before they are used as an index, here and in StartBuildEffects.
    if (!p || part.objectId < 1 || part.objectId > static_cast<int>(parts.size())) return;
    isAnythingBuilt = true;
    Part& state = parts[static_cast<size_t>(part.objectId - 1)];
    // Set as soon as the fade begins, not when it ends, so a castle counts as fully built at its
    // last purchase, up to four seconds before the last part is opaque.
    state.isShown = true;
    state.isBuilding = true;
    state.per = 0;
    // Drops what is left of the hover preview, so the part fades in from nothing rather than from
    // up to half strength.
    state.hoverA = 0;
    view.SetPartAlpha(part.objectId, 0.001f);
    StartBuildEffects(part);
    UiHooks::Click();
    p->PayWithEmeralds(part.price);
    // Has to come before the isFullyBuild(currFlow) test below, which reads this record; otherwise
    // the last part would not complete the castle.
    p->CastleObjectBuild(currFlow, castleId(), part.objectId);
    RefreshEmeralds();
    if (SoundManager* sound = SoundManager::instance) sound->PlaySound(sound->buildCastlePart);
    if (isFullyBuild(currFlow)) {
        p->BuiltCastle(currFlow, castleId());
        Log("Castle (" + std::to_string(castleId()) + " Fully Build!");
    }
    // Runs after the payment, since a smaller purse can make the other parts too dear.
    if (panel) panel->RefreshPrices();
    AwardHooks::CheckRoyalArchitect(*p);
}

void CastleManager::StartBuildEffects(const CastleObject& part) {
    const auto& images = view.partImages[static_cast<size_t>(part.objectId - 1)];
    // A part can consist of several images, and each gets its own effect at its own position.
    for (Node* image : images) {
        CastleBuildEffect* effect = nullptr;
        for (CastleBuildEffect* e : pool)
            if (e->isIdle()) {
                effect = e;
                break;
            }
        // When no pooled effect is idle a new one joins the pool for later reuse, so the pool can
        // grow past kEffectPool but isn't shrunk here.
        if (!effect && effectsRoot_) {
            effect = &CastleBuildEffect::Create(*effectsRoot_);
            pool.push_back(effect);
        }
        if (!effect) return;
        // The image size is multiplied by the holder's scale because the castle is fitted to the
        // window: a width of 2 under a scale of 0.5 gives an effect 1 wide.
        const float scale = view.holder ? view.holder->transform.scale.x : 1.f;
        effect->Play(image->WorldPosition(), view.ImageSize(*image) * scale);
    }
}

void CastleManager::RefreshEmeralds() {
    if (!emeraldsLabel || !profile_) return;
    const std::string n = std::to_string(profile_->CountEmeralds());
    if (emeraldsLabel->text()->text != n) emeraldsLabel->text()->text = n;
}

// --- Every frame ---------------------------------------------------------------------------

bool CastleManager::isInputBlocked() const {
    return GlobalObject::isFading() || (container && container->isAnyPopUp());
}

void CastleManager::Update(float dt) {
    Profile* p = profile_;
    if (!p) return;
    // Building and previews.
    const CastleButton* hovered = panel ? panel->HoveredButton() : nullptr;
    // The null test on hovered sits in this flag, so the loop below may dereference hovered once
    // previewAllowed is true.
    const bool previewAllowed = !isInputBlocked() && hovered && !hovered->isSliding();
    for (size_t i = 0; i < parts.size(); ++i) {
        Part& part = parts[i];
        const int id = static_cast<int>(i) + 1;
        if (part.isBuilding) {
            // At 0.25 per second a frame of 0.1 seconds adds 0.025. The cap at 1 keeps a long
            // frame from overshooting, and the continue below keeps hover code away from a part
            // that is fading in.
            part.per = std::min(1.f, part.per + kBuildSpeed * dt);
            if (part.per >= 1) part.isBuilding = false;
            view.SetPartAlpha(id, part.per);
            continue;
        }
        if (part.isShown) continue;
        const bool previewed =
            previewAllowed && hovered->castleObject && hovered->castleObject->objectId == id;
        const float before = part.hoverA;
        // The preview changes by 1 per second in both directions, so it takes half a second to
        // reach kHoverAlpha and as long to vanish. After the pointer leaves, the part fades out
        // instead of blinking off.
        part.hoverA =
            previewed ? std::min(kHoverAlpha, part.hoverA + dt) : std::max(0.f, part.hoverA - dt);
        // A part at rest with no pointer on its button is left alone, so its alpha is written only
        // while something changes or the preview is held.
        if (part.hoverA != before || previewed) view.SetPartAlpha(id, part.hoverA);
    }
    // The completion caption, once.
    if (currCastle && p->isCastleBuiltButCaptionNotShowed(currFlow, castleId())) {
        // Marked as shown before the caption starts, so that this block doesn't run again next
        // frame and restart it. The same record holds back leaving, which is possible again once
        // the caption has begun.
        p->SetCastleCaptionShowed(currFlow, castleId());
        if (castleCaption) castleCaption->Show();
        if (SoundManager* sound = SoundManager::instance) sound->PlayFireWorks1();
    }
    if (!GlobalObject::isFading() && container) AwardHooks::PresentWaitingAward(*container);
    if (!isInputBlocked()) {
        const Input& in = Engine::Get().input;
        // The keys call the same methods as the buttons, so the refusals in those methods apply to
        // both.
        if (in.isKeyReleased(Key::ESCAPE)) GoMainMenu();
        if (in.isKeyReleased(Key::ENTER)) GoPlay();
    }
}

// --- Leaving -------------------------------------------------------------------------------

bool CastleManager::isLeavingRefused() const {
    // The profile test has to stay first: the last condition dereferences the pointer, and so do
    // GoMainMenu and GoPlay after this returns false.
    return !profile_ || GlobalObject::isFading() ||
           (currCastle && profile_->isCastleBuiltButCaptionNotShowed(currFlow, castleId()));
}

void CastleManager::GoMainMenu() {
    // Pop-ups are tested here as well as in Update because the on-screen button calls this
    // directly.
    if (isLeavingRefused() || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    CastleCampaign::CheckIfShowNotAllCastles(*profile_);
    if (GlobalObject* g = GlobalObject::instance)
        g->ChangeScene(currFlow == ProfileFlow::COLLECTORS ? "CEScreen" : "TitleScreen");
}

void CastleManager::GoPlay() {
    if (isLeavingRefused() || (container && container->isAnyPopUp())) return;
    UiHooks::Click();
    Profile& p = *profile_;
    CastleCampaign::CheckIfShowNotAllCastles(p);
    GlobalObject* g = GlobalObject::instance;
    if (currFlow == ProfileFlow::COLLECTORS) {
        // With every castle built the ending becomes available, and play leads to it until it has
        // been shown; after that, or with castles still to build, play leads to the map. The
        // standard flow below follows the same pattern with its own flags and scenes.
        const bool all = p.isAllCastlesBuilt(ProfileFlow::COLLECTORS);
        if (all) p.isEndingSceneCollectorsAvailable = true;
        if (g) g->ChangeScene(all && !p.isEndingSceneCollectorsShowed ? "CEEndingScreen" : "CEMap");
        return;
    }
    const bool all = p.isAllCastlesBuilt(ProfileFlow::STANDARD);
    if (all) p.isEndingSceneStandardAvailable = true;
    if (g) g->ChangeScene(all && !p.isEndingSceneStandardShowed ? "EndingScreen" : "MapScreen");
}

}  // namespace ks
