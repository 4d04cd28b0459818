#pragma once
// The controller of both campaign maps ("MapScreen" for the standard campaign, "CEMap" for
// the collector's): the level markers, the traveller, the scrolling view, the labels and
// buttons, the announcements of unlocked bonus games and mahjong gates, and the messages of
// a campaign that cannot go on yet.
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/single_instance.h"
#include "map/map_mahjong_gate.h"
#include "profile/records/profile_enums.h"
#include "ui/game_controller.h"

namespace ks {

class BonusGamesPopUp;
class Shop;
class Button;
class InfoPopUp;
class MapAnnouncement;
class MapLevel;
class MapScroll;
class MapTraveler;
class Profile;
class UIContainer;

class MapManager : public GameController, public SingleInstance<MapManager> {
  public:
    static constexpr int kStandardBonusGames = 12;  // indexes 0-11; 12-17 are the collector's

    MapManager();
    ~MapManager() override;

    // Registers "MapScreen" and "CEMap".
    static void Register();
    static void Build(Scene& scene, ProfileFlow flow);

    ProfileFlow flowType = ProfileFlow::STANDARD;
    std::vector<MapLevel*> mapLevels;
    std::vector<MahjongGate> mahjongGates;
    MapTraveler* traveler = nullptr;
    MapScroll* mapScroller = nullptr;
    Node* emeraldsLabel = nullptr;
    Node* starsLabel = nullptr;
    Node* cashLabel = nullptr;
    Node* levelText = nullptr;
    Node* endingSceneButton = nullptr;
    std::string endingSceneName = "EndingScreen";
    Button* playButton = nullptr;
    Button* castleButton = nullptr;
    Button* shopButton = nullptr;
    Shop* shop = nullptr;
    Button* bonusGamesButton = nullptr;
    Button* mainMenuButton = nullptr;
    InfoPopUp* infoPopUp = nullptr;
    MapAnnouncement* bonusAnnouncement = nullptr;    // made only when bonus games exist
    BonusGamesPopUp* bonusGames = nullptr;           // the same
    MapAnnouncement* mahjongAnnouncement = nullptr;  // made only when mahjong exists
    UIContainer* container = nullptr;
    Node* map = nullptr;
    bool isLocked = false;

    // Moves the traveller to the level; a level other than the current one becomes current,
    // the current one is started.
    void SetCurrentLevel(int levId, bool playClick);
    MapLevel* FindLevel(int levId) const;
    int CurrentLevel() const;

    // Buttons; each does nothing while a pop-up is open on the map.
    void GoPlay();
    void GoBonusGames();
    void GoCastle();
    void GoShop();
    void GoEnding();
    void GoMainMenu();
    void OnLevelClicked(MapLevel& level);
    // A mahjong level of an open gate: plays its layout, returning to this map.
    void OnMahjongLevelClicked(MahjongMapLevel& level);
    // Whether the gates' levels answer the pointer now: no pop-up, no scroll, no drag, not
    // locked.
    bool isMahjongLive() const;
    MahjongGate* FindGate(int gate);
    void UpdateGameMode();
    // Shows the profile's levels, gates, counters and buttons again after a change made over
    // the map (the debug tools' unlocking, gold and emeralds).
    void ShowProfile();

    // Moves the games whose star price the profile has reached into the awaiting list.
    static void UnlockBonusGamesByStars(Profile& p, ProfileFlow flow,
                                        const std::vector<int>& prices);
    // The next bonus game this map may announce now (-1: none); the standard map waits while
    // a collector's game is first in line.
    int NextBonusAnnouncement(const Profile& p) const;

    // What the map shows of itself (for tests and the campaign bot).
    bool isCELockedShown() const { return isCheckedCEContentUnlocked_; }
    bool isOpeningDone() const { return isFirst_; }
    // Whether a screen can be reached from here (it is registered).
    static bool isScreenThere(const std::string& name);

    void Start() override;
    void Update(float dt) override;
    void OnLock() override { isLocked = true; }
    void OnUnLock() override { isLocked = false; }

  private:
    void OpenMap();
    void FirstFrame();
    void RunAnnouncements();
    void RefreshLabels();
    void RefreshButtons();
    void RefreshGates();
    bool isInputFree() const;
    void ChangeTo(const std::string& scene);

    bool isFirst_ = false;
    bool isCheckedCEContentUnlocked_ = false;
};

}  // namespace ks
