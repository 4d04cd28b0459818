/*
 * Puts the chosen castle behind the title menu and runs the picker that changes it. A click on a
 * picture goes to Pick, which writes the id into the current profile, refreshes the buttons and
 * has TitleBackgroundManager swap the castle. The profile's currTitleCastleId is the state both
 * sides share: ShowSaved reads it to restore the picture, and SceneButton::Refresh reads it to
 * place the mark. Preview pictures are costly, so the picker makes them when it is shown and not
 * when it is built.
 */
#include "profile/title/title_background.h"

#include <string>

#include "art/campaign/campaign_art.h"
#include "art/ui/ui_art.h"
#include "castles/castle.h"
#include "castles/castle_campaign.h"
#include "castles/castle_view.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/title/title_pop_ups.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/screen_anchor.h"
#include "ui/ui_hooks.h"

namespace ks {

// --- The picture ---------------------------------------------------------------------------

TitleBackgroundManager::TitleBackgroundManager() : SingleInstance(this) {}
TitleBackgroundManager::~TitleBackgroundManager() = default;

// Returns early only if a picture already stands for this id. Otherwise it builds the new castle
// first and removes the old one at the end, so a failed load still leaves something on screen.
void TitleBackgroundManager::ShowCastle(int id) {
    if (id == currId && currCastle) return;
    Castle castle;
    // Kept aside because both branches below overwrite currCastle.
    Node* previous = currCastle;
    if (CastleCampaign::LoadPicture(Engine::Get().resources(), id, castle)) {
        // The part ids come from the loaded castle itself, so how far the player has built it has
        // no influence on the picture.
        std::vector<int> all;
        for (const CastleObject& o : castle.objects) all.push_back(o.objectId);
        currCastle =
            CastleView::Build(node(), "Castle" + std::to_string(id), castle, "Background", &all)
                .holder;
    } else {
        // Without the picture the painted valley stands in.
        Node& n = node().AddChild("Castle" + std::to_string(id));
        // 17.7778 by 10 is a 16:9 picture; CoverScreen is given the same size and must stay in
        // step with it.
        n.AddSprite(Image::FromSvg("title-backdrop", art::TitleBackdropSvg()), {17.7778f, 10});
        n.Add<CoverScreen>(17.7778f, 10.f);
        currCastle = &n;
    }
    // Set for the painted valley too, so asking again for an id that could not be loaded does not
    // load it a second time.
    currId = id;
    if (previous) Engine::Get().Destroy(previous);
}

void TitleBackgroundManager::ShowSaved() {
    const Profile* p = ProfileManager::profile;
    ShowCastle(p ? p->currTitleCastleId : 0);
}

// --- A castle to choose --------------------------------------------------------------------

bool SceneButton::isAvailable(const Profile* p, int id) {
    // Tested before the profile, so the title's own castle can be chosen even when there is no
    // player.
    if (id == 0) return true;
    if (!p) return false;
    // Castles are looked up in the flow they belong to: id 5 asks the standard flow, id 6 the
    // collectors' flow.
    return p->isCastleBuilt(id > 5 ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD, id);
}

// Shows either the lock or the clickable button, never both. Without a profile the current id
// counts as 0, so the title's own castle carries the mark and the others are locked.
void SceneButton::Refresh() {
    const Profile* p = ProfileManager::profile;
    const bool available = isAvailable(p, sceneId);
    const int current = p ? p->currTitleCastleId : 0;
    locked->SetActive(!available);
    button->node().SetActive(available);
    picked->SetActive(available && sceneId == current);
    if (picture && picture->sprite())
        picture->sprite()->color = available ? Color::White() : Color::Hex(0x6a6a6a);
}

// --- The picker ----------------------------------------------------------------------------

ChangeScenePopUp::ChangeScenePopUp() : SingleInstance(this) {}
ChangeScenePopUp::~ChangeScenePopUp() = default;

namespace {
constexpr Vec2 kSize{12.6f, 8.9f};

// Assembles one entry of the picker under the given group. The small z offsets stack its layers,
// from the button at the back to the mark and the lock in front.
SceneButton& MakeSceneButton(Node& group, ChangeScenePopUp& pop, int id, Vec2 at, Vec2 thumb) {
    Node& n = group.AddChild("Scene" + std::to_string(id));
    n.transform.localPosition = {at.x, at.y, -0.002f};
    SceneButton& s = n.Add<SceneButton>();
    s.sceneId = id;
    Node& picture = n.AddChild("picture");
    // Starts as a plain coloured area without an image; MakePictures takes the missing image as
    // the sign that the preview is still to be made.
    picture.AddSprite({}, thumb).color = Color::Hex(0x8a9aa8);
    s.picture = &picture;
    Node& frame = n.AddChild("frame");
    frame.transform.localPosition.z = -0.001f;
    frame.AddSprite(
        Image::FromSvg("picture-frame", art::PictureFrameSvg(thumb.x * 100, thumb.y * 100)),
        thumb * 1.04f);
    // The whole picture is the button; its own face stays out of sight.
    Button& b =
        Button::Create(n, "button", "", thumb, ButtonLook::SECONDARY, [&pop, id] { pop.Pick(id); });
    b.node().transform.localPosition.z = 0.001f;
    s.button = &b;
    Node& title = n.AddChild("castleTitle");
    title.transform.localPosition = {0, -thumb.y / 2 - 0.26f, -0.002f};
    // Id 0 has a text key of its own; id 3, for example, gives "CastleName3".
    const std::string key = id == 0 ? "TitleCastleName" : "CastleName" + std::to_string(id);
    Text& t = title.AddText(UiHooks::Text(key), 0.28f, Font::SANS_BOLD);
    t.color = Color::Hex(0x3d2610);
    t.fitWidth = thumb.x;
    title.Add<LangLocalize>(key);
    s.castleTitle = &title;
    Node& picked = n.AddChild("picked");
    picked.transform.localPosition = {thumb.x / 2 - 0.3f, thumb.y / 2 - 0.3f, -0.003f};
    picked.AddSprite(Image::FromSvg("picked", art::PickedSvg()), {0.55f, 0.55f});
    s.picked = &picked;
    Node& locked = n.AddChild("locked");
    locked.transform.localPosition.z = -0.003f;
    locked.AddSprite(Image::FromSvg("lock", art::LockSvg()), {0.8f, 0.8f});
    s.locked = &locked;
    return s;
}

}  // namespace

ChangeScenePopUp& ChangeScenePopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = ParchmentPanel::Create(parent, "ChangeScenePopUp", kSize, "ChangeSceneTitle");
    ChangeScenePopUp& p = n.Add<ChangeScenePopUp>();
    p.root = &rootContainer;
    // Standard: the title castle and castles 1-5 in two rows of three.
    p.scenesStandard = &n.AddChild("scenesStandard");
    const Vec2 big{3.3f, 1.86f};
    // The remainder picks the column and the quotient the row: id 4 lands in column 1, row 1, at x
    // 0 and y 1.3 - 3.0 = -1.7.
    for (int id = 0; id <= 5; ++id)
        p.buttonsStandard.push_back(&MakeSceneButton(
            *p.scenesStandard, p, id,
            {-3.9f + 3.9f * static_cast<float>(id % 3), 1.3f - 3.0f * static_cast<float>(id / 3)},
            big));
    // Collector's: every castle, three rows of three.
    p.scenesCollectors = &n.AddChild("scenesCollectors");
    const Vec2 small{2.9f, 1.63f};
    // Same scheme with tighter steps: id 7 is column 1, row 2, at x 0 and y 2.35 - 4.7 = -2.35.
    for (int id = 0; id <= 8; ++id)
        p.buttonsCollectors.push_back(&MakeSceneButton(
            *p.scenesCollectors, p, id,
            {-3.6f + 3.6f * static_cast<float>(id % 3), 2.35f - 2.35f * static_cast<float>(id / 3)},
            small));
    ParchmentPanel::Close(n, kSize, [&p] { p.GoClose(); });
    p.StartPopUp();
    return p;
}

bool ChangeScenePopUp::isCollectorsGroup() const {
    return GlobalObject::instance && GlobalObject::instance->isCE;
}

// Entries that already have an image are skipped, so reopening the picker does not compose them
// again. An entry whose castle fails to load keeps its plain colour and is tried again at the next
// showing.
void ChangeScenePopUp::MakePictures(std::vector<SceneButton*>& group) {
    for (SceneButton* s : group) {
        Sprite* sprite = s->picture->sprite();
        if (!sprite || sprite->image) continue;
        Castle castle;
        if (!CastleCampaign::LoadPicture(Engine::Get().resources(), s->sceneId, castle)) continue;
        sprite->image = Image::FromSvg("castle-preview-" + std::to_string(s->sceneId),
                                       CastleView::ComposeSvg(castle));
        sprite->color = Color::White();
    }
}

void ChangeScenePopUp::OnShow() {
    const bool ce = isCollectorsGroup();
    scenesStandard->SetActive(!ce);
    scenesCollectors->SetActive(ce);
    // The previews are drawn only where someone looks at them.
    Engine& engine = Engine::Get();
    if (engine.backend().painter() || !engine.backend().isHeadless())
        MakePictures(ce ? buttonsCollectors : buttonsStandard);
    // Has to follow MakePictures, which sets new previews to white; Refresh then dims the locked
    // ones again.
    RefreshButtons();
}

void ChangeScenePopUp::RefreshButtons() {
    for (auto* group : {&buttonsStandard, &buttonsCollectors})
        for (SceneButton* s : *group) s->Refresh();
}

// Checks availability itself and does not rely on the locked buttons being inactive. The id is
// stored before RefreshButtons because Refresh reads the mark's place from the profile.
void ChangeScenePopUp::Pick(int sceneId) {
    Profile* p = ProfileManager::profile;
    if (!isWorking() || !p || !SceneButton::isAvailable(p, sceneId)) return;
    UiHooks::Click();
    p->currTitleCastleId = sceneId;
    RefreshButtons();
    if (TitleBackgroundManager* bg = TitleBackgroundManager::instance) bg->ShowCastle(sceneId);
}

void ChangeScenePopUp::GoClose() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

// Only the pop-up on top reacts to Escape, so one key press does not close several at once.
void ChangeScenePopUp::UpdateStandard() {
    if (isThisCurrentPopUp() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoClose();
}

}  // namespace ks
