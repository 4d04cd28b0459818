#include "engine/single_instance.h"

#include <gtest/gtest.h>

#include <memory>

namespace ks {
namespace {

struct ScreenThing : SingleInstance<ScreenThing> {
    ScreenThing() : SingleInstance(this) {}
};

struct RunThing : SingleInstance<RunThing> {
    RunThing() : SingleInstance(this, kClaimLater) {}
    bool Start() { return ClaimInstance(); }
};

TEST(SingleInstance, TheNewestScreenObjectIsTheInstanceUntilItGoes) {
    auto first = std::make_unique<ScreenThing>();
    EXPECT_EQ(ScreenThing::instance, first.get());
    auto second = std::make_unique<ScreenThing>();
    EXPECT_EQ(ScreenThing::instance, second.get());
    first.reset();  // an older object going away leaves the newer one in place
    EXPECT_EQ(ScreenThing::instance, second.get());
    second.reset();
    EXPECT_EQ(ScreenThing::instance, nullptr);
}

TEST(SingleInstance, ARunWideObjectKeepsTheFirstCopy) {
    RunThing first, second;
    EXPECT_EQ(RunThing::instance, nullptr);  // nothing is claimed before the start
    EXPECT_TRUE(first.Start());
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(first.Start());  // claiming again is harmless
    EXPECT_EQ(RunThing::instance, &first);
    {
        RunThing later;
        EXPECT_FALSE(later.Start());
    }
    EXPECT_EQ(RunThing::instance, &first);
}

}  // namespace
}  // namespace ks
