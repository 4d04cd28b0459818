/*
 * Two independent helpers that keep no state: one moves a profile into the collector's campaign,
 * the other adds a backdrop and an optional dark layer to a scene's root.
 */
#include "extras/extras_common.h"

#include <vector>

#include "art/ui/ui_art.h"
#include "castles/castle.h"
#include "castles/castle_campaign.h"
#include "castles/castle_view.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/records/profile.h"
#include "ui/screen_anchor.h"

namespace ks {

void ExtrasCommon::EnterCollectorsCampaign(Profile& p) {
    p.flowType = ProfileFlow::COLLECTORS;
    // Raises the level but never lowers it: a profile at 0 goes to 201, one at 215 stays there.
    // The unlock below runs in both cases.
    if (p.currCollectorsLevel < kFirstCollectorsLevel)
        p.currCollectorsLevel = kFirstCollectorsLevel;
    p.UnlockLevel(kFirstCollectorsLevel, ProfileFlow::COLLECTORS);
}

void ExtrasCommon::AddFinishedCastle(Node& root, int castleId, float shade) {
    Node& back = root.AddChild("Backdrop");
    back.SetLayer("Background");
    back.transform.localPosition.z = 5;
    Castle castle;
    if (CastleCampaign::LoadPicture(Engine::Get().resources(), castleId, castle)) {
        // The view is given the ids of the parts to show as built, so passing every object's id
        // makes the castle complete.
        std::vector<int> all;
        for (const CastleObject& o : castle.objects) all.push_back(o.objectId);
        CastleView::Build(back, "Castle", castle, "Background", &all);
    } else {
        back.AddSprite(Image::FromSvg("title-backdrop", art::TitleBackdropSvg()), {17.7778f, 10});
        back.Add<CoverScreen>(17.7778f, 10.f);
    }
    if (shade > 0) {
        // Stays at z 0 while the backdrop sits at 5, which puts the shade in front of the picture.
        Node& dark = root.AddChild("Shade");
        dark.SetLayer("Background");
        dark.AddSprite({}, {17.7778f, 10}).color = Color::Hex(0x0c0804, shade);
        dark.Add<CoverScreen>(17.7778f, 10.f);
    }
}

}  // namespace ks
