// The profile's operations on levels, emeralds, gold, power-ups, wild cards, awards, tips,
// bonus games and statistics.
#include <string>

#include "profile/records/profile.h"
#include "profile/records/profile_hooks.h"
#include "profile/records/profile_list_ops.h"

namespace ks {

using profile_ops::Contains;
using profile_ops::LevelsOf;
using profile_ops::RemoveFirst;

namespace {

// Counts how many of the given ids are owned. An id held twice still counts once: with power-ups
// {7, 7, 20}, the ids {7, 20, 21} give 2.
int Owned(const Profile& p, std::initializer_list<int> ids) {
    int n = 0;
    for (int id : ids) n += p.isPowerUp(id) ? 1 : 0;
    return n;
}

// Clearing the lists drops the cards' references to each other, so the saved level
// cannot keep a cycle of shared cards alive.
void FreeLevel(std::shared_ptr<Level>& level) {
    // An empty pointer is left alone, so a level can be freed again without harm.
    if (!level) return;
    level->cards.clear();
    level->deck.clear();
    level->waste.clear();
    level->allEmeralds.clear();
    level->remainingEmeralds.clear();
    level->playedCards.clear();
    level.reset();
}

}  // namespace

// --- Levels -------------------------------------------------------------------------------

ProfileLevel* Profile::GetProfileLevel(int levId, ProfileFlow flow) {
    // Null entries are skipped and the first match wins. The list keeps ownership, so the returned
    // pointer must not be used after StartNewGame has cleared the lists.
    for (auto& l : LevelsOf(*this, flow))
        if (l && l->level == levId) return l.get();
    return nullptr;
}

const ProfileLevel* Profile::GetProfileLevel(int levId, ProfileFlow flow) const {
    for (const auto& l : LevelsOf(*this, flow))
        if (l && l->level == levId) return l.get();
    return nullptr;
}

// Finds the level or appends a new one that has just its number set. The reference stays good when
// the list grows, because the list holds shared pointers and not the levels themselves.
ProfileLevel& Profile::GetProfileLevelWithCreation(int levId, ProfileFlow flow) {
    if (ProfileLevel* l = GetProfileLevel(levId, flow)) return *l;
    auto created = std::make_shared<ProfileLevel>();
    created->level = levId;
    LevelsOf(*this, flow).push_back(created);
    return *created;
}

void Profile::UnlockLevel(int levId, ProfileFlow flow) {
    // A negative number must stop here, or the find-or-create below would add an entry for a level
    // that does not exist.
    if (levId < 0) return;
    GetProfileLevelWithCreation(levId, flow).isUnlocked = true;
}

// Merges a win into the level's entry, creating it if needed. Stars and cash keep their best
// value, so 2 stars after an earlier 3 leave 3, while the leftovers, campaign and mode are those
// of the latest win.
void Profile::PutWonLevelData(int levelId, ProfileGameMode mode, ProfileFlow flow, int newStars,
                              int newCardsLeft, int cashEarned,
                              const std::vector<ProfileRes>& resourcesLeft) {
    ProfileLevel& l = GetProfileLevelWithCreation(levelId, flow);
    l.stars = std::max(l.stars, newStars);
    if (newCardsLeft < l.cardsLeft) l.cardsLeft = newCardsLeft;
    l.cashCollected = std::max(l.cashCollected, cashEarned);
    // The lists are built apart and then moved in whole, so leftovers of an earlier win are
    // replaced and do not pile up.
    serial::List<std::shared_ptr<ProfileRes>> all, emeralds;
    for (const ProfileRes& r : resourcesLeft) {
        auto entry = std::make_shared<ProfileRes>(r);
        all.push_back(entry);
        // An emerald goes into both lists as one shared object, so a change made through one list
        // shows in the other.
        if (r.type == 1) emeralds.push_back(entry);
    }
    l.resourcesLeft = std::move(all);
    l.emeraldsLeft = std::move(emeralds);
    l.isPlayed = true;
    l.flowType = flow;
    l.mode = mode;
}

bool Profile::isLevelPlayed(ProfileFlow flow, int levelId) const {
    const ProfileLevel* l = GetProfileLevel(levelId, flow);
    return l && l->isPlayed;
}

// Subtracts the emeralds left behind from those the map data gives for the level: 5 on the map and
// 2 left make 3.
int Profile::EmeraldsCollected(const ProfileLevel& level) {
    const auto& hook = ProfileHooks::Shared().levelEmeralds;
    // The campaign is taken from the number and not from flowType: 200 is still a standard level,
    // 201 is a collector's one.
    const ProfileFlow flow = level.level >= 201 ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
    const int onMap = hook ? hook(flow, level.level) : 0;
    return onMap - static_cast<int>(level.emeraldsLeft.size());
}

// Emerald ids are the level number times 100 plus 1 to 19, so level 12 is counted over 1201 to
// 1219. Spent emeralds count too, as isEmeraldCollected looks at both lists.
int Profile::CountEmeraldsForLevel(ProfileFlow, int lev) const {
    int n = 0;
    for (int i = 1; i <= 19; ++i) n += isEmeraldCollected(lev * 100 + i) ? 1 : 0;
    return n;
}

std::string Profile::GetLevelLabel() const {
    const int n = flowType == ProfileFlow::COLLECTORS ? currCollectorsLevel : currStandardLevel;
    return "Level " + std::to_string(n);
}

// Returns the member itself by reference, so what a caller assigns or resets through it changes
// the profile.
std::shared_ptr<Level>& Profile::CurrentSavedLevel() {
    return flowType == ProfileFlow::COLLECTORS ? collectorsLevel : standardLevel;
}

void Profile::RebuildMyCurrentLevel() {
    std::shared_ptr<Level>& level = CurrentSavedLevel();
    const auto& hook = ProfileHooks::Shared().rebuildLevel;
    // Without a saved level there is nothing to write into, and without a hook no main game to
    // write from; both cases leave the profile as it was.
    if (level && hook) hook(*level);
}

void Profile::FreeStandardLevel() {
    FreeLevel(standardLevel);
}
void Profile::FreeCollectorsLevel() {
    FreeLevel(collectorsLevel);
}

// --- Emeralds and coins ---------------------------------------------------------------------

void Profile::AddEmerald(int emeraldId) {
    if (Contains(collectedEmeralds, emeraldId)) {
        if (const auto& log = ProfileHooks::Shared().log)
            log("EMERALD COLLECTED ALREADY: " + std::to_string(emeraldId));
    }
    collectedEmeralds.push_back(emeraldId);
}

// Payment does not make an emerald collectable again: an id in the used list still counts as
// collected.
bool Profile::isEmeraldCollected(int resId) const {
    return Contains(collectedEmeralds, resId) || Contains(usedEmeralds, resId);
}

bool Profile::isEmeraldUsed(int em) const {
    return Contains(usedEmeralds, em);
}

// Spent ids stay in collectedEmeralds as well, so the difference is what can still be spent: 5
// collected and 2 used leave 3.
int Profile::CountEmeralds() const {
    return static_cast<int>(collectedEmeralds.size()) - static_cast<int>(usedEmeralds.size());
}

// Spends up to v emeralds, oldest first, by copying their ids to usedEmeralds. With collected {-1,
// 101, 102} and used {-1}, paying 1 adds 101. If fewer than v are left, those are spent and
// nothing is reported, so the balance has to be checked beforehand.
void Profile::PayWithEmeralds(int v) {
    int spent = 0;
    // Index access: usedEmeralds grows while collectedEmeralds is walked, and they are
    // different lists, so the walk itself is never disturbed.
    for (size_t i = 0; i < collectedEmeralds.size() && spent < v; ++i) {
        const int id = collectedEmeralds[i];
        if (Contains(usedEmeralds, id)) continue;
        usedEmeralds.push_back(id);
        ++spent;
    }
}

bool Profile::isCoinCollected(int resId) const {
    return Contains(collectedCoins, resId);
}

bool Profile::isResourceCollected(int resId) const {
    return isEmeraldCollected(resId) || isCoinCollected(resId);
}

// --- Gold -------------------------------------------------------------------------------------

void Profile::AddCash(int c) {
    // The same amount goes to the balance and to the running total behind it, and StartNewGame
    // sets both back to zero.
    cash += c;
    cashAccumulated += c;
    // Runs last, so the check sees the new sums.
    if (const auto& check = ProfileHooks::Shared().onCashAdded) check(*this);
}

// --- Power-ups ----------------------------------------------------------------------------------

bool Profile::isPowerUp(int id) const {
    return Contains(powerUps, id);
}
bool Profile::isDeckCounter() const {
    return isPowerUp(1);
}
bool Profile::isShufflePowerUp() const {
    // The ids here and in GetAvailableShuffles have to stay the same, or the power-up could be
    // offered with no uses, or have uses and not be offered.
    return Owned(*this, {7, 20, 21}) > 0;
}
bool Profile::isRemoveRandomPowerUp() const {
    return Owned(*this, {4, 16, 24}) > 0;
}
bool Profile::isRemoveSelectedPowerUp() const {
    return Owned(*this, {5, 17, 25}) > 0;
}
int Profile::GetAvailableUndos() const {
    // One undo is there without any power-up, and each of the three ids adds one, so the result
    // lies between 1 and 4.
    return 1 + Owned(*this, {8, 22, 23});
}
int Profile::GetAvailableRemoveRandom() const {
    return Owned(*this, {4, 16, 24});
}
int Profile::GetAvailableRemoveSelected() const {
    return Owned(*this, {5, 17, 25});
}
int Profile::GetAvailableMoreCards() const {
    return Owned(*this, {3, 14, 15});
}
int Profile::GetAvailableShuffles() const {
    return Owned(*this, {7, 20, 21});
}
int Profile::GetAdditionalGold() const {
    return Owned(*this, {2, 13});
}
int Profile::GetWildCardPossibility() const {
    return Owned(*this, {10, 27});
}
int Profile::GetJokerPossibility() const {
    return Owned(*this, {12, 28});
}
float Profile::GetShowUpCardsPercent() const {
    // Each owned id adds a tenth: none gives 0, two give 0.2 and all three 0.3. The result is a
    // fraction, not a number out of 100.
    return 0.1f * static_cast<float>(Owned(*this, {6, 18, 19}));
}

// --- Wild cards -----------------------------------------------------------------------------

int Profile::CountWildCards() const {
    // The value 13 marks a joker in the shared list and is left out here. For {4, 13, 9} this
    // gives 2 and CountJokers gives 1, so the two together match the list's size.
    return static_cast<int>(
        std::count_if(wildCards.begin(), wildCards.end(), [](int v) { return v != 13; }));
}

int Profile::CountJokers() const {
    return static_cast<int>(std::count(wildCards.begin(), wildCards.end(), 13));
}

void Profile::RemoveWildCard(int seq) {
    // Takes out one card only; a second one of the same value stays, and a value not in the list
    // changes nothing.
    RemoveFirst(wildCards, seq);
}

void Profile::RebuildWildCards() {
    const auto& held = ProfileHooks::Shared().heldWildCards;
    if (!held) return;
    // No answer from the hook keeps the list as it is, while an empty answer is a real one and
    // empties it.
    if (auto ranks = held()) wildCards = serial::List<int>(std::move(*ranks));
}

// --- Awards and tips ----------------------------------------------------------------------------

void Profile::RememberAward(int awardId) {
    // The award moves over only if it was waiting, so a repeated call does not enter it a second
    // time.
    if (RemoveFirst(awaitingAwards, awardId)) awards.push_back(awardId);
}

bool Profile::isAward(int awardId) const {
    return Contains(awards, awardId) || Contains(awaitingAwards, awardId);
}

bool Profile::isTipShowed(int tipId) const {
    return Contains(tipsShowed, tipId);
}

// --- Bonus games and mahjong gates ------------------------------------------------------------

void Profile::RemUnlockedBonusSolitaire(int index) {
    // A move from waiting to unlocked; an index that was not waiting is ignored.
    if (RemoveFirst(bonusSolitairesAwaitingToUnlock, index))
        unlockedBonusSolitaires.push_back(index);
}

bool Profile::isBonusSolitaireUnlocked(int index) const {
    return Contains(unlockedBonusSolitaires, index) ||
           Contains(bonusSolitairesAwaitingToUnlock, index);
}

void Profile::UnlockMahjong(int gate) {
    mahjongGatesAwaitingToUnlock.push_back(gate);
    // Gate n opens the five levels from n * 5, so gate 3 opens 15 to 19. Other gate numbers are
    // still queued above but open no levels.
    if (gate >= 0 && gate <= 9) UnlockMahjongLevels(gate * 5);
}

void Profile::UnlockMahjongLevels(int startingLevel) {
    // Indexes outside the array are passed over one by one, so a range that only partly fits still
    // opens the levels that exist.
    for (int i = startingLevel; i < startingLevel + 5; ++i)
        if (i >= 0 && static_cast<size_t>(i) < mahjongLevelsUnlocked.size())
            mahjongLevelsUnlocked[static_cast<size_t>(i)] = true;
}

void Profile::RemUnlockedMahjong(int gate) {
    if (RemoveFirst(mahjongGatesAwaitingToUnlock, gate)) unlockedMahjongGates.push_back(gate);
}

bool Profile::isMahjongGateUnlocked(int gate) const {
    return Contains(unlockedMahjongGates, gate) || Contains(mahjongGatesAwaitingToUnlock, gate);
}

bool Profile::isMahjongGateUnlockedButNotAwaiting(int gate) const {
    // Turns true only once RemUnlockedMahjong has moved the gate out of the waiting list.
    return Contains(unlockedMahjongGates, gate);
}

// --- Statistics ---------------------------------------------------------------------------------

void Profile::CountStats() {
    // Both totals are counted afresh from the two campaigns, so calling this again does not add
    // the stars twice.
    stars = 0;
    levelsWith3Stars = 0;
    for (const auto* list : {&standardFlowLevels, &collectorsFlowLevels})
        for (const auto& l : *list) {
            if (!l) continue;
            stars += l->stars;
            levelsWith3Stars += l->stars == 3 ? 1 : 0;
        }
}

void Profile::AddPlayTime(float seconds) {
    timePlayedSec += seconds;
    // At 60 seconds or more one minute is counted and the seconds start again from zero: 59.5 plus
    // 1 gives one minute and 0 seconds. The hook runs after that, so the check sees the new
    // minute.
    if (timePlayedSec < 60) return;
    timePlayedSec = 0;
    timePlayedMin += 1;
    if (const auto& check = ProfileHooks::Shared().onPlayMinute) check(*this);
}

// --- Game start, continue, loading --------------------------------------------------------------

void Profile::StartNewGame() {
    flowType = ProfileFlow::STANDARD;
    currStandardLevel = currCollectorsLevel = 1;
    lastStandardLevel = lastCollectorsLevel = 1;
    nextStandardLevelToGo = nextCollectorsLevelToGo = 0;
    currStandardCastle = 1;
    currCollectorsCastle = 0;
    currMahjongLevel = 1;
    cash = 0;

    powerUps = serial::List<int>();
    for (serial::List<int>* l :
         {&tipsShowed, &wildCards, &awaitingAwards, &collectedCoins, &usedEmeralds,
          &unlockedBonusSolitaires, &bonusSolitairesAwaitingToUnlock, &unlockedMahjongGates,
          &mahjongGatesAwaitingToUnlock})
        l->clear();
    // From here on, pointers and references handed out earlier for levels of either campaign are
    // no longer valid.
    standardFlowLevels.clear();
    collectorsFlowLevels.clear();
    standardCastles.clear();
    collectorsCastles.clear();
    mahjongLevelsPlayed = serial::Array<bool>::Sized(kMahjongLevels);
    mahjongLevelsUnlocked = serial::Array<bool>::Sized(kMahjongLevels);

    // Watching the ending or the credits stays earned across new games.
    const bool hadCredits = Contains(awards, 20);
    // The line above has to ask for award 20 before this clear wipes it.
    awards.clear();
    if (hadCredits) awards.push_back(20);

    // One emerald to spend at the start; its id matches no emerald on any board.
    collectedEmeralds = serial::List<int>{-1};

    cashAccumulated = queensPlayed = kingsPlayed = sealsPlayed = chainsPlayed = ribbonsPlayed = 0;
    bonusGamesWon = combosOf6Made = maxComboMade = 0;
    timePlayedSec = timePlayedMin = 0;
    stars = levelsWith3Stars = icePlayed = 0;

    for (bool* flag :
         {&isEndingSceneStandardAvailable, &isEndingSceneCollectorsAvailable,
          &isStandardMapFirstScrollShowed, &isCollectorsMapFirstScrollShowed,
          &isEndingSceneStandardShowed, &isEndingSceneCollectorsShowed, &isShopVisited,
          &isShopTutorialShowed, &isShopTwistShowed, &isFirstTimeOnMainGame, &isLevelReplayed,
          &isNotAllCastlePopUpToBeShowedSE, &isNotAllCastlePopUpToBeShowedCE})
        *flag = false;

    FreeStandardLevel();
    FreeCollectorsLevel();

    // Has to come after the lists were cleared, or the unlocked first level would be lost again.
    GetProfileLevelWithCreation(1, ProfileFlow::STANDARD).isUnlocked = true;
    GetCastle(ProfileFlow::STANDARD, 1);

    if (const auto& hook = ProfileHooks::Shared().onNewGame) hook();
}

bool Profile::canContinueStandard() {
    // Without the hook, without a current profile, or with the screen at NONE there is nothing to
    // continue.
    const auto& current = ProfileHooks::Shared().currentProfile;
    const Profile* p = current ? current() : nullptr;
    return p && p->currStandardScreen != ProfileScreen::NONE;
}

bool Profile::canContinueCollectors() {
    const auto& current = ProfileHooks::Shared().currentProfile;
    const Profile* p = current ? current() : nullptr;
    return p && p->currCollectorsScreen != ProfileScreen::NONE;
}

// Brings a profile into a state the other operations can rely on: null lists become empty ones and
// the mahjong arrays get their full length. Lists that already have content are not touched.
void Profile::CheckNewFields() {
    for (serial::List<int>* l :
         {&awards, &awaitingAwards, &bonusSolitairesAwaitingToUnlock, &collectedCoins, &tipsShowed,
          &unlockedMahjongGates, &mahjongGatesAwaitingToUnlock})
        if (l->isNull()) l->clear();
    // A missing array comes back all false; a short one is padded, so every mahjong level
    // number has its element.
    for (serial::Array<bool>* a : {&mahjongLevelsPlayed, &mahjongLevelsUnlocked})
        if (a->isNull() || a->size() < static_cast<size_t>(kMahjongLevels))
            a->resize(kMahjongLevels);
}

}  // namespace ks
