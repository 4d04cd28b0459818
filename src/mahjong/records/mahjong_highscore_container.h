#pragma once
// The best times of every mahjong layout, element n - 1 for layout n.
#include <memory>

#include "bonus/records/bonus_highscore_data.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct MahjongHighscoreContainer {
    static constexpr int kLayouts = 100;

    MahjongHighscoreContainer() {
        for (auto& data : mahjongs) data = std::make_shared<BonusHighscoreData>();
    }

    // A new container holds an empty list for every layout.
    serial::Array<std::shared_ptr<BonusHighscoreData>> mahjongs =
        serial::Array<std::shared_ptr<BonusHighscoreData>>::Sized(kLayouts);
};

template <>
struct serial::RecordBinding<MahjongHighscoreContainer> {
    static constexpr std::string_view kClassName = "MahjongHighscoreContainer";
    static constexpr auto Fields() {
        using R = MahjongHighscoreContainer;
        return std::make_tuple(serial::Field("mahjongs", &R::mahjongs));
    }
};

}  // namespace ks
