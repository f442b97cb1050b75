#pragma once
// Outlines of the image shapes as polygons, and the cuts that partial fills
// make of them. Points are in the element's own space (y down); angles in
// radians with 0 along +x and positive turning clockwise on screen.

#include <vector>

#include "engine/math/Rect.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Geometry.hpp"

namespace zt::engine::ui {

void RectOutline(const Rect& r, std::vector<PointF>& out);
void RoundedRectOutline(const Rect& r, const CornerRadii& radii, int segmentsPerCorner,
                        std::vector<PointF>& out);
void EllipseOutline(const Rect& r, int segments, std::vector<PointF>& out);

// Keeps the part of the polygon on the side of the line through `point` that
// `inside` points to (Sutherland-Hodgman against one half-plane).
void ClipHalfPlane(const std::vector<PointF>& in, PointF point, PointF inside,
                   std::vector<PointF>& out);

// The pie slice of a polygon seen from `centre`, from `startAngle` over `sweep`
// (negative: anticlockwise). Exact for outlines that every ray from the centre
// crosses once (convex shapes around their centre: rectangles, rounded
// rectangles, ellipses, regular polygons).
void RadialWedge(const std::vector<PointF>& in, PointF centre, float startAngle, float sweep,
                 std::vector<PointF>& out);

// Even-odd point-in-polygon test.
bool PolygonContains(const std::vector<PointF>& polygon, PointF p);

// Segments for a quarter circle of `pixels` radius on screen: smooth, not wasteful.
int ArcSegments(float pixels);

}  // namespace zt::engine::ui
