#pragma once
// A filled shape on an element: a rectangle, a rounded rectangle, an ellipse
// filling the rectangle (a circle when square), a polygon given in fractions of
// the rectangle, or a sprite (a region of a generated texture). It can be filled
// only partly, as progress bars and timers are:
//   Horizontal  from the left or right edge (OriginHorizontal)
//   Vertical    from the bottom or top edge (OriginVertical)
//   Radial360   a pie sweep around the centre, starting at the bottom, right,
//               top or left (Origin360), clockwise or not on screen
// and it can carry an outline (drawn centred on the full shape's edge).
// A sprite fills horizontally and vertically by cropping; radial fills apply to
// drawn shapes only (a sprite is then shown whole).

#include <cstdint>
#include <vector>

#include "engine/math/Vec2.hpp"
#include "engine/platform/Renderer.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace zt::engine::ui {

enum class ImageShape { Rect = 0, RoundedRect = 1, Circle = 2, Polygon = 3, Sprite = 4 };
enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

struct Sprite {
    TextureId texture = kNoTexture;
    RectF uv{0, 0, 1, 1};
};

class Image final : public Graphic {
public:
    ImageShape Shape() const { return shape_; }
    void SetShape(ImageShape shape);
    const CornerRadii& Radii() const { return radii_; }
    void SetCornerRadius(float radius);  // also makes the shape a rounded rectangle
    void SetCornerRadii(const CornerRadii& radii);
    // Points in fractions of the rectangle ((0,0) top-left, (1,1) bottom-right).
    const std::vector<Vec2>& Polygon() const { return polygon_; }
    void SetPolygon(std::vector<Vec2> points);  // also makes the shape a polygon
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite);  // also makes the shape a sprite

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1; NaN ignored
    // The OriginHorizontal / OriginVertical / Origin360 value that fits the method.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    // Off: only the outline is drawn.
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);

    float OutlineWidth() const { return outlineWidth_; }
    Color OutlineColor() const { return outlineColor_; }
    void SetOutline(float width, Color color);

    void Draw(UiDrawContext& context, const Rect& rect) override;
    // Ellipses and polygons test their own shape; the others their rectangle.
    bool HitTest(Vec2 local, const Rect& rect) const override;

private:
    void BuildOutline(const Rect& rect, float deviceScale, std::vector<PointF>& out) const;
    void DrawFull(Canvas& canvas, const Rect& rect, Color color);
    void DrawSprite(Canvas& canvas, const Rect& rect, Color color) const;
    void DrawPartial(UiDrawContext& context, const Rect& rect, Color color);
    void DrawOutline(UiDrawContext& context, const Rect& rect);

    ImageShape shape_ = ImageShape::Rect;
    CornerRadii radii_;
    std::vector<Vec2> polygon_;
    Sprite sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    float outlineWidth_ = 0;
    Color outlineColor_{0, 0, 0, 255};

    std::vector<PointF> outline_, clipped_, scratch_;
};

}  // namespace zt::engine::ui
