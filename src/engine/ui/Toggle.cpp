/*
 * Holds an on/off state shown by a checkmark, and lets a group keep its toggles exclusive. Changes
 * run through Toggle::Set; one that turns on tells its group, which switches the others off
 * through SetIsOn. Those calls come back into Set with false, which never calls the group, so the
 * exchange ends there.
 */
#include "engine/ui/Toggle.hpp"

#include <algorithm>

#include "engine/ui/Graphic.hpp"

namespace zt::engine::ui {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.Get()) g->Remove(*this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    isOn_ = on;
    ShowCheckmark();
    // The others go off, and raise their events, before this toggle's own event. They do so even
    // when this change is silent.
    if (on && group != nullptr) group->TurnedOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetCheckmark(Graphic* graphic) {
    checkmark_ = Handle<Graphic>(graphic);
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = checkmark_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Remove(*this);
    group_ = Handle<ToggleGroup>(group);
    if (group != nullptr) {
        group->Add(*this);
        // A toggle that joins while on wins over those already on in the group.
        if (isOn_) group->TurnedOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (!IsInteractable()) return;
    ToggleGroup* group = group_.Get();
    // This limit applies to user input; SetIsOn(false) from code can still leave the group with
    // none on.
    if (isOn_ && group != nullptr && !group->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Handle<Toggle>& t) { return t.Get() != nullptr && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& t : toggles_) {
        if (Toggle* toggle = t.Get(); toggle != nullptr && toggle->IsOn()) out.push_back(toggle);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const std::vector<Handle<Toggle>> copy = toggles_;
    for (const Handle<Toggle>& t : copy) {
        if (Toggle* toggle = t.Get()) toggle->SetIsOn(false);
    }
}

void ToggleGroup::Add(Toggle& toggle) {
    const Handle<Toggle> h(&toggle);
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::Remove(Toggle& toggle) {
    const Handle<Toggle> h(&toggle);
    // Handles whose toggle is gone are swept out along the way.
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return t == h || !t; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    // Listeners run inside this loop and may alter toggles_, so it walks a copy and checks each
    // handle.
    const std::vector<Handle<Toggle>> copy = toggles_;
    for (const Handle<Toggle>& t : copy) {
        Toggle* other = t.Get();
        if (other != nullptr && other != &toggle && other->IsOn()) other->SetIsOn(false);
    }
}

}  // namespace zt::engine::ui
