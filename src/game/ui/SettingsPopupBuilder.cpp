/*
 * Builds the settings popup's node tree and links its parts to the SettingsPopup component. That
 * component is created first, because the helpers add to its lists as they go: texts to translate,
 * elements to mirror, shapes and labels to turn, switches and toggles. SettingsToggleAnimator()
 * supplies the state machine for the switches. The builder does not call Configure(), which is
 * what connects the buttons and binds the texts.
 */
#include "game/ui/SettingsPopupBuilder.hpp"

#include <string>

#include "engine/AnimatorComponent.hpp"
#include "engine/AnimatorDescription.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/ui/BoldAvoider.hpp"
#include "game/ui/SettingsHost.hpp"
#include "game/ui/SettingsPopup.hpp"
#include "game/ui/SettingsSwitchView.hpp"
#include "game/ui/SettingsToggle.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UiBuild.hpp"
#include "game/util/AnimatorTriggers.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {

namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using engine::Rect;
using L = SettingsPopupLayout;
using uibuild::At;
using uibuild::Fill;
using uibuild::kInk;
using uibuild::kMuted;
using uibuild::kPaper;
using uibuild::Text;

const EColor kRowFill = EColor::Rgb(241, 236, 226);
const EColor kAccent = EColor::Rgb(0, 114, 178);
const EColor kWhite = EColor::Rgb(255, 255, 255);

// Settings texts are single lines that shrink to fit.
ui::Label& Line(Node& n, float size, EColor c, ui::HorizontalAlign h) {
    auto& label = Text(n, size, c, h);
    label.SetWrapping(false);
    return label;
}

// Registers the label for SettingsPopup::Configure(), which binds it to the translation. The
// popup's entry holds its own copy of the key.
void Bind(SettingsPopup& popup, ui::Label& label, std::string_view key) {
    popup.texts.push_back({engine::MakeHandle(&label), std::string(key)});
    TextKey::Mark(label, key);
}

// Records the left-to-right place that ApplyDirection() computes from, so `r` has to be the
// rectangle the node was placed with and `parentWidth` the width of its parent.
void Mirror(SettingsPopup& popup, Node& node, const Rect& r, float parentWidth) {
    popup.mirrored.push_back({engine::MakeHandle(&node), r.x, r.w, parentWidth});
}

UIButton& MakeButton(Node& n, ui::Graphic& target) {
    auto& button = n.AddComponent<UIButton>();
    button.SetTargetGraphic(&target);
    return button;
}

// A round button with a white chevron; `right` points it towards the end of the line.
UIButton& Arrow(SettingsPopup& popup, Node& row, const char* name, bool right) {
    const float d = 100;
    // Both arrows keep 15 from their end of the row. In a row 800 wide the right one starts at 800
    // - 15 - 100 = 685.
    const Rect r{right ? L::kLanguageRow.w - 15 - d : 15, 15, d, d};
    Node& n = At(row, name, r);
    Mirror(popup, n, r, L::kLanguageRow.w);
    auto& disc = Fill(n, kAccent);
    disc.SetShape(ui::ImageShape::Circle);
    UIButton& button = MakeButton(n, disc);
    auto& chevron = uibuild::Chevron(n, 32, right);
    // Moving the button to the other end is not enough: the chevron has to turn as well, or both
    // arrows would point inwards when the layout is right to left.
    popup.mirroredShapes.push_back(engine::MakeHandle(&chevron));
    return button;
}

UIButton& CloseButton(SettingsPopup& popup, Node& header) {
    const float d = 88;
    const Rect r{L::kHeader.w - 34 - d, (L::kHeader.h - d) * 0.5f, d, d};
    Node& n = At(header, "CloseButton", r);
    Mirror(popup, n, r, L::kHeader.w);
    return MakeButton(n, uibuild::CloseMark(n));
}

// Builds one option row: the name on the left, the state text and the switch on the right. `index`
// sets both the row's vertical place and its node name, so it must be 0 to 3.
void ToggleRow(SettingsPopup& popup, Node& panel, int index, ESettingType type,
               std::string_view key, SettingsHost* host) {
    const Rect rowBox{L::kRow.x, L::kRowTop + L::kRowStep * static_cast<float>(index), L::kRow.w,
                      L::kRow.h};
    static constexpr const char* kRowNames[] = {"EffectsRow", "MusicRow", "QualityRow",
                                                "AnimationRow"};
    Node& row = At(panel, kRowNames[static_cast<std::size_t>(index)], rowBox);
    Fill(row, kRowFill).SetCornerRadius(28);

    const Rect nameBox{32, 0, 440, L::kRow.h};
    Node& nameNode = At(row, "Name", nameBox);
    Mirror(popup, nameNode, nameBox, L::kRow.w);
    auto& name = Line(nameNode, 44, kInk, ui::HorizontalAlign::Left);
    name.SetAutoSize(true, 30, 44);
    Bind(popup, name, key);
    popup.directedLabels.push_back(engine::MakeHandle(&name));

    const float switchW = 170, switchH = 70;
    // Measured from the right edge: a margin of 32, the switch of 170, then 150 that holds the 130
    // wide state text and a gap of 20. In a row 900 wide the text starts at 548 and the switch at
    // 698.
    const Rect stateBox{L::kRow.w - 32 - switchW - 150, 0, 130, L::kRow.h};
    Node& stateNode = At(row, "State", stateBox);
    Mirror(popup, stateNode, stateBox, L::kRow.w);
    auto& state = Line(stateNode, 34, kMuted, ui::HorizontalAlign::Right);
    popup.directedLabels.push_back(engine::MakeHandle(&state));

    const Rect switchBox{L::kRow.w - 32 - switchW, (L::kRow.h - switchH) * 0.5f, switchW, switchH};
    Node& switchNode = At(row, "Switch", switchBox);
    Mirror(popup, switchNode, switchBox, L::kRow.w);
    auto& track = Fill(switchNode, EColor::Rgb(190, 184, 176));
    track.SetCornerRadius(switchH * 0.5f);
    auto& toggle = switchNode.AddComponent<ui::Toggle>();
    TextKey::Mark(switchNode, key, name);
    toggle.SetTargetGraphic(&track);
    // The knob is not given to Mirror(), since its place also depends on the switch being on or
    // off; the view gets both end positions below.
    Node& knob = At(switchNode, "Knob", {6, 6, switchH - 12, switchH - 12});
    auto& knobImage = Fill(knob, kWhite);
    knobImage.SetShape(ui::ImageShape::Circle);
    knobImage.SetOutline(2, EColor{0, 0, 0, 40});
    // The knob lies over the track; this keeps it from taking touches, so they land on the track.
    knobImage.SetRaycastTarget(false);

    auto& animator = switchNode.AddComponent<engine::AnimatorComponent>(SettingsToggleAnimator());
    auto& view = switchNode.AddComponent<SettingsSwitchView>();
    view.toggle = engine::MakeHandle(&toggle);
    view.animator = engine::MakeHandle(&animator);
    view.track = engine::MakeHandle(&track);
    view.knob = engine::MakeHandle(&knob);
    view.stateLabel = engine::MakeHandle(&state);
    view.knobOffX = 6;
    // Leaves the same gap of 6 at the right end: 170 - 70 + 6 = 106, and the 58 wide knob ends at
    // 164.
    view.knobOnX = switchW - switchH + 6;
    popup.switches.push_back(engine::MakeHandle(&view));

    auto& settingsToggle = switchNode.AddComponent<SettingsToggle>();
    settingsToggle.settingsType = type;
    settingsToggle.toggleComponent = engine::MakeHandle(&toggle);
    settingsToggle.animator = engine::MakeHandle(&animator);
    settingsToggle.host = host;
    popup.toggles.push_back(engine::MakeHandle(&settingsToggle));
}

// A corner radius of half the height makes a pill. `filled` chooses the colours of body and text;
// the outline has the accent colour either way, so it stands out only on the unfilled button.
UIButton& WideButton(SettingsPopup& popup, Node& panel, const char* name, const Rect& r,
                     bool filled, std::string_view key, engine::Localization* words) {
    Node& n = At(panel, name, r);
    auto& body = Fill(n, filled ? kAccent : kPaper);
    body.SetCornerRadius(r.h * 0.5f);
    body.SetOutline(4, kAccent);
    UIButton& button = MakeButton(n, body);
    Node& textNode = n.AddChild("Text");
    // The text area follows the button's size and has equal margins left and right, so it needs no
    // Mirror() entry.
    ui::RectTransform::Of(textNode).Stretch(24, 0, 24, 0);
    auto& label = Line(textNode, 42, filled ? kWhite : kAccent, ui::HorizontalAlign::Center);
    // Set before the BoldAvoider is added, because its Awake() takes the style it finds as the
    // authored one and ignores labels that are not bold.
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetAutoSize(true, 28, 42);
    textNode.AddComponent<BoldAvoider>().localization = words;
    Bind(popup, label, key);
    return button;
}

}  // namespace

// Describes four states, each entered from any state by its own trigger. On and Off last
// `slideSeconds`; OnAuto and OffAuto have length 0, for setting the switch without a slide. The
// animator starts in OffAuto.
engine::AnimatorDescription SettingsToggleAnimator(float slideSeconds) {
    engine::AnimatorDescription d;
    d.name = "SettingsToggle";
    engine::AnimatorLayerDesc layer;
    layer.defaultState = "OffAuto";
    const std::pair<const char*, const char*> states[] = {
        {"OffAuto", AnimatorTriggers::TRIGGER_OFF_AUTO},
        {"OnAuto", AnimatorTriggers::TRIGGER_ON_AUTO},
        {"Off", AnimatorTriggers::TRIGGER_OFF},
        {"On", AnimatorTriggers::TRIGGER_ON}};
    for (const auto& [state, trigger] : states) {
        engine::AnimatorParameterDesc parameter;
        parameter.name = trigger;
        parameter.type = engine::AnimatorParameterType::Trigger;
        d.parameters.push_back(std::move(parameter));
        engine::AnimatorStateDesc s;
        s.name = state;
        const bool slides = s.name == "On" || s.name == "Off";
        s.length = slides ? slideSeconds : 0.0f;
        layer.states.push_back(std::move(s));
        engine::AnimatorTransitionDesc to;
        to.to = state;
        engine::AnimatorConditionDesc condition;
        condition.parameter = trigger;
        condition.mode = engine::AnimatorConditionMode::If;
        to.conditions.push_back(std::move(condition));
        layer.anyStateTransitions.push_back(std::move(to));
    }
    d.layers.push_back(std::move(layer));
    return d;
}

// A null host still gives the full layout, but with no sounds, no localization and toggles that
// have no host.
SettingsPopup& BuildSettingsPopup(Node& parent, SettingsHost* host) {
    const auto [root, panel] = uibuild::PaperPopup(parent, "SettingsPopup", L::kPanel);
    auto& popup = root.AddComponent<SettingsPopup>();
    popup.host = host;
    popup.sounds = host != nullptr ? &host->Sounds() : nullptr;
    engine::Localization* words = host != nullptr ? host->GetLocalization() : nullptr;

    Node& header = At(panel, "Header", L::kHeader);
    Fill(header, kAccent).SetCornerRadii({44, 44, 0, 0});
    // Leaving 140 free on both sides keeps the centred title clear of the close button, which
    // takes up 34 + 88 = 122 from the right edge, or from the left one when mirrored.
    Node& titleNode = At(header, "Title", {140, 0, L::kHeader.w - 280, L::kHeader.h});
    auto& title = Line(titleNode, 64, kWhite, ui::HorizontalAlign::Center);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetAutoSize(true, 40, 64);
    titleNode.AddComponent<BoldAvoider>().localization = words;
    Bind(popup, title, UiKey::SettingsTitle);
    popup.closeButton = engine::MakeHandle<ui::Button>(&CloseButton(popup, header));

    ToggleRow(popup, panel, 0, ESettingType::Effects, UiKey::SettingsEffects, host);
    ToggleRow(popup, panel, 1, ESettingType::Music, UiKey::SettingsMusic, host);
    ToggleRow(popup, panel, 2, ESettingType::Quality, UiKey::SettingsQuality, host);
    ToggleRow(popup, panel, 3, ESettingType::Animation, UiKey::SettingsAnimation, host);

    auto& languageTitle = Line(At(panel, "LanguageTitle", L::kLanguageTitle), 38, kMuted,
                               ui::HorizontalAlign::Center);
    Bind(popup, languageTitle, UiKey::SettingsLanguage);

    Node& languageRow = At(panel, "LanguageRow", L::kLanguageRow);
    Fill(languageRow, kRowFill).SetCornerRadius(L::kLanguageRow.h * 0.5f);
    popup.prevLanguageButton =
        engine::MakeHandle<ui::Button>(&Arrow(popup, languageRow, "PrevLanguageButton", false));
    popup.nextLanguageButton =
        engine::MakeHandle<ui::Button>(&Arrow(popup, languageRow, "NextLanguageButton", true));
    // The arrows take up 15 + 100 = 115 at each end, so 130 leaves a gap of 15 beside the name.
    // The box is centred and needs no Mirror() entry.
    Node& nameNode =
        At(languageRow, "LanguageName", {130, 0, L::kLanguageRow.w - 260, L::kLanguageRow.h});
    auto& name = Line(nameNode, 50, kInk, ui::HorizontalAlign::Center);
    name.SetFontStyle(engine::FontStyle::Bold);
    name.SetAutoSize(true, 32, 50);
    nameNode.AddComponent<BoldAvoider>().localization = words;
    // Not given to Bind(), because the key depends on the stored language;
    // SettingsPopup::UpdateCurrentLanguage() writes this text.
    popup.languageName = engine::MakeHandle(&name);

    popup.creditsButton = engine::MakeHandle<ui::Button>(&WideButton(
        popup, panel, "CreditsButton", L::kCredits, false, UiKey::SettingsCredits, words));
    popup.storyButton = engine::MakeHandle<ui::Button>(
        &WideButton(popup, panel, "StoryButton", L::kStory, true, UiKey::SettingsStory, words));
    return popup;
}

}  // namespace zt::game
