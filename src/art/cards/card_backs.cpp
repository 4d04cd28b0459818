/*
 * Looks up a set's style and calls the chosen drawing function from its list; a set needs at least
 * one, as the fallback.
 */
#include "art/cards/card_backs.h"

#include "art/cards/card_style.h"

namespace ks::art {

int CardBackCount(int set) {
    return static_cast<int>(StyleForSet(set).backs.size());
}

std::string CardBackSvg(int set, int back) {
    const CardStyle& style = StyleForSet(set);
    if (back < 0 || back >= static_cast<int>(style.backs.size())) back = 0;
    return style.backs[static_cast<size_t>(back)](style);
}

}  // namespace ks::art
