#pragma once
// The engine gallery: one long page of sections showing every toolkit element,
// each easing curve, text in three scripts, effects, particles, a long list and
// a camera over a field of colliders. It is what `zentaro` opens until the
// game's screens exist, and what the visual tests photograph. It owns the UI
// event system its elements take pointers from; the frame loop feeds it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/gallery/CameraFieldView.hpp"
#include "app/gallery/GalleryPage.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Handle.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/TextShaper.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace zt::app::gallery {

struct GalleryContext {
    engine::EngineLoop& engine;
    engine::TouchInput& touch;
    engine::TextShaper& shaper;
};

class Gallery {
public:
    static constexpr const char* kSceneName = "Gallery";

    explicit Gallery(GalleryContext context) : context_(context) {}
    void Build();

    bool IsAnimating() const;
    void Back();  // to the top of the page
    engine::Color BackgroundColor() const;

    // For FrameLoop::SetUiEvents, with TakesKey as its key filter.
    engine::ui::EventSystem* Events() const { return events_.get(); }
    // The vertical arrows scroll the page; the rest move and use the focus.
    static bool TakesKey(const std::string& key);

    GalleryPage* Page() const { return page_.Get(); }
    CameraFieldView* Field() const { return field_.Get(); }
    engine::ui::ScrollRect* List() const { return list_.Get(); }
    // Canvas y of each section's top (tests scroll to them).
    float SectionTop(const std::string& title) const;

private:
    friend struct GalleryBuilder;
    GalleryContext context_;
    engine::Handle<GalleryPage> page_;
    engine::Handle<CameraFieldView> field_;
    engine::Handle<engine::ui::ScrollRect> list_;
    std::vector<std::pair<std::string, float>> sections_;
    std::unique_ptr<engine::ui::EventSystem> events_;
};

}  // namespace zt::app::gallery
