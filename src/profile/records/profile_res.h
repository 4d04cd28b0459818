#pragma once
// A coin or emerald that was still on the board when a level was won.
#include <string_view>
#include <tuple>

#include "serial/record_binding.h"

namespace ks {

struct ProfileRes {
    int id = 0;  // the resource's resId from the level
    float x = 0.0f;
    float y = 0.0f;
    int type = 0;  // 0 coin, 1 emerald
};

template <>
struct serial::RecordBinding<ProfileRes> {
    static constexpr std::string_view kClassName = "ProfileRes";
    static constexpr auto Fields() {
        using R = ProfileRes;
        return std::make_tuple(serial::Field("id", &R::id), serial::Field("x", &R::x),
                               serial::Field("y", &R::y), serial::Field("type", &R::type));
    }
};

}  // namespace ks
