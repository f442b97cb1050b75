#pragma once
// Pointer events of an element as events anyone can subscribe to, for elements
// that are not controls: a hit area that forwards presses, a backdrop that
// closes a popup when tapped.

#include "engine/Event.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace zt::engine::ui {

class EventTrigger final : public UiBehaviour,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler,
                           public PointerEnterHandler,
                           public PointerExitHandler {
public:
    void OnPointerDown(PointerEventData& data) override { onPointerDown.Invoke(data); }
    void OnPointerUp(PointerEventData& data) override { onPointerUp.Invoke(data); }
    void OnPointerClick(PointerEventData& data) override { onPointerClick.Invoke(data); }
    void OnPointerEnter(PointerEventData& data) override { onPointerEnter.Invoke(data); }
    void OnPointerExit(PointerEventData& data) override { onPointerExit.Invoke(data); }

    Event<PointerEventData&> onPointerDown;
    Event<PointerEventData&> onPointerUp;
    Event<PointerEventData&> onPointerClick;
    Event<PointerEventData&> onPointerEnter;
    Event<PointerEventData&> onPointerExit;
};

}  // namespace zt::engine::ui
