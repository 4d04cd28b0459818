/*
 * Shows the strike, lightning and shuffle effects on the table node, and does the exchange of card
 * values behind the shuffle. Strike and Lightning spawn short-lived sprites and leave their motion
 * to effects::Animate; their SVG images are built once and kept. Shuffle hands its cards to a
 * ShuffleRun, which gathers them, calls ExchangeValues while they are together and lays them back
 * where they were. Without a table the visuals are skipped, but Strike and Shuffle still call
 * their callbacks, so game steps that wait on them go on.
 */
#include "maingame/power_up_effects.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/svg.h"
#include "engine/curves.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/random.h"
#include "maingame/table.h"
#include "maingame/table_effects.h"

namespace ks {

namespace {

ImageRef SparkImage() {
    static ImageRef img = [] {
        svg::Document d(100, 100);
        d.Defs(svg::RadialGradient("sp", 0.5, 0.5, 0.5,
                                   {{0, "#ffffff"}, {0.35, "#fff3a0"}, {1, "#ffb000"}}));
        d.Add(svg::Circle(50, 50, 46, {{"fill", "#ffd040"}, {"opacity", "0.25"}}));
        d.Add(
            svg::Polygon("50,4 60,40 96,50 60,60 50,96 40,60 4,50 40,40", {{"fill", "url(#sp)"}}));
        return Image::FromSvg("pu-spark", d.str());
    }();
    return img;
}

// A bolt along x, from the left edge to the right, in a 400 x 80 box.
ImageRef BoltImage(int variant) {
    // One slot for even variants and one for odd. The generator below is seeded from the variant,
    // so a bolt does not depend on the game's own random numbers.
    static ImageRef imgs[2];
    ImageRef& img = imgs[variant & 1];
    if (img) return img;
    std::string path = "M0 40";
    Random r(0x6c69u + static_cast<unsigned>(variant));
    // Fifteen knees, at x = 25 to 375, between fixed ends at height 40. Heights from 12 to 68 keep
    // the outer stroke, which reaches 7 to either side of the line, inside the 80-high box.
    for (int x = 25; x < 400; x += 25)
        path += " L" + std::to_string(x) + " " + std::to_string(r.Range(12, 68));
    path += " L400 40";
    svg::Document d(400, 80);
    d.Add(svg::Path(path, {{"fill", "none"},
                           {"stroke", "#7fd8ff"},
                           {"stroke-width", "14"},
                           {"opacity", "0.45"},
                           {"stroke-linejoin", "round"}}));
    // Drawn second so that the thin white core lies over the wide, faint blue stroke.
    d.Add(svg::Path(path, {{"fill", "none"},
                           {"stroke", "#ffffff"},
                           {"stroke-width", "5"},
                           {"stroke-linejoin", "round"}}));
    img = Image::FromSvg("pu-bolt-" + std::to_string(variant & 1), d.str());
    return img;
}

Node* TableNode() {
    return Table::instance ? &Table::instance->node() : nullptr;
}

// The shuffle under way: cards gathered, exchanged and laid back.
class ShuffleRun : public Behaviour {
  public:
    // What a card needs to get back: its parent, with position and scale relative to that parent,
    // and its state. from is the same place in table space, where the flight starts.
    struct Entry {
        NodeRef node;
        Node* parent = nullptr;
        Vec3 local, from;
        Vec2 scale{1, 1};
        CardState state = CardState::NONE;
    };
    std::vector<Entry> entries;
    Vec3 at;
    Random* random = nullptr;
    std::function<void()> onDone;
    int phase = 0;  // 0 gathering, 1 waiting, 2 laying back
    float per = 0, wait = 0.2f;

    // Puts the cards at progress p of their curve, 0 at their own places and 1 at the gathering
    // point. Laying back runs p from 1 down to 0, so the cards retrace the same path. Cards
    // destroyed on the way are skipped.
    void Place(float p) {
        const float e = Ease(p);
        for (Entry& en : entries) {
            Node* n = en.node.get();
            if (!n) continue;
            const Vec3 lift{0, 2.5f, 0};
            n->transform.localPosition =
                Cubic(en.from, en.from + lift, at + lift, {at.x, at.y, en.from.z - 2}, e);
        }
    }

    void Update(float dt) override {
        if (phase == 0) {
            per = std::min(1.f, per + dt);
            Place(per);
            if (per >= 1) {
                CardList cards;
                for (Entry& en : entries)
                    if (Node* n = en.node.get())
                        if (Card* c = n->Get<Card>()) cards.push_back(c);
                // The values change only when all cards have reached the gathering point, so no
                // card changes its face in mid-flight.
                power_up_effects::ExchangeValues(cards, *random,
                                                 power_up_effects::kShuffleExchanges);
                phase = 1;
            }
        } else if (phase == 1) {
            wait -= dt;
            if (wait <= 0) phase = 2;
        } else {
            per = std::max(0.f, per - dt);
            Place(per);
            if (per > 0) return;
            for (Entry& en : entries) {
                Node* n = en.node.get();
                if (!n) continue;
                // The parent comes first, because the recorded position and scale are relative to
                // it; writing them afterwards also overrides whatever the change of parent left in
                // the transform.
                if (en.parent) n->SetParent(*en.parent);
                n->transform.localPosition = en.local;
                n->transform.scale = en.scale;
                if (Card* c = n->Get<Card>()) c->SetState(en.state);
            }
            entries.clear();
            // The callback is moved to a local because Destroy may take this object with it.
            // Clearing enabled keeps the finished run from being updated again should the removal
            // come later. The callback runs last, with the cards back in place.
            auto done = std::move(onDone);
            enabled = false;
            Engine::Get().Destroy(&node());
            if (done) done();
        }
    }
};

}  // namespace

namespace power_up_effects {

void Strike(Vec3 from, Vec3 to, std::function<void()> onArrive) {
    Node* table = TableNode();
    if (!table) {
        if (onArrive) onArrive();
        return;
    }
    // The removal's glow waits at the card while the spark travels there.
    Node& glow = effects::Spawn(*table, "StrikeGlow", SparkImage(), {1.6f, 1.6f}, {to.x, to.y, -4},
                                0, "Effects");
    effects::Animate(glow, kStrikeTravel + kStrikeLinger, [](Node& n, float t) {
        n.transform.rotation = 180 * t;
        // Half a sine wave: the glow starts at 0, peaks at 0.6 halfway through its time and is
        // back at 0 when it ends.
        if (Sprite* s = n.sprite()) s->alpha = 0.6f * std::sin(3.14159f * t);
    });
    Node& spark = effects::Spawn(*table, "Strike", SparkImage(), {0.8f, 0.8f}, from, 0, "Effects");
    const Vec3 c1{from.x, from.y + 4, -4}, c2{to.x + 3, to.y + 3, -4};
    // Shared so that copies of the arrival lambda refer to one callback instead of copying what it
    // captured.
    auto arrive = std::make_shared<std::function<void()>>(std::move(onArrive));
    effects::Animate(
        spark, kStrikeTravel,
        [from, to, c1, c2](Node& n, float t) {
            n.transform.localPosition = Cubic(from, c1, c2, {to.x, to.y, -4}, Ease(t));
            n.transform.rotation = 540 * t;
            n.transform.SetScale(1 + 0.4f * std::sin(3.14159f * t));
        },
        [arrive, to] {
            if (*arrive) (*arrive)();
            // Looked up again, not captured at launch: the table may have gone during the flight
            // or in the callback just run.
            if (Node* t = TableNode()) {
                Node& stay = effects::Spawn(*t, "StrikeStay", SparkImage(), {1.1f, 1.1f},
                                            {to.x, to.y, -4}, 0, "Effects");
                effects::Vanish(stay, kStrikeLinger, 1, 0.8f);
            }
        });
}

void Lightning(Vec3 from, Vec3 to) {
    Node* table = TableNode();
    if (!table) return;
    // The bolt image runs along x, so it is stretched to the distance, centred on the midpoint and
    // turned to the direction. From (0, 0) to (3, 4) that gives length 5, midpoint (1.5, 2) and
    // about 53 degrees.
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx) * 180 / 3.14159265f;
    const Vec3 mid{(from.x + to.x) / 2, (from.y + to.y) / 2, -4};
    for (int k = 0; k < 2; ++k) {
        Node& bolt =
            effects::Spawn(*table, "Lightning", BoltImage(k), {len, 0.7f}, mid, angle, "Effects");
        // Hidden until its animation first sets the alpha; otherwise it could show at full
        // strength before that.
        if (Sprite* s = bolt.sprite()) s->alpha = 0;
        effects::Animate(
            bolt, 0.7f,
            [k](Node& n, float t) {
                // Two bolts take turns, as a flicker, and fade together.
                const bool on = (static_cast<int>(t * 10) + k) % 2 == 0;
                // At t = 0.25 the tenth is 2, so bolt 0 is on with alpha 0.94 and bolt 1 is dimmed
                // to 0.23; in the next tenth they swap.
                if (Sprite* s = n.sprite()) s->alpha = (on ? 1.f : 0.25f) * (1 - t * t);
            },
            {}, 0.05f * static_cast<float>(k));
    }
}

void ExchangeValues(const CardList& cards, Random& random, int exchanges) {
    CardList valued;
    for (Card* c : cards)
        if (!c->isAlwaysFront()) valued.push_back(c);
    // With a single card the search for a different partner below would never end.
    if (valued.size() < 2) return;
    const int n = static_cast<int>(valued.size());
    for (int i = 0; i < exchanges; ++i) {
        Card* a = valued[static_cast<size_t>(random.Range(0, n))];
        Card* b = a;
        while (b == a) b = valued[static_cast<size_t>(random.Range(0, n))];
        // Rank and suit move as a pair, so the set of cards in play stays the same and only their
        // places change.
        std::swap(a->seq, b->seq);
        std::swap(a->color, b->color);
    }
    // Images are refreshed once after all the swaps, since a card may have changed hands several
    // times.
    for (Card* c : valued) c->UpdateAllImages();
}

// The run keeps a pointer to random and uses it when the cards have gathered, so the generator
// must outlive this call. An empty list still runs through the phases and then calls onDone.
void Shuffle(const CardList& cards, Vec3 at, Random& random, std::function<void()> onDone) {
    Node* table = TableNode();
    if (!table) {
        ExchangeValues(cards, random, kShuffleExchanges);
        if (onDone) onDone();
        return;
    }
    Node& n = table->AddChild("ShuffleEffect");
    ShuffleRun& run = n.Add<ShuffleRun>();
    run.at = at;
    run.random = &random;
    run.onDone = std::move(onDone);
    for (Card* c : cards) {
        ShuffleRun::Entry e;
        e.node = NodeRef(&c->node());
        e.parent = c->node().parent();
        e.local = c->node().transform.localPosition;
        e.scale = c->node().transform.scale;
        e.from = c->TablePosition();
        e.state = c->state;
        // The entry is filled before this line because SetState and PlaceOnTable change what it
        // has to remember.
        c->SetState(CardState::SHUFFLE);
        Table::PlaceOnTable(*c, e.from);
        run.entries.push_back(std::move(e));
    }
}

}  // namespace power_up_effects

}  // namespace ks
