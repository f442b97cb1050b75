/*
 * Fills a convex outline with a material's colour while leaving parts of it out, either by a noise
 * threshold (dissolve) or by boxes (cut-out). Both draw functions read the material on each call,
 * settle the all-or-nothing cases themselves and pass DrawCells a `pick` function that decides
 * cell by cell whether to draw and in which colour. DrawCells lays a grid over the outline's
 * bounds, joins inner cells into row-wide rectangles and clips the cells at the border. The row
 * spans and the clipping both rely on the outline being convex, though it may wind either way. Two
 * helpers build circle and rounded rectangle outlines.
 */
#include "engine/effects/MaterialEffects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Canvas.hpp"

namespace zt::engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Positive when p is left of a->b; the outline may wind either way, so callers
// compare against the outline's own orientation.
float Cross(PointF a, PointF b, PointF p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Sums twice the signed area and keeps only its sign. The square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and gives 1; listed backwards it gives -1. Multiplying Cross by this sign makes inside
// points positive for both windings.
float Orientation(std::span<const PointF> poly) {
    float area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const PointF a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area >= 0 ? 1.0f : -1.0f;
}

// Sutherland-Hodgman: the part of `subject` inside the convex `clip`.
void ClipConvex(std::vector<PointF>& subject, std::span<const PointF> clip, float sign,
                std::vector<PointF>& scratch) {
    // Each pass cuts the subject by one edge of `clip` and feeds the result to the next; an empty
    // subject ends it early.
    for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const PointF a = clip[i], b = clip[(i + 1) % clip.size()];
        scratch.clear();
        for (std::size_t j = 0; j < subject.size(); ++j) {
            const PointF p = subject[j], q = subject[(j + 1) % subject.size()];
            const float dp = sign * Cross(a, b, p), dq = sign * Cross(a, b, q);
            // Points exactly on the edge count as inside, so a cell that shares a border with the
            // outline keeps its corners.
            if (dp >= 0) scratch.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                // The two signs differ here, so the divisor cannot be 0. With dp = 3 and dq = -1
                // the crossing lies at t = 0.75 from p to q.
                const float t = dp / (dp - dq);
                scratch.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
        }
        // Swapping reuses both buffers, so clipping many cells needs few allocations.
        subject.swap(scratch);
    }
}

// Needs at least one point; both draw functions turn away outlines with fewer than three before
// they get here.
RectF Bounds(std::span<const PointF> poly) {
    float x0 = poly[0].x, y0 = poly[0].y, x1 = x0, y1 = y0;
    for (const PointF& p : poly) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where a horizontal line at y crosses the convex outline: [left, right], empty
// (left > right) when it misses.
struct Span {
    float left, right;
};

Span SpanAt(std::span<const PointF> poly, float y) {
    // Starts inverted, so that any crossing narrows it to real values and a miss leaves left >
    // right.
    Span s{1e30f, -1e30f};
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const PointF a = poly[i], b = poly[(i + 1) % poly.size()];
        // An endpoint right on the line makes the product 0 and still counts as a crossing.
        if ((a.y - y) * (b.y - y) > 0) continue;  // both on one side
        // The edge lies along the line: both ends count, and the division below by b.y - a.y would
        // be by 0.
        if (a.y == b.y) {
            s.left = std::min({s.left, a.x, b.x});
            s.right = std::max({s.right, a.x, b.x});
            continue;
        }
        const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        s.left = std::min(s.left, x);
        s.right = std::max(s.right, x);
    }
    return s;
}

// Walks the noise cells over the outline's bounds and draws each cell `pick`
// gives a colour for. Cells wholly inside are merged into runs of one colour
// along a row (one rectangle each); cells on the edge are cut to the outline.
// Cells along each side: fewer at low quality.
std::int32_t CellsAt(const NoiseField& noise, Quality quality) {
    // The floor of 1 matters because callers divide by the result. A field of 64 cells with a step
    // of 4 gives 16 per side.
    return std::max<std::int32_t>(1, noise.Cells() / ProfileOf(quality).noiseStep);
}

template <typename Pick>
EffectStats DrawCells(Canvas& canvas, std::span<const PointF> outline, const NoiseField& noise,
                      Quality quality, Pick pick) {
    EffectStats stats;
    const RectF box = Bounds(outline);
    const std::int32_t n = CellsAt(noise, quality);
    // Coarser grids still sample the whole field: column x reads noise column x * step, which
    // stays below the field's cell count.
    const std::int32_t step = ProfileOf(quality).noiseStep;
    const float cw = box.w / static_cast<float>(n), ch = box.h / static_cast<float>(n);
    const float sign = Orientation(outline);
    std::vector<PointF> cell, scratch;
    // Cells share their edges exactly: with feathering every seam would show.
    const float feather = canvas.Feather();
    canvas.SetFeather(0);
    // Each row's bottom line is the next row's top line, so only one new span is computed per row.
    Span top = SpanAt(outline, box.y);
    for (std::int32_t y = 0; y < n; ++y) {
        const float py = box.y + static_cast<float>(y) * ch;
        const Span bottom = SpanAt(outline, py + ch);
        // Inside for the whole row height (convex: both edges of the band) ...
        const float innerLeft = std::max(top.left, bottom.left);
        // For lines spanning [2, 8] and [1, 9] the inner range is [2, 8] and the outer one [1, 9].
        // If one line misses the outline, its inverted span empties the inner range and the cells
        // of that row go through clipping instead.
        const float innerRight = std::min(top.right, bottom.right);
        // ... and touched at all (a vertex inside the band may stick out further).
        float outerLeft = std::min(top.left, bottom.left),
              outerRight = std::max(top.right, bottom.right);
        for (const PointF& v : outline) {
            if (v.y > py && v.y < py + ch) {
                outerLeft = std::min(outerLeft, v.x);
                outerRight = std::max(outerRight, v.x);
            }
        }
        top = bottom;
        float runStart = 0, runEnd = 0;
        // Starts at -2 because column 0 compares it with x - 1 = -1.
        std::int32_t runLast = -2;  // column of the run's last cell
        Color runColor{};
        bool inRun = false;
        // Draws the pending run as one rectangle. Without a run it does nothing, so it can be
        // called wherever a run might end.
        auto flush = [&] {
            if (!inRun) return;
            canvas.FillRect({runStart, py, runEnd - runStart, ch}, runColor);
            inRun = false;
        };
        for (std::int32_t x = 0; x < n; ++x) {
            const float px = box.x + static_cast<float>(x) * cw;
            Color color;
            // The range test comes first, so `pick` is asked only about cells that may touch the
            // outline. It judges the whole cell by its centre and one noise sample.
            if (px + cw < outerLeft || px > outerRight ||
                !pick(x, y, PointF{px + cw / 2, py + ch / 2}, noise.At(x * step, y * step),
                      color)) {
                flush();
                continue;
            }
            // Counts cells, not draw calls: a run of five adds 5 here but costs one FillRect.
            ++stats.cells;
            if (px >= innerLeft && px + cw <= innerRight) {
                if (inRun && color == runColor && runLast == x - 1) {
                    runEnd = px + cw;
                    runLast = x;
                } else {
                    flush();
                    inRun = true;
                    runStart = px;
                    runEnd = px + cw;
                    runLast = x;
                    runColor = color;
                }
                continue;
            }
            // A border cell ends the run, since it is drawn as a polygon of its own.
            flush();
            const PointF corners[4] = {{px, py}, {px + cw, py}, {px + cw, py + ch}, {px, py + ch}};
            cell.assign(std::begin(corners), std::end(corners));
            ClipConvex(cell, outline, sign, scratch);
            // The outer range is only a bound for the row, so a cell within it can still lie
            // outside the outline; its count is then taken back.
            if (cell.size() < 3) {
                --stats.cells;
                continue;
            }
            canvas.FillPolygon(cell, color);
            ++stats.clipped;
        }
        // A run that reaches the last column has nothing after it to end it and would otherwise be
        // lost.
        flush();
    }
    // Gives the canvas back the caller's feathering, which was set to 0 for the cells.
    canvas.SetFeather(feather);
    return stats;
}

}  // namespace

std::vector<PointF> CircleOutline(PointF centre, float radius, int segments) {
    // Fewer than three points enclose no area, and the draw functions would ignore such an
    // outline.
    segments = std::max(3, segments);
    std::vector<PointF> out;
    out.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // The first point is not repeated at the end, as users of an outline wrap round by index.
        // Four segments with radius 1 about the origin give (1,0), (0,1), (-1,0), (0,-1).
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return out;
}

std::vector<PointF> RoundedRectOutline(const RectF& rect, float radius, int segmentsPerCorner) {
    // Limited to half the shorter side so that opposite corners cannot overlap: a 100 by 40
    // rectangle asked for 30 gets 20.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    segmentsPerCorner = std::max(1, segmentsPerCorner);
    // The order must match the angles below: corner c sweeps from c * 90 to (c + 1) * 90 degrees,
    // and the first quarter points towards larger x and y. Another order would make the outline
    // cross itself.
    const PointF centres[4] = {{rect.x + rect.w - radius, rect.y + rect.h - radius},
                               {rect.x + radius, rect.y + rect.h - radius},
                               {rect.x + radius, rect.y + radius},
                               {rect.x + rect.w - radius, rect.y + radius}};
    std::vector<PointF> out;
    for (int c = 0; c < 4; ++c) {
        // Both ends of each arc are included, and the straight sides come from joining one arc's
        // end to the next one's start. Eight segments per corner make 36 points.
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            const float a = (static_cast<float>(c) +
                             static_cast<float>(i) / static_cast<float>(segmentsPerCorner)) *
                            kTwoPi / 4;
            out.push_back(
                {centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
        }
    }
    return out;
}

EffectStats DrawDissolved(Canvas& canvas, std::span<const PointF> outline, const Material& material,
                          const NoiseField& noise, Quality quality) {
    if (outline.size() < 3) return {};
    const float amount = std::clamp(material.GetFloat(material::kDissolve), 0.0f, 1.0f);
    const Color color = material.GetColor(material::kColor);
    if (amount <= 0) {
        canvas.FillPolygon(outline, color);  // whole: keep the smooth edge
        return {};
    }
    if (amount >= 1) return {};
    const float edge = std::clamp(material.GetFloat(material::kEdgeWidth, 0.06f), 0.0f, 1.0f);
    // Without an edge colour of its own the band takes the fill colour and does not show.
    const Color edgeColor = material.GetColor(material::kEdgeColor, color);
    // The front starts just before the lowest noise and ends past the highest.
    const float front = amount * (1 + edge) - edge;
    return DrawCells(canvas, outline, noise, quality,
                     [&](std::int32_t, std::int32_t, PointF, float v, Color& c) {
                         if (v < front) return false;
                         c = v < front + edge ? edgeColor : color;
                         return true;
                     });
}

EffectStats DrawCutOut(Canvas& canvas, std::span<const PointF> outline, const Material& material,
                       const NoiseField& noise, Quality quality) {
    if (outline.size() < 3) return {};
    const Color color = material.GetColor(material::kColor);
    const bool invert = material.GetFloat(material::kInvert) != 0;
    const int boxes = material.CutOutCount();
    // With no boxes nothing is cut, so the outline is drawn whole; inverted, only the inside of
    // boxes would remain, so nothing is drawn.
    if (boxes == 0) {
        if (!invert) canvas.FillPolygon(outline, color);  // nothing cut away
        return {};
    }
    const RectF bounds = Bounds(outline);
    // Takes the longer side of a cell, so the raggedness grows with the drawn size and with
    // coarser quality.
    const float cell = std::max(bounds.w, bounds.h) / static_cast<float>(CellsAt(noise, quality));
    // The noise pushes each box edge in or out by up to three cells.
    const float ragged = std::clamp(material.GetFloat(material::kNoise), 0.0f, 1.0f) * cell * 3;
    return DrawCells(canvas, outline, noise, quality,
                     [&](std::int32_t, std::int32_t, PointF p, float v, Color& c) {
                         // Maps noise 0..1 to -ragged..+ragged: with ragged 6, noise 0.75 widens
                         // the box by 3 on each side and noise 0.25 shrinks it by 3.
                         const float grow = ragged * (v - 0.5f) * 2;
                         bool inBox = false;
                         // One box that holds the cell's centre is enough, so overlapping boxes
                         // act as their union.
                         for (int i = 0; i < boxes && !inBox; ++i) {
                             const Rect& b = material.CutOutBox(i);
                             inBox = p.x >= b.x - grow && p.x <= b.x + b.w + grow &&
                                     p.y >= b.y - grow && p.y <= b.y + b.h + grow;
                         }
                         // Normally a cell inside a box is dropped; with invert set, a cell
                         // outside all boxes is dropped.
                         if (inBox != invert) return false;
                         c = color;
                         return true;
                     });
}

}  // namespace zt::engine
