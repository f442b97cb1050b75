#pragma once
// The localization key a text on screen comes from, kept beside it for whoever
// reads the screen as data (the headless driver's dump): a label marked with
// the key it shows, or a control whose name stands in a label beside it (a
// settings switch and its row's title).

#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Label;
}

namespace zt::game {

class TextKey final : public engine::Component {
public:
    std::string key;
    // Where the text is shown; null: the label on this node.
    engine::Handle<engine::ui::Label> label;

    // Marks (or marks again) a label with the key it now shows.
    static void Mark(engine::ui::Label& label, std::string_view key);
    // Marks a control with the key of the label that names it.
    static void Mark(engine::Node& control, std::string_view key, engine::ui::Label& shownBy);
    static const TextKey* Of(const engine::Node& node);
};

}  // namespace zt::game
