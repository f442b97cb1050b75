/*
 * Builds the pieces screens are put together from, from a placed child node up to a whole popup
 * frame. Each helper adds to the tree at once and returns a reference for further styling; At()
 * and Fill() are the steps the larger ones reuse. PaperPopup() hands back both the root, which is
 * switched on and off as a whole, and the panel that content is placed in.
 */
#include "game/ui/UiBuild.hpp"

#include "engine/Node.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"

namespace zt::game::uibuild {

namespace ui = engine::ui;
using engine::Color;
using engine::Node;

Node& At(Node& parent, const char* name, const engine::Rect& r) {
    Node& n = parent.AddChild(name);
    // The rectangle is relative to the parent: a child at x = 40 in a panel at x = 100 lies at 140
    // on the canvas.
    ui::RectTransform::Of(n).Place({0, 0}, {r.x, r.y}, {r.w, r.h});
    return n;
}

ui::Image& Fill(Node& n, Color c) {
    auto& image = n.AddComponent<ui::Image>();
    image.SetColor(c);
    return image;
}

ui::Label& Text(Node& n, float size, Color c, ui::HorizontalAlign h, ui::VerticalAlign v) {
    auto& label = n.AddComponent<ui::Label>();
    label.SetFontSize(size);
    label.SetColor(c);
    label.SetAlignment(h, v);
    // Lets a tap on the words reach the control behind them.
    label.SetRaycastTarget(false);
    return label;
}

ui::Image& Chevron(Node& button, float x, bool right) {
    // A y of 27 centres the 46 high mark in a button 100 high.
    auto& chevron = Fill(At(button, "Chevron", {x, 27, 40, 46}), Color::Rgb(255, 255, 255));
    chevron.SetRaycastTarget(false);
    const float t = 0.36f;  // stroke thickness, in fractions of the mark
    // Points are fractions of the 40 by 46 box, so the stroke is 0.36 * 40 = 14.4 wide. The left
    // mark takes 1 - x of each right one: the inner corner at 0.64 moves to 0.36.
    if (right) {
        chevron.SetPolygon(
            {{0.1f, 0}, {0.1f + t, 0}, {1, 0.5f}, {0.1f + t, 1}, {0.1f, 1}, {1 - t, 0.5f}});
    } else {
        chevron.SetPolygon(
            {{0.9f, 0}, {0.9f - t, 0}, {0, 0.5f}, {0.9f - t, 1}, {0.9f, 1}, {t, 0.5f}});
    }
    return chevron;
}

ui::Image& CloseMark(Node& button) {
    auto& disc = Fill(button, Color{255, 255, 255, 60});
    disc.SetShape(ui::ImageShape::Circle);
    for (int k = 0; k < 2; ++k) {
        Node& bar = button.AddChild(k == 0 ? "Bar1" : "Bar2");
        auto& rt = ui::RectTransform::Of(bar);
        rt.Place({0.5f, 0.5f}, {0, 0}, {46, 8});
        rt.SetRotation(k == 0 ? 45.0f : -45.0f);
        // The bars ignore taps, so a press on the cross lands on the disc.
        Fill(bar, Color::Rgb(255, 255, 255)).SetRaycastTarget(false);
    }
    return disc;
}

PopupFrame PaperPopup(Node& parent, const char* name, const engine::Rect& panel) {
    Node& root = parent.AddChild(name);
    // Switched off before any component is added, so the builder can still set their fields before
    // they wake.
    root.SetActive(false);
    ui::RectTransform::Of(root).Stretch();
    root.AddComponent<ui::CanvasGroup>();
    // A fade over the whole screen: a scaled root would uncover the edges of the dim.
    ui::ShowHideSettings fade;
    fade.hiddenScale = 1.0f;
    root.AddComponent<ui::ShowHideAnimation>(fade);

    Node& dim = root.AddChild("Backdrop");
    ui::RectTransform::Of(dim).Stretch();
    Fill(dim, kDim);

    Node& paperNode = At(root, "Panel", panel);
    auto& paper = Fill(paperNode, kPaper);
    paper.SetCornerRadius(44);
    paper.SetOutline(3, Color{0, 0, 0, 40});
    return {root, paperNode};
}

}  // namespace zt::game::uibuild
