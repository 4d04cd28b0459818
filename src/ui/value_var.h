#pragma once
// Fading values: a current value that moves toward a target at a speed (units per second)
// once per frame and never passes it.

namespace ks {

class ValueVar {
  public:
    ValueVar(float start = 0, float speed = 1)
        : value(start), dValue(start), currSpeed(speed), lastValue(start - 1) {}

    float value, dValue, currSpeed, lastValue;
    bool isValueChanged = false;

    void SetValue(float v) {
        value = dValue = v;
        lastValue = v - 1;  // the next update reports a change
    }
    void SetTargetValue(float v) { dValue = v; }
    void SetTargetValue(float v, float speed) {
        dValue = v;
        currSpeed = speed;
    }
    void SetSpeed(float speed) { currSpeed = speed; }
    float GetTargetValue() const { return dValue; }
    // Moves by speed x frame time; true when the value differs from the previous update's.
    bool Update(float dt);
    // At its target, and reported so: updates change nothing until a new target.
    bool isAtRest() const { return value == dValue && value == lastValue; }

  protected:
    void Step(float dt);
};

// Swings between 0 and 1: each time it reaches its target, the target flips.
class ValueVarPulsar : public ValueVar {
  public:
    using ValueVar::ValueVar;
    bool Update(float dt);
};

// The same idea for angles and positions.
class Value {
  public:
    Value(float start = 0, float spd = 1) : v(start), dv(start), speed(spd) {}
    float v, dv, speed;
    bool isChanged = true;

    void SetValue(float x) {
        v = dv = x;
        isChanged = true;
    }
    void SetTargetValue(float x) { dv = x; }
    void SetTargetValue(float x, float spd) {
        dv = x;
        speed = spd;
    }
    void SetSpeed(float s) { speed = s; }
    // True when it moved this frame or was set since the last update.
    bool Update(float dt);
};

}  // namespace ks
