#pragma once
// Pictures of the screen framework: panels, buttons, ticks, sliders, the backdrop of the
// first screen. Sizes are in user units; they are drawn stretched to the sprite's size,
// so callers give the proportions they will draw at.
#include <string>

namespace ks::art {

enum class ButtonStyle { PRIMARY, SECONDARY, DANGER, ROUND };

// A framed parchment panel of w x h units.
std::string PanelSvg(double w, double h);
// A button face of w x h units; hovered / pressed looks are drawn over it by the button.
std::string ButtonSvg(double w, double h, ButtonStyle style);
// A soft white glow for the hover look, and a dark overlay for the pressed look.
std::string ButtonHoverSvg(double w, double h, ButtonStyle style);
std::string ButtonPressedSvg(double w, double h, ButtonStyle style);
// The keyboard focus drawn around a control: a bright ring with a dark edge, readable on
// light panels and dark buttons alike; round for round controls.
std::string FocusRingSvg(double w, double h, bool round);
// Round icon buttons: "close", "pause", "undo", "exit", "back", "ok", "settings", the
// power-ups' "wand", "lightning", "shuffle", the shop's "shop", and the music player's
// "play", "next", "previous".
std::string IconButtonSvg(const std::string& icon);
// Check box, empty or ticked.
std::string TickSvg(bool ticked);
// Slider track and knob.
std::string SliderTrackSvg(double w, double h);
std::string SliderKnobSvg();
// The title screen's backdrop: a valley at dusk with a castle on a hill (16:9).
std::string TitleBackdropSvg();
// The game's own mouse cursor (32 x 32, tip at 2, 2).
std::string CursorSvg();

}  // namespace ks::art
