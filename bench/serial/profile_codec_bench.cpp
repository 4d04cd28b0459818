// Encoding and decoding the biggest profile the game makes: both campaigns played through,
// every castle built, and a level in progress.
#include <benchmark/benchmark.h>

#include <memory>

#include "profile/records/profile.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

// Times serial::Encode and serial::Decode on one large Profile built in memory. FullProfile
// assembles it from PlayedLevel records, castles, number lists and two LevelInProgress graphs, and
// the values it sets come from constants and loop indices, so runs can be compared. Some objects
// are shared by pointer between lists, which gives the codec repeated references as well as plain
// nesting. Each benchmark prepares its input before the timed loop and reports the stream's length
// as the bytes counter, so time can be read against size.
std::shared_ptr<ProfileLevel> PlayedLevel(int id) {
    auto l = std::make_shared<ProfileLevel>();
    l->level = id;
    l->cardsLeft = id % 7;
    for (int k = 1; k <= 3; ++k) {
        auto r = std::make_shared<ProfileRes>();
        r->id = id * 100 + k;
        r->x = 0.5f * k;
        r->y = -0.25f * k;
        r->type = k == 1 ? 0 : 1;
        l->resourcesLeft.push_back(r);
        // The same pointer goes into both lists, not a copy: for id 5, resources 502 and 503 are
        // in both, and 501 is in resourcesLeft alone.
        if (r->type == 1) l->emeraldsLeft.push_back(r);
    }
    l->cashCollected = 100 + id;
    l->stars = 1 + id % 3;
    l->isUnlocked = true;
    l->isPlayed = true;
    l->flowType = id > 200 ? ProfileFlow::COLLECTORS : ProfileFlow::STANDARD;
    l->mode = static_cast<ProfileGameMode>(id % 4);
    return l;
}

// The first 40 cards go to the cards list, the next 15 to the deck and the last 5 to the waste.
std::shared_ptr<Level> LevelInProgress() {
    auto level = std::make_shared<Level>();
    for (int k = 0; k < 60; ++k) {
        std::shared_ptr<LevelCard> card;
        // The cycle of six puts derived classes behind LevelCard pointers: the 60 cards are 10
        // keys, 10 LevelRes and 40 plain ones.
        switch (k % 6) {
            case 0:
                card = std::make_shared<LevelKeyCard>();
                break;
            case 1: {
                auto res = std::make_shared<LevelRes>();
                res->type = 1;
                res->resId = 12000 + k;
                level->allEmeralds.push_back(res);
                level->remainingEmeralds.push_back(res);
                // This leads to a third reference to one LevelRes: both emerald lists hold it, and
                // so will its pile below.
                card = res;
                break;
            }
            default:
                card = std::make_shared<LevelCard>();
                break;
        }
        card->color = k % 4;
        card->seq = k % 13;
        card->id = k;
        card->x = 0.1f * k;
        card->y = -0.05f * k;
        card->coverType = static_cast<CardCoverType>(k % 8);
        card->rotation = (k * 15) % 360;
        card->currRibbons = k % 3;
        card->maxRibbons = 3;
        card->currChains = k % 2;
        card->maxChains = 2;
        card->seals = {k % 7, 0, 2, 0};
        card->sealsPoint = {0, 1, 2, 3};
        card->maxSeals = 2;
        (k < 40 ? level->cards : k < 55 ? level->deck : level->waste).push_back(card);
    }
    for (int k = 0; k < 8; ++k) {
        auto p = std::make_shared<SerialPlayedCard>();
        p->color = k % 4;
        p->seq = k;
        level->playedCards.push_back(p);
    }
    level->undos = 3;
    level->isLevelPlayed = true;
    return level;
}

Profile FullProfile() {
    Profile p;
    p.profileName = "Champion";
    // Ids 1 to 200 go to the standard list and 201 to 320 to the collectors one, the same boundary
    // PlayedLevel uses for flowType.
    for (int id = 1; id <= 320; ++id) {
        (id <= 200 ? p.standardFlowLevels : p.collectorsFlowLevels).push_back(PlayedLevel(id));
    }
    for (int castle = 1; castle <= 8; ++castle) {
        auto c = std::make_shared<ProfileCastle>();
        c->castleId = castle;
        c->isBuilt = c->isCaptionShowed = c->isFullyBuildAndPlayedOnce = true;
        for (int part = 1; part <= 24; ++part) c->objectsBuild.push_back(part);
        (castle <= 5 ? p.standardCastles : p.collectorsCastles).push_back(c);
    }
    for (int k = 0; k < 2000; ++k) p.collectedEmeralds.push_back(100 + k);
    for (int k = 0; k < 1800; ++k) p.usedEmeralds.push_back(100 + k);
    for (int k = 1; k <= 28; ++k) p.powerUps.push_back(k);
    for (int k = 0; k < 25; ++k) p.awards.push_back(k);
    for (int k = 0; k < 27; ++k) p.tipsShowed.push_back(k);
    for (int k = 0; k < 18; ++k) p.unlockedBonusSolitaires.push_back(k);
    for (int k = 0; k < 100; ++k) p.mahjongLevelsPlayed[k] = p.mahjongLevelsUnlocked[k] = true;
    p.wildCards = {1, 5, 13};
    p.standardLevel = LevelInProgress();
    p.collectorsLevel = LevelInProgress();
    return p;
}

void BM_EncodeFullProfile(benchmark::State& state) {
    const Profile p = FullProfile();
    std::size_t size = 0;
    for (auto _ : state) {
        serial::Bytes bytes = serial::Encode(p);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeFullProfile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_DecodeFullProfile(benchmark::State& state) {
    const serial::Bytes bytes = serial::Encode(FullProfile());
    for (auto _ : state) {
        // A new Profile for each pass keeps a decode from starting on the previous one's data; its
        // construction and destruction are timed too.
        Profile p;
        if (!serial::Decode(bytes, p)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(p.cash);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeFullProfile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ks
