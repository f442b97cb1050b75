#include "engine/ui/UiBehaviour.hpp"

#include "engine/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::engine::ui {

UiBehaviour::~UiBehaviour() {
    // The node may already have destroyed its RectTransform; the handle knows.
    if (RectTransform* rt = rect_.Get()) rt->Unregister(*this);
}

RectTransform& UiBehaviour::GetRectTransform() {
    if (RectTransform* rt = rect_.Get()) return *rt;
    RectTransform& rt = RectTransform::Of(GetNode());
    rect_ = Handle<RectTransform>(&rt);
    return rt;
}

UiCanvas* UiBehaviour::OwnerCanvas() {
    UiCanvas* canvas = canvas_.Get();
    // Re-checked while unknown and when the element may have moved canvases.
    if (canvas == nullptr ||
        (&canvas->GetNode() != &GetNode() && !GetNode().IsDescendantOf(canvas->GetNode()))) {
        canvas = GetNode().GetComponentInParent<UiCanvas>();
        canvas_ = Handle<UiCanvas>(canvas);
    }
    return canvas;
}

void UiBehaviour::Awake() {
    GetRectTransform().Register(*this);
    UiAwake();
}

}  // namespace zt::engine::ui
