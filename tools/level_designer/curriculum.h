#pragma once
// The shape of both campaigns: how hard each level is, when each cover and special card
// comes in (each first alone on a gentle level, later together with the others), how many
// cards, covers, coins and emeralds a level gets, and which shape it is laid out in.
#include <cstdint>
#include <functional>
#include <string>

#include "campaign_plan.h"

namespace ks::design {

inline constexpr int kStandardLevels = 200;
inline constexpr int kCollectorsLevels = 120;

// Makes the plan of all 320 levels from `seed`, building each level once to be sure its
// row can be built. `onRow` hears of every finished row.
bool MakeCampaignPlan(std::uint64_t seed, CampaignPlan& plan, std::string* error,
                      const std::function<void(const PlanRow&)>& onRow = {});

// The level at which each cover or special card first appears in the standard campaign.
struct Introduction {
    const char* name;
    int level;
};
const std::vector<Introduction>& Introductions();

}  // namespace ks::design
