#pragma once
// The table: the node under which the board, the stock and the waste lie, scaled as one for
// the window. Cards in the air are children of the table itself.
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/single_instance.h"

namespace ks {

class Card;

class Table : public Behaviour, public SingleInstance<Table> {
  public:
    Table();
    ~Table() override;

    // Moves the card onto the table itself, at a table position.
    static void PlaceOnTable(Card& card, Vec3 tablePosition);
    // The window's shape changed: the table shrinks on screens narrower than 16:9.
    void OnResize(int widthPx, int heightPx);
    void Update(float dt) override;

  private:
    int lastW_ = 0, lastH_ = 0;
};

}  // namespace ks
