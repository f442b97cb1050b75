#pragma once
// The banner a level opens with, over the zoomed-out board: the guardian's
// emblem, the level's name and number, its limit ("within 12 moves", with the
// moves or clock icon), a notice on a Time level that the clock waits for Play,
// and the stars won so far. Play, or a tap anywhere, confirms it (its
// onConfirmButtonPressed); the level's opening goes on from there.

#include <array>

#include "engine/Handle.hpp"
#include "engine/math/Rect.hpp"
#include "game/level/LevelPopups.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class DrawingImage;

class LevelPreviewPopup final : public LevelPopup {
public:
    static constexpr engine::Rect kPanel{90, 1050, 900, 560};

    engine::Handle<engine::ui::Label> levelNameText, levelNumberText, levelPreviewText, timedText;
    engine::Handle<DrawingImage> limitImage, guardianImage;
    std::array<engine::Handle<engine::Node>, 3> stars;
    engine::Handle<engine::ui::Button> backdropButton;

    // From the session's current level and its saved stars.
    void Configure();
    bool Timed() const { return CurrentLimit() == ELimit::Time; }

protected:
    void Awake() override;

private:
    engine::Connection backdropClick_;
};

LevelPreviewPopup& BuildLevelPreviewPopup(engine::Node& parent, const ScreenContext& context);

}  // namespace zt::game
