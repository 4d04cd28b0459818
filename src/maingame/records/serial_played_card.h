#pragma once
// A board card or tool played since the stock was last turned (read by the award checks).
#include <string_view>
#include <tuple>

#include "serial/record_binding.h"

namespace ks {

struct SerialPlayedCard {
    int color = 0;  // -1 for a tool
    int seq = 0;    // -1 for a tool
    bool isTool = false;
};

template <>
struct serial::RecordBinding<SerialPlayedCard> {
    static constexpr std::string_view kClassName = "SerialPlayedCard";
    static constexpr auto Fields() {
        using R = SerialPlayedCard;
        return std::make_tuple(serial::Field("color", &R::color), serial::Field("seq", &R::seq),
                               serial::Field("isTool", &R::isTool));
    }
};

}  // namespace ks
