#pragma once
// A castle picture made into sprites: one node per image under a holder, in drawing order,
// the frame 10 world units high and centred on the holder, which covers the window; clouds
// drift slowly to and fro. The castle screen fades its parts in and out; the title screen
// and the endings show a copy with all parts built.
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"

namespace ks {

class Castle;

struct CastleView {
    Node* holder = nullptr;
    // The image nodes of each part, by objectId - 1.
    std::vector<std::vector<Node*>> partImages;
    // World units per picture unit.
    float unit = 0.1f;

    // Makes the sprites under a new child of `parent` named `name`, all in `layer`. Every
    // part starts shown when `isBuilt` says so (null: none), hidden otherwise.
    static CastleView Build(Node& parent, std::string_view name, const Castle& castle,
                            std::string_view layer, const std::vector<int>* builtIds);

    // Shows or hides one part's images at an opacity (0 hides them).
    void SetPartAlpha(int objectId, float alpha) const;
    // The whole picture, every part built, as one document (for small previews).
    static std::string ComposeSvg(const Castle& castle);

    // The world size of one part image's larger side.
    float ImageSize(const Node& image) const;
};

}  // namespace ks
