/*
 * Builds small node trees in memory and checks the positions, pointer hits and draw lists that
 * come out of them. Hit tests and draw lists rank nodes by the same three things, layer, then
 * depth, then place in the tree, so what is drawn last is also what the pointer finds first. The
 * layer list is global state: an environment fills it before the tests run, and a test that
 * replaces it has to put it back.
 */
#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/layers.h"
#include "engine/node.h"
#include "engine/pointer_dispatcher.h"

namespace ks {
namespace {

// The layers these cases name, in the order the game gives them.
struct NamedLayers : ::testing::Environment {
    void SetUp() override { SetDrawLayers({"Background", "Default", "game", "UI"}); }
};
// Registered while statics are initialised, so the layers are set before the first test.
// Googletest takes ownership of the environment, so nothing here deletes it.
const auto* const kNamedLayers = ::testing::AddGlobalTestEnvironment(new NamedLayers);

TEST(DrawLayers, UnknownNamesGoToDefaultAndDefaultIsAlwaysThere) {
    // The layer list is shared by the whole program, and later tests need the names set up above,
    // so it is saved here and restored at the end.
    const std::vector<std::string> before = DrawLayers();
    SetDrawLayers({"Back", "Front"});
    // A list given without Default gets it put in front, which is why Front, second in the call,
    // has index 2.
    EXPECT_EQ(DrawLayers(), (std::vector<std::string>{"Default", "Back", "Front"}));
    EXPECT_EQ(LayerIndex("Front"), 2);
    EXPECT_EQ(LayerIndex("NoSuchLayer"), LayerIndex("Default"));
    SetDrawLayers(before);
}

TEST(Node, WorldTransformFollowsTheParentChain) {
    Node root("root");
    root.transform.localPosition = {2, 1, 3};
    root.transform.rotation = 90;
    root.transform.scale = {2, 2};
    Node& child = root.AddChild("child");
    child.transform.localPosition = {1, 0, -1};
    const Vec3 w = child.WorldPosition();
    // (1,0) scaled by 2 then turned 90 degrees counter-clockwise is (0,2), plus (2,1).
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    // Depth simply adds up along the chain, 3 + (-1) = 2; the two-dimensional scale does not touch
    // it.
    EXPECT_FLOAT_EQ(w.z, 2);
    // Setting a world position has to undo the parent's transform. For the world origin the local
    // position must come out as (-0.5, 1, -3): take off (2,1), turn back 90 degrees, halve.
    child.SetWorldPosition({0, 0, 0});
    EXPECT_NEAR(child.WorldPosition().x, 0, 1e-5);
    EXPECT_NEAR(child.WorldPosition().y, 0, 1e-5);
    EXPECT_NEAR(child.WorldPosition().z, 0, 1e-5);
}

TEST(Node, ReparentKeepsWorldPositionWhenAsked) {
    Node root("root");
    Node& a = root.AddChild("a");
    a.transform.localPosition = {5, 0, 0};
    Node& b = root.AddChild("b");
    b.transform.localPosition = {-3, 2, 0};
    Node& item = a.AddChild("item");
    item.transform.localPosition = {1, 1, 0};
    // With true the local position is recomputed for the new parent: the item stays at (6,1) in
    // the world, which is (9,-1) as seen from b.
    item.SetParent(b, true);
    EXPECT_EQ(item.parent(), &b);
    EXPECT_NEAR(item.WorldPosition().x, 6, 1e-5);
    EXPECT_NEAR(item.WorldPosition().y, 1, 1e-5);
    EXPECT_EQ(root.Find("b/item"), &item);
    EXPECT_EQ(root.Find("a/item"), nullptr);
}

struct HitCase {
    const char* name;
    float rotation;
    Vec2 scale;
    Vec2 point;
    bool hit;
};

// The box reaches 1 sideways and 0.5 up and down from its centre, before the node's turn and
// scale. Turned 45 degrees, the offset (0.9,-0.45) becomes about (0.32,-0.95) in the box's own
// axes, past the 0.5 limit, while (0.6,0.6) becomes about (0.85,0) and is inside. A zero scale has
// no inverse, so it must miss even at the exact centre.
TEST(BoxCollider, HitsRespectRotationAndScale) {
    // A 2 x 1 box at (10, 0).
    const HitCase cases[] = {
        {"inside, plain", 0, {1, 1}, {10.9f, 0.4f}, true},
        {"outside the short side, plain", 0, {1, 1}, {10.f, 0.6f}, false},
        {"turned 90: tall now", 90, {1, 1}, {10.f, 0.9f}, true},
        {"turned 90: no longer wide", 90, {1, 1}, {10.9f, 0.f}, false},
        {"scaled 3x wide", 0, {3, 1}, {12.9f, 0.f}, true},
        {"scaled 3x wide, beyond", 0, {3, 1}, {13.1f, 0.f}, false},
        {"turned 45: a corner of the unturned box is out", 45, {1, 1}, {10.9f, -0.45f}, false},
        {"same corner, unturned", 0, {1, 1}, {10.9f, -0.45f}, true},
        {"turned 45: along the long axis", 45, {1, 1}, {10.6f, 0.6f}, true},
        {"zero scale never hits", 0, {0, 0}, {10.f, 0.f}, false},
    };
    for (const HitCase& c : cases) {
        Node n("box");
        n.transform.localPosition = {10, 0, 0};
        n.transform.rotation = c.rotation;
        n.transform.scale = c.scale;
        n.AddCollider({2, 1});
        EXPECT_EQ(n.collider()->Contains(n, c.point), c.hit) << c.name;
    }
}

TEST(PointerDispatcher, TopmostColliderWins) {
    Node root("root");
    // The boxes are all 4 x 4 and centred on the origin, so (0,0) lies in each of them and only
    // the ranking decides.
    auto box = [&](const char* name, const char* layer, float depth) -> Node& {
        Node& n = root.AddChild(name);
        n.SetLayer(layer);
        n.transform.localPosition.z = depth;
        n.AddCollider({4, 4});
        return n;
    };
    Node& far = box("far", "game", 1);
    Node& near = box("near", "game", -1);
    // A smaller z is nearer to the viewer, so -1 beats 1.
    EXPECT_EQ(PointerDispatcher::HitTest({&root}, {0, 0}), &near);
    Node& ui = box("ui", "UI", 5);  // a later layer wins over any depth
    EXPECT_EQ(PointerDispatcher::HitTest({&root}, {0, 0}), &ui);
    // A disabled collider and an inactive node are both passed over, and the hit falls through to
    // the next in rank.
    ui.collider()->enabled = false;
    EXPECT_EQ(PointerDispatcher::HitTest({&root}, {0, 0}), &near);
    near.SetActive(false);
    EXPECT_EQ(PointerDispatcher::HitTest({&root}, {0, 0}), &far);
    // Same layer and depth: the one later in the tree (drawn last) wins.
    Node& twin = box("twin", "game", 1);
    EXPECT_EQ(PointerDispatcher::HitTest({&root}, {0, 0}), &twin);
    EXPECT_EQ(PointerDispatcher::HitTest({&root}, {3, 3}), nullptr);
}

TEST(DrawList, OrderIsLayerThenDepthFarToNearThenTree) {
    Node root("root");
    auto sprite = [&](const char* name, const char* layer, float depth) {
        Node& n = root.AddChild(name);
        // An empty name means SetLayer is not called; as the root has no layer either, the sprite
        // counts as Default.
        if (*layer) n.SetLayer(layer);
        n.transform.localPosition.z = depth;
        n.AddSprite();
    };
    sprite("ui", "UI", 0);
    sprite("near-card", "game", -2);
    sprite("far-card", "game", 3);
    sprite("back", "Background", -100);
    sprite("default", "", 0);
    sprite("twin-a", "game", 0);
    sprite("twin-b", "game", 0);
    DrawList list;
    uint32_t order = 0;
    // The counter goes in by reference and numbers the items in tree order, which settles ties
    // such as twin-a and twin-b.
    CollectDrawItems(root, list, order);
    SortDrawList(list);
    std::vector<std::string> names;
    // Items carry no node name, so each is traced back to its node by comparing sprite pointers.
    for (const DrawItem& it : list.items) {
        for (const auto& c : root.children())
            if (c->sprite() == it.sprite) names.push_back(c->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"back", "default", "far-card", "twin-a", "twin-b",
                                               "near-card", "ui"}));
}

TEST(DrawList, ChildrenInheritTheLayerAndHiddenThingsAreLeftOut) {
    Node root("root");
    Node& panel = root.AddChild("panel");
    panel.SetLayer("UI");
    panel.AddChild("label").AddText("hello", 0.4f);
    panel.AddChild("empty").AddText("", 0.4f);
    panel.AddChild("faded").AddSprite().alpha = 0;
    Node& off = panel.AddChild("off");
    off.AddSprite();
    off.SetActive(false);
    DrawList list;
    uint32_t order = 0;
    CollectDrawItems(root, list, order);
    // Only the label is left: empty text, zero alpha and an inactive node each keep an item out of
    // the list.
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].layer, LayerIndex("UI"));
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::TEXT);
}

TEST(DrawList, HashChangesWithWhatIsDrawnOnly) {
    Node root("root");
    Node& n = root.AddChild("n");
    n.AddSprite().color = Color::Hex(0x336699);
    // Collects afresh on each call, so the hash reflects the tree as it is at that moment.
    auto hash = [&] {
        DrawList l;
        uint32_t o = 0;
        CollectDrawItems(root, l, o);
        SortDrawList(l);
        return l.Hash();
    };
    const uint64_t a = hash();
    EXPECT_EQ(a, hash());
    n.transform.localPosition.x = 0.5f;
    const uint64_t b = hash();
    EXPECT_NE(a, b);
    n.name = "renamed";  // not drawn, so not seen
    EXPECT_EQ(b, hash());
    n.sprite()->alpha = 0.5f;
    EXPECT_NE(b, hash());
}

}  // namespace
}  // namespace ks
