#pragma once
// The settings popup: four option toggles (each a SettingsToggle), the language
// selector (the current language's name between previous and next buttons), and
// the credits and story buttons, which the map flows answer through
// OnCreditsSelected and OnStorySelected. Its fixed texts are bound to the
// language; when the language turns right to left the layout mirrors (the
// builder records what mirrors, see SettingsPopupBuilder.hpp).

#include <string>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Localization.hpp"
#include "engine/ui/TextLayout.hpp"
#include "game/ui/UIPopup.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
class Image;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class SettingsHost;
class SettingsSwitchView;
class SettingsToggle;

class SettingsPopup final : public UIPopup {
public:
    engine::Event<> OnCreditsSelected;
    engine::Event<> OnStorySelected;

    // Set by the builder.
    engine::Handle<engine::ui::Label> languageName;
    engine::Handle<engine::ui::Button> prevLanguageButton;
    engine::Handle<engine::ui::Button> nextLanguageButton;
    engine::Handle<engine::ui::Button> creditsButton;
    engine::Handle<engine::ui::Button> storyButton;
    std::vector<engine::Handle<SettingsToggle>> toggles;
    // What the options and the language work on; null: they read off and do nothing.
    SettingsHost* host = nullptr;

    // A label kept in the current language.
    struct BoundText {
        engine::Handle<engine::ui::Label> label;
        std::string key;
    };
    // An element placed by its left edge in a parent `parentWidth` wide, which
    // right to left stands at the same distance from the right edge.
    struct MirroredElement {
        engine::Handle<engine::Node> node;
        float x = 0;
        float width = 0;
        float parentWidth = 0;
    };
    std::vector<BoundText> texts;
    std::vector<MirroredElement> mirrored;
    // Polygons (arrows) that turn around right to left.
    std::vector<engine::Handle<engine::ui::Image>> mirroredShapes;
    // Labels whose start alignment follows the writing direction.
    std::vector<engine::Handle<engine::ui::Label>> directedLabels;
    std::vector<engine::Handle<SettingsSwitchView>> switches;

    void Configure();
    void UpdateCurrentLanguage();
    void PrevLanguageButtonClicked();
    void NextLanguageButtonClicked();
    void CreditsButtonClicked();
    void StoryButtonClicked();

    bool IsMirrored() const { return rtl_; }

    // Upper case for the Latin letters the game's languages use; other scripts
    // pass through.
    static std::string ToUpperText(std::string_view text);

private:
    SettingsHost* Host() const;
    void ApplyDirection(bool rtl);

    engine::Connection prevClick_, nextClick_, creditsClick_, storyClick_;
    engine::Connection languageChanged_;
    std::vector<engine::LocalizationBinding> bindings_;
    bool rtl_ = false;
};

}  // namespace zt::game
