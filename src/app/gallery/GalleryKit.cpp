/*
 * Wraps the creation of nodes, images and labels so that a section gets a placed element in one
 * call, with the reference handed back for further styling.
 */
#include "app/gallery/GalleryKit.hpp"

namespace zt::app::gallery {

using engine::Vec2;

engine::Node& Element(engine::Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    engine::Node& node = parent.AddChild(name);
    auto& rt = engine::ui::RectTransform::Of(node);
    rt.Place({0, 0}, pos, size);
    return node;
}

engine::ui::Image& AddImage(engine::Node& node, engine::Color color, float radius) {
    auto& image = node.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    // With a radius of zero the image keeps its own default shape.
    if (radius > 0) image.SetCornerRadius(radius);
    // Decoration must not swallow touches meant for what lies under it; the few surfaces that
    // catch them, such as the page viewport, switch this back on.
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Label& AddLabel(engine::Node& node, const std::string& text, float size,
                            engine::Color color, engine::FontStyle style) {
    auto& label = node.AddComponent<engine::ui::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetFontStyle(style);
    // Text over a button or a list row leaves the press to the element behind it.
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Label& Text(engine::Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                        const std::string& text, float fontSize, engine::Color color,
                        engine::FontStyle style) {
    return AddLabel(Element(parent, name, pos, size), text, fontSize, color, style);
}

}  // namespace zt::app::gallery
