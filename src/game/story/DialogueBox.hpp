#pragma once
// One of the six speech boxes: the box itself (shown while a line is up), the
// line, the speaker's name, the tap indicator, the parts tinted with the
// speaker's colour and, on minimal boxes, the speaker's icon.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/render/Color.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Graphic;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class DrawingImage;

class DialogueBox final : public engine::Component {
public:
    engine::Handle<engine::ui::Label> actorSpeech;
    engine::Handle<engine::ui::Label> actorName;
    engine::Handle<engine::Node> waitInputIndicator;
    std::vector<engine::Handle<engine::ui::Graphic>> coloredImages;
    engine::Handle<DrawingImage> actorMinimalIcon;

    // Right-aligned and read right to left in a right-to-left language; the tap
    // indicator moves to the end of the reading.
    void SetAlignment(bool rightToLeft);
    void SetNameAndColor(const std::string& name, engine::Color color);
    void SetIcon(const ImageRef& icon);
    void Show(bool shown);
    bool IsShown() const;
    void ShowIndicator(bool shown);
    bool IsIndicatorShown() const;
};

}  // namespace zt::game
