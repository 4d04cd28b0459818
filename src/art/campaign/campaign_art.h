#pragma once
// Pictures of the campaign screens around the maps: the title's mode pictures and player
// marks, the castle screen's part plates, emeralds and sparkles, locks.
#include <string>

namespace ks::art {

// A cut emerald, 100 x 100.
std::string EmeraldSvg();
// The plate behind a castle part's icon, 180 x 210 (icon well on top, price strip below).
std::string CastlePlateSvg();
// A soft four-pointed sparkle, 100 x 100, white (tinted by the sprite).
std::string SparkleSvg();
// A small round dust puff, 100 x 100, white.
std::string DustSvg();
// The game mode pictures, 100 x 100: 0 normal (a card), 1 timed (an hourglass),
// 2 relaxed (a cup), 3 hard (a skull-less shield with a lightning bolt).
std::string ModePictureSvg(int mode);
// A padlock, 100 x 100.
std::string LockSvg();
// A tick mark in a gold circle, 100 x 100: the picked player or background.
std::string PickedSvg();
// A frame around a background picture, w x h units (transparent inside).
std::string PictureFrameSvg(double w, double h);
// A player's name plate, w x h units.
std::string NamePlateSvg(double w, double h, bool current);
// A dark, see-through rounded plate behind labels over a picture, w x h units.
std::string PlateBackSvg(double w, double h);
// The one-line text field's box, w x h units.
std::string TextFieldSvg(double w, double h, bool focused);

}  // namespace ks::art
