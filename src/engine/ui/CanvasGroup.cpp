/*
 * Holds one group's settings and works out, by walking from a node up through its parents, what
 * the groups along that path amount to. Alpha and interactable changes are reported, and only when
 * the value differs.
 */
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Node.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

void CanvasGroup::GroupsChanged() const {
    MarkGroupsChanged(*this);
}

void CanvasGroup::SetAlpha(float alpha) {
    // std::clamp would let NaN through, and NaN never equals alpha_, so it would be stored.
    if (std::isnan(alpha)) return;
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    if (a == alpha_) return;
    alpha_ = a;
    MarkUiChanged(*this);
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    GroupsChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    blocksRaycasts_ = on;
}

float CanvasGroup::AlphaInHierarchy(const Node& node) {
    float alpha = 1;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        const auto* g = n->GetComponent<CanvasGroup>();
        if (g != nullptr && g->Enabled()) alpha *= g->alpha_;
        // Tested after the group, so one on the canvas node itself still counts: 0.5 there over
        // 0.5 here gives 0.25.
        if (n->GetComponent<UiCanvas>() != nullptr) break;
    }
    return alpha;
}

bool CanvasGroup::InteractableInHierarchy(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        const auto* g = n->GetComponent<CanvasGroup>();
        if (g != nullptr && g->Enabled() && !g->interactable_) return false;
        if (n->GetComponent<UiCanvas>() != nullptr) break;
    }
    return true;
}

}  // namespace zt::engine::ui
