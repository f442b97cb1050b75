#pragma once
// Group settings for an element and everything below it:
//  - alpha multiplies down the tree (a group at 0.5 under one at 0.5 shows at 0.25);
//    a subtree at alpha 0 is not drawn at all, but still takes touches.
//  - interactable false: nothing below reacts (buttons, toggles, sliders, drags).
//    The elements still catch the pointer: a touch on them does not reach what
//    lies underneath, and it counts as being over the interface.
//  - blocksRaycasts false: the subtree is invisible to touches; they pass through
//    to whatever lies below, and it does not count as over the interface.

#include <cstdint>

#include "engine/ui/UiBehaviour.hpp"

namespace zt::engine {
class Node;
}

namespace zt::engine::ui {

class CanvasGroup final : public UiBehaviour {
public:
    ~CanvasGroup() override { GroupsChanged(); }

    float Alpha() const { return alpha_; }
    // Clamped to 0..1; NaN is ignored.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);

    // Product of the enabled groups' alphas from the node up to its canvas.
    static float AlphaInHierarchy(const Node& node);
    // False when an enabled group on the node or above is not interactable.
    static bool InteractableInHierarchy(const Node& node);

protected:
    void OnEnable() override { GroupsChanged(); }
    void OnDisable() override { GroupsChanged(); }

private:
    // What InteractableInHierarchy answers may have changed (see GroupsStamp).
    void GroupsChanged() const;

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace zt::engine::ui
