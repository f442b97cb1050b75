#pragma once
// What every screen state does alike: on entering, find the scene's view,
// reveal the screen, listen to the view; on leaving, stop listening. Exits cover
// the screen first (FSM_Base::Leave). A view that is missing or of another kind
// is a broken scene: logged as an error (tests fail on it), and the cover lifts
// so the fault is in sight rather than behind black.

#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/Event.hpp"
#include "game/flow/FSM_Base.hpp"
#include "game/flow/ScreenCover.hpp"
#include "game/progress/ApplicationController.hpp"

namespace zt::game {

template <typename View>
class ScreenState : public FSM_Base {
public:
    void OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                      int layerIndex) override {
        FSM_Base::OnStateEnter(machine, info, layerIndex);
        view_ = {};
        ApplicationController* controller = Controller();
        if (controller == nullptr) return;
        blackFader_ = engine::MakeHandle(controller->BlackFader());
        View* view = dynamic_cast<View*>(controller->CurrentView());
        if (view == nullptr) {
            Log::Error(
                "Flow state " + StateName() + ": the screen has " +
                (controller->CurrentView() == nullptr ? "no view" : "a view of another kind") +
                ", not a " + std::string(View::kName));
            if (ScreenCover* cover = blackFader_.Get()) cover->FadeOut();
            return;
        }
        view_ = engine::MakeHandle(view);
        Initialize(*controller, *view);
        if (ScreenCover* cover = blackFader_.Get()) cover->FadeOut();
    }

    void OnStateExit(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                     int layerIndex) override {
        connections_.clear();
        if (view_) Finish();
        view_ = {};
        blackFader_ = {};
        FSM_Base::OnStateExit(machine, info, layerIndex);
    }

    View* GetView() const { return view_.Get(); }

protected:
    // Entry work once the view is known: set the facts, subscribe with Listen.
    virtual void Initialize(ApplicationController& controller, View& view) = 0;
    // Exit work for a visit that found its view.
    virtual void Finish() {}

    template <typename... Args, typename Fn>
    void Listen(engine::Event<Args...>& event, Fn fn) {
        connections_.push_back(event.Subscribe(std::move(fn)));
    }

    engine::Handle<View> view_;
    engine::Handle<ScreenCover> blackFader_;

private:
    std::vector<engine::Connection> connections_;
};

}  // namespace zt::game
