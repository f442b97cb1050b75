#pragma once
// Builds the page section by section, top to bottom. Each section is a card
// with a title; its body is laid out inside in canvas units.

#include <string>

#include "app/gallery/Gallery.hpp"
#include "engine/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace zt::app::gallery {

struct GalleryBuilder {
    static constexpr float kMargin = 48, kPadding = 36, kWidth = 1080 - 2 * kMargin;
    static constexpr float kInner = kWidth - 2 * kPadding;

    Gallery& gallery;
    engine::Node& page;
    engine::Node& world;
    float cursor = 0;

    // A card of `bodyHeight` under a title; returns the body (inner width kInner).
    engine::Node& Section(const std::string& title, const std::string& caption, float bodyHeight);
    engine::EngineLoop& Engine() const { return gallery.context_.engine; }
    engine::TouchInput& Touch() const { return gallery.context_.touch; }
    void SetField(CameraFieldView& field);
    void SetList(engine::ui::ScrollRect& list);
};

void BuildHeader(GalleryBuilder& b);
void BuildControls(GalleryBuilder& b);
void BuildImages(GalleryBuilder& b);
void BuildText(GalleryBuilder& b);
void BuildLanguages(GalleryBuilder& b);
void BuildEasing(GalleryBuilder& b);
void BuildEffects(GalleryBuilder& b);
void BuildParticles(GalleryBuilder& b);
void BuildList(GalleryBuilder& b);
void BuildCamera(GalleryBuilder& b);

}  // namespace zt::app::gallery
