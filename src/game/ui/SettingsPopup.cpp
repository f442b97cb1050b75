/*
 * Runs the settings popup once its widgets exist. Configure() connects the buttons, binds the
 * fixed texts and subscribes to language changes. A language button goes through SettingsActions
 * to the localization service, whose change event updates the layout direction and the language
 * name. ApplyDirection() mirrors the layout and uses rtl_ to tell whether shapes and alignments
 * are already turned.
 */
#include "game/ui/SettingsPopup.hpp"

#include <cstdint>
#include <utility>

#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/SettingsActions.hpp"
#include "game/ui/SettingsHost.hpp"
#include "game/ui/SettingsSwitchView.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

namespace ui = engine::ui;

SettingsHost* SettingsPopup::Host() const {
    return host;
}

// May be called again: old click handlers, text bindings and the language subscription are dropped
// before new ones are made. Without a host or a service the buttons are still connected, but no
// text is bound and the direction stays as it was.
void SettingsPopup::Configure() {
    // Our own handlers only, so configuring again never doubles a click.
    auto bind = [](engine::Connection& c, const engine::Handle<ui::Button>& button,
                   std::function<void()> action) {
        c.Disconnect();
        if (ui::Button* b = button.Get()) c = b->onClick.Subscribe(std::move(action));
    };
    bind(prevClick_, prevLanguageButton, [this] { PrevLanguageButtonClicked(); });
    bind(nextClick_, nextLanguageButton, [this] { NextLanguageButtonClicked(); });
    bind(creditsClick_, creditsButton, [this] { CreditsButtonClicked(); });
    bind(storyClick_, storyButton, [this] { StoryButtonClicked(); });

    bindings_.clear();
    languageChanged_.Disconnect();
    SettingsHost* h = Host();
    engine::Localization* localization = h != nullptr ? h->GetLocalization() : nullptr;
    if (localization != nullptr) {
        for (const BoundText& t : texts) {
            if (t.label.Get() == nullptr) continue;
            // Copied into the callback, which then does not depend on the `texts` vector staying
            // unchanged.
            const engine::Handle<ui::Label> label = t.label;
            bindings_.emplace_back(*localization, t.key, [label](const std::string& text) {
                if (ui::Label* l = label.Get()) l->SetText(text);
            });
        }
        languageChanged_ =
            localization->OnLanguageChanged.Subscribe([this, localization](const std::string&) {
                ApplyDirection(localization->IsRightToLeft());
                UpdateCurrentLanguage();
            });
        for (const auto& s : switches) {
            if (SettingsSwitchView* view = s.Get()) view->localization = localization;
        }
        // Has to follow the loop above, because it refreshes the switches and they need their
        // localization by then. The subscription alone would only report later changes.
        ApplyDirection(localization->IsRightToLeft());
    }
    UpdateCurrentLanguage();
}

void SettingsPopup::UpdateCurrentLanguage() {
    ui::Label* label = languageName.Get();
    if (label == nullptr) return;
    SettingsHost* h = Host();
    engine::Localization* localization = h != nullptr ? h->GetLocalization() : nullptr;
    if (localization == nullptr) {
        label->SetText({});
        return;
    }
    // The key is built from the stored language, not from the service's current one. A name
    // without a translation leaves the label empty.
    const auto name = localization->TryTranslate(LocalizationKey::Format(
        LocalizationKey::LanguageName, h->GetPersistentData().gameLanguage));
    label->SetText(name ? ToUpperText(*name) : std::string{});
}

void SettingsPopup::PrevLanguageButtonClicked() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    if (SettingsHost* h = Host()) SettingsActions::SetPreviousLanguage(*h);
    // StepLanguage() stores the new language only after setting it on the service, so an update
    // made from the change event still reads the old one. This call shows the new name.
    UpdateCurrentLanguage();
}

void SettingsPopup::NextLanguageButtonClicked() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    if (SettingsHost* h = Host()) SettingsActions::SetNextLanguage(*h);
    UpdateCurrentLanguage();
}

void SettingsPopup::CreditsButtonClicked() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    OnCreditsSelected.Invoke();
}

void SettingsPopup::StoryButtonClicked() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    OnStorySelected.Invoke();
}

// Positions are computed from the recorded left-to-right x, so repeating a call gives the same
// result. Shapes and alignments are turned from their present state, so that happens only when the
// direction changes; otherwise a second call would turn them back.
void SettingsPopup::ApplyDirection(bool rtl) {
    const bool flip = rtl != rtl_;
    rtl_ = rtl;
    for (const MirroredElement& m : mirrored) {
        engine::Node* n = m.node.Get();
        if (n == nullptr) continue;
        auto& rt = ui::RectTransform::Of(*n);
        // In a parent 900 wide, an element 100 wide at x 15 moves to 900 - 15 - 100 = 785.
        const float x = rtl ? m.parentWidth - m.x - m.width : m.x;
        rt.SetAnchoredPosition({x, rt.AnchoredPosition().y});
    }
    if (flip) {
        for (const auto& s : mirroredShapes) {
            ui::Image* image = s.Get();
            if (image == nullptr) continue;
            std::vector<engine::Vec2> points = image->Polygon();
            // Mirrors about the middle of a 0..1 width: 0.25 becomes 0.75.
            for (auto& p : points) p.x = 1 - p.x;
            image->SetPolygon(std::move(points));
        }
        for (const auto& l : directedLabels) {
            ui::Label* label = l.Get();
            if (label == nullptr) continue;
            const ui::HorizontalAlign h = label->Horizontal();
            if (h == ui::HorizontalAlign::Left) {
                label->SetHorizontalAlignment(ui::HorizontalAlign::Right);
            } else if (h == ui::HorizontalAlign::Right) {
                label->SetHorizontalAlignment(ui::HorizontalAlign::Left);
            }
        }
    }
    std::vector<ui::Label*> labels;
    GetNode().GetComponentsInChildren(labels, true);
    for (ui::Label* label : labels) label->SetRightToLeft(rtl);
    for (const auto& s : switches) {
        if (SettingsSwitchView* view = s.Get()) {
            view->mirrored = rtl;
            view->Refresh();
        }
    }
}

// Works on UTF-8 bytes and keeps the length: a..z and the two-byte letters led by 0xC3 are
// changed, other bytes are copied. For example é (C3 A9) becomes É (C3 89).
std::string SettingsPopup::ToUpperText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c - ('a' - 'A')));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // U+00E0..U+00FE (à..þ, not ÷) are their capitals plus 0x20.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            out.push_back(text[i]);
            // ÿ (0xBF) is left out because its capital lies outside this block.
            const bool lower = next >= 0xA0 && next <= 0xBE && next != 0xB7;
            out.push_back(static_cast<char>(lower ? next - 0x20 : next));
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace zt::game
