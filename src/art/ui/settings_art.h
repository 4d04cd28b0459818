#pragma once
// Pictures of the settings pop-up: the heading ribbon, the row icons, a divider.
#include <string>

namespace ks::art {

// A ribbon banner for a pop-up's heading, w x h units.
std::string HeadingRibbonSvg(double w, double h);
// Round row icons (100 x 100): "music" (a note), "sound" (a speaker), "ambience" (a bird
// over grass), "tips" (a lamp), "fullscreen" (four corners), "cursor" (an arrow).
std::string SettingsIconSvg(const std::string& icon);
// A thin ornamental rule, w x h units.
std::string DividerSvg(double w, double h);
// An inset well behind a group of controls, w x h units.
std::string InsetSvg(double w, double h);

}  // namespace ks::art
