/*
 * Turns one campaign's castle pictures into a price table and stores it as an encoded record.
 * Write encodes a fresh Build under the name that `isCE` selects, so the castles and the flag must
 * be set first. Only pointers to the castles are held, and the caller keeps them alive.
 */
#include "castle_price_builder.h"

#include <fstream>
#include <memory>
#include <system_error>

#include "engine/log.h"
#include "serial/record_codec.h"

namespace ks {

CastlePriceContainer CastlePriceBuilder::Build() const {
    CastlePriceContainer table;
    table.castles.items();  // an empty campaign still writes an empty list, not a null one
    for (const Castle* castle : castles) {
        auto entry = std::make_shared<CastlePriceCastle>();
        entry->castleId = castle->castleId;
        entry->castleObjects.items();
        for (const CastleObject& part : castle->objects) {
            auto price = std::make_shared<CastleObjectPrice>();
            price->objectId = part.objectId;
            price->castleId = castle->castleId;
            price->price = part.price;
            price->layer = part.phase;
            entry->castleObjects.push_back(std::move(price));
        }
        table.castles.push_back(std::move(entry));
    }
    return table;
}

std::string CastlePriceBuilder::FileName() const {
    return isCE ? "CastlePrices_Collectors.bytes" : "CastlePrices_Standard.bytes";
}

// The encoded table goes to a temporary file that takes the old one's place only after a
// successful flush, so a failed write leaves the previous table usable. The stream is closed
// before the rename.
bool CastlePriceBuilder::Write(const std::filesystem::path& dataFolder) const {
    const serial::Bytes bytes = serial::Encode(Build());
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    const std::filesystem::path path = dataFolder / FileName();
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) return false;
    Log("Build");
    return true;
}

}  // namespace ks
