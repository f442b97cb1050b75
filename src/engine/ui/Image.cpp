/*
 * Draws a shape filled wholly or in part, with an optional stroke, and tests points against it.
 * Setters store a value and report the change; those for radii, polygon and sprite also switch the
 * shape, so the last one called wins. Draw sends a full fill to a direct canvas call, while a
 * partial fill builds an outline, clips it and fills what remains. Sprites are cropped instead.
 * The outline and clip buffers are overwritten by each use and carry nothing from one draw to the
 * next.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/ShapeOutline.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Angles start at the right-hand side. As y points down, growing angles turn clockwise on screen,
// which puts Bottom at +90 degrees and Top at -90.
float StartAngle(Origin360 origin) {
    switch (origin) {
        case Origin360::Bottom:
            return kPi / 2;  // y grows downwards
        case Origin360::Right:
            return 0;
        case Origin360::Top:
            return -kPi / 2;
        case Origin360::Left:
            return kPi;
    }
    return 0;
}
}  // namespace

void Image::SetShape(ImageShape shape) {
    if (shape == shape_) return;
    shape_ = shape;
    Changed();
}

void Image::SetCornerRadius(float radius) {
    SetCornerRadii(CornerRadii::All(radius));
}

void Image::SetCornerRadii(const CornerRadii& radii) {
    radii_ = radii;
    shape_ = ImageShape::RoundedRect;
    Changed();
}

void Image::SetPolygon(std::vector<Vec2> points) {
    polygon_ = std::move(points);
    shape_ = ImageShape::Polygon;
    Changed();
}

void Image::SetSprite(Sprite sprite) {
    sprite_ = sprite;
    shape_ = ImageShape::Sprite;
    Changed();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    Changed();
}

void Image::SetFillAmount(float amount) {
    // NaN would survive the clamp and differ from every stored amount, so it is dropped and the
    // old amount stays. Infinities clamp to 0 or 1.
    if (std::isnan(amount)) return;
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a == fillAmount_) return;
    fillAmount_ = a;
    Changed();
}

void Image::SetFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    // Stored as a plain number because its meaning depends on the fill method, which may be set
    // later.
    fillOrigin_ = origin;
    Changed();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == fillClockwise_) return;
    fillClockwise_ = clockwise;
    Changed();
}

void Image::SetFillCenter(bool on) {
    if (on == fillCenter_) return;
    fillCenter_ = on;
    Changed();
}

void Image::SetOutline(float width, Color color) {
    // A negative, infinite or NaN width becomes 0, which Draw takes as no outline.
    outlineWidth_ = std::isfinite(width) ? std::max(0.0f, width) : 0.0f;
    outlineColor_ = color;
    Changed();
}

void Image::BuildOutline(const Rect& rect, float deviceScale, std::vector<PointF>& out) const {
    switch (shape_) {
        case ImageShape::Rect:
        case ImageShape::Sprite:
            RectOutline(rect, out);
            break;
        case ImageShape::RoundedRect: {
            const float r =
                std::max({radii_.topLeft, radii_.topRight, radii_.bottomRight, radii_.bottomLeft});
            // The largest radius, in screen pixels, sets the number of segments for all four
            // corners, so curves stay smooth when the canvas is scaled up.
            RoundedRectOutline(rect, radii_, ArcSegments(r * deviceScale), out);
            break;
        }
        case ImageShape::Circle:
            // ArcSegments counts for a quarter turn, hence the factor of four.
            EllipseOutline(rect, 4 * ArcSegments(std::max(rect.w, rect.h) * 0.5f * deviceScale),
                           out);
            break;
        case ImageShape::Polygon:
            out.clear();
            for (const Vec2& p : polygon_) {
                // Polygon points are fractions of the rectangle: (0.5, 0) in a 200 x 100 rectangle
                // at (10, 20) becomes (110, 20).
                out.push_back({rect.x + p.x * rect.w, rect.y + p.y * rect.h});
            }
            break;
    }
}

void Image::Draw(UiDrawContext& context, const Rect& rect) {
    // Written as a negation so that NaN sizes are rejected along with zero and negative ones.
    if (!(rect.w > 0 && rect.h > 0)) return;
    const Color color = DrawColor();
    if (fillCenter_ && color.a > 0) {
        // A full amount takes the direct path whatever the method, and an amount of 0 draws no
        // fill. The outline below is drawn in either case.
        if (fillMethod_ == FillMethod::None || fillAmount_ >= 1) {
            DrawFull(context.canvas, rect, color);
        } else if (fillAmount_ > 0) {
            DrawPartial(context, rect, color);
        }
    }
    if (outlineWidth_ > 0) DrawOutline(context, rect);
}

void Image::DrawFull(Canvas& canvas, const Rect& rect, Color color) {
    switch (shape_) {
        case ImageShape::Rect:
            canvas.FillRect(ToRectF(rect), color);
            break;
        case ImageShape::RoundedRect:
            canvas.FillRoundedRect(ToRectF(rect), radii_, color);
            break;
        case ImageShape::Circle:
            canvas.FillEllipse({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, rect.w * 0.5f,
                               rect.h * 0.5f, color);
            break;
        case ImageShape::Polygon:
            if (polygon_.size() >= 3) {
                // The scale affects only arcs, and a polygon has none, so 1 will do.
                BuildOutline(rect, 1, outline_);
                canvas.FillPolygon(outline_, color);
            }
            break;
        case ImageShape::Sprite:
            DrawSprite(canvas, rect, color);
            break;
    }
}

void Image::DrawSprite(Canvas& canvas, const Rect& rect, Color color) const {
    if (sprite_.texture == kNoTexture) return;
    RectF r = ToRectF(rect);
    RectF uv = sprite_.uv;
    // Without a fill method the stored amount is ignored, even if it is below 1.
    const float a = (fillMethod_ == FillMethod::None) ? 1.0f : fillAmount_;
    if (a < 1 && fillMethod_ == FillMethod::Horizontal) {
        const bool fromRight = fillOrigin_ == static_cast<int>(OriginHorizontal::Right);
        if (fromRight) {
            // Rectangle and texture coordinates are cut by the same fraction, so the picture is
            // cropped, not squeezed. With width 200 and amount 0.25 from the right, the quad moves
            // by 150 and keeps 50, and uv moves by three quarters of its width.
            r.x += r.w * (1 - a);
            uv.x += uv.w * (1 - a);
        }
        r.w *= a;
        uv.w *= a;
    } else if (a < 1 && fillMethod_ == FillMethod::Vertical) {
        const bool fromBottom = fillOrigin_ == static_cast<int>(OriginVertical::Bottom);
        if (fromBottom) {
            r.y += r.h * (1 - a);
            uv.y += uv.h * (1 - a);
        }
        r.h *= a;
        uv.h *= a;
    }
    if (r.w > 0 && r.h > 0) canvas.TexturedQuad(sprite_.texture, r, uv, color);
}

void Image::DrawPartial(UiDrawContext& context, const Rect& rect, Color color) {
    if (shape_ == ImageShape::Sprite) {
        DrawSprite(context.canvas, rect, color);
        return;
    }
    BuildOutline(rect, context.deviceScale, outline_);
    if (outline_.size() < 3) return;
    const float a = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right)) {
                // The clip takes a point on the cutting line and a direction towards the side to
                // keep. For a rectangle from 0 to 200 and amount 0.25, filling from the right cuts
                // at 150 and keeps what lies beyond; filling from the left cuts at 50 and keeps
                // what lies before.
                ClipHalfPlane(outline_, {rect.x + rect.w * (1 - a), 0}, {1, 0}, clipped_);
            } else {
                ClipHalfPlane(outline_, {rect.x + rect.w * a, 0}, {-1, 0}, clipped_);
            }
            break;
        case FillMethod::Vertical:
            if (fillOrigin_ == static_cast<int>(OriginVertical::Top)) {
                ClipHalfPlane(outline_, {0, rect.y + rect.h * a}, {0, -1}, clipped_);
            } else {
                ClipHalfPlane(outline_, {0, rect.y + rect.h * (1 - a)}, {0, 1}, clipped_);
            }
            break;
        case FillMethod::Radial360: {
            // The origin can hold any integer, so it is brought into the enum's range before the
            // cast.
            const auto origin = static_cast<Origin360>(std::clamp(fillOrigin_, 0, 3));
            // A positive sweep runs clockwise: amount 0.25 from Top goes from -90 to 0 degrees,
            // the upper right quarter.
            const float sweep = 2 * kPi * a * (fillClockwise_ ? 1.0f : -1.0f);
            RadialWedge(outline_, {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f},
                        StartAngle(origin), sweep, clipped_);
            break;
        }
        case FillMethod::None:
            clipped_ = outline_;
            break;
    }
    // Clipping can leave too few points to enclose an area.
    if (clipped_.size() >= 3) context.canvas.FillPolygon(clipped_, color);
}

void Image::DrawOutline(UiDrawContext& context, const Rect& rect) {
    Canvas& canvas = context.canvas;
    // Only the tint's alpha reaches the outline, so it fades with the control but keeps its own
    // colour. A tint alpha of 128 leaves about half.
    const Color color = outlineColor_.Faded(static_cast<float>(Tint().a) / 255.0f);
    switch (shape_) {
        case ImageShape::Rect:
        case ImageShape::Sprite:
            canvas.StrokeRoundedRect(ToRectF(rect), CornerRadii{}, outlineWidth_, color);
            break;
        case ImageShape::RoundedRect:
            canvas.StrokeRoundedRect(ToRectF(rect), radii_, outlineWidth_, color);
            break;
        case ImageShape::Circle:
        case ImageShape::Polygon: {
            // Equal sides make a true circle, which the canvas strokes directly. A stretched one
            // goes on as a closed polyline, like a polygon.
            if (shape_ == ImageShape::Circle && rect.w == rect.h) {
                canvas.StrokeCircle({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, rect.w * 0.5f,
                                    outlineWidth_, color);
                break;
            }
            BuildOutline(rect, context.deviceScale, outline_);
            // Two points already make a line to stroke, while a fill needs three.
            if (outline_.size() < 2) break;
            StrokeStyle style;
            style.width = outlineWidth_;
            style.closed = true;
            canvas.StrokePolyline(outline_, style, color);
            break;
        }
    }
}

// Tests the whole shape whatever the fill amount, so the empty part of a progress bar still
// catches touches. Rounded corners count as part of the rectangle.
bool Image::HitTest(Vec2 local, const Rect& rect) const {
    if (!rect.Contains(local)) return false;
    if (shape_ == ImageShape::Circle) {
        if (!(rect.w > 0 && rect.h > 0)) return false;
        // Scales the ellipse to a unit circle. In a 200 x 100 rectangle at the origin, (190, 90)
        // gives 0.9 and 0.8, whose squares add up to 1.45: a miss, though inside the rectangle.
        const float dx = (local.x - (rect.x + rect.w * 0.5f)) / (rect.w * 0.5f);
        const float dy = (local.y - (rect.y + rect.h * 0.5f)) / (rect.h * 0.5f);
        return dx * dx + dy * dy <= 1;
    }
    // With fewer than three points there is no area to test, and the rectangle decides.
    if (shape_ == ImageShape::Polygon && polygon_.size() >= 3) {
        std::vector<PointF> poly;
        poly.reserve(polygon_.size());
        for (const Vec2& p : polygon_)
            poly.push_back({rect.x + p.x * rect.w, rect.y + p.y * rect.h});
        return PolygonContains(poly, {local.x, local.y});
    }
    return true;
}

}  // namespace zt::engine::ui
