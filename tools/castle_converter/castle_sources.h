#pragma once
// Where each castle picture's sources live and what the packaged picture is called.
#include <string>
#include <vector>

namespace ks {

struct CastleSourceInfo {
    int castleId;          // 0 for the title picture
    std::string folder;    // under content/castles
    std::string resource;  // packaged resource name
};

// Title picture first, then castles 1 to 8.
const std::vector<CastleSourceInfo>& CastleSources();
const CastleSourceInfo* FindCastleSource(int castleId);

}  // namespace ks
