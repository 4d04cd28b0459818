/*
 * Gathers a castle's part images and scenery into one back-to-front list, and looks parts up by
 * layer or name.
 */
#include "castles/castle.h"

#include <algorithm>

namespace ks {

// The list holds addresses inside the objects, images and masks vectors, so growing any of them
// can leave it dangling until this runs again.
void Castle::Init() {
    allElements.clear();
    highestPhase = 0;
    for (const CastleObject& o : objects) {
        highestPhase = std::max(highestPhase, o.phase);
        for (const CastleImage& im : o.images) allElements.push_back(&im);
    }
    for (const CastleMask& m : masks) allElements.push_back(&m);
    // Stable, so images with the same line keep the order they were gathered in: parts' images
    // first, then scenery.
    std::stable_sort(allElements.begin(), allElements.end(),
                     [](const CastleBase* a, const CastleBase* b) { return a->line < b->line; });
}

std::vector<const CastleObject*> Castle::GetPhaseObjects(int phase) const {
    std::vector<const CastleObject*> out;
    for (const CastleObject& o : objects)
        if (o.phase == phase) out.push_back(&o);
    return out;
}

const CastleObject* Castle::FindObject(std::string_view name) const {
    for (const CastleObject& o : objects)
        if (o.name == name) return &o;
    return nullptr;
}

CastleObject* Castle::FindObject(std::string_view name) {
    for (CastleObject& o : objects)
        if (o.name == name) return &o;
    return nullptr;
}

int Castle::CountImages() const {
    int n = 0;
    for (const CastleObject& o : objects) n += static_cast<int>(o.images.size());
    return n;
}

}  // namespace ks
