/*
 * Records a text's localization key as a component on its node; marking again reuses the component
 * already there, so the newest key replaces the old one.
 */
#include "game/ui/TextKey.hpp"

#include "engine/Node.hpp"
#include "engine/ui/Label.hpp"

namespace zt::game {
namespace {

TextKey& On(engine::Node& node) {
    if (auto* mark = node.GetComponent<TextKey>()) return *mark;
    return node.AddComponent<TextKey>();
}

}  // namespace

void TextKey::Mark(engine::ui::Label& label, std::string_view key) {
    TextKey& mark = On(label.GetNode());
    mark.key = std::string(key);
    // Drops the label left by an earlier control mark, which would otherwise still be named as the
    // place of the text.
    mark.label = {};
}

void TextKey::Mark(engine::Node& control, std::string_view key, engine::ui::Label& shownBy) {
    TextKey& mark = On(control);
    mark.key = std::string(key);
    mark.label = engine::MakeHandle(&shownBy);
}

const TextKey* TextKey::Of(const engine::Node& node) {
    return node.GetComponent<TextKey>();
}

}  // namespace zt::game
