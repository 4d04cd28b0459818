#pragma once
// The table: the node under which the board, the stock and the waste lie, scaled as one for
// the window. Cards in the air are children of the table itself. The board has a scale and
// a place of its own on the table, so that it fills the window's free part (table_layout).
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/single_instance.h"
#include "maingame/table_layout.h"

namespace ks {

class Card;

class Table : public Behaviour, public SingleInstance<Table> {
  public:
    Table();
    ~Table() override;

    // Moves the card onto the table itself, at a table position, keeping its size.
    static void PlaceOnTable(Card& card, Vec3 tablePosition);
    // The scale of a board card on the table (1 when there is no table or no board).
    static float BoardScale();
    // A point of the board's own space in table space.
    static Vec3 BoardToTable(Vec3 board);

    // The window's shape changed: the table shrinks on screens narrower than 16:9, and the
    // board is fitted again.
    void OnResize(int widthPx, int heightPx);
    // The board's cards changed place (a level was laid out): it is fitted again.
    void FitBoard();
    const table_layout::Layout& layout() const { return layout_; }
    void Update(float dt) override;

  private:
    int lastW_ = 0, lastH_ = 0;
    table_layout::Layout layout_;
};

}  // namespace ks
