#pragma once
// The packaged castle picture ("Castles/Standard/Castle-N", "Castles/Collectors/Castle-N",
// "Castles/TitleCastle"): one JSON document, made by the castle converter.
//
//   {
//     "format": "keepstone-castle-picture", "version": 1,
//     "castleId": 1,                       // 0 for the title picture
//     "width": 1920, "height": 1080,       // the frame, in picture units (y up)
//     "centerX": 960, "centerY": 513,      // the frame's centre
//     "pixelsPerUnit": 108,                // picture units per world unit at design size
//     "highestPhase": 4,
//     "objects": [                         // the buyable parts, ids 1, 2, 3 ...
//       { "objectId": 1, "name": "l1_wall_back", "price": 2, "phase": 1, "icon": "<svg ...>" }
//     ],
//     "elements": [                        // every image, in drawing order (back to front)
//       { "line": 0, "name": "sky", "objectId": 0, "anim": "",
//         "x": 960, "y": 513, "z": -0, "width": 1920, "height": 1080,
//         "layer": "CastleObjects", "svg": "<svg ...>" }
//     ]
//   }
//
// An element with objectId 0 is scenery (a mask); any other belongs to that part. x and y
// are the image's centre, z its depth (smaller is nearer, so later lines cover earlier
// ones), width and height its size; the svg is drawn to fill that size.
#include <string>
#include <string_view>

#include "castles/castle.h"

namespace ks {

std::string WriteCastlePicture(const Castle& castle);

// Reads a picture and initialises it. On failure returns false, says why in `error` and
// leaves `out` as it was.
bool ReadCastlePicture(std::string_view text, Castle& out, std::string* error = nullptr);

}  // namespace ks
