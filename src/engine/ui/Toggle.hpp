#pragma once
// An on/off control. A click or a keyboard submit flips it; its checkmark graphic
// is enabled exactly while it is on. In a ToggleGroup at most one toggle is on,
// and unless the group allows switching off, the one that is on stays on when
// clicked.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/ui/Selectable.hpp"

namespace zt::engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* Checkmark() const { return checkmark_.Get(); }
    void SetCheckmark(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

    Event<bool> onValueChanged;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    Handle<Graphic> checkmark_;
    Handle<ToggleGroup> group_;
};

class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off (even when switching off is not allowed).
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    std::vector<Handle<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace zt::engine::ui
