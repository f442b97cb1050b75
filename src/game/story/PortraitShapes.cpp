/*
 * Builds each portrait outline as a list of points, joining hand-placed corners with sampled arcs,
 * and picks one by name. The order of the points is the order of the edges, so every arc has to
 * begin near the point before it and end near the one after. The outlines run clockwise with y up,
 * except the rays, which run the other way.
 */
#include "game/story/PortraitShapes.hpp"

#include <cmath>
#include <numbers>

namespace zt::game {
namespace {

using engine::PointF;
constexpr float kPi = std::numbers::pi_v<float>;

// Points along a circular arc, `from` to `to` degrees (either direction), end included.
void Arc(std::vector<PointF>& out, PointF centre, float radius, float from, float to,
         int steps = 16, float squash = 1.0f) {
    // Gives steps + 1 points, and steps must be at least 1 because it is the divisor. The squash
    // flattens only the height.
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
        out.push_back({centre.x + radius * std::cos(a), centre.y + squash * radius * std::sin(a)});
    }
}

std::vector<PointF> Bust() {
    // Shoulders rising to a neck, the head round on top.
    std::vector<PointF> p = {{-0.94f, -1.0f},  {-0.9f, -0.72f}, {-0.78f, -0.5f},
                             {-0.56f, -0.36f}, {-0.3f, -0.27f}, {-0.17f, -0.16f}};
    // Sweeps 312 degrees clockwise over the top, from about (-0.17, 0.02) just above the neck's
    // left side to its mirror point, leaving the bottom open for the neck.
    Arc(p, {0, 0.4f}, 0.42f, 246.0f, -66.0f, 40);
    for (const PointF q : {PointF{0.17f, -0.16f}, PointF{0.3f, -0.27f}, PointF{0.56f, -0.36f},
                           PointF{0.78f, -0.5f}, PointF{0.9f, -0.72f}, PointF{0.94f, -1.0f}})
        p.push_back(q);
    return p;
}

std::vector<PointF> Flame() {
    std::vector<PointF> p = {{0, 1}, {0.22f, 0.62f}, {0.45f, 0.28f}, {0.6f, -0.15f}};
    // Passes under the flame from about (0.59, -0.16) to (-0.59, -0.16). The arc's end stands in
    // for the left lower corner, so only two points follow.
    Arc(p, {0, -0.35f}, 0.62f, 18.0f, -198.0f, 24);
    for (const PointF q : {PointF{-0.45f, 0.28f}, PointF{-0.22f, 0.62f}}) p.push_back(q);
    return p;
}

std::vector<PointF> Beret() {
    // A flat, tilted disc with a little stalk on top.
    std::vector<PointF> p;
    // The two arcs lie on one ellipse, 1 wide and 0.42 high from its centre; the gap between 96
    // and 84 degrees holds the stalk.
    Arc(p, {0, 0}, 1.0f, 180.0f, 96.0f, 14, 0.42f);
    for (const PointF q : {PointF{-0.06f, 0.52f}, PointF{0.02f, 0.62f}, PointF{0.08f, 0.48f}})
        p.push_back(q);
    Arc(p, {0, 0}, 1.0f, 84.0f, -180.0f, 30, 0.42f);
    return p;
}

std::vector<PointF> Mortarboard() {
    // The square board seen from the front, on its band.
    return {{-0.42f, -0.5f}, {-0.42f, 0.0f}, {-1.0f, 0.2f},  {0.0f, 0.55f},
            {1.0f, 0.2f},    {0.42f, 0.0f},  {0.42f, -0.5f}, {0.0f, -0.62f}};
}

std::vector<PointF> Toque() {
    // A cook's hat: a puffed crown over a band.
    std::vector<PointF> p = {{-0.5f, -1.0f}, {-0.5f, -0.3f}};
    // Three puffs, left, middle and right, each starting close to where the last one ended: the
    // left ends near (-0.61, 0.53) and the middle starts near (-0.53, 0.56).
    Arc(p, {-0.46f, 0.12f}, 0.44f, 250.0f, 110.0f, 12);
    Arc(p, {0.0f, 0.42f}, 0.55f, 165.0f, 15.0f, 14);
    Arc(p, {0.46f, 0.12f}, 0.44f, 70.0f, -70.0f, 12);
    p.push_back({0.5f, -0.3f});
    p.push_back({0.5f, -1.0f});
    return p;
}

std::vector<PointF> Hair() {
    // Long hair falling behind the shoulders.
    std::vector<PointF> p;
    // A half circle over the top, from (-0.85, 0.15) to (0.85, 0.15), peaking at y = 1.
    Arc(p, {0, 0.15f}, 0.85f, 180.0f, 0.0f, 24);
    for (const PointF q :
         {PointF{0.88f, -0.5f}, PointF{0.8f, -1.0f}, PointF{-0.8f, -1.0f}, PointF{-0.88f, -0.5f}})
        p.push_back(q);
    return p;
}

std::vector<PointF> Lantern() {
    // Cap, glass cage, base.
    return {{-0.28f, 0.86f}, {0.28f, 0.86f},  {0.52f, 0.6f},    {0.44f, -0.68f},  {0.62f, -0.82f},
            {0.62f, -1.0f},  {-0.62f, -1.0f}, {-0.62f, -0.82f}, {-0.44f, -0.68f}, {-0.52f, 0.6f}};
}

std::vector<PointF> Rays() {
    std::vector<PointF> p;
    constexpr int kPoints = 12;
    // Tips and notches alternate every 15 degrees, starting with a tip straight up: i = 0 is at 90
    // degrees with radius 1, i = 1 at 105 with 0.58.
    for (int i = 0; i < kPoints * 2; ++i) {
        const float r = i % 2 == 0 ? 1.0f : 0.58f;
        const float a = (90.0f + 180.0f * static_cast<float>(i) / kPoints) * kPi / 180.0f;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

}  // namespace

// Names must match exactly, including case, and the outline is built anew on each call.
std::vector<PointF> PortraitOutline(std::string_view shape) {
    if (shape == "bust") return Bust();
    if (shape == "flame") return Flame();
    if (shape == "beret") return Beret();
    if (shape == "mortarboard") return Mortarboard();
    if (shape == "toque") return Toque();
    if (shape == "hair") return Hair();
    if (shape == "lantern") return Lantern();
    if (shape == "rays") return Rays();
    return {};
}

}  // namespace zt::game
