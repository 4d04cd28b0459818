/*
 * Builds the fixed list of castle pictures once, on first use, and looks entries up in it by id.
 * The list is static and const, so references and pointers into it stay valid; an unknown id gives
 * null.
 */
#include "castle_sources.h"

namespace ks {

const std::vector<CastleSourceInfo>& CastleSources() {
    static const std::vector<CastleSourceInfo> sources = [] {
        std::vector<CastleSourceInfo> v{{0, "title", "Castles/TitleCastle"}};
        for (int id = 1; id <= 8; ++id)
            v.push_back(
                {id, "castle-" + std::to_string(id),
                 std::string(id <= 5 ? "Castles/Standard/Castle-" : "Castles/Collectors/Castle-") +
                     std::to_string(id)});
        return v;
    }();
    return sources;
}

const CastleSourceInfo* FindCastleSource(int castleId) {
    for (const CastleSourceInfo& s : CastleSources())
        if (s.castleId == castleId) return &s;
    return nullptr;
}

}  // namespace ks
