#pragma once
// The two ending screens ("EndingScreen" for the standard campaign, "CEEndingScreen" for
// the collector's): the finished kingdom, a word of thanks and the scrolling credits.
// Showing one earns the credits award; its button leads on to the next campaign's map.
#include "engine/scene.h"
#include "engine/single_instance.h"
#include "profile/records/profile_enums.h"
#include "ui/game_controller.h"

namespace ks {

class CreditsRoll;
class UIContainer;

class EndingScreenManager : public GameController, public SingleInstance<EndingScreenManager> {
  public:
    EndingScreenManager();
    ~EndingScreenManager() override;

    static void Register();
    static void BuildStandard(Scene& scene);
    static void BuildCollectors(Scene& scene);

    ProfileFlow flow = ProfileFlow::STANDARD;
    UIContainer* container = nullptr;
    CreditsRoll* roll = nullptr;

    // The screen the ending leads to: the collector's map when that campaign is open (it
    // then becomes the player's campaign, at level 201), else the standard map.
    static const char* NextScreen(ProfileFlow flow, bool isCE, const class Profile& p);
    void GoBack();

    void Start() override;
    void Update(float dt) override;

  private:
    static void Build(Scene& scene, ProfileFlow flow);
};

}  // namespace ks
