#pragma once
// Base of the controls a player presses: Button, Toggle, Slider. It tints its
// target graphic by state (normal, highlighted when hovered or focused by the
// keyboard, pressed while held down with the pointer on it, disabled when it or
// a canvas group above it is not interactable), fading on real time so paused
// games still show presses. Selectables know each other per engine, for
// keyboard navigation.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Handle.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace zt::engine {
class EngineLoop;
}

namespace zt::engine::ui {

class EventSystem;
class Graphic;
struct UiRegistry;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3 };

struct ColorBlock {
    Color normal{255, 255, 255, 255};
    Color highlighted{235, 235, 235, 255};
    Color pressed{200, 200, 200, 255};
    Color disabled{200, 200, 200, 128};
    float fadeDuration = 0.1f;  // seconds of real time
};

class Selectable : public UiBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    ~Selectable() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    // Active, interactable and on a canvas: a keyboard focus candidate.
    bool IsNavigable() const;

    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    // What gets tinted; the first graphic on the node unless set.
    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState State() const;
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }
    bool IsSelected() const { return selected_; }

    // Keyboard: true when the arrow was used up here (a slider moving its value).
    virtual bool OnMove(MoveDirection) { return false; }
    virtual void OnSubmit() {}
    // The nearest navigable selectable in that direction (screen space), or null.
    // `allowed` (if given) leaves out the candidates it refuses.
    Selectable* FindSelectable(MoveDirection direction,
                               const std::function<bool(Selectable&)>& allowed = {});

    // Enabled selectables of the engine, in the order they were enabled.
    static std::vector<Selectable*> AllOf(const EngineLoop& engine);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void UiAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Called when the visible state changes (after the tint fade has begun).
    virtual void OnStateChanged(SelectionState, SelectionState) {}
    void RefreshState(bool instant = false);

private:
    friend class EventSystem;
    void SetSelectedState(bool selected);
    Color ColorFor(SelectionState state) const;
    bool ScreenCenter(Vec2& out);
    void Unregister();

    UiRegistry* registry_ = nullptr;  // the engine's, once enabled there
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
    ColorBlock colors_;
    Handle<Graphic> target_;
    SelectionState shown_ = SelectionState::Normal;
    bool stateKnown_ = false;
    Color fadeFrom_{}, fadeTo_{};
    float fadeElapsed_ = 0;
    float fadeLength_ = 0;
    std::uint64_t groupsSeen_ = 0;
};

}  // namespace zt::engine::ui
