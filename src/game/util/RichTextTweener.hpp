#pragma once
// Types a label's text out towards targetText (when `text`) and/or changes its
// colour to targetColor (when `color`). With both, the two run together and the
// colour change is the tween the base handles (plays, rewinds, reports).

#include <string>

#include "engine/Handle.hpp"
#include "engine/render/Color.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::engine::ui {
class Label;
}

namespace zt::game {

class RichTextTweener : public BaseTweener {
public:
    engine::Handle<engine::ui::Label> target;
    bool text = false;
    std::string targetText;
    bool color = false;
    engine::Color targetColor{255, 255, 255, 255};

    // The first `characters` code points of a UTF-8 text.
    static std::string Prefix(const std::string& utf8, int characters);
    static int CountCharacters(const std::string& utf8);

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
