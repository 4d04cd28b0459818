/*
 * Pairs each layout's name with the function that draws it and the order in which its tiles are
 * trimmed or added. DesignLayouts walks the list from first to last, runs each function on a fresh
 * sketch and hands the order to LayoutSketch::Fit. Position in the list matters as much as
 * content, because it gives both the layout's number and its random seed.
 */
#include "layout_catalogue.h"

#include "layout_designs.h"

namespace ks {

// The table is built on the first call and then shared, so the reference stays valid for the rest
// of the run.
const std::vector<LayoutDesign>& LayoutCatalogue() {
    using namespace designs;
    // Add new entries at the end. One inserted as the third entry would turn the old number 3 into
    // 4, seed it with 4 and so perhaps break its ties differently. TOP_CENTRE makes fitting work
    // on the middle of the highest layers, while TOP_EDGE trims from the rim and adds on the
    // lowest layers first.
    static const std::vector<LayoutDesign> catalogue = {
        {"Turtle", Turtle, TrimOrder::TOP_EDGE},
        {"Pyramid", Pyramid, TrimOrder::TOP_CENTRE},
        {"Step Pyramid", StepPyramid, TrimOrder::TOP_EDGE},
        {"Twin Pyramids", TwinPyramids, TrimOrder::TOP_CENTRE},
        {"Four Pyramids", FourPyramids, TrimOrder::TOP_EDGE},
        {"Ziggurat", Ziggurat, TrimOrder::TOP_CENTRE},
        {"Diamond", Diamond, TrimOrder::TOP_CENTRE},
        {"Triangle", Triangle, TrimOrder::TOP_EDGE},
        {"Arch Bridge", ArchBridge, TrimOrder::TOP_EDGE},
        {"Twin Bridges", TwinBridges, TrimOrder::TOP_EDGE},
        {"Viaduct", Viaduct, TrimOrder::TOP_EDGE},
        {"Suspension Bridge", SuspensionBridge, TrimOrder::TOP_EDGE},
        {"Rope Bridge", RopeBridge, TrimOrder::TOP_EDGE},
        {"Crossing", Crossing, TrimOrder::TOP_EDGE},
        {"Footbridges", Footbridges, TrimOrder::TOP_EDGE},
        {"Fortress", Fortress, TrimOrder::TOP_EDGE},
        {"Keep", Keep, TrimOrder::TOP_EDGE},
        {"Citadel", Citadel, TrimOrder::TOP_EDGE},
        {"Star Fort", StarFort, TrimOrder::TOP_EDGE},
        {"Gatehouse", Gatehouse, TrimOrder::TOP_EDGE},
        {"Watchtowers", Watchtowers, TrimOrder::TOP_EDGE},
        {"Battlements", Battlements, TrimOrder::TOP_EDGE},
        {"Castle", Castle, TrimOrder::TOP_EDGE},
        {"Crab", Crab, TrimOrder::TOP_EDGE},
        {"Butterfly", Butterfly, TrimOrder::TOP_EDGE},
        {"Fish", Fish, TrimOrder::TOP_EDGE},
        {"Cat", Cat, TrimOrder::TOP_EDGE},
        {"Owl", Owl, TrimOrder::TOP_EDGE},
        {"Elephant", Elephant, TrimOrder::TOP_EDGE},
        {"Snail", Snail, TrimOrder::TOP_EDGE},
        {"Frog", Frog, TrimOrder::TOP_EDGE},
        {"Beetle", Beetle, TrimOrder::TOP_EDGE},
        {"Bird", Bird, TrimOrder::TOP_EDGE},
        {"Letter K", LetterK, TrimOrder::TOP_EDGE},
        {"Letter S", LetterS, TrimOrder::TOP_EDGE},
        {"Letter H", LetterH, TrimOrder::TOP_EDGE},
        {"Letter X", LetterX, TrimOrder::TOP_EDGE},
        {"Letter T", LetterT, TrimOrder::TOP_EDGE},
        {"Letter O", LetterO, TrimOrder::TOP_EDGE},
        {"Letter M", LetterM, TrimOrder::TOP_EDGE},
        {"Square Spiral", SquareSpiral, TrimOrder::TOP_EDGE},
        {"Spiral", Spiral, TrimOrder::TOP_EDGE},
        {"Double Spiral", DoubleSpiral, TrimOrder::TOP_EDGE},
        {"Whirlpool", Whirlpool, TrimOrder::TOP_EDGE},
        {"Shell", Shell, TrimOrder::TOP_EDGE},
        {"Star", Star, TrimOrder::TOP_EDGE},
        {"Heart", Heart, TrimOrder::TOP_EDGE},
        {"Crown", Crown, TrimOrder::TOP_EDGE},
        {"Flower", Flower, TrimOrder::TOP_EDGE},
        {"Fields", Fields, TrimOrder::TOP_EDGE},
    };
    return catalogue;
}

}  // namespace ks
