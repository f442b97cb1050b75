/*
 * Wraps a view's registration in its subclass hooks: OnCreated runs even without a host,
 * InitAfterRegistration only after the host holds the view, and OnDestroyed after the host was
 * told.
 */
#include "game/flow/UIView.hpp"

#include "base/Log.hpp"
#include "engine/Node.hpp"
#include "game/progress/ScreenContext.hpp"

namespace zt::game {

void UIView::Awake() {
    OnCreated();
    if (host == nullptr) {
        Log::Warning("View " + GetNode().Name() + " was built without a host: not registered");
        return;
    }
    host->SetCurrentView(this);
    registered_ = true;
    InitAfterRegistration();
}

void UIView::OnDestroy() {
    if (registered_ && host != nullptr) host->OnViewDestroyed(*this);
    OnDestroyed();
}

}  // namespace zt::game
