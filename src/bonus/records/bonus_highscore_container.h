#pragma once
// The best times of every bonus solitaire, element i for the variant with index i.
#include <memory>

#include "bonus/records/bonus_highscore_data.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct BonusHighscoreContainer {
    static constexpr int kSolitaires = 18;

    BonusHighscoreContainer() {
        for (auto& data : solitaires) data = std::make_shared<BonusHighscoreData>();
    }

    // A new container holds an empty list for every variant.
    serial::Array<std::shared_ptr<BonusHighscoreData>> solitaires =
        serial::Array<std::shared_ptr<BonusHighscoreData>>::Sized(kSolitaires);
};

template <>
struct serial::RecordBinding<BonusHighscoreContainer> {
    static constexpr std::string_view kClassName = "BonusHighscoreContainer";
    static constexpr auto Fields() {
        using R = BonusHighscoreContainer;
        return std::make_tuple(serial::Field("solitaires", &R::solitaires));
    }
};

}  // namespace ks
