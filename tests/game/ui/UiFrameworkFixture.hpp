#pragma once
// A fresh engine with one canvas, a frame step that is exact in binary (so
// sums of steps land exactly on clip and fade ends) and a log catcher.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::game::test {

inline constexpr float kDt = 0.125f;

class UiFrameworkFixture : public ::testing::Test {
protected:
    UiFrameworkFixture() {
        scene = &engine.Scenes().CreateScene("UI");
        canvasNode = &scene->CreateNode("Canvas");
        canvas = &canvasNode->AddComponent<engine::ui::UiCanvas>();
        canvas->SetScreenSize(1080, 1920);
        previousSink =
            Log::SetSink([this](LogLevel, std::string_view m) { logged.emplace_back(m); });
        // DeltaTime is that of the last frame; start from a real one.
        engine.Frame(kDt);
    }
    ~UiFrameworkFixture() override { Log::SetSink(previousSink); }

    // A box centred on the canvas point, in canvas units.
    engine::Node& Box(engine::Node& parent, const std::string& name,
                      engine::Vec2 centre = {540, 960}, engine::Vec2 size = {400, 300}) {
        engine::Node& n = parent.AddChild(name);
        engine::ui::RectTransform::Of(n).Place({0, 0}, centre, size);
        auto& rt = engine::ui::RectTransform::Of(n);
        rt.SetPivot({0.5f, 0.5f});
        return n;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }

    bool Logged(const std::string& text) const {
        for (const auto& l : logged) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

    engine::EngineLoop engine;
    engine::Scene* scene = nullptr;
    engine::Node* canvasNode = nullptr;
    engine::ui::UiCanvas* canvas = nullptr;
    std::vector<std::string> logged;
    Log::Sink previousSink;
};

}  // namespace zt::game::test
