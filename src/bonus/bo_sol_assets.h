#pragma once
// The pictures of the bonus patience games: card faces and backs from the player's card set
// and chosen back, and the pile pictures 0 to 9 (stock, spent stock, and one per pile
// picture type), all drawn in code.
#include <map>
#include <utility>

#include "engine/image.h"

namespace ks {

class BoSolAssets {
  public:
    // The profile's set and back, each brought into range first.
    BoSolAssets(int cardSet, int reverseSet);

    ImageRef GetCardImage(int color, int seq);
    ImageRef GetCardReverse();
    // 0 stock, 1 spent stock, 2 reserve, 3 standard, 4 Ace, 5 King, 6-9 the four suits.
    ImageRef GetPileImage(int index);
    ImageRef SelectionImage();
    ImageRef HintImage();
    static int PileImageIndex(int imageType);

  private:
    int set_, back_;
    std::map<std::pair<int, int>, ImageRef> cache_;
};

}  // namespace ks
