/*
 * Fills the card popup's labels, picture and colours from one card, and passes the previous and
 * next clicks on as events. The Configure overload without arguments wires the buttons; the ones
 * taking a card store it with its localization and settings and fill the widgets. SetBodyTextSize,
 * SetAlignment and SetLinkedText read that stored state, so they belong after it. Widgets are
 * reached through handles that are tested before use, so a popup may lack some of them. Original
 * box positions are remembered on first use, so repeated calls do not drift.
 */
#include "game/cards/PillPopup.hpp"

#include <algorithm>

#include "base/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/CardPictureSource.hpp"
#include "game/cards/CardPlaces.hpp"
#include "game/cards/PillTextSize.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/content/WorldMap.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/core/Utils.hpp"
#include "rules/progress/ContentQueries.hpp"

namespace zt::game {

namespace {

using engine::ui::HorizontalAlign;
using engine::ui::Label;

template <typename Map, typename Key>
auto Lookup(const Map& map, const Key& key) -> std::optional<typename Map::mapped_type> {
    const auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

// Names the level for the log: the content's own name if there is one, otherwise region and
// guardian joined by a space.
std::string LevelNameFor(const ContentQueries* queries, ERegionType region, EGuardian guardian) {
    if (queries != nullptr) {
        if (auto name = queries->GetLevelName(region, guardian)) return *name;
    }
    return std::string(ToString(region)) + " " + std::string(ToString(guardian));
}

// Left and right trade places in a right-to-left language; centred and
// justified text stays as it is.
HorizontalAlign Mirrored(HorizontalAlign align) {
    if (align == HorizontalAlign::Left) return HorizontalAlign::Right;
    if (align == HorizontalAlign::Right) return HorizontalAlign::Left;
    return align;
}

}  // namespace

// Keeps the pointers without redrawing; they take effect at the next card, so both must still be
// alive then.
void PillPopup::SetPictureSource(const WorldMap* map, const CardPlaces* places) {
    map_ = map;
    places_ = places;
}

void PillPopup::Configure() {
    // Both subscriptions are reset before the buttons are tried, so a button that is missing
    // leaves an empty one behind.
    prevClick_ = {};
    nextClick_ = {};
    if (auto* b = prevPillButton.Get()) {
        prevClick_ = b->onClick.Subscribe([this] { SelectPrevPill(); });
    }
    if (auto* b = nextPillButton.Get()) {
        nextClick_ = b->onClick.Subscribe([this] { SelectNextPill(); });
    }
}

void PillPopup::Configure(const PillData& pill, engine::Localization& localization,
                          const GeneralSettings& settings) {
    Configure(pill, pill.region, pill.guardian, localization, settings);
}

void PillPopup::Configure(const PillData& pill, ERegionType region, EGuardian guardian,
                          engine::Localization& localization, const GeneralSettings& settings) {
    // Held as pointers for the later sizing and alignment calls, so both objects must outlive the
    // popup's use of them.
    localization_ = &localization;
    settings_ = &settings;
    // Stored before the check for an empty id, so after a missing card the sizing and linking
    // calls see the empty id and do nothing.
    pillData_ = pill;
    if (auto* l = regionNameText.Get()) {
        l->SetText(
            localization.Translate(LocalizationKey::Format(LocalizationKey::RegionName, region)));
    }
    if (auto* l = guardianNameText.Get()) {
        // A guardian without a name blanks the label, so the previous card's guardian does not
        // linger.
        l->SetText(Lookup(settings.guardianNames, guardian).value_or(""));
    }
    // An empty id means there is no card. Region and guardian are already shown by now, and the
    // early return leaves the colours as they were.
    if (pill.id.empty()) {
        Log::Error("Missing Pill Data for " + LevelNameFor(queries, region, guardian));
        ShowNoCard(localization);
        return;
    }

    if (auto* picture = pillImage.Get()) ShowCard(*picture, pill, {map_, places_, &settings});
    if (auto* l = titleText.Get()) l->SetText(localization.Translate(pill.TitleKey()));
    if (auto* l = locationNameText.Get()) l->SetText(localization.Translate(pill.PlaceKey()));
    if (auto* l = dateText.Get()) l->SetText(localization.Translate(pill.DateKey()));

    Label* body = bodyTexts.empty() ? nullptr : bodyTexts.front().Get();
    if (body != nullptr) {
        // The callback keeps a handle instead of the raw pointer, so a text arriving after the
        // label is gone is dropped.
        const engine::Handle<Label> target(body);
        // Made once, for the first card with a body label; later cards just change its key.
        if (!bodyLocalizer_) {
            bodyLocalizer_.emplace(localization, [target](const std::string& text) {
                if (Label* l = target.Get()) l->SetText(text);
            });
        }
        bodyLocalizer_->SetKey(pill.BodyKey());
    }
    ApplyDirection(localization.IsRightToLeft());
    Reskin(pill.guardian, settings);
}

// Says there is no card rather than keeping the last one's words and picture.
void PillPopup::ShowNoCard(engine::Localization& localization) {
    if (auto* picture = pillImage.Get()) picture->SetEnabled(false);
    if (auto* l = titleText.Get()) l->SetText(localization.Translate(UiKey::CardNone));
    // The key goes before the body labels are emptied below, so the last card's body is no longer
    // the localizer's text.
    if (bodyLocalizer_) bodyLocalizer_->ClearKey();
    for (Label* l : {locationNameText.Get(), dateText.Get(), bodyLinkedText.Get()}) {
        if (l != nullptr) l->SetText({});
    }
    for (const auto& handle : bodyTexts) {
        if (Label* l = handle.Get()) l->SetText({});
    }
    ApplyDirection(localization.IsRightToLeft());
}

void PillPopup::SetBodyTextSize() {
    if (settings_ == nullptr || pillData_.id.empty()) return;
    // The length is counted in UTF-16 units of the text now in the first body label, so the body
    // must be set before this runs. The one size goes to all the body labels.
    const auto size = static_cast<float>(PillBodyTextSize(Utf16Length(BodyText()), *settings_));
    for (const auto& handle : bodyTexts) {
        if (Label* l = handle.Get()) l->SetFontSize(size);
    }
    // A new font size changes how far the body reaches, so the linked box has to move with it.
    JoinBodyBoxes();
}

void PillPopup::SetAlignment() {
    const bool rtl = localization_ != nullptr && localization_->IsRightToLeft();
    for (const auto& handle : bodyTexts) {
        if (Label* l = handle.Get()) {
            l->SetHorizontalAlignment(rtl ? HorizontalAlign::Right : HorizontalAlign::Justified);
            // Words are placed from the right only when the label knows the direction.
            l->SetRightToLeft(rtl);
        }
    }
}

void PillPopup::SetLinkedText() {
    if (pillData_.id.empty()) return;
    const bool rtl = localization_ != nullptr && localization_->IsRightToLeft();
    if (Label* l = bodyLinkedText.Get()) l->SetRightToLeft(rtl);
    JoinBodyBoxes();
}

// Starts the linked text's box right where the body's last line ends, and keeps its lower edge in
// place.
void PillPopup::JoinBodyBoxes() {
    Label* body = bodyTexts.empty() ? nullptr : bodyTexts.front().Get();
    Label* linked = bodyLinkedText.Get();
    if (body == nullptr || linked == nullptr || body == linked) return;
    engine::ui::RectTransform& box = linked->GetRectTransform();
    // Remembered once, because the box is rewritten below. With a bottom of 500 and a body ending
    // at 520, the box becomes 520 with height 0; measuring it again would take 520 as the bottom.
    if (!linkedBottom_) linkedBottom_ = box.AnchoredPosition().y + box.SizeDelta().y;
    const auto& layout = body->Layout();
    // The end of the last line is the height really used; a body without lines uses 0.
    const float used =
        layout.lines.empty() ? 0.0f : layout.lines.back().top + layout.lines.back().height;
    const float top = body->GetRectTransform().AnchoredPosition().y + used;
    box.SetAnchoredPosition({box.AnchoredPosition().x, top});
    // With the body at 100, 240 used and a bottom of 500, the box starts at 340 and is 160 tall.
    // The floor stops a long body from giving it a negative height.
    box.SetSizeDelta({box.SizeDelta().x, std::max(0.0f, *linkedBottom_ - top)});
}

// Plays the tap and raises the event; the card itself changes when a listener calls Configure with
// another one.
void PillPopup::SelectPrevPill() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    onPrevPillButtonClicked.Invoke();
}

void PillPopup::SelectNextPill() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    onNextPillButtonClicked.Invoke();
}

std::string PillPopup::BodyText() const {
    if (bodyTexts.empty()) return {};
    const Label* l = bodyTexts.front().Get();
    return l != nullptr ? l->Text() : std::string{};
}

void PillPopup::Reskin(EGuardian guardian, const GeneralSettings& settings) {
    for (const PillReskin& element : reskinnableElements) {
        // Role picks the colour table, and anything but Primary or Secondary takes the glow
        // colours.
        const auto& table =
            element.role == PillReskin::Role::Primary     ? settings.guardianPrimaryColors
            : element.role == PillReskin::Role::Secondary ? settings.guardianSecondaryColors
                                                          : settings.guardianGlowColors;
        const auto colour = Lookup(table, guardian);
        // A guardian without a colour in that table leaves the element as it is.
        if (!colour) continue;
        if (auto* image = element.image.Get()) image->SetColor(ToEngineColor(*colour));
        if (auto* label = element.label.Get()) label->SetColor(ToEngineColor(*colour));
    }
}

void PillPopup::ApplyDirection(bool rtl) {
    // Only translated texts take the language's direction: the guardian's name is
    // shown as stored (Latin script), and a right-to-left flag would reorder its words.
    for (Label* l :
         {titleText.Get(), dateText.Get(), regionNameText.Get(), locationNameText.Get()}) {
        if (l != nullptr) l->SetRightToLeft(rtl);
    }
    // Date and place share a row, the date at the start side: in a right-to-left
    // language the two boxes trade sides and alignments.
    const auto place = [rtl](Label* l, std::optional<float>& ltrX, HorizontalAlign ltr) {
        if (l == nullptr) return;
        engine::ui::RectTransform& box = l->GetRectTransform();
        // The left-to-right x is saved on the first call and both directions are worked out from
        // it, so switching languages back and forth does not mirror an already mirrored place.
        if (!ltrX) ltrX = box.AnchoredPosition().x;
        float x = *ltrX;
        if (rtl) {
            if (engine::ui::RectTransform* parent = box.ParentRect()) {
                // Mirrors the box within its parent: 600 wide, x 20 and width 200 give 380, so the
                // gap of 20 moves to the other side. Without a parent rectangle x stays put.
                x = parent->GetRect().w - *ltrX - box.SizeDelta().x;
            }
        }
        box.SetAnchoredPosition({x, box.AnchoredPosition().y});
        l->SetHorizontalAlignment(rtl ? Mirrored(ltr) : ltr);
    };
    // The alignments given here are the left-to-right ones; `place` swaps them when needed.
    place(dateText.Get(), dateX_, HorizontalAlign::Left);
    place(locationNameText.Get(), locationX_, HorizontalAlign::Right);
}

}  // namespace zt::game
