#pragma once
// A scene of `count` nodes that keeps every engine system busy, for the frame
// benchmark and the no-allocation test: each node turns in Update, every third
// runs a routine, every fifth an endless tween, every tenth a UI animator that
// shows and hides.

#include <string>

#include "engine/AnimatorComponent.hpp"
#include "engine/Collider.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ShowHideController.hpp"
#include "engine/TweenManager.hpp"
#include "engine/Wait.hpp"

namespace zt::engine::test {

class Spinner : public Component {
protected:
    void Update() override { GetTransform().eulerAngles.y += 90 * Engine().GetTime().DeltaTime(); }
};

class Blinker : public Component {
public:
    explicit Blinker(Animator* a) : animator(a) {}
    Animator* animator;

protected:
    void Update() override {
        if (++frames % 20 == 0) animator->SetTrigger(visible ? "TriggerHide" : "TriggerShow");
        if (frames % 20 == 0) visible = !visible;
    }

private:
    int frames = 0;
    bool visible = false;
};

inline Routine Ticker(int* ticks) {
    for (;;) {
        co_await Seconds(0.05f);
        ++*ticks;
        co_await NextFrame();
        co_await EndOfFrame();
    }
}

inline void BuildWorkload(EngineLoop& loop, int count, int* ticks) {
    Scene& scene = loop.Scenes().CreateScene("Workload");
    auto controller = MakeShowHideController(0.2f, 0.2f);
    for (int i = 0; i < count; ++i) {
        Node& n = scene.Instantiate([&](Node& node) {
            node.AddComponent<Spinner>();
            node.SetLayer("Tile");
            node.AddComponent<Collider>().SetBox({0, 0}, {1, 1});
        });
        n.GetTransform().position = {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)};
        if (i % 3 == 0) n.GetComponent<Spinner>()->StartRoutine(Ticker(ticks));
        if (i % 5 == 0) loop.Tweens().Scale(n, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        if (i % 10 == 0) {
            auto& a = n.AddComponent<AnimatorComponent>(controller);
            n.AddComponent<Blinker>(&a.GetAnimator());
        }
    }
}

}  // namespace zt::engine::test
