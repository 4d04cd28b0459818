#pragma once
// Makes a campaign's castle price table from its castle pictures: per castle, per part in
// picture order, the part's id, price and layer.
#include <filesystem>
#include <string>
#include <vector>

#include "castles/castle.h"
#include "castles/records/castle_price_container.h"

namespace ks {

class CastlePriceBuilder {
  public:
    std::vector<const Castle*> castles;  // one campaign's pictures, in castle order
    bool isCE = false;                   // the collector's table, else the standard one

    CastlePriceContainer Build() const;
    // "CastlePrices_Collectors.bytes" or "CastlePrices_Standard.bytes".
    std::string FileName() const;
    // Writes the table into the packaged-data folder; false when it cannot.
    bool Write(const std::filesystem::path& dataFolder) const;
};

}  // namespace ks
