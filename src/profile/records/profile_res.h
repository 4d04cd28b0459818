#pragma once
// A coin or emerald that was still on the board when a level was won.
namespace ks {

struct ProfileRes {
    int id = 0;  // the resource's resId from the level
    float x = 0.0f;
    float y = 0.0f;
    int type = 0;  // 0 coin, 1 emerald
};

}  // namespace ks
