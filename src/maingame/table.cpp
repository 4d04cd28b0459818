#include "maingame/table.h"

#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/card.h"

namespace ks {

Table::Table() : SingleInstance(this) {}
Table::~Table() = default;

void Table::PlaceOnTable(Card& card, Vec3 tablePosition) {
    Node& n = card.node();
    if (instance && n.parent() != &instance->node()) n.SetParent(instance->node());
    n.transform.localPosition = tablePosition;
}

void Table::OnResize(int widthPx, int heightPx) {
    const float aspect =
        heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1;
    node().transform.SetScale(Board::ScaleForAspect(aspect));
}

void Table::Update(float) {
    const Camera& cam = Engine::Get().camera();
    if (cam.pixelWidth() == lastW_ && cam.pixelHeight() == lastH_) return;
    lastW_ = cam.pixelWidth();
    lastH_ = cam.pixelHeight();
    OnResize(lastW_, lastH_);
}

}  // namespace ks
