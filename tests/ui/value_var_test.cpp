/*
 * Checks the time-stepped values by feeding them fixed time steps and comparing where they stand
 * and whether Update reports a change. Speeds are in units per second, so the expected figures are
 * speed times elapsed time.
 */
#include "ui/value_var.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

constexpr float kFrame = 1.f / 60.f;

TEST(ValueVar, MovesTowardTargetAndStopsOnIt) {
    ValueVar v(0, 2);
    EXPECT_TRUE(v.Update(kFrame)) << "the first update always reports a change";
    EXPECT_FALSE(v.Update(kFrame));
    v.SetTargetValue(1);
    int frames = 0;
    while (v.Update(kFrame)) ++frames;
    EXPECT_EQ(v.value, 1.f);
    EXPECT_NEAR(frames, 30, 1);  // half a second at 2 per second
    // The second argument replaces the speed: 0.25 s at 4 per second takes the value from 1 down
    // to 0.
    v.SetTargetValue(-1, 4);
    v.Update(0.25f);
    EXPECT_FLOAT_EQ(v.value, 0);
    v.Update(10);
    EXPECT_FLOAT_EQ(v.value, -1) << "never passes the target";
    v.SetValue(3);
    EXPECT_TRUE(v.Update(kFrame)) << "SetValue makes the next update report a change";
    EXPECT_EQ(v.GetTargetValue(), 3);
}

TEST(ValueVarPulsar, SwingsUpInHalfASecondAndBackInOne) {
    ValueVarPulsar p(0, 2);
    p.SetTargetValue(1);
    float t = 0;
    float reachedOne = -1, backToZero = -1;
    for (int i = 0; i < 120; ++i) {
        p.Update(kFrame);
        t += kFrame;
        // The exact comparison works only if the value lands on its ends without overshooting. The
        // negative start marks "not seen yet", so just the first arrival is timed.
        if (reachedOne < 0 && p.value == 1) reachedOne = t;
        if (reachedOne > 0 && backToZero < 0 && p.value == 0) backToZero = t;
    }
    EXPECT_NEAR(reachedOne, 0.5f, kFrame + 1e-4f);
    EXPECT_NEAR(backToZero, 1.0f, kFrame + 1e-4f);
}

TEST(Value, ReportsMovementAndSetting) {
    Value v(0);
    EXPECT_TRUE(v.Update(kFrame)) << "changed after construction";
    EXPECT_FALSE(v.Update(kFrame));
    v.SetTargetValue(90, 180);
    EXPECT_TRUE(v.Update(0.25f));
    EXPECT_FLOAT_EQ(v.v, 45);
    v.SetValue(10);
    EXPECT_TRUE(v.Update(kFrame));
    // No movement here also shows that SetValue dropped the earlier target of 90.
    EXPECT_FALSE(v.Update(kFrame));
}

}  // namespace
}  // namespace ks
