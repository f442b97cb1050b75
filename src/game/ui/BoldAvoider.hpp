#pragma once
// Keeps a label authored bold out of bold in the languages whose fonts have no
// real bold (Chinese, Japanese, Korean), where faked bold smears the strokes.
// The label is the component's own, or else that of its first child. A label
// authored in another style is left alone by CheckBold().

#include <string>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"

namespace zt::engine {
class Localization;
}
namespace zt::engine::ui {
class Label;
}

namespace zt::game {

class BoldAvoider final : public engine::Component {
public:
    // Null: the label stays as authored. With a service, the style follows
    // language changes.
    engine::Localization* localization = nullptr;

    engine::ui::Label* TextComponent() const { return textComponent_.Get(); }
    bool IsBold() const { return isBold_; }

    void CheckBold();
    // Bold if the text is not translated, else normal (regardless of the authored style).
    void CheckBold(bool notTranslated);

    static bool AvoidsBold(const std::string& language);

protected:
    void Awake() override;

private:
    engine::Localization* Service() const;

    engine::Handle<engine::ui::Label> textComponent_;
    bool isBold_ = false;
    engine::Connection languageChanged_;
};

}  // namespace zt::game
