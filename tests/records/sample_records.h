/*
 * Builds filled records from small factories: card and piece helpers feed SampleLevel, which
 * SampleProfile embeds along with levels from SampleProfileLevel, while the other samples stand
 * alone. The factories keep no state between calls, so a test may change one result without
 * touching another. Within one result some objects are shared on purpose, because object identity
 * is part of what the tests check. Tests also rely on list positions and on particular values, so
 * reordering or editing a sample can break them or quietly weaken them.
 */
#pragma once
// Records filled with values that are not their defaults, for round trips and layout checks.
#include <cmath>
#include <limits>
#include <memory>

#include "bonus/records/bonus_highscore_container.h"
#include "castles/records/castle_price_container.h"
#include "mahjong/records/mahjong_highscore_container.h"
#include "mahjong/records/mahjong_level.h"
#include "maingame/records/level.h"
#include "map/records/map_levels_data_container.h"
#include "profile/records/profile.h"
#include "profile/records/settings_save.h"

namespace ks::testing {

// The id packs color and seq: (2, 11) gives 211 and (3, 0) gives 300. Ids stay distinct as long as
// seq is in the range 0 to 99.
inline std::shared_ptr<LevelCard> PlainCard(int color, int seq, float x, float y) {
    auto c = std::make_shared<LevelCard>();
    c->color = color;
    c->seq = seq;
    c->id = color * 100 + seq;
    c->x = x;
    c->y = y;
    return c;
}

// Works for a class that has these five fields. Color and seq are -1, a pair no PlainCard in these
// samples uses, and id keeps the class default.
template <class Special>
std::shared_ptr<Special> SpecialCard(float x, float y, int rotation) {
    auto c = std::make_shared<Special>();
    c->color = -1;
    c->seq = -1;
    c->x = x;
    c->y = y;
    c->rotation = rotation;
    return c;
}

// Sets only these four fields; the ones inherited from LevelCard, such as color and seq, keep
// their defaults.
inline std::shared_ptr<LevelRes> Piece(int type, int resId, float x, float y) {
    auto r = std::make_shared<LevelRes>();
    r->type = type;
    r->resId = resId;
    r->x = x;
    r->y = y;
    return r;
}

// A level in progress using every card class, every cover and both list kinds.
inline Level SampleLevel() {
    Level l;
    auto iced = PlainCard(2, 11, -3.25f, 1.5f);
    iced->coverType = CardCoverType::ICE;
    iced->rotation = -15;
    auto sealed = PlainCard(3, 0, 0.125f, -2.0f);
    sealed->seals = {1, 0, 6, 3};
    sealed->sealsPoint = {0, 2, 5, 7};
    sealed->maxSeals = 3;
    sealed->currChains = 2;
    sealed->maxChains = 4;
    sealed->currRibbons = 1;
    sealed->maxRibbons = 7;
    auto butterfly = PlainCard(1, 4, 4.0f, 4.0f);
    butterfly->coverType = CardCoverType::BUTTERFLY;
    butterfly->isButterfly = true;
    butterfly->isForcedFront = true;
    auto emerald = Piece(1, 1703, 2.5f, -0.75f);
    auto coin = Piece(0, 1701, -1.0f, 0.0f);
    // Tests address these cards by index: 1 is the sealed card, 3 to 6 are key, lock, sickle and
    // hammer, and 7 is the emerald. They also expect nine in total, so inserting or reordering
    // breaks them.
    l.cards = {iced,
               sealed,
               butterfly,
               SpecialCard<LevelKeyCard>(1, 2, 90),
               SpecialCard<LevelLockCard>(-1, -2, 180),
               SpecialCard<LevelSickleCard>(0.5f, 0.5f, 45),
               SpecialCard<LevelHammerCard>(7, 7, 0),
               emerald,
               coin};
    l.deck = {PlainCard(0, 12, 0, 0), PlainCard(1, 1, 0, 0), PlainCard(2, 2, 0, 0)};
    auto wild = PlainCard(0, 7, 0, 0);
    wild->isWildCard = true;
    l.waste = {PlainCard(3, 9, 0.0f, 0.0f), wild};
    // The resource lists hold the very pieces lying on the board.
    l.allEmeralds = {emerald, coin};
    // The same pointer as in cards and allEmeralds, not an equal copy; SharedRecordsStayShared
    // depends on it. The coin is left out, so the two lists differ.
    l.remainingEmeralds = {emerald};
    auto played = std::make_shared<SerialPlayedCard>();
    played->color = 2;
    played->seq = 11;
    auto tool = std::make_shared<SerialPlayedCard>();
    tool->color = -1;
    tool->seq = -1;
    tool->isTool = true;
    l.playedCards = {played, tool};
    // Counters assigned next to each other have different values (3, 1, 2, 4, 17 and so on), so a
    // value landing in its neighbour's field changes the record.
    l.undos = 3;
    l.removeSelected = 1;
    l.removeRandom = 2;
    l.shuffles = 4;
    l.cardsPlayed = 17;
    l.currCombo = 6;
    l.currMulti = 20;
    l.cashCollected = 250;
    // Agrees with the lists: two pieces at the start, one collected, one remaining.
    l.emeraldsAtStart = 2;
    l.redeals = 1;
    l.isLevelPlayed = true;
    l.collectedEmeralds = 1;
    l.combosMade = 2;
    return l;
}

// Derives the rest from its two arguments. Level 7 with 2 stars gives resource id 702, isPlayed
// true and the STANDARD flow; with 0 stars the level counts as unlocked but not played.
inline std::shared_ptr<ProfileLevel> SampleProfileLevel(int level, int stars) {
    auto p = std::make_shared<ProfileLevel>();
    p->level = level;
    p->cardsLeft = 3;
    auto res = std::make_shared<ProfileRes>();
    res->id = level * 100 + 2;
    res->x = 1.75f;
    res->y = -0.5f;
    res->type = 1;
    p->resourcesLeft = {res};
    // The same ProfileRes goes into both lists, so a profile level has a shared record of its own.
    p->emeraldsLeft = {res};
    p->cashCollected = 120;
    p->stars = stars;
    p->isUnlocked = true;
    p->isPlayed = stars > 0;
    // The limit is exclusive: 200 is still STANDARD, 201 is the first COLLECTORS level.
    p->flowType = level > 200 ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
    p->mode = ProfileGameMode::HARD;
    return p;
}

inline Profile SampleProfile() {
    Profile p;
    // Six characters in eleven UTF-8 bytes, so a length counted in characters would cut the name.
    // A hex escape swallows all hex digits that follow it; here the space and the backslashes end
    // them.
    p.profileName = "Zo\xC3\xAB \xE4\xBD\xA0\xE5\xA5\xBD";  // "Zoë 你好"
    p.currCardSet = 1;
    p.currReverseSet = 3;
    p.currTitleCastleId = 4;
    p.currStandardScreen = ProfileScreen::CASTLE_SCREEN;
    p.currCollectorsScreen = ProfileScreen::MAIN_GAME;
    p.collectedEmeralds = {101, 102, 205, 1703};
    p.usedEmeralds = {101};
    p.standardFlowLevels = {SampleProfileLevel(1, 3), SampleProfileLevel(2, 1),
                            SampleProfileLevel(3, 0)};
    p.collectorsFlowLevels = {SampleProfileLevel(201, 2)};
    auto castle = std::make_shared<ProfileCastle>();
    castle->castleId = 1;
    castle->isBuilt = true;
    castle->isCaptionShowed = true;
    // Deliberately not ascending, so code that sorted the list would be noticed.
    castle->objectsBuild = {1, 3, 2, 4, 5};
    p.standardCastles = {castle};
    p.powerUps = {1, 5, 28};
    p.awards = {0, 24};
    p.awaitingAwards = {7};
    p.tipsShowed = {1, 2, 3, 26};
    p.lastStandardLevel = 3;
    p.lastCollectorsLevel = 201;
    p.unlockedBonusSolitaires = {0, 1};
    p.bonusSolitairesAwaitingToUnlock = {2};
    p.currBonusSolitaireLogic = 2;
    p.bonusSolitaireOut = BonusScreenOut::MAP;
    p.currMahjongLevel = 12;
    p.mahjongOut = BonusScreenOut::MAP;
    p.unlockedMahjongGates = {1};
    p.mahjongLevelsPlayed[0] = true;
    // Writing by index needs a default Profile that already holds at least 100 entries here.
    p.mahjongLevelsPlayed[99] = true;
    p.mahjongLevelsUnlocked[0] = true;
    // Entry 50 must stay false, because the "array item" change in the DeepEqual test sets it to
    // true.
    p.mahjongLevelsUnlocked[1] = true;
    p.flowType = ProfileFlow::COLLECTORS;
    p.gameMode = ProfileGameMode::RELAXED;
    p.wildCards = {0, 12, 13};
    p.currStandardLevel = 4;
    p.currCollectorsLevel = 202;
    p.currStandardCastle = 1;
    p.currCollectorsCastle = 6;
    // The largest int, which needs all its bits kept. The DeepEqual test subtracts 1 from it;
    // adding 1 would overflow.
    p.cash = std::numeric_limits<int>::max();
    p.levelsSinceWildCard = -1;
    p.cashAccumulated = 123456;
    p.queensPlayed = 9;
    p.kingsPlayed = 8;
    p.sealsPlayed = 7;
    p.chainsPlayed = 6;
    p.ribbonsPlayed = 5;
    p.bonusGamesWon = 4;
    p.combosOf6Made = 3;
    p.maxComboMade = 12;
    p.timePlayedSec = 59.5f;
    p.timePlayedMin = 1234.0f;
    p.stars = 6;
    p.levelsWith3Stars = 1;
    // The other end of the range, where the sign bit alone is set.
    p.icePlayed = std::numeric_limits<int>::min();
    p.standardLevel = std::make_shared<Level>(SampleLevel());
    p.nextStandardLevelToGo = 4;
    p.isEndingSceneStandardAvailable = true;
    p.isStandardMapFirstScrollShowed = true;
    p.isShopTwistShowed = true;
    p.isNotAllCastlePopUpToBeShowedCE = true;
    return p;
}

inline SettingsSave SampleSettings() {
    SettingsSave s;
    s.musicVolume = 0.25f;
    s.soundVolume = 1.0f;
    s.ambientVolume = 0.0f;
    s.snowIntencity = 0.75f;
    // 0.1 has no exact binary form, so the value comes back equal only if it isn't rounded on the
    // way.
    s.brightness = 0.1f;
    s.isFullscreen = true;
    s.isCustomCursor = true;
    s.isAutoPlay = false;
    s.isMahjongLight = false;
    s.isTutorial = false;
    s.isBonusSolitaireTimerOn = false;
    s.isMahjongTimerOn = true;
    s.langPrefix = "de";
    return s;
}

inline MapLevelsDataContainer SampleMap() {
    MapLevelsDataContainer c;
    for (int i = 1; i <= 5; ++i) {
        auto d = std::make_shared<MapLevelData>();
        d->x = 100 * i;
        // Level 3, the one tested on its own as levels[2], gets x 300 and y 1080 - 111 = 969.
        d->y = 1080 - 37 * i;
        d->levelId = i;
        d->emeralds = i % 6;
        c.levels.push_back(d);
    }
    return c;
}

inline CastlePriceContainer SampleCastles() {
    CastlePriceContainer c;
    // The ids start at 6 but the list at 0, so castles[0] is castle 6. Its prices are 6, 12 and
    // 18.
    for (int castle = 6; castle <= 7; ++castle) {
        auto cc = std::make_shared<CastlePriceCastle>();
        cc->castleId = castle;
        for (int part = 1; part <= 3; ++part) {
            auto p = std::make_shared<CastleObjectPrice>();
            p->objectId = part;
            p->castleId = castle;
            p->price = castle * part;
            // Integer division puts parts 1 and 2 on layer 1 and part 3 on layer 2.
            p->layer = (part + 1) / 2;
            cc->castleObjects.push_back(p);
        }
        c.castles.push_back(cc);
    }
    return c;
}

// The text time and the seconds are stored as given, with no check that they agree; callers keep
// them in step, as in "01:15" with 75.25.
inline std::shared_ptr<BonusHighscoreRecord> Best(const char* time, const char* name,
                                                  float seconds) {
    auto r = std::make_shared<BonusHighscoreRecord>();
    r->time = time;
    r->profileName = name;
    r->timer = seconds;
    return r;
}

inline BonusHighscoreContainer SampleBonusHighscores() {
    BonusHighscoreContainer c;
    // Writes through the pointer, so a new container must already hold a record in this slot.
    c.solitaires[0]->records = {Best("01:01", "Ann", 61.0f), Best("01:15", "Bob", 75.25f)};
    c.solitaires[17]->records = {Best("10:00", "Ann", 600.0f)};
    c.solitaires[5] = nullptr;  // an older file may lack one
    return c;
}

inline MahjongLevel SampleMahjongLevel() {
    MahjongLevel m;
    for (int i = 0; i < 6; ++i) {
        auto t = std::make_shared<MahjongLevelToken>();
        t->x = 0.5f * i;
        // For i = 0 this product, like the one for z, is -0.0f, so the first token also carries
        // negative zeros.
        t->y = -0.25f * i;
        t->z = -0.01f * i;
        t->layer = i / 3;
        // Runs down from 41 to 36 while the position in the list goes up, so the two can't be
        // confused.
        t->index = 41 - i;
        t->baseX = 960 + 32 * i;
        t->baseY = 540 - 40 * i;
        m.tokens.push_back(t);
    }
    return m;
}

inline MahjongHighscoreContainer SampleMahjongHighscores() {
    MahjongHighscoreContainer c;
    c.mahjongs[0]->records = {Best("03:20", "Ann", 200.0f)};
    c.mahjongs[99]->records = {Best("00:59", "", 59.0f),
                               Best("01:00", std::string(300, 'n').c_str(), 60.0f)};
    return c;
}

}  // namespace ks::testing
