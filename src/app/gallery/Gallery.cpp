/*
 * Builds the gallery scene and answers questions about it afterwards. Build creates the world and
 * canvas nodes, then passes one GalleryBuilder through the section functions; its cursor carries
 * the running y from card to card and ends as the page height. On the way the builder stores
 * section tops and handles to the list and the camera field in the Gallery. IsAnimating and Back
 * work through those handles and do nothing, or report stillness, when one is empty.
 */
#include "app/gallery/Gallery.hpp"

#include "app/gallery/CameraFieldView.hpp"
#include "app/gallery/GalleryBuilder.hpp"
#include "app/gallery/GalleryKit.hpp"
#include "app/gallery/GalleryPage.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::app::gallery {

using engine::Vec2;

// Places a card at the cursor and moves the cursor to its bottom edge, so sections stack in call
// order. After the header leaves the cursor at 236, a captioned section of 350 starts at 276, is
// 152 + 350 + 36 = 538 high and leaves the cursor at 814.
engine::Node& GalleryBuilder::Section(const std::string& title, const std::string& caption,
                                      float bodyHeight) {
    const float head = caption.empty() ? 100 : 152;
    const float height = head + bodyHeight + kPadding;
    cursor += 40;
    // Recorded after the gap is added, so the stored y is the card's own top edge.
    gallery.sections_.emplace_back(title, cursor);
    engine::Node& card = Element(page, title, {kMargin, cursor}, {kWidth, height});
    auto& face = AddImage(card, palette::kCard, 28);
    face.SetOutline(2, palette::kCardEdge);
    // A short accent bar ties the title to the card.
    AddImage(Element(card, "Accent", {kPadding, 40}, {8, 36}), palette::kTeal, 4);
    Text(card, "Title", {kPadding + 24, 30}, {kInner - 24, 56}, title, 44, palette::kText,
         engine::FontStyle::Bold);
    if (!caption.empty()) {
        Text(card, "Caption", {kPadding, 92}, {kInner, 40}, caption, 28, palette::kMuted);
    }
    cursor += height;
    return Element(card, "Body", {kPadding, head}, {kInner, bodyHeight});
}

void GalleryBuilder::SetField(CameraFieldView& field) {
    gallery.field_ = engine::Handle<CameraFieldView>(&field);
}
void GalleryBuilder::SetList(engine::ui::ScrollRect& list) {
    gallery.list_ = engine::Handle<engine::ui::ScrollRect>(&list);
}

void Gallery::Build() {
    engine::EngineLoop& engine = context_.engine;
    engine::Scene& scene = engine.Scenes().CreateScene(kSceneName);
    engine::Node& world = scene.CreateNode("World");
    engine::Node& root = scene.CreateNode("GalleryCanvas");
    auto& canvas = root.AddComponent<engine::ui::UiCanvas>();
    canvas.SetTextShaper(&context_.shaper);
    canvas.SetLetterbox(true, palette::kBars);

    engine::Node& viewport = root.AddChild("Viewport");
    engine::ui::RectTransform::Of(viewport).Stretch();
    // The page itself catches every touch no element takes: it is what scrolls.
    AddImage(viewport, palette::kPage).SetRaycastTarget(true);
    viewport.AddComponent<engine::ui::RectMask>();
    auto& scroll = viewport.AddComponent<engine::ui::ScrollRect>();
    scroll.horizontal = false;

    engine::Node& pageNode = viewport.AddChild("Page");
    auto& pageRt = engine::ui::RectTransform::Of(pageNode);
    // Anchored across the whole top edge, so the page takes its width from the viewport and the
    // size delta set at the end only has to supply a height.
    pageRt.SetAnchors({0, 0}, {1, 0});
    pageRt.SetPivot({0.5f, 0});
    scroll.SetContent(&pageRt);
    auto& page = root.AddComponent<GalleryPage>();
    page_ = engine::Handle<GalleryPage>(&page);

    events_ = std::make_unique<engine::ui::EventSystem>(engine);
    events_->AttachTouch(context_.touch);

    // The calls below fix the order on the page, and BuildHeader must come first because it sets
    // the cursor outright.
    GalleryBuilder b{*this, pageNode, world};
    BuildHeader(b);
    BuildControls(b);
    BuildImages(b);
    BuildText(b);
    BuildLanguages(b);
    BuildEasing(b);
    BuildEffects(b);
    BuildParticles(b);
    BuildList(b);
    BuildCamera(b);
    b.cursor += 48;
    Text(pageNode, "Footer", {0, b.cursor}, {1080, 40},
         "Zentaro engine gallery \xC2\xB7 end of page", 26, palette::kMuted)
        .SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Top);
    b.cursor += 100;
    // The height is known only now that the sections have moved the cursor; GalleryPage needs the
    // same figure for its scroll limit.
    pageRt.SetSizeDelta({0, b.cursor});
    page.Setup(context_.touch, canvas, scroll, b.cursor);
}

// None of these names scrolls in GalleryPage::Key, so no key does both jobs, though each still
// wakes the page there.
bool Gallery::TakesKey(const std::string& key) {
    return key == "Left" || key == "Right" || key == "Return" || key == "Enter" ||
           key == "Keypad Enter" || key == "KP_Enter";
}

// An awake page counts as animating, so this stays true until the idle clock runs out even if
// nothing visibly moves.
bool Gallery::IsAnimating() const {
    if (engine::ui::ScrollRect* list = list_.Get(); list != nullptr && IsMoving(*list)) return true;
    if (const CameraFieldView* field = field_.Get(); field != nullptr && field->Animating())
        return true;
    const GalleryPage* page = page_.Get();
    return page != nullptr && page->IsAnimating();
}

void Gallery::Back() {
    if (GalleryPage* page = page_.Get()) {
        // ScrollTo does not touch the idle clock, so the page is woken separately.
        page->Wake();
        page->ScrollTo(0);
    }
}

engine::Color Gallery::BackgroundColor() const {
    return palette::kBars;
}

// Takes the first exact title match. An unknown title gives -1, which no section can have, since
// tops start below the header.
float Gallery::SectionTop(const std::string& title) const {
    for (const auto& [name, y] : sections_) {
        if (name == title) return y;
    }
    return -1;
}

}  // namespace zt::app::gallery
