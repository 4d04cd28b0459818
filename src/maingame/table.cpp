/*
 * Keeps the table and the board on it fitted to the window, and turns board places into table
 * places for cards in the air. Update watches the camera's pixel size and calls OnResize on a
 * change, which stores it for FitBoard. FitBoard takes its scales and the board's place from
 * table_layout.
 */
#include "maingame/table.h"

#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/card.h"

namespace ks {

Table::Table() : SingleInstance(this) {}
Table::~Table() = default;

void Table::PlaceOnTable(Card& card, Vec3 tablePosition) {
    Node& n = card.node();
    if (instance && n.parent() != &instance->node()) {
        // A card leaving a pile keeps the size it had there.
        if (const Node* pile = n.parent()) {
            // Only the direct parent's scale is folded in: a card at 1 under a pile at 1.2 becomes
            // 1.2 on the table.
            n.transform.scale.x *= pile->transform.scale.x;
            n.transform.scale.y *= pile->transform.scale.y;
        }
        n.SetParent(instance->node());
    }
    n.transform.localPosition = tablePosition;
}

float Table::BoardScale() {
    return Board::instance ? Board::instance->node().transform.scale.x : 1.f;
}

Vec3 Table::BoardToTable(Vec3 board) {
    if (!Board::instance) return board;
    const Transform& t = Board::instance->node().transform;
    const Vec2 p = t.LocalMatrix().Apply(board.xy());
    return {p.x, p.y, board.z + t.localPosition.z};
}

void Table::OnResize(int widthPx, int heightPx) {
    lastW_ = widthPx;
    lastH_ = heightPx;
    FitBoard();
}

void Table::FitBoard() {
    const Camera& cam = Engine::Get().camera();
    const float h = cam.height;
    // Until a height is known the window counts as square.
    const float w = lastH_ > 0 ? h * static_cast<float>(lastW_) / static_cast<float>(lastH_) : h;
    layout_ = table_layout::Fit(
        w, h, Board::instance ? Board::instance->layoutCards : std::vector<table_layout::Box>{});
    const float s = layout_.tableScale;
    node().transform.SetScale(s);
    if (!Board::instance) return;
    // The board's place is given from the window's centre.
    Transform& b = Board::instance->node().transform;
    const Vec3 table = node().transform.localPosition;
    // The board inherits the table's scale, so that is divided out: 1.2 in the window on a table
    // at 0.8 needs 1.5 here.
    b.SetScale(layout_.boardScale / s);
    b.localPosition.x = (cam.position.x + layout_.boardOrigin.x - table.x) / s;
    b.localPosition.y = (cam.position.y + layout_.boardOrigin.y - table.y) / s;
}

void Table::Update(float) {
    const Camera& cam = Engine::Get().camera();
    if (cam.pixelWidth() == lastW_ && cam.pixelHeight() == lastH_) return;
    OnResize(cam.pixelWidth(), cam.pixelHeight());
}

}  // namespace ks
