#pragma once
// The castle behind the title menu, and the picker that chooses it among the castles the
// player has built (the title's own castle is always there). The choice is kept in the
// profile.
#include <vector>

#include "engine/behaviour.h"
#include "engine/single_instance.h"
#include "profile/title/title_pop_ups.h"

namespace ks {

class Button;
class Profile;

class TitleBackgroundManager : public Behaviour, public SingleInstance<TitleBackgroundManager> {
  public:
    TitleBackgroundManager();
    ~TitleBackgroundManager() override;

    // The picture shown now, and its id.
    Node* currCastle = nullptr;
    int currId = -1;

    // Shows the castle of that id, every part built, in place of the previous picture.
    void ShowCastle(int id);
    // The profile's choice (0 without a profile).
    void ShowSaved();
};

class SceneButton : public Behaviour {
  public:
    int sceneId = 0;  // 0 the title's own castle, 1-8 that castle
    Node* castleTitle = nullptr;
    Node* picked = nullptr;
    Node* locked = nullptr;
    Node* picture = nullptr;
    Button* button = nullptr;

    // Id 0 always; any other once that castle is built.
    static bool isAvailable(const Profile* p, int id);
    void Refresh();
};

class ChangeScenePopUp : public TitlePopUp, public SingleInstance<ChangeScenePopUp> {
  public:
    ChangeScenePopUp();
    ~ChangeScenePopUp() override;
    static ChangeScenePopUp& Create(Node& parent, UIContainer& root);

    Node* scenesStandard = nullptr;
    Node* scenesCollectors = nullptr;
    std::vector<SceneButton*> buttonsStandard, buttonsCollectors;

    // The collector's group when the global object offers the collector's castles.
    bool isCollectorsGroup() const;
    void Pick(int sceneId);
    void GoClose();
    void RefreshButtons();

    void OnShow() override;
    void OnUnlocked() override { RefreshButtons(); }
    void UpdateStandard() override;

  private:
    void MakePictures(std::vector<SceneButton*>& group);
};

}  // namespace ks
