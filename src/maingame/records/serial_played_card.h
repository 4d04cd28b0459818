#pragma once
// A board card or tool played since the stock was last turned (read by the award checks).
namespace ks {

struct SerialPlayedCard {
    int color = 0;  // -1 for a tool
    int seq = 0;    // -1 for a tool
    bool isTool = false;
};

}  // namespace ks
