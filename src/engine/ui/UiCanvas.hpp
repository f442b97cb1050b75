#pragma once
// The root of a tree of UI elements, laid out on a reference canvas (1080 x 1920
// unless given) that a CanvasScaler fits to the window. Its node's RectTransform
// becomes the root rectangle, (0,0) to the reference size. Draw() paints the
// letter-box bars in the canvas's bar colour, then every active element in tree
// order: an element's graphics after its parent's, siblings in child order,
// each clipped to the canvas and to the masks above it.
//
// Every enabled canvas is known by its engine: DrawAll paints them by sort order
// (lowest first), and the event system asks them for touches the other way round.
// A frame loop calls EventSystem::Process in its input step and DrawAll when it
// renders; UiChangeStamp() (UiMath.hpp) says whether anything changed since.

#include <cstdint>
#include <vector>

#include "engine/Component.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace zt::engine {
class Canvas;
class EngineLoop;
class Node;
class TextShaper;
}  // namespace zt::engine

namespace zt::engine::ui {

class Graphic;
class RectTransform;
struct UiRegistry;

struct UiDrawStats {
    std::int32_t elementsVisited = 0;  // elements whose rectangle was looked at
    std::int32_t elementsCulled = 0;   // skipped with their subtree: outside a mask
    std::int32_t graphicsDrawn = 0;
};

class UiCanvas final : public Component {
public:
    explicit UiCanvas(Vec2 referenceSize = CanvasScaler::kReferenceSize);
    ~UiCanvas() override;

    const CanvasScaler& Scaler() const { return scaler_; }
    void SetScreenSize(float width, float height);
    Vec2 ScreenToCanvas(Vec2 screen) const { return scaler_.ScreenToCanvas(screen); }
    Vec2 CanvasToScreen(Vec2 canvas) const { return scaler_.CanvasToScreen(canvas); }

    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);
    Color LetterboxColor() const { return letterboxColor_; }
    // Overlay canvases drawn on top of another usually turn their bars off.
    void SetLetterbox(bool draw, Color color = {0, 0, 0, 255});
    bool DrawsLetterbox() const { return drawLetterbox_; }

    // Off: touches pass this canvas by (a cover that should not block yet).
    bool RaycastsEnabled() const { return raycastsEnabled_; }
    void SetRaycastsEnabled(bool on) { raycastsEnabled_ = on; }

    // Labels shape and measure their text through it.
    TextShaper* Shaper() const { return shaper_; }
    void SetTextShaper(TextShaper* shaper) { shaper_ = shaper; }

    // The root rectangle (added on Awake if the node had none).
    RectTransform& Root();

    // Takes the target's size as the screen size, then draws.
    void Draw(Canvas& canvas);
    const UiDrawStats& LastDrawStats() const { return stats_; }

    // Enabled canvases of the engine by sort order (ties: the first enabled first).
    static std::vector<UiCanvas*> CanvasesOf(const EngineLoop& engine);
    // The same into a list the caller keeps (no allocation once it has grown).
    static void CanvasesOf(const EngineLoop& engine, std::vector<UiCanvas*>& out);
    static void DrawAll(EngineLoop& engine, Canvas& canvas);
    static void SetScreenSizeAll(EngineLoop& engine, float width, float height);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct DrawState;
    void DrawChildren(Node& node, RectTransform* parent, const Affine2D& parentWorld,
                      DrawState& state);
    void DrawElement(RectTransform& rt, RectTransform* parent, const Affine2D& parentWorld,
                     DrawState& state);

    static void DrawFocusRing(Canvas& canvas, const Affine2D& toScreen, const Rect& rect);
    void Unregister();

    UiRegistry* registry_ = nullptr;  // the engine's, once enabled there
    CanvasScaler scaler_;
    int sortOrder_ = 0;
    Color letterboxColor_{0, 0, 0, 255};
    bool drawLetterbox_ = true;
    bool raycastsEnabled_ = true;
    TextShaper* shaper_ = nullptr;
    UiDrawStats stats_;
    std::uint64_t enableOrder_ = 0;
};

}  // namespace zt::engine::ui
