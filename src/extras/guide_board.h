#pragma once
// A real board of the game as a small picture for the strategy guide: the cards of a
// packaged level where the level puts them, uncovered cards face up and the others face
// down, with their special cards and covers.
#include <optional>
#include <string_view>

#include "engine/math.h"
#include "engine/node.h"
#include "maingame/records/level.h"

namespace ks {

class Resources;

struct GuideBoard {
    enum class Feature { ANY, SPECIAL_CARDS, COVERS };

    // A standard level by number; none when it is missing or unreadable.
    static std::optional<Level> Load(const Resources& resources, int level);
    // The first standard level from `from` on that shows the feature (the level `from`
    // itself for ANY); 0 when none does.
    static int FindLevel(const Resources& resources, Feature feature, int from);
    // True when no later card of the board lies over card `index`.
    static bool isUncovered(const Level& level, size_t index);

    // The board under a new child of `parent`, scaled to fit `box` (world units) and drawn
    // from `depth` forward in steps small enough to stay within a pop-up.
    static Node& Build(Node& parent, const Level& level, Vec2 box, float depth);
};

}  // namespace ks
