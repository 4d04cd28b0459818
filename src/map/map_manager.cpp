/*
 * Runs a campaign map: it brings the profile up to date on opening, then turns clicks, keys and
 * waiting unlocks into level starts, pop-ups and scene changes. Start settles the profile and
 * saves it, the first Update places the view, and later Updates show announcements and messages
 * and read the keys. The profile is the shared state: handlers write the chosen level or game into
 * it before ChangeTo, and the Refresh methods copy it back to the screen. Input is held back by
 * two separate things, isInputFree for fades and pop-ups and isLocked for the container's lock, so
 * most handlers test both.
 */
#include "map/map_manager.h"

#include <algorithm>

#include "bonus/bonus_games_pop_up.h"
#include "engine/engine.h"
#include "features/shop.h"
#include "map/map_announcement.h"
#include "map/map_level.h"
#include "map/map_scroll.h"
#include "map/map_traveler.h"
#include "profile/award_hooks.h"
#include "profile/global_object.h"
#include "profile/mahjong_gate_rule.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"
#include "texts/lang_localize.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

// Collector's levels are numbered from here on; Build gives the first collector's marker the same
// number.
constexpr int kFirstCollectorsLevel = 201;

// Takes a missing node or a node without text. The text is written only when it differs, since
// Update refreshes the labels every frame.
void SetText(Node* n, const std::string& s) {
    if (n && n->text() && n->text()->text != s) n->text()->text = s;
}

// Stays silent when there is no sound manager or the clip is not found.
void PlayUnlockSound() {
    if (SoundManager* s = SoundManager::instance)
        if (ClipRef* clip = s->FindSound("unlockBonusGame")) s->PlaySound(*clip);
}

}  // namespace

MapManager::MapManager() : SingleInstance(this) {}
MapManager::~MapManager() = default;

bool MapManager::isScreenThere(const std::string& name) {
    return SceneRegistry::Shared().Has(name);
}

// The scene is loaded directly only when there is no GlobalObject to carry out the change.
void MapManager::ChangeTo(const std::string& scene) {
    if (GlobalObject* g = GlobalObject::instance)
        g->ChangeScene(scene);
    else
        Engine::Get().LoadScene(scene);
}

// Null when this map has no such marker, so callers must test the result: the collector's markers
// start at 201, and asking that map for level 1 finds nothing.
MapLevel* MapManager::FindLevel(int levId) const {
    for (MapLevel* m : mapLevels)
        if (m->levelId == levId) return m;
    return nullptr;
}

int MapManager::CurrentLevel() const {
    const Profile* p = ProfileManager::profile;
    if (!p) return 0;
    return flowType == ProfileFlow::COLLECTORS ? p->currCollectorsLevel : p->currStandardLevel;
}

// Leaves isLocked out on purpose of its callers: the other handlers add that test themselves,
// while GoMainMenu does not, so the menu can be reached from a locked map. A missing container
// counts as no pop-up.
bool MapManager::isInputFree() const {
    return !GlobalObject::isFading() && !(container && container->isAnyPopUp());
}

// --- Opening ----------------------------------------------------------------------------------

void MapManager::Start() {
    OpenMap();
}

// The order matters here: markers are filled first, then the unlocking steps change the profile,
// then gates, buttons and labels are read from the result, and the save comes last to keep it all.
// Without a profile nothing is set up.
void MapManager::OpenMap() {
    Profile* p = ProfileManager::profile;
    // Cleared so that Update makes its check for a locked collector's campaign once more after
    // this opening.
    isCheckedCEContentUnlocked_ = false;
    if (!p) return;
    p->flowType = flowType;
    for (MapLevel* m : mapLevels) m->SetProfileData(p->GetProfileLevel(m->levelId, flowType));

    // The traveller stands on the current level, and a saved level of the campaign is let
    // go (the level starts afresh from the map).
    auto standOnCurrent = [&] {
        // Without a marker for the current level the traveller stays where it is, but the saved
        // level is still let go.
        const int current = CurrentLevel();
        if (MapLevel* m = FindLevel(current)) {
            const Vec3 at = m->node().transform.localPosition;
            if (traveler) traveler->PlaceAt({at.x, at.y});
        }
        if (flowType == ProfileFlow::COLLECTORS)
            p->FreeCollectorsLevel();
        else
            p->FreeStandardLevel();
    };
    if (flowType == ProfileFlow::COLLECTORS) {
        // Numbers up to 200 have no marker on the collector's map, so a profile that has not
        // played there yet, say at 0, is moved to 201 before anything looks the level up.
        if (p->currCollectorsLevel <= 200) p->currCollectorsLevel = kFirstCollectorsLevel;
        if (p->isCEUnlocked()) {
            p->UnlockLevel(kFirstCollectorsLevel, ProfileFlow::COLLECTORS);
            // The marker was filled before UnlockLevel ran, so it has to be given the profile's
            // level again or it would keep its earlier look.
            if (MapLevel* m = FindLevel(kFirstCollectorsLevel))
                m->SetProfileData(p->GetProfileLevel(kFirstCollectorsLevel, flowType));
            standOnCurrent();
        } else if (traveler) {
            // A locked collector's campaign has no level to stand on, and its saved level is left
            // alone.
            traveler->node().SetActive(false);
        }
    } else {
        standOnCurrent();
    }

    // Has to run before RefreshGates, which draws the gates from the profile as it then stands.
    if (flowType == ProfileFlow::STANDARD) MahjongGateRule::OpenWonGates(*p);
    RefreshGates();

    // Kept ahead of the two star checks below; the second compares p.stars with the prices.
    p->CountStats();
    AwardHooks::CheckStars(*p);
    if (GlobalObject* g = GlobalObject::instance)
        UnlockBonusGamesByStars(*p, flowType, g->bonusSolitairePrice);

    RefreshButtons();
    RefreshLabels();
    if (flowType == ProfileFlow::COLLECTORS)
        p->currCollectorsScreen = ProfileScreen::MAP_SCREEN;
    else
        p->currStandardScreen = ProfileScreen::MAP_SCREEN;
    // Last, so that one save takes in the unlocks, the freed level and the current screen set
    // above.
    if (ProfileManager* pm = ProfileManager::instance) pm->Save();
}

void MapManager::UnlockBonusGamesByStars(Profile& p, ProfileFlow flow,
                                         const std::vector<int>& prices) {
    // The range is half open: the standard map looks at games 0 to 11, the collector's at 12 to 17
    // and only once that campaign is unlocked. A shorter price list ends the loop early, so games
    // without a price are passed over.
    int from = 0, to = kStandardBonusGames;
    if (flow == ProfileFlow::COLLECTORS) {
        if (!p.isCEUnlocked()) return;
        from = kStandardBonusGames;
        to = 18;
    }
    for (int i = from; i < to && i < static_cast<int>(prices.size()); ++i) {
        // A game already unlocked or still waiting is skipped; otherwise every opening of the map
        // would put it in line again.
        const bool waiting = std::find(p.bonusSolitairesAwaitingToUnlock.begin(),
                                       p.bonusSolitairesAwaitingToUnlock.end(),
                                       i) != p.bonusSolitairesAwaitingToUnlock.end();
        if (p.isBonusSolitaireUnlocked(i) || waiting) continue;
        // Reaching the price exactly is enough: with 30 stars, a price of 30 unlocks and 31 does
        // not. Stars are compared, not spent.
        if (p.stars >= prices[static_cast<size_t>(i)]) p.UnlockBonusSolitaire(i);
    }
}

void MapManager::RefreshButtons() {
    const Profile* p = ProfileManager::profile;
    const bool ending =
        p && (flowType == ProfileFlow::COLLECTORS ? p->isEndingSceneCollectorsAvailable
                                                  : p->isEndingSceneStandardAvailable);
    // A button whose screen is not in the game yet is not shown at all.
    if (endingSceneButton) endingSceneButton->SetActive(ending && isScreenThere(endingSceneName));
    if (castleButton) castleButton->node().SetActive(isScreenThere("CastleScreen"));
    // Build makes this pop-up only when its screen is registered, so the null pointer also stands
    // for games that cannot be played.
    if (bonusGamesButton) bonusGamesButton->node().SetActive(bonusGames != nullptr);
    if (shopButton) shopButton->node().SetActive(shop != nullptr);
    // On the collector's map a missing profile counts as locked, and hiding the play button also
    // turns off the Enter key in Update.
    const bool ceLocked = flowType == ProfileFlow::COLLECTORS && !(p && p->isCEUnlocked());
    if (playButton) playButton->node().SetActive(!ceLocked);
}

void MapManager::RefreshGates() {
    const Profile* p = ProfileManager::profile;
    if (!p) return;
    for (MahjongGate& g : mahjongGates) g.SetFromProfile(*p);
}

// Null when no gate has this number. The pointer leads into the vector, so it must not be kept
// while gates are being added.
MahjongGate* MapManager::FindGate(int gate) {
    for (MahjongGate& g : mahjongGates)
        if (g.gateNumber == gate) return &g;
    return nullptr;
}

void MapManager::RefreshLabels() {
    const Profile* p = ProfileManager::profile;
    if (!p) return;
    SetText(emeraldsLabel, std::to_string(p->CountEmeralds()));
    SetText(starsLabel, std::to_string(p->stars));
    SetText(cashLabel, std::to_string(p->cash));
    if (levelText)
        if (LangLocalize* l = levelText->Get<LangLocalize>()) l->UpdateLevelLabel();
}

// --- Levels -----------------------------------------------------------------------------------

void MapManager::SetCurrentLevel(int levId, bool playClick) {
    // Choosing and starting take two steps. With level 7 current, a click on 9 sends the traveller
    // there and makes 9 current; a second click on 9 starts it. GoPlay passes the current level
    // and so starts at once.
    MapLevel* m = FindLevel(levId);
    Profile* p = ProfileManager::profile;
    if (!m || !p) return;
    const Vec3 at = m->node().transform.localPosition;
    if (traveler) {
        traveler->node().SetActive(true);
        traveler->WalkTo({at.x, at.y});
    }
    // A reference, so that the assignment below changes the field of this map's own campaign in
    // the profile.
    int& current =
        flowType == ProfileFlow::COLLECTORS ? p->currCollectorsLevel : p->currStandardLevel;
    if (levId != current) {
        current = levId;
        if (playClick) UiHooks::Click();
        RefreshLabels();
        return;
    }
    // The saved level is let go before the scene changes, so the start is a fresh one, as in
    // OpenMap.
    if (flowType == ProfileFlow::COLLECTORS)
        p->FreeCollectorsLevel();
    else
        p->FreeStandardLevel();
    if (playClick) UiHooks::Click();
    ChangeTo("MainGame");
}

void MapManager::OnLevelClicked(MapLevel& level) {
    // Clicks are dropped while the map moves under the pointer, and also when there is no scroller
    // at all.
    if (!mapScroller || mapScroller->isScrolling() || mapScroller->isDragging()) return;
    if (!isInputFree() || isLocked) return;
    if (level.look() == MapLevel::Look::LOCKED) return;
    SetCurrentLevel(level.levelId, true);
}

// Only shows again what the profile holds: unlike OpenMap it unlocks nothing, saves nothing and
// leaves the traveller in place.
void MapManager::ShowProfile() {
    const Profile* p = ProfileManager::profile;
    if (!p) return;
    for (MapLevel* m : mapLevels) m->SetProfileData(p->GetProfileLevel(m->levelId, flowType));
    RefreshGates();
    RefreshLabels();
    RefreshButtons();
}

bool MapManager::isMahjongLive() const {
    if (!mapScroller || mapScroller->isScrolling() || mapScroller->isDragging()) return false;
    return isInputFree() && !isLocked;
}

void MapManager::OnMahjongLevelClicked(MahjongMapLevel& level) {
    if (!isMahjongLive() || !level.isUnlocked() || !isScreenThere("Mahjong")) return;
    Profile* p = ProfileManager::profile;
    if (!p) return;
    // The layout and the way back must be in the profile before the scene changes, since ChangeTo
    // passes only the scene's name.
    p->currMahjongLevel = level.levelNumber;
    p->mahjongOut = BonusScreenOut::MAP;
    UiHooks::Click();
    ChangeTo("Mahjong");
}

void MapManager::UpdateGameMode() {
    for (MapLevel* m : mapLevels) m->UpdateGameMode();
}

// --- Buttons ----------------------------------------------------------------------------------

void MapManager::GoPlay() {
    if (!isInputFree() || isLocked) return;
    SetCurrentLevel(CurrentLevel(), true);
}

void MapManager::GoCastle() {
    if (!isInputFree() || isLocked || !isScreenThere("CastleScreen")) return;
    UiHooks::Click();
    ChangeTo("CastleScreen");
}

void MapManager::GoBonusGames() {
    if (!isInputFree() || isLocked || !bonusGames) return;
    UiHooks::Click();
    bonusGames->Show();
}

void MapManager::GoShop() {
    if (!isInputFree() || isLocked || !shop) return;
    UiHooks::Click();
    shop->Show();
}

void MapManager::GoEnding() {
    if (!isInputFree() || isLocked || !isScreenThere(endingSceneName)) return;
    UiHooks::Click();
    ChangeTo(endingSceneName);
}

void MapManager::GoMainMenu() {
    if (!isInputFree()) return;
    UiHooks::Click();
    const std::string menu = flowType == ProfileFlow::COLLECTORS && isScreenThere("CEScreen")
                                 ? "CEScreen"
                                 : "TitleScreen";
    ChangeTo(menu);
}

// --- Every frame ------------------------------------------------------------------------------

void MapManager::FirstFrame() {
    Profile* p = ProfileManager::profile;
    if (!p || !mapScroller) return;
    // Gives a marker's place on the map; when the level has no marker it returns false and leaves
    // the output untouched, which the fallbacks below rely on.
    auto pointOf = [&](int levId, Vec2& out) {
        const MapLevel* m = FindLevel(levId);
        if (!m) return false;
        const Vec3 at = m->node().transform.localPosition;
        out = {at.x, at.y};
        return true;
    };
    Vec2 from, to;
    if (flowType == ProfileFlow::COLLECTORS) {
        p->isCollectorsMapFirstScrollShowed = true;
        // A last level below 201 is replaced by 201. With last 205 and current 206 the view starts
        // centred on 205 and scrolls to 206.
        const int last = p->lastCollectorsLevel >= kFirstCollectorsLevel ? p->lastCollectorsLevel
                                                                         : kFirstCollectorsLevel;
        if (pointOf(last, from) || pointOf(kFirstCollectorsLevel, from))
            mapScroller->CenterOn(from);
        if (pointOf(p->currCollectorsLevel, to)) mapScroller->ScrollTo(to);
    } else if (p->isStandardMapFirstScrollShowed) {
        // Goes from the last level to the current one; if the last has no marker the view starts
        // on the current level without scrolling.
        if (pointOf(p->lastStandardLevel, from)) {
            mapScroller->CenterOn(from);
            if (pointOf(p->currStandardLevel, to)) mapScroller->ScrollTo(to);
        } else if (pointOf(p->currStandardLevel, to)) {
            mapScroller->CenterOn(to);
        }
    } else {
        // A new player's first look: the whole road from its far end back to the start.
        p->isStandardMapFirstScrollShowed = true;
        if (!pointOf(p->currStandardLevel, to)) pointOf(1, to);
        if (container) container->Lock();
        // Set before the scroll starts, so that it is in place whenever the scroll ends. If a
        // pop-up is open at that moment, the container is not unlocked here.
        mapScroller->onOpeningDone = [this] {
            if (container && !container->isAnyPopUp()) container->UnLock();
            RefreshButtons();
        };
        mapScroller->StartOpeningScroll(to);
    }
    RefreshLabels();
}

int MapManager::NextBonusAnnouncement(const Profile& p) const {
    // Only the front of the line is looked at. With 13 and then 4 waiting, the standard map gets
    // -1 and 4 waits too, until the collector's map has announced 13; that map accepts either
    // kind.
    if (p.bonusSolitairesAwaitingToUnlock.empty()) return -1;
    const int a = p.bonusSolitairesAwaitingToUnlock.front();
    if (flowType == ProfileFlow::STANDARD && a >= kStandardBonusGames) return -1;
    return a;
}

void MapManager::RunAnnouncements() {
    Profile* p = ProfileManager::profile;
    // Starts at most one announcement a call, bonus games before mahjong gates. A bonus game the
    // standard map may not announce does not hold up a gate.
    if (!p || GlobalObject::isFading()) return;
    if (flowType == ProfileFlow::COLLECTORS && !p->isCEUnlocked()) return;
    if (mapScroller && mapScroller->isOpeningScroll()) return;
    if (bonusAnnouncement && !bonusAnnouncement->isShowed() &&
        !(container && container->isAnyPopUp())) {
        const int a = NextBonusAnnouncement(*p);
        if (a >= 0) {
            // Taken out of the line as it is announced, so that a later frame goes on to the next
            // one.
            p->RemUnlockedBonusSolitaire(a);
            bonusAnnouncement->onPlay = [this, a] {
                // The profile is fetched anew when the button is pressed, which may be many frames
                // later; only the number is kept from now.
                if (Profile* q = ProfileManager::profile) {
                    q->currBonusSolitaireLogic = a;
                    q->bonusSolitaireOut = BonusScreenOut::MAP;
                }
                ChangeTo("BonusSolitaires");
            };
            bonusAnnouncement->Announce("BonusUnlockedTitle",
                                        UiHooks::Text("MiniSol_" + std::to_string(a)),
                                        "BonusUnlockedText");
            PlayUnlockSound();
            return;
        }
    }
    if (mahjongAnnouncement && !mahjongAnnouncement->isShowed() &&
        !(container && container->isAnyPopUp()) && !p->mahjongGatesAwaitingToUnlock.empty()) {
        const int g = p->mahjongGatesAwaitingToUnlock.front();
        p->RemUnlockedMahjong(g);
        mahjongAnnouncement->onPlay = [this, g] {
            if (Profile* q = ProfileManager::profile) {
                // Gates count from 0 with five levels each, so gate 2 starts at level 11, the
                // first of 11 to 15.
                q->currMahjongLevel = g * 5 + 1;
                q->mahjongOut = BonusScreenOut::MAP;
            }
            ChangeTo("Mahjong");
        };
        // Carrying on shows the gate opening where it stands on the map.
        mahjongAnnouncement->onContinue = [this, g] {
            // Looked up by number when the player carries on; without such a gate on this map
            // nothing is scrolled or opened.
            MahjongGate* gate = FindGate(g);
            const Profile* q = ProfileManager::profile;
            if (!gate || !q) return;
            if (mapScroller) {
                const Vec3 at = gate->node->transform.localPosition;
                mapScroller->ScrollTo({at.x, at.y});
            }
            gate->Open(*q);
        };
        if (mahjongAnnouncement->icon && mahjongAnnouncement->icon->sprite())
            mahjongAnnouncement->icon->sprite()->image = MahjongGatePictures::Get().open;
        mahjongAnnouncement->Announce("MahjongGateTitle", "", "MahjongGateText");
        PlayUnlockSound();
    }
}

void MapManager::Update(float) {
    Profile* p = ProfileManager::profile;
    // Marked before the call, so FirstFrame runs once even if it returns early for want of a
    // profile or scroller.
    if (!isFirst_) {
        isFirst_ = true;
        FirstFrame();
    }
    if (!isLocked) RunAnnouncements();
    // Labels keep following the profile during a fade; everything after the next line waits for
    // the fade to end.
    RefreshLabels();
    if (GlobalObject::isFading() || !p) return;

    if (flowType == ProfileFlow::COLLECTORS && !isCheckedCEContentUnlocked_) {
        isCheckedCEContentUnlocked_ = true;
        if (!p->isCEUnlocked() && infoPopUp) {
            infoPopUp->SetData(
                "CELocked", true, false,
                [this] { ChangeTo(isScreenThere("CEScreen") ? "CEScreen" : "TitleScreen"); },
                nullptr);
            infoPopUp->Show();
        }
    }
    // A reference, so that clearing it below marks the message as shown in the profile.
    bool& notAll = flowType == ProfileFlow::COLLECTORS ? p->isNotAllCastlePopUpToBeShowedCE
                                                       : p->isNotAllCastlePopUpToBeShowedSE;
    if (GlobalObject::showBonusGamesWindowOnMap && bonusGames) {
        // Back from a game started from the map's bonus games menu: the menu opens again.
        GlobalObject::showBonusGamesWindowOnMap = false;
        bonusGames->Show();
    } else if (notAll && infoPopUp && !(container && container->isAnyPopUp()) && !isLocked) {
        notAll = false;
        infoPopUp->SetData(
            flowType == ProfileFlow::COLLECTORS ? "NotAllCastlesCE" : "NotAllCastles", true, false,
            nullptr, nullptr);
        infoPopUp->Show();
    }
    if (container && !isLocked) AwardHooks::PresentWaitingAward(*container);
    const Input& in = Engine::Get().input;
    // Comes after the messages above, so Escape and Enter are tested against the pop-ups as they
    // stand now and do not reach the map behind one.
    if (container && container->isAnyPopUp()) return;
    if (in.isKeyReleased(Key::ESCAPE)) GoMainMenu();
    // Enter plays the current level, as the play button does.
    if (in.isKeyReleased(Key::ENTER) && playButton && playButton->node().isActive()) GoPlay();
}

}  // namespace ks
