#pragma once
// The three offers over the stock, each shown only while it applies: end the combo (a run of
// five or more is under way), end the hand (the stock is empty and cards are left), and the
// relaxed mode's redeal. Each offers the stock's own move, so a press on one is the stock's
// player action.
#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "ui/value_var.h"

namespace ks {

class Button;

enum class StockOffer { END_COMBO = 0, END_HAND = 1, REDEAL = 2 };

class StockOffers : public Behaviour {
  public:
    struct Offer {
        StockOffer kind = StockOffer::END_COMBO;
        Button* button = nullptr;
        ValueVar visiblePer{0, 3};
        bool isEnabled = false;
        std::string shownLabel;
    };
    std::array<Offer, 3> offers;
    // The stock hides at the end of the level: every offer goes and stays away.
    bool isHiding = false;

    // Builds the buttons under the table; `endHandPoint` is where end hand stands (table space).
    void Build(Node& table, Vec3 endHandPoint);
    // Whether the offer applies now, by the game's state.
    static bool isShown(StockOffer kind);
    Offer& Get(StockOffer kind) { return offers[static_cast<size_t>(kind)]; }

    void Update(float dt) override;

  private:
    Vec3 endHandPoint_;
    void Place(Offer& o);
};

}  // namespace ks
