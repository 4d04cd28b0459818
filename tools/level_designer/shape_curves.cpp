// Shapes of turned cards: arches, rings, spirals, fans and wheels. Every one is mirrored
// about the centre line, and mirror pairs follow each other in the stacking order.
#include <algorithm>
#include <cmath>

#include "board_geometry.h"
#include "shape_builders.h"

namespace ks::design {

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) {
    return deg * kPi / 180;
}
double Deg(double rad) {
    return rad * 180 / kPi;
}

Params P(std::initializer_list<std::pair<const std::string, int>> items) {
    Params p;
    for (const auto& [k, v] : items) p[k] = std::to_string(v);
    return p;
}

// Cards of one side (x <= 0) with their mirror images, pair by pair; cards on the centre
// line stand alone.
void AddMirrored(const std::vector<ProtoCard>& side, std::vector<ProtoCard>& out) {
    for (const ProtoCard& c : side) {
        out.push_back(c);
        if (std::fabs(c.x) > 0.5) out.push_back(Mirror(c));
    }
}

}  // namespace

// Arches over the bottom of the board, each inner one a card shorter, so its cards fall
// between those of the arch around it. Cards stand along the arch (o=0, long side towards
// the centre) or lie along it (o=1). top=0 lays the inner arches over the outer ones,
// top=1 the other way round. pil adds a pillar of cards under both feet of the outer arch.
bool BuildArches(const Params& p, std::vector<ProtoCard>& out) {
    const int arches = IntParam(p, "k", 1), cards = IntParam(p, "m", 9),
              pillar = IntParam(p, "pil", 0);
    const double radius = IntParam(p, "R", 460), end = IntParam(p, "e", 0),
                 dr = IntParam(p, "dr", 105);
    const bool along = IntParam(p, "o", 0) != 0, outerOnTop = IntParam(p, "top", 0) != 0;
    if (arches < 1 || cards < 3) return false;
    std::vector<std::vector<ProtoCard>> rings;
    for (int i = 0; i < arches; ++i) {
        const int m = cards - i;
        const double r = radius - i * dr;
        if (m < 2 || r < 120) return false;
        std::vector<ProtoCard> left;
        for (int t = 0; t < (m + 1) / 2; ++t) {
            const double theta = 180 - end - t * (180 - 2 * end) / (m - 1);
            ProtoCard c{r * std::cos(Rad(theta)), -r * std::sin(Rad(theta)), 90 - theta};
            if (along) c.angle += 90;
            if (std::fabs(c.x) < 0.5) c.x = 0, c.angle = along ? 90 : 0;
            left.push_back(c);
        }
        std::vector<ProtoCard> arch;
        AddMirrored(left, arch);
        rings.push_back(arch);
    }
    if (outerOnTop) std::reverse(rings.begin(), rings.end());
    out.clear();
    if (pillar > 0) {
        // The pillars stand under the outer arch's feet.
        std::vector<ProtoCard> left;
        for (int q = 0; q < pillar; ++q) left.push_back({-radius, 80.0 + q * 56, 0});
        std::vector<ProtoCard> pillars;
        AddMirrored(left, pillars);
        if (outerOnTop)
            rings.insert(rings.begin(), pillars);
        else
            rings.push_back(pillars);
    }
    for (const auto& r : rings) out.insert(out.end(), r.begin(), r.end());
    return true;
}

std::vector<Params> ArchesVariants() {
    std::vector<Params> v;
    for (int top = 0; top <= 1; ++top)
        for (int along = 0; along <= 1; ++along)
            for (int e : {0, 12, 24})
                for (int pil : {0, 2})
                    for (int dr : {96, 120})
                        for (int k = 2; k <= 4; ++k)
                            for (int R = 380; R <= 640; R += 40)
                                for (int m = 5; m <= 15; ++m)
                                    v.push_back(P({{"k", k},
                                                   {"m", m},
                                                   {"R", R},
                                                   {"pil", pil},
                                                   {"e", e},
                                                   {"o", along},
                                                   {"dr", dr},
                                                   {"top", top}}));
    return v;
}

// A ring of cards pointing at its centre (o=1: lying along it), an optional inner ring
// that lies over the inner ends, and an optional card in the middle. twin=1 sets two rings
// side by side.
bool BuildRings(const Params& p, std::vector<ProtoCard>& out) {
    const int m = IntParam(p, "m", 8), inner = IntParam(p, "in", 0);
    const bool twin = IntParam(p, "twin", 0) != 0, centre = IntParam(p, "ctr", 0) != 0;
    const bool along = IntParam(p, "o", 0) != 0, outerOnTop = IntParam(p, "top", 0) != 0;
    const double radius = IntParam(p, "R", 260), innerRadius = IntParam(p, "R2", 150);
    if (m < 3) return false;
    const double cx = twin ? -(radius + kCardHeight / 2 + 30) : 0;
    std::vector<ProtoCard> ring;
    const auto addRing = [&](int count, double r, double start) {
        // From the top down both sides at once, so the ring reads the same in a mirror.
        std::vector<ProtoCard> cards;
        for (int t = 0; t < count; ++t) {
            const double theta = 90 + start + t * 360.0 / count;
            ProtoCard c{cx + r * std::cos(Rad(theta)), -r * std::sin(Rad(theta)), 90 - theta};
            if (along) c.angle += 90;
            cards.push_back(c);
        }
        std::stable_sort(cards.begin(), cards.end(),
                         [](const ProtoCard& a, const ProtoCard& b) { return a.y < b.y - 0.5; });
        ring.insert(ring.end(), cards.begin(), cards.end());
    };
    if (outerOnTop) {
        // Built from the middle out: the outer ring lies over the inner one.
        if (centre) ring.push_back({cx, 0, 0});
        if (inner >= 3) addRing(inner, innerRadius, 180.0 / inner);
        addRing(m, radius, 0);
    } else {
        addRing(m, radius, 0);
        if (inner >= 3) addRing(inner, innerRadius, 180.0 / inner);
        if (centre) ring.push_back({cx, 0, 0});
    }
    out.clear();
    if (!twin) {
        // A single ring is its own mirror image; keep its order.
        out = ring;
        return true;
    }
    for (const ProtoCard& c : ring) {
        out.push_back(c);
        out.push_back(Mirror(c));
    }
    return true;
}

std::vector<Params> RingsVariants() {
    std::vector<Params> v;
    for (int twin = 0; twin <= 1; ++twin)
        for (int top = 0; top <= 1; ++top)
            for (int along = 0; along <= 1; ++along)
                for (int ctr = 0; ctr <= 1; ++ctr)
                    for (int R = 170; R <= 300; R += 26)
                        for (int m = 6; m <= 14; ++m)
                            for (int in : {0, 4, 5, 6})
                                for (int R2 : {90, 130})
                                    if (in || R2 == 90)
                                        v.push_back(P({{"m", m},
                                                       {"R", R},
                                                       {"in", in},
                                                       {"R2", R2},
                                                       {"ctr", ctr},
                                                       {"twin", twin},
                                                       {"o", along},
                                                       {"top", top}}));
    return v;
}

// Spiral arms of cards opening from the middle: arms=2 or 3 turn about the centre, o=1
// lays the cards along the arm instead of pointing them at the centre. in=1 lays the inner
// turns over the outer ones (else the outer over the inner). twin=1 sets two mirrored
// spirals side by side.
bool BuildSpiral(const Params& p, std::vector<ProtoCard>& out) {
    const int n = IntParam(p, "n", 14), arms = IntParam(p, "arms", 1);
    const double step = IntParam(p, "s", 100), start = IntParam(p, "a", 90),
                 grow = IntParam(p, "b", 130);
    const bool twin = IntParam(p, "twin", 0) != 0, innerOnTop = IntParam(p, "in", 1) != 0;
    const bool along = IntParam(p, "o", 0) != 0;
    if (n < 2 || arms < 1) return false;
    const double cx = twin ? -440 : 0;
    // Cards of all arms, with their distance from the centre for the stacking order.
    std::vector<std::pair<double, ProtoCard>> placed;
    for (int arm = 0; arm < arms; ++arm) {
        double phi = 0;
        for (int k = 0; k < n; ++k) {
            const double r = start + grow * phi / (2 * kPi);
            // The spiral turns counter-clockwise on the board from the top.
            const double a = -kPi / 2 - phi - arm * 2 * kPi / arms;
            placed.push_back(
                {r + k * 1e-3,
                 {cx + r * std::cos(a), r * std::sin(a), Deg(a) + 90 + (along ? 90 : 0)}});
            // Walk on along the curve by `step` (small steps keep the spacing even).
            double walked = 0;
            while (walked < step) {
                const double rr = start + grow * phi / (2 * kPi);
                const double d = 0.002;
                const double dr = grow / (2 * kPi) * d;
                walked += std::sqrt(rr * rr * d * d + dr * dr);
                phi += d;
            }
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [innerOnTop](const auto& a, const auto& b) {
        return innerOnTop ? a.first > b.first : a.first < b.first;
    });
    out.clear();
    for (const auto& [r, c] : placed) {
        out.push_back(c);
        if (twin) out.push_back(Mirror(c));
    }
    return true;
}

std::vector<Params> SpiralVariants() {
    std::vector<Params> v;
    for (int twin = 0; twin <= 1; ++twin)
        for (int arms = 1; arms <= 3; ++arms)
            for (int along = 0; along <= 1; ++along)
                for (int in = 0; in <= 1; ++in)
                    for (int s : {100, 140, 160})
                        for (int a : {90, 150})
                            for (int b : {100, 140})
                                for (int n = 3; n <= 16; ++n)
                                    v.push_back(P({{"n", n},
                                                   {"s", s},
                                                   {"a", a},
                                                   {"b", b},
                                                   {"twin", twin},
                                                   {"in", in},
                                                   {"arms", arms},
                                                   {"o", along}}));
    return v;
}

// Fans of cards held in a hand (turned about a point below them), or wheels of cards
// turned about their hub (wheel=1). g fans stand side by side; the middle one opens both
// ways with its centre card on top, the side ones open towards the middle.
bool BuildFans(const Params& p, std::vector<ProtoCard>& out) {
    const int groups = IntParam(p, "g", 3), f = IntParam(p, "f", 5);
    const double step = IntParam(p, "st", 14), pivot = IntParam(p, "pr", 90);
    const bool wheel = IntParam(p, "wheel", 0) != 0;
    const double gap = IntParam(p, "gap", 30);
    if (groups < 1 || f < 2) return false;
    std::vector<ProtoCard> fan;
    for (int t = 0; t < f; ++t) {
        const double alpha = wheel ? t * 360.0 / f : (t - (f - 1) / 2.0) * step;
        fan.push_back({pivot * std::sin(Rad(alpha)), -pivot * std::cos(Rad(alpha)), alpha});
    }
    if (!wheel) OutsideIn(fan);
    // Width of one group, from its outline corners.
    double lo = 1e9, hi = -1e9;
    for (const ProtoCard& c : fan) {
        Outline o;
        o.x = c.x;
        o.y = c.y;
        o.angle = c.angle;
        for (const Point& q : o.Corners()) lo = std::min(lo, q.x), hi = std::max(hi, q.x);
    }
    const double pitch = hi - lo + gap;
    out.clear();
    // tiers=2 adds a second row of fans, one fewer, lower down and between the first ones,
    // lying over their feet.
    const int tiers = IntParam(p, "tiers", 1);
    const double drop = IntParam(p, "drop", 200);
    for (int tier = 0; tier < tiers; ++tier) {
        const int count = groups - tier;
        const double mid = (count - 1) / 2.0;
        for (int j = 0; j < (count + 1) / 2; ++j) {
            const double cx = (j - mid) * pitch;
            std::vector<ProtoCard> group;
            for (const ProtoCard& c : fan) group.push_back({c.x + cx, c.y + tier * drop, c.angle});
            if (std::fabs(cx) < 0.5) {
                out.insert(out.end(), group.begin(), group.end());
                continue;
            }
            // A side fan opens away from the edge: the card nearest the middle lies on top.
            if (!wheel)
                std::stable_sort(
                    group.begin(), group.end(),
                    [](const ProtoCard& a, const ProtoCard& b) { return a.angle < b.angle; });
            AddMirrored(group, out);
        }
    }
    return true;
}

std::vector<Params> FansVariants() {
    std::vector<Params> v;
    for (int tiers = 1; tiers <= 2; ++tiers)
        for (int drop : {190, 240})
            for (int wheel = 0; wheel <= 1; ++wheel)
                for (int pr : {60, 80, 100, 140})
                    for (int st : {10, 14, 18, 24})
                        for (int g = 2; g <= 7; ++g)
                            for (int f = 3; f <= 7; ++f) {
                                if (wheel && st != 10) continue;
                                if (tiers == 1 && drop != 190) continue;
                                v.push_back(P({{"g", g},
                                               {"f", f},
                                               {"st", st},
                                               {"pr", pr},
                                               {"wheel", wheel},
                                               {"tiers", tiers},
                                               {"drop", drop}}));
                            }
    return v;
}

}  // namespace ks::design
