#pragma once
// One buyable castle part as the price tables know it.
namespace ks {

struct CastleObjectPrice {
    int objectId = 0;  // 1-based within its castle, in the castle picture's order
    int castleId = 0;
    int price = 0;  // emeralds
    int layer = 0;  // building phase, 1 and up
};

}  // namespace ks
