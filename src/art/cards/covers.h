#pragma once
// The covers that lie over a whole card. Each picture has the card's size and centre.
#include <string>

namespace ks::art {

// Translucent ice: the card beneath stays readable, since an iced card can be played.
std::string IceSvg(int set);
// A leafy bush hiding the card.
std::string BushSvg(int set);
// Scissors lying on the card's lower half; drawn upright, as they do not turn with the card.
std::string ScissorsSvg(int set);
// One chain straight across the card through its centre; more chains are the same picture
// moved to their places.
std::string ChainSvg(int set);

}  // namespace ks::art
