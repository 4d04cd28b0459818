#pragma once
// Stone buildings in elevation: curtain walls, round and square towers, windows, gates,
// bridges and stairs. Every call draws into a Sketch in picture coordinates; `yBase` is
// where a thing stands on the ground, `yTop` its highest edge.
#include "art/castles/castle_style.h"

namespace ks::art::castle {

struct Crenels {
    double merlon = 22, gap = 14, height = 20;
};

struct WallSpec {
    double x0 = 0, x1 = 0;
    double yTop = 0;   // top of the merlons (or of the wall when it has none)
    double yBase = 0;  // foot of the wall
    bool battlements = true;
    Crenels crenels;
    int slits = 0;         // arrow slits in a row halfway up
    bool cornice = true;   // a projecting course under the battlements
    double footSlope = 0;  // a battered foot this many pixels wide at each end
};
// Returns the y of the wall walk (the foot of the merlons).
double Wall(Sketch& s, const WallSpec& w, const Stone& st);

struct RoundTowerSpec {
    double cx = 0, r = 40;
    double yTop = 0;  // top of the merlons
    double yBase = 0;
    bool battlements = true;
    double parapet = 1.16;  // parapet radius as a share of r
    int windows = 2;        // arrow slits up the middle
    bool batter = true;     // a widening foot
    bool corbels = true;
};
// Returns the y where a roof would sit: the top of the parapet's solid ring.
struct TowerTop {
    double y = 0;       // top of the merlons
    double yWalk = 0;   // foot of the merlons
    double radius = 0;  // parapet half width
};
TowerTop RoundTower(Sketch& s, const RoundTowerSpec& t, const Stone& st);

struct SquareTowerSpec {
    double x0 = 0, x1 = 0;
    double yTop = 0, yBase = 0;
    double side = 18;  // visible width of the right-hand face
    bool battlements = true;
    Crenels crenels;
    int windowRows = 2, windowCols = 1;
    double windowW = 14, windowH = 34;
    unsigned glass = 0x2a3140;
    bool corbels = true;
};
TowerTop SquareTower(Sketch& s, const SquareTowerSpec& t, const Stone& st);

// An arched (or square-headed) window with a stone surround and a sill.
void Window(Sketch& s, double cx, double yTop, double w, double h, const Stone& st, unsigned glass,
            bool arched = true, bool mullion = false);
// A narrow cross-shaped arrow slit.
void ArrowSlit(Sketch& s, double cx, double yMid, double h, unsigned dark);

enum class GateKind { DOORS, PORTCULLIS, OPEN };
// An arched gateway with voussoirs, cut into a wall face that is already drawn.
void Gate(Sketch& s, double cx, double yBase, double w, double h, const Stone& st, GateKind kind,
          unsigned wood);

// A stone bridge deck from x0 to x1 with arches down to yFoot; the openings stay clear.
void ArchBridge(Sketch& s, double x0, double x1, double yDeck, double yFoot, int arches,
                const Stone& st, bool parapet = true);

// Steps rising from yBase to yTop, narrowing from wBase to wTop.
void Stairs(Sketch& s, double cx, double yTop, double yBase, double wTop, double wBase, int steps,
            const Stone& st);

// A stepped buttress against a wall.
void Buttress(Sketch& s, double cx, double yTop, double yBase, double w, const Stone& st);

}  // namespace ks::art::castle
