/*
 * Checks the easing functions as plain maths, with no engine loop. A table walks each listed curve
 * through its two ends, its midpoint, inputs outside 0..1 and a name round trip. A second test
 * compares the In and Out halves of a family with each other, so a wrong shape between the sampled
 * points of the table still shows up.
 */
#include <gtest/gtest.h>

#include "engine/Easing.hpp"

using zt::engine::Ease;
using zt::engine::Evaluate;

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHitsItsMidpoint) {
    struct Case {
        Ease ease;
        float mid;  // value at t = 0.5
    };
    // The midpoints follow from the formulas: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad 1 - 0.25 =
    // 0.75. Back and Elastic leave the 0..1 range on purpose, so a result must not be clamped to
    // it.
    const Case cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},    {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    // Guards the table against a lost row; a new curve needs a row here and a higher count.
    ASSERT_EQ(std::size(cases), 22u);
    for (const Case& c : cases) {
        const auto name = zt::engine::EaseName(c.ease);
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f) << name;
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 2e-5f) << name;
        // Outside 0..1 the curve holds its ends.
        EXPECT_EQ(Evaluate(c.ease, -0.3f), 0.0f) << name;
        EXPECT_EQ(Evaluate(c.ease, 1.7f), 1.0f) << name;
        // Close to the ends the value is close to them (no jump at the clamp).
        EXPECT_NEAR(Evaluate(c.ease, 0.999f), 1.0f, 0.05f) << name;
        EXPECT_NEAR(Evaluate(c.ease, 0.001f), 0.0f, 0.05f) << name;
        // ParseEase returns an optional, so this comparison also fails when the name is not
        // recognised.
        EXPECT_EQ(zt::engine::ParseEase(name), c.ease);
    }
    EXPECT_FALSE(zt::engine::ParseEase("Wobbly").has_value());
}

TEST(Easing, InAndOutMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},    {Ease::InCubic, Ease::OutCubic},
        {Ease::InSine, Ease::OutSine},    {Ease::InExpo, Ease::OutExpo},
        {Ease::InBack, Ease::OutBack},    {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce}};
    for (auto [in, out] : pairs) {
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
            // An Out curve is its In curve turned by half a circle: InQuad at 0.3 is 0.09, OutQuad
            // at 0.7 is 0.91, and 1 - 0.91 = 0.09.
            EXPECT_NEAR(Evaluate(in, t), 1 - Evaluate(out, 1 - t), 1e-5f)
                << zt::engine::EaseName(in) << " " << t;
        }
    }
}
