// Two engines in one process: what one holds (objects, canvases, selectables,
// handles, change stamps) is invisible to the other, and one going away leaves
// the other running.

#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.hpp"
#include "engine/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui::test {
namespace {

// One engine with a scene, a canvas and a button filling its middle.
struct World {
    EngineLoop engine;
    Scene* scene = nullptr;
    UiCanvas* canvas = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    EventSystem events{engine};
    int clicks = 0;
    Connection clicked;

    World() {
        scene = &engine.Scenes().CreateScene("UI");
        Node& root = scene->CreateNode("Canvas");
        canvas = &root.AddComponent<UiCanvas>();
        canvas->SetScreenSize(1080, 1920);
        Node& b = root.AddChild("Button");
        RectTransform::Of(b).SetSizeDelta({400, 400});
        image = &b.AddComponent<Image>();
        image->SetColor({200, 40, 40, 255});
        button = &b.AddComponent<Button>();
        clicked = button->onClick.Subscribe([this] { ++clicks; });
        engine.Frame(0.1f);
    }
    void Tap() {
        events.ProcessPointer({PointerEvent::Kind::Down, 0, 540, 960, 0});
        events.ProcessPointer({PointerEvent::Kind::Up, 0, 540, 960, 0});
    }
};

TEST(TwoEngines, EachSeesOnlyItsOwnObjectsCanvasesAndSelectables) {
    World a, b;
    Node& nodeA = a.button->GetNode();
    Node& nodeB = b.button->GetNode();

    // Same kind of object built the same way in each: different ids, and each
    // table knows only its own.
    EXPECT_NE(nodeA.Id(), nodeB.Id());
    EXPECT_EQ(a.engine.Objects().Resolve(nodeA.Id()), &nodeA);
    EXPECT_EQ(b.engine.Objects().Resolve(nodeA.Id()), nullptr);
    EXPECT_EQ(a.engine.Objects().Resolve(nodeB.Id()), nullptr);
    EXPECT_EQ(Handle<Node>(&nodeB).Get(), &nodeB);

    const std::uint32_t liveB = b.engine.Objects().LiveCount();
    a.scene->CreateNode("more").AddComponent<Image>();
    EXPECT_EQ(b.engine.Objects().LiveCount(), liveB);

    EXPECT_EQ(UiCanvas::CanvasesOf(a.engine), std::vector<UiCanvas*>{a.canvas});
    EXPECT_EQ(UiCanvas::CanvasesOf(b.engine), std::vector<UiCanvas*>{b.canvas});
    EXPECT_EQ(Selectable::AllOf(a.engine), std::vector<Selectable*>{a.button});
    EXPECT_EQ(Selectable::AllOf(b.engine), std::vector<Selectable*>{b.button});

    // Both buttons sit under the same screen point: a tap reaches one engine's only.
    a.Tap();
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 0);

    // A change in one is not a reason for the other to redraw.
    const std::uint64_t stampB = UiChangeStamp(b.engine);
    const std::uint64_t stampA = UiChangeStamp(a.engine);
    a.image->SetColor({0, 0, 255, 255});
    EXPECT_NE(UiChangeStamp(a.engine), stampA);
    EXPECT_EQ(UiChangeStamp(b.engine), stampB);

    // Drawing one engine draws its canvas only.
    CountingRenderer renderer(1080, 1920);
    Canvas drawing(renderer);
    drawing.Begin();
    UiCanvas::DrawAll(b.engine, drawing);
    drawing.End();
    EXPECT_EQ(b.canvas->LastDrawStats().graphicsDrawn, 1);
    EXPECT_EQ(a.canvas->LastDrawStats().graphicsDrawn, 0);
}

TEST(TwoEngines, OneGoneLeavesTheOtherWorkingAndItsHandlesNull) {
    auto a = std::make_unique<World>();
    World b;
    const Handle<Node> intoA = a->button->GetNode().GetHandle();
    const Handle<Button> buttonA(a->button);
    const ObjectId idA = a->canvas->Id();

    a.reset();
    EXPECT_FALSE(intoA);
    EXPECT_FALSE(buttonA);
    EXPECT_EQ(Object::Resolve(idA), nullptr);

    // A new engine takes none of the gone one's ids.
    World c;
    EXPECT_EQ(c.engine.Objects().Resolve(idA), nullptr);
    EXPECT_FALSE(intoA);

    // The survivor still ticks, tweens, draws and takes taps.
    float value = 0;
    b.engine.Tweens().Float([&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                            0.5f);
    RunFrames(b.engine, 10);
    EXPECT_FLOAT_EQ(value, 1.0f);
    b.Tap();
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(Selectable::AllOf(b.engine), std::vector<Selectable*>{b.button});
    CountingRenderer renderer(1080, 1920);
    Canvas drawing(renderer);
    drawing.Begin();
    UiCanvas::DrawAll(b.engine, drawing);
    drawing.End();
    EXPECT_GT(renderer.triangles, 0);
}

}  // namespace
}  // namespace zt::engine::ui::test
