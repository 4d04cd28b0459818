/*
 * Steps a value toward its target by speed times dt, landing on the target instead of passing it,
 * and returns whether the value changed.
 */
#include "ui/value_var.h"

namespace ks {

namespace {
float Toward(float value, float target, float step) {
    if (value < target) return value + step > target ? target : value + step;
    if (value > target) return value - step < target ? target : value - step;
    return value;
}
}  // namespace

void ValueVar::Step(float dt) {
    value = Toward(value, dValue, currSpeed * dt);
}

bool ValueVar::Update(float dt) {
    Step(dt);
    isValueChanged = value != lastValue;
    lastValue = value;
    return isValueChanged;
}

bool ValueVarPulsar::Update(float dt) {
    Step(dt);
    // The exact comparison works because Toward returns the target itself on arrival; a target of
    // 1 then becomes 0.
    if (value == dValue) dValue = 1 - dValue;
    isValueChanged = value != lastValue;
    lastValue = value;
    return isValueChanged;
}

bool Value::Update(float dt) {
    const float before = v;
    v = Toward(v, dv, speed * dt);
    const bool changed = v != before || isChanged;
    isChanged = false;
    return changed;
}

}  // namespace ks
