#pragma once
// The plan of both campaigns, one row per level: its shape, its cards, its covers and
// special cards, its coins and emeralds. Kept as one table in content/design; the level
// designer builds each level to its row and the level checks hold the records to it.
#include <string>
#include <vector>

namespace ks::design {

enum class Campaign { STANDARD, COLLECTORS };

struct PlanRow {
    int level = 0;   // 1-200 standard, 201-320 collector's
    int source = 0;  // number of the level source in its campaign folder
    Campaign campaign = Campaign::STANDARD;
    std::string family, variant;  // the shape (shape_catalogue.h)
    unsigned seed = 0;            // covers, special cards and pieces are placed from it
    int difficulty = 0;           // 0-100, how hard the level is meant to be
    std::string introduces;       // the cover or special card this level brings in, or "-"
    int cards = 0;                // playing cards dealt onto the board
    int stock = 0;                // cards left in the stock
    int ice = 0, bushes = 0, sickles = 0;
    int scissors = 0, ribbonCards = 0, mostRibbons = 0;
    int chainCards = 0, mostChains = 0, hammers = 0;
    int keys = 0, locks = 0;
    int colourSealCards = 0, groupSealCards = 0, seals = 0;  // seals: all seals together
    int coins = 0, emeralds = 0;

    int Specials() const { return sickles + hammers + keys + locks; }
    bool operator==(const PlanRow&) const = default;
};

struct CampaignPlan {
    std::vector<PlanRow> rows;  // in level order, standard first

    const PlanRow* Find(int level) const;
    std::vector<const PlanRow*> Rows(Campaign campaign) const;
};

// The table as CSV with a header line; Read returns false with the line at fault.
std::string WritePlanCsv(const CampaignPlan& plan);
bool ReadPlanCsv(const std::string& text, CampaignPlan& plan, std::string* error);

const char* CampaignName(Campaign campaign);

}  // namespace ks::design
