/*
 * Picks a label's font style to suit the current language. Awake() finds the label once and
 * remembers whether it was authored bold; that flag decides whether language changes are listened
 * to and whether CheckBold() touches the style at all.
 */
#include "game/ui/BoldAvoider.hpp"

#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Label.hpp"

namespace zt::game {

bool BoldAvoider::AvoidsBold(const std::string& language) {
    return language == "Chinese" || language == "Japanese" || language == "Korean";
}

engine::Localization* BoldAvoider::Service() const {
    return localization;
}

void BoldAvoider::Awake() {
    engine::ui::Label* label = GetNode().GetComponent<engine::ui::Label>();
    if (label == nullptr && GetNode().ChildCount() > 0) {
        label = GetNode().Child(0).GetComponent<engine::ui::Label>();
    }
    textComponent_ = engine::MakeHandle(label);
    // Has to be read before CheckBold() runs, because that call may set the style to Regular and
    // the authored style could no longer be told from it.
    isBold_ = label != nullptr && label->BaseStyle() == engine::FontStyle::Bold;
    if (engine::Localization* service = Service(); service != nullptr && isBold_) {
        languageChanged_ =
            service->OnLanguageChanged.Subscribe([this](const std::string&) { CheckBold(); });
    }
    CheckBold();
}

void BoldAvoider::CheckBold() {
    if (!isBold_) return;
    engine::ui::Label* label = textComponent_.Get();
    if (label == nullptr) return;
    const engine::Localization* service = Service();
    // Without a service this is false, so the label is set to Bold.
    const bool avoid = service != nullptr && AvoidsBold(service->CurrentLanguage());
    label->SetFontStyle(avoid ? engine::FontStyle::Regular : engine::FontStyle::Bold);
}

void BoldAvoider::CheckBold(bool notTranslated) {
    if (engine::ui::Label* label = textComponent_.Get()) {
        label->SetFontStyle(notTranslated ? engine::FontStyle::Bold : engine::FontStyle::Regular);
    }
}

}  // namespace zt::game
