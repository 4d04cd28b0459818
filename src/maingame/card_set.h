#pragma once
// One card set: every picture the table shows, made from the set's art on first use and
// kept for the screen's life.
#include <map>
#include <string>
#include <utility>

#include "engine/image.h"

namespace ks {

class CardSet {
  public:
    explicit CardSet(int set) : set_(set) {}
    int index() const { return set_; }

    ImageRef Face(int color, int seq);
    ImageRef Reverse(int back);
    int ReverseCount() const;
    ImageRef WildCard(int value);
    ImageRef Seal(int sealType);
    ImageRef Ribbon(int which, int frame);
    ImageRef Butterfly(int frame);
    ImageRef SealFragment(bool dark, int variant, int frame);
    ImageRef ChainBreak(int frame);
    ImageRef VineBreak(int frame);
    ImageRef IceDroplet(int index);
    ImageRef KeyAnim(int frame);
    ImageRef Coin();
    ImageRef Emerald(int frame);
    ImageRef Chain();
    ImageRef Deck();
    ImageRef ComboPanel();
    ImageRef Hammer();
    ImageRef Ice();
    ImageRef Bush();
    ImageRef Sickle();
    ImageRef Key();
    ImageRef Lock();
    ImageRef Scissors();

  private:
    template <class Make>
    ImageRef Cached(const char* field, int index, Make make);

    int set_;
    std::map<std::pair<std::string, int>, ImageRef> cache_;
};

}  // namespace ks
