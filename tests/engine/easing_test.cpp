#include <gtest/gtest.h>

#include "engine/action.h"

namespace {

struct EasingCase {
    const char* name;
    float (*curve)(float);
    float at0, atHalf, at1;
};

// backOut(0.5) = 0.25 * (2.70158 * -0.5 + 1.70158) + 1: the curve has already passed its goal.
const EasingCase kCases[] = {
    {"sineOut", engine::ease::sineOut, 0.0f, 0.70710678f, 1.0f},
    {"exponentialOut", engine::ease::exponentialOut, 0.0f, 0.96875f, 1.0f},
    {"backOut", engine::ease::backOut, 0.0f, 1.0876975f, 1.0f},
};

TEST(Easing, CurvesAtStartMiddleAndEnd) {
    for (const EasingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(0.0f), c.at0, 1e-6f);
        EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-6f);
        // The end is exact, so an eased action lands precisely on its goal.
        EXPECT_EQ(c.curve(1.0f), c.at1);
    }
}

}  // namespace
