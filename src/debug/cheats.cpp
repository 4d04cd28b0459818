/*
 * Changes a player's profile directly and returns how much was changed, so the caller can put the
 * number in a message. Two of the changes walk the level numbers of one campaign, picked by the
 * flow; giving emeralds also decodes each packaged level to learn which emeralds lie in it.
 * Granting an award takes two steps: the ids are read from a text resource, then the first one the
 * player lacks is given.
 */
#include "debug/cheats.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "castles/castle_campaign.h"
#include "engine/resources.h"
#include "maingame/records/level.h"
#include "maingame/records/level_res.h"
#include "profile/constants.h"
#include "serial/record_codec.h"

namespace ks {

namespace {
int FirstLevel(ProfileFlow flow) {
    return flow == ProfileFlow::COLLECTORS ? 201 : 1;
}
int LastLevel(ProfileFlow flow) {
    return flow == ProfileFlow::COLLECTORS ? CastleCampaign::kLastCollectorsLevel
                                           : CastleCampaign::kLastStandardLevel;
}
}  // namespace

void Cheats::GiveGold(Profile& p) {
    p.cash += kGold;
    p.cashAccumulated += kGold;
}

int Cheats::GiveEmeralds(Profile& p, const Resources& resources, ProfileFlow flow, int count) {
    int given = 0;
    const std::string prefix =
        flow == ProfileFlow::COLLECTORS ? "CE/Levels/Level-" : "Levels/Level-";
    // Both ends of the range are included. The test on the count also makes a count of zero or
    // less read no level at all.
    for (int n = FirstLevel(flow); n <= LastLevel(flow) && given < count; ++n) {
        auto bytes = resources.ReadBytes(prefix + std::to_string(n));
        Level level;
        // A level that is absent or does not decode is passed over, so the result can be smaller
        // than the count asked for.
        if (!bytes || !serial::Decode(*bytes, level)) continue;
        // The emeralds lie on the board's cards as they are packaged.
        for (const auto& c : level.cards) {
            const auto* e = dynamic_cast<const LevelRes*>(c.get());
            if (!e || e->type != 1 || p.isEmeraldCollected(e->resId)) continue;
            p.AddEmerald(e->resId);
            // Leaves only the card loop; the level loop then stops by its own test.
            if (++given == count) break;
        }
    }
    return given;
}

int Cheats::UnlockEveryLevel(Profile& p, ProfileFlow flow) {
    int opened = 0;
    for (int n = FirstLevel(flow); n <= LastLevel(flow); ++n) {
        const ProfileLevel* l = p.GetProfileLevel(n, flow);
        // A level the profile has no entry for counts as locked, so it is unlocked and counted
        // too.
        if (l && l->isUnlocked) continue;
        p.UnlockLevel(n, flow);
        ++opened;
    }
    return opened;
}

int Cheats::FillWildCards(Profile& p) {
    int added = 0;
    // A row already at or above the limit is left as it is and 0 is returned.
    while (static_cast<int>(p.wildCards.size()) < Constants::maxWildCards) {
        p.wildCards.push_back(13);
        ++added;
    }
    return added;
}

std::vector<int> Cheats::AwardIds(const Resources& resources) {
    std::vector<int> ids;
    const std::optional<std::string> text = resources.ReadText("Design/awards.txt");
    if (!text) return ids;
    std::istringstream in(*text);
    std::string word;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        int id = 0;
        // Only the first two fields matter: "award 12 x" yields 12, while a blank line, another
        // first word or an id that is no number yields nothing.
        if (fields >> word && word == "award" && fields >> id) ids.push_back(id);
    }
    return ids;
}

int Cheats::GrantNextAward(Profile& p, const std::vector<int>& ids) {
    for (int id : ids) {
        const bool had = std::find(p.awards.begin(), p.awards.end(), id) != p.awards.end();
        const bool waiting = std::find(p.awaitingAwards.begin(), p.awaitingAwards.end(), id) !=
                             p.awaitingAwards.end();
        // Awards still waiting are skipped as well as those held, so an award not yet shown is not
        // given twice.
        if (had || waiting) continue;
        p.GiveAward(id);
        return id;
    }
    return 0;
}

void Cheats::ShowEveryTipAgain(Profile& p) {
    p.tipsShowed.clear();
}

}  // namespace ks
