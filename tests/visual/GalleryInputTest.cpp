// Drives the gallery with fingers, the way a player would, and checks that each
// demo gets its touch through the UI event system: buttons click (and the
// disabled one does not), toggles flip, the slider follows, the list scrolls
// without the page, the page scrolls elsewhere, and the camera field lights a
// shape on a tap but not after a pan.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FrameLoop.hpp"
#include "app/HeadlessBackend.hpp"
#include "app/gallery/Gallery.hpp"
#include "app/gallery/Widgets.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::app {
namespace {

using engine::PointerEvent;
using engine::Vec2;

class GalleryInput : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessOptions options;
        options.width = 540;  // half size: screen and canvas units differ
        options.height = 960;
        options.frames = 1000000;
        options.rasterize = false;
        zt::ContentErrors errors;
        ASSERT_TRUE(backend.Open(options, errors));
        backend.Get().shouldRender = [](const FrameFacts&) { return false; };
        loop = std::make_unique<FrameLoop>(backend.Get(), engine, touch);
        gallery = std::make_unique<app::gallery::Gallery>(
            app::gallery::GalleryContext{engine, touch, backend.Get().shaper});
        gallery->Build();
        loop->SetUiEvents(gallery->Events(), app::gallery::Gallery::TakesKey);
        Frames(5);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop->Step();
    }
    void Send(PointerEvent::Kind kind, Vec2 screen, std::int32_t finger = 0) {
        engine::InputFrame frame;
        PointerEvent e;
        e.kind = kind;
        e.finger = finger;
        e.x = screen.x;
        e.y = screen.y;
        frame.pointers.push_back(e);
        loop->Inject(frame);
        loop->Step();
    }
    void Tap(Vec2 screen) {
        Send(PointerEvent::Kind::Down, screen);
        Send(PointerEvent::Kind::Up, screen);
        Frames(2);
    }
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        Send(PointerEvent::Kind::Down, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Send(PointerEvent::Kind::Move, from + (to - from) * t);
        }
        Send(PointerEvent::Kind::Up, to);
    }
    // The screen point at the centre of an element, or a fraction across it.
    Vec2 On(engine::ui::RectTransform& rt, Vec2 at = {0.5f, 0.5f}) {
        const engine::Rect box = rt.CanvasBounds();
        const auto* canvas = engine::ui::UiCanvas::CanvasesOf(engine).front();
        return canvas->CanvasToScreen({box.x + box.w * at.x, box.y + box.h * at.y});
    }
    engine::ui::Label& LabelNamed(const std::string& name, std::size_t nth = 0) {
        std::vector<engine::ui::Label*> found;
        for (auto* l : engine.Scenes().FindObjectsOfType<engine::ui::Label>()) {
            if (l->GetNode().Name() == name) found.push_back(l);
        }
        EXPECT_GT(found.size(), nth) << name;
        return *found.at(nth);
    }
    void ShowSection(const std::string& title) {
        gallery->Page()->ScrollTo(gallery->SectionTop(title) - 100);
        Frames(2);
    }

    HeadlessBackend backend;
    engine::EngineLoop engine;
    engine::TouchInput touch;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<app::gallery::Gallery> gallery;
};

TEST_F(GalleryInput, LiveButtonsClickAndTheDisabledOneDoesNot) {
    ShowSection("Buttons, toggle, slider");
    auto buttons = engine.Scenes().FindObjectsOfType<app::gallery::GalleryButton>();
    ASSERT_EQ(buttons.size(), 4u);
    using engine::ui::SelectionState;
    EXPECT_EQ(buttons[0]->State(), SelectionState::Normal);
    EXPECT_EQ(buttons[1]->State(), SelectionState::Highlighted);
    EXPECT_EQ(buttons[2]->State(), SelectionState::Pressed);
    EXPECT_EQ(buttons[3]->State(), SelectionState::Disabled);
    // The pressed specimen is drawn smaller, like a held button.
    EXPECT_LT(buttons[2]->GetRectTransform().Scale().x, 1.0f);

    auto& status = LabelNamed("Status");
    for (int i = 0; i < 3; ++i) Tap(On(buttons[static_cast<std::size_t>(i)]->GetRectTransform()));
    EXPECT_EQ(status.Text(), "Clicks: 3");
    Tap(On(buttons[3]->GetRectTransform()));
    EXPECT_EQ(status.Text(), "Clicks: 3");
    // Once touched, the specimens rest like any button.
    EXPECT_EQ(buttons[2]->State(), SelectionState::Normal);
    Frames(10);
    EXPECT_FLOAT_EQ(buttons[2]->GetRectTransform().Scale().x, 1.0f);

    // Pressed and slid off onto the page: the page takes the drag, no click.
    const float before = gallery->Page()->Scroll();
    Drag(On(buttons[0]->GetRectTransform()), On(buttons[0]->GetRectTransform()) + Vec2{0, 150});
    EXPECT_EQ(status.Text(), "Clicks: 3");
    EXPECT_LT(gallery->Page()->Scroll(), before - 50);
}

TEST_F(GalleryInput, TogglesFlipAndTheSliderFollowsTheFinger) {
    ShowSection("Buttons, toggle, slider");
    auto toggles = engine.Scenes().FindObjectsOfType<app::gallery::KnobToggle>();
    ASSERT_EQ(toggles.size(), 2u);
    Tap(On(toggles[1]->GetRectTransform()));
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(LabelNamed("ToggleLabel", 1).Text(), "Hints: on");
    Tap(On(toggles[0]->GetRectTransform()));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(LabelNamed("ToggleLabel", 0).Text(), "Music: off");

    auto sliders = engine.Scenes().FindObjectsOfType<engine::ui::Slider>();
    ASSERT_EQ(sliders.size(), 1u);
    auto& track = sliders[0]->GetRectTransform();
    Tap(On(track, {0.25f, 0.5f}));
    EXPECT_NEAR(sliders[0]->Value(), 0.25f, 0.02f);
    EXPECT_EQ(LabelNamed("SliderValue").Text(), "Volume 25 %");
    // A sideways drag moves the value, not the page.
    const float scroll = gallery->Page()->Scroll();
    Drag(On(track, {0.25f, 0.5f}), On(track, {0.9f, 0.5f}));
    EXPECT_NEAR(sliders[0]->Value(), 0.9f, 0.02f);
    EXPECT_FLOAT_EQ(gallery->Page()->Scroll(), scroll);
}

TEST_F(GalleryInput, TheListScrollsWithoutThePageAndThePageScrollsElsewhere) {
    ShowSection("A list of 200");
    auto* list = gallery->List();
    ASSERT_NE(list, nullptr);
    auto& viewport = list->GetRectTransform();
    EXPECT_TRUE(touch.IsOverGui(On(viewport)));
    const float page = gallery->Page()->Scroll();
    Drag(On(viewport, {0.5f, 0.8f}), On(viewport, {0.5f, 0.2f}));
    EXPECT_FLOAT_EQ(gallery->Page()->Scroll(), page);
    EXPECT_LT(list->Content()->AnchoredPosition().y, -200);
    // Let go, it glides on and comes to rest inside its edges.
    const float released = list->Content()->AnchoredPosition().y;
    Frames(90);
    EXPECT_LT(list->Content()->AnchoredPosition().y, released);
    EXPECT_GE(list->NormalizedPosition().y, 0.0f);

    // The card around the list is page: dragging it scrolls the page (down
    // here, towards the top: the list sits near the end of the page).
    const Vec2 above = On(viewport, {0.5f, 0.0f}) - Vec2{0, 30};
    Drag(above, above + Vec2{0, 200});
    Frames(60);
    EXPECT_LT(gallery->Page()->Scroll(), page - 300);
}

TEST_F(GalleryInput, TheFieldLightsOnATapButNotAfterAPan) {
    ShowSection("Camera and colliders");
    auto* field = gallery->Field();
    ASSERT_NE(field, nullptr);
    auto& rt = field->GetRectTransform();
    const float page = gallery->Page()->Scroll();
    // Find a point over a shape.
    Vec2 hitAt{-1, -1};
    for (float y = 0.3f; y < 0.7f && hitAt.x < 0; y += 0.05f) {
        for (float x = 0.3f; x < 0.7f; x += 0.05f) {
            const auto* canvas = engine::ui::UiCanvas::CanvasesOf(engine).front();
            const Vec2 s = On(rt, {x, y});
            if (field->PickAt(canvas->ScreenToCanvas(s)) >= 0) {
                hitAt = s;
                break;
            }
        }
    }
    ASSERT_GE(hitAt.x, 0) << "no shape near the middle of the field";
    Tap(hitAt);
    EXPECT_EQ(field->LitCount(), 1);
    // A pan inside the field that ends on a shape is no tap, and the page stays
    // where it was.
    Drag(hitAt + Vec2{120, 0}, hitAt);
    Frames(2);
    EXPECT_FLOAT_EQ(gallery->Page()->Scroll(), page);
    EXPECT_EQ(field->LitCount(), 1);
}

}  // namespace
}  // namespace zt::app
