#pragma once
// The "CastleScreen": the campaign's current castle fitted to the window, the emeralds,
// the buy panel of the layer being built, the completion caption, and the ways out (play
// to the map or the campaign's ending, and the main menu).
#include <memory>
#include <vector>

#include "castles/castle.h"
#include "castles/castle_view.h"
#include "engine/scene.h"
#include "engine/single_instance.h"
#include "profile/records/profile_enums.h"
#include "ui/game_controller.h"

namespace ks {

class CastleBuildEffect;
class CastleBuyPanel;
class CastleCaption;
class Profile;
class UIContainer;

class CastleManager : public GameController, public SingleInstance<CastleManager> {
  public:
    // How many build effects wait in the pool when the screen opens.
    static constexpr int kEffectPool = 31;
    // The building fade: alpha per second (four seconds to full).
    static constexpr float kBuildSpeed = 0.25f;
    // The hover preview's strongest alpha.
    static constexpr float kHoverAlpha = 0.5f;

    CastleManager();
    ~CastleManager() override;

    static void Register();
    static void Build(Scene& scene);

    std::unique_ptr<Castle> currCastle;
    ProfileFlow currFlow = ProfileFlow::STANDARD;
    int currPhase = 1;
    CastleCaption* castleCaption = nullptr;
    CastleBuyPanel* panel = nullptr;
    Node* emeraldsLabel = nullptr;
    bool isAnythingBuilt = false;
    std::vector<CastleBuildEffect*> pool;
    UIContainer* container = nullptr;
    CastleView view;

    // A part as the picture shows it now.
    struct Part {
        bool isShown = false;     // built before, or being built
        bool isBuilding = false;  // fading in
        float per = 0;            // building progress 0..1
        float hoverA = 0;         // preview strength 0..kHoverAlpha
        bool isHovered = false;   // its button is under the pointer
    };
    std::vector<Part> parts;  // by objectId - 1

    int castleId() const { return currCastle ? currCastle->castleId : 0; }
    // The layer offered: the first not done; when all are, 2 for a one-layer castle, else 1.
    int FindCastlePhase() const;
    bool isCastlePhaseDone(int phase) const;
    bool isObjectBuilt(int objectId) const;
    // Every part is shown; with the flow, also recorded as built in the profile.
    bool isFullyBuild() const;
    bool isFullyBuild(ProfileFlow flow) const;
    // Pays for a part and starts building it.
    void BuyCastleObject(const CastleObject& part);
    // Input is refused while a pop-up is open or a screen change runs.
    bool isInputBlocked() const;
    // The leaving buttons (and Escape for the main menu).
    void GoPlay();
    void GoMainMenu();
    void RefreshEmeralds();

    void Start() override;
    void Update(float dt) override;

  private:
    // The castle is built and its caption has not started: leaving waits for it.
    bool isLeavingRefused() const;
    void StartBuildEffects(const CastleObject& part);
    Node* effectsRoot_ = nullptr;
    Profile* profile_ = nullptr;
};

}  // namespace ks
