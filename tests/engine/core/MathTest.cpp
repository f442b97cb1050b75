#include <gtest/gtest.h>

#include "engine/Transform.hpp"
#include "engine/math/Mat4.hpp"
#include "engine/math/Quat.hpp"

using namespace zt;
using namespace zt::engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(EngineMath, EulerTurnsAxesTheDocumentedWay) {
    struct Case {
        Vec3 euler;
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},   // yaw: east turns to south
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // north turns to east
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch: forward looks down
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // and up becomes north
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x then y: still looking down
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z first, then y
    };
    for (const Case& c : cases) {
        ExpectNear(Quat::FromEuler(c.euler).Rotate(c.in), c.out);
        ExpectNear(Mat4::Rotation(Quat::FromEuler(c.euler)).TransformVector(c.in), c.out);
    }
}

TEST(EngineMath, EulerRoundTripsThroughQuaternions) {
    const Vec3 angles[] = {{10, 20, 30}, {-45, 170, -120}, {89, 0, 0}, {0, -90, 45}, {30, 0, 179}};
    for (Vec3 e : angles) {
        const Quat q = Quat::FromEuler(e);
        const Quat back = Quat::FromEuler(q.ToEuler());
        // Same rotation (the angles may differ by a full turn).
        ExpectNear(back.Rotate({1, 2, 3}), q.Rotate({1, 2, 3}));
    }
}

TEST(EngineMath, InverseUndoesTrs) {
    const Mat4 m = Mat4::TRS({3, -2, 5}, Quat::FromEuler({30, 60, 10}), {2, 0.5f, 3});
    const Vec3 p{1, 2, 3};
    ExpectNear(m.Inverse().TransformPoint(m.TransformPoint(p)), p);
    ExpectNear((m * m.Inverse()).TransformPoint(p), p);
    // A singular matrix gives the identity instead of garbage.
    const Mat4 flat = Mat4::Scaling({1, 0, 1});
    ExpectNear(flat.Inverse().TransformPoint(p), p);
}

TEST(EngineMath, TransformKeepsFullTurnsInEulerAngles) {
    Transform t;
    t.eulerAngles = {0, 360, 0};
    ExpectNear(t.Rotation().Rotate({1, 0, 0}), {1, 0, 0});
    EXPECT_EQ(t.eulerAngles.y, 360.0f);
}
