#pragma once
// The eighteen games as design data: a small text format, one "game" block per variant with
// its rules record and its piles (see content/design/bonus_solitaires.txt for the keys).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bonus/bo_sol_variant.h"

namespace ks {

struct BoSolVariants {
    static constexpr std::string_view kResource = "Design/bonus_solitaires.txt";
    static constexpr int kCount = 18;
    static constexpr int kStandardCount = 12;

    // Parses the text; on a fault returns nothing and says where in `error`.
    static std::optional<std::vector<BoSolVariant>> Parse(std::string_view text,
                                                          std::string& error);
    // The packaged games, read once per run; empty when the data is missing or damaged.
    static const std::vector<BoSolVariant>& Shared();
    static const BoSolVariant* Get(int index);
};

}  // namespace ks
