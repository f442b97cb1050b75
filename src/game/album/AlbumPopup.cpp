/*
 * Runs the album: it keeps the chosen region and guardian in an AlbumSelection and brings the
 * texts, colours, map, cards and preview in line with them. A choice takes two paths: ShowChoice
 * repaints names, toggles and chips at once, while the selection's request fetches the cards,
 * whose answer reaches ShowCards through Answered. Configure has to run first, since it creates
 * the selection and binds the controls; before that, choosing, refreshing and stepping do nothing.
 * The shown_ flag holds the card request back until the first Show.
 */
#include "game/album/AlbumPopup.hpp"

#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/album/AlbumCard.hpp"
#include "game/album/AlbumMapPicker.hpp"
#include "game/album/AlbumPopupBuilder.hpp"
#include "game/album/OpenLink.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/level/LevelPreviewPicture.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using EColor = engine::Color;

const EColor kChipPaper = EColor::Rgb(241, 236, 226);
const EColor kChipLocked = EColor::Rgb(214, 209, 200);
// Stands in for the guardian's colour when the content gives none.
const EColor kNeutral = EColor::Rgb(96, 96, 96);

}  // namespace

void AlbumPopup::Configure(const ScreenContext& context) {
    context_ = context;
    connections_.clear();
    // The request and its answer hold a handle rather than this, because an answer may arrive
    // after the popup is gone; Get then gives null and the answer is dropped.
    const auto self = engine::MakeHandle(this);
    selection_ = std::make_unique<AlbumSelection>([self](AlbumChoice choice) {
        AlbumPopup* album = self.Get();
        if (album == nullptr) return;
        auto answer = [self](std::vector<PillData> pills) {
            if (AlbumPopup* a = self.Get()) a->Answered(std::move(pills));
        };
        if (ScreenHost* host = album->context_.host) {
            host->RequestPills(choice.region, choice.guardian, std::move(answer), album);
        } else {
            // Without a host the answer is given on the spot, so Answered runs before the request
            // function returns. With no queries either, an empty list is still delivered, so that
            // the request doesn't stay open.
            const ContentQueries* q = album->context_.queries;
            answer(q != nullptr ? q->GetPills(choice.region, choice.guardian)
                                : std::vector<PillData>{});
        }
    });
    // The button's interactable flag is the popup's record of which regions are open: the map
    // below and Reskin both read it back. This loop therefore has to run before either of them.
    for (RegionChip& chip : regionButtons) {
        ui::Button* b = chip.button.Get();
        if (b == nullptr) continue;
        const bool open =
            context_.progression != nullptr && context_.progression->IsRegionUnlocked(chip.region);
        b->SetInteractable(open);
        if (auto* l = chip.lock.Get()) l->SetActive(!open);
        connections_.push_back(
            b->onClick.Subscribe([this, region = chip.region] { SelectRegion(region); }));
    }
    if (AlbumMapPicker* picker = mapPicker.Get()) {
        // The picker keeps a pointer into the content's world map, so the content must outlive it.
        // Setup goes before SetOpen, because it rebuilds the regions as locked.
        picker->Setup(context_.content != nullptr && context_.content->worldMap
                          ? &*context_.content->worldMap
                          : nullptr);
        for (const RegionChip& chip : regionButtons) {
            const ui::Button* b = chip.button.Get();
            picker->SetOpen(chip.region, b != nullptr && b->IsInteractable());
        }
        connections_.push_back(
            picker->OnRegionPicked.Subscribe([this](ERegionType region) { SelectRegion(region); }));
    }
    for (GuardianChip& chip : guardianToggles) {
        // A guardian with no icon or name in the settings keeps what its chip was built with.
        if (context_.content != nullptr) {
            const GeneralSettings& settings = context_.content->settings;
            if (auto it = settings.guardianIcons.find(chip.guardian);
                it != settings.guardianIcons.end() && chip.icon)
                chip.icon.Get()->SetPicture(it->second);
            if (auto it = settings.guardianNames.find(chip.guardian);
                it != settings.guardianNames.end() && chip.name)
                chip.name.Get()->SetText(it->second);
        }
        if (ui::Toggle* t = chip.toggle.Get()) {
            connections_.push_back(t->onValueChanged.Subscribe([this, g = chip.guardian](bool on) {
                // ShowChoice sets the toggles itself; without this check those changes would come
                // back here as if the player had made new choices.
                if (quietToggles_) return;
                // Pressing the guardian shown keeps it shown: one is always chosen.
                if (on)
                    GuardianSelected(g);
                else
                    ShowChoice();
            }));
        }
    }
    for (auto& handle : pillButtons) {
        if (AlbumCard* card = handle.Get()) {
            card->sounds = &context_.Sounds();
            connections_.push_back(card->OnSelected.Subscribe(
                [this](const PillData& pill) { onPillSelected.Invoke(pill); }));
        }
    }
    if (ui::Button* b = sourcesButton.Get()) {
        connections_.push_back(b->onClick.Subscribe([this] {
            context_.Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
            onImageSourcesSelected.Invoke();
        }));
    }
    if (ui::Button* b = websiteButton.Get()) {
        connections_.push_back(b->onClick.Subscribe([this] {
            context_.Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
            OpenWebsite();
        }));
    }
    if (engine::Localization* loc = context_.localization)
        connections_.push_back(
            loc->OnLanguageChanged.Subscribe([this](const std::string&) { Refresh(); }));
    // Comes last, because it repaints the chips and resets the map view, which need the open flags
    // and the map set above.
    ResetSelection();
}

// Falls back to a plain AlbumChoice when there is no progression. shown_ is left as it is, so
// before the first opening the choice changes without the cards being asked for.
void AlbumPopup::ResetSelection() {
    if (!selection_) return;
    const AlbumChoice choice =
        context_.progression != nullptr ? DefaultAlbumChoice(*context_.progression) : AlbumChoice{};
    // Quietly: closing the album is no choice of the player's.
    selection_->Choose(choice, shown_);
    if (AlbumMapPicker* picker = mapPicker.Get()) picker->ResetView();
    ShowChoice();
}

void AlbumPopup::SetRegionAndGuardian(ERegionType region, std::optional<EGuardian> guardian) {
    if (!selection_) return;
    // Worked out before Choose replaces the current choice; afterwards the comparison below would
    // find no difference and the sound would not play.
    const EGuardian g = guardian.value_or(selection_->Current().guardian);
    if (g != selection_->Current().guardian)
        context_.Sounds().PlayOneShot(AudioClipEnum::ALBUM_CATEGORY_CHANGE);
    selection_->Choose({region, g}, shown_);
    ShowChoice();
}

// Chip buttons and map taps both end here. Choosing the current region again returns before any
// sound or request. Without progression nothing is refused at this point, but Configure has then
// already disabled the chips and locked the map's regions.
void AlbumPopup::SelectRegion(ERegionType region) {
    if (!selection_ || region == selection_->Current().region) return;
    if (context_.progression != nullptr && !context_.progression->IsRegionUnlocked(region)) return;
    context_.Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    // Passing no guardian keeps the current one, so the category sound doesn't play on top of the
    // tap.
    SetRegionAndGuardian(region, std::nullopt);
}

void AlbumPopup::GuardianSelected(EGuardian guardian) {
    if (!selection_) return;
    SetRegionAndGuardian(selection_->Current().region, guardian);
}

void AlbumPopup::OpenWebsite() {
    if (context_.content != nullptr)
        OpenLink(context_.system, context_.content->settings.websiteUrl);
}

// The cards are redrawn only if the selection accepts the answer; otherwise those on show stay as
// they are.
void AlbumPopup::Answered(std::vector<PillData> pills) {
    if (selection_ && selection_->Answer(std::move(pills))) ShowCards();
}

// Fills the card slots, centres the filled ones and then picks the preview. It reads selection_
// without a check, relying on Answered to have made one.
void AlbumPopup::ShowCards() {
    const GeneralSettings* settings =
        context_.content != nullptr ? &context_.content->settings : nullptr;
    const CardPictureSource pictures{context_.content != nullptr && context_.content->worldMap
                                         ? &*context_.content->worldMap
                                         : nullptr,
                                     nullptr, settings};
    std::size_t shownCards = 0;
    for (std::size_t i = 0; i < pillButtons.size(); ++i) {
        AlbumCard* card = pillButtons[i].Get();
        if (card == nullptr) continue;
        const PillData* pill = selection_->SlotCard(i);
        // Without queries a card counts as locked.
        const bool unlocked = pill != nullptr && context_.queries != nullptr &&
                              context_.queries->IsPillUnlocked(*pill);
        card->Init(pill, unlocked, context_.localization, pictures);
        if (pill != nullptr) ++shownCards;
    }
    // The cards there are stand centred in their row.
    float x = (AlbumLayout::kPanel.w - static_cast<float>(shownCards) * AlbumLayout::kCard.w -
               static_cast<float>(shownCards > 0 ? shownCards - 1 : 0) * AlbumLayout::kCardGap) *
              0.5f;
    // Runs after Init, since HasCard depends on it. With two cards 300 wide, a gap of 20 and a
    // panel of 1000, x starts at (1000 - 600 - 20) / 2 = 190 and the second card stands at 510.
    // The test for zero cards above stops the unsigned count from wrapping round. Only x is
    // changed; the row's height comes from the builder.
    for (auto& handle : pillButtons) {
        AlbumCard* card = handle.Get();
        if (card == nullptr || !card->HasCard()) continue;
        auto& rt = ui::RectTransform::Of(card->GetNode());
        rt.SetAnchoredPosition({x, rt.AnchoredPosition().y});
        x += AlbumLayout::kCard.w + AlbumLayout::kCardGap;
    }
    LevelPreviewPicture* preview = previewImage.Get();
    // The preview goes by the selection's Shown, not its Current, so it is chosen to go with the
    // cards just laid out.
    const auto& shown = selection_->Shown();
    if (preview == nullptr || !shown || context_.content == nullptr) return;
    std::optional<ImageRef> picture;
    if (context_.queries != nullptr && context_.queries->Attached())
        picture = context_.queries->GetLevelPreview(shown->region, shown->guardian);
    // A ready picture is preferred; if there is none or it can't be set, the preview gets the
    // level itself.
    if (picture && preview->SetPicture(*picture, *context_.content)) return;
    const LevelData* level = nullptr;
    if (context_.progression != nullptr) {
        for (const LevelData* l : context_.progression->GetRegionLevels(shown->region)) {
            // The loop runs on to the end, so if several levels of the region share the guardian
            // the last one is used. With no match, SetLevel receives null.
            if (l != nullptr && l->guardian == shown->guardian) level = l;
        }
    }
    preview->SetLevel(level, context_.content->settings);
}

// Brings everything but the cards and the preview in line with the current choice. It needs
// selection_ to exist, and it can be repeated freely, because it sets each state outright instead
// of changing it step by step.
void AlbumPopup::ShowChoice() {
    const AlbumChoice choice = selection_->Current();
    engine::Localization* loc = context_.localization;
    const auto translate = [loc](const std::string& key) {
        // Without localization the key itself is shown.
        return loc != nullptr ? loc->Translate(key) : key;
    };
    const bool rtl = loc != nullptr && loc->IsRightToLeft();
    if (auto* l = regionText.Get()) {
        l->SetText(translate(LocalizationKey::Format(LocalizationKey::RegionName, choice.region)));
        l->SetRightToLeft(rtl);
    }
    if (auto* l = guardianText.Get()) {
        std::string name;
        if (context_.content != nullptr) {
            const auto& names = context_.content->settings.guardianNames;
            if (auto it = names.find(choice.guardian); it != names.end()) name = it->second;
        }
        l->SetText(name);
    }
    // Held for the whole loop, because turning one toggle on and another off can each raise a
    // change event.
    quietToggles_ = true;
    for (GuardianChip& chip : guardianToggles) {
        if (ui::Toggle* t = chip.toggle.Get()) t->SetIsOn(chip.guardian == choice.guardian);
    }
    quietToggles_ = false;
    Reskin(choice.guardian);
    for (FixedText& fixed : fixedTexts) {
        if (auto* l = fixed.label.Get()) {
            l->SetText(translate(fixed.key));
            l->SetRightToLeft(rtl);
        }
    }
    for (std::size_t i = 0; i < regionButtons.size(); ++i) {
        RegionChip& chip = regionButtons[i];
        if (auto* l = chip.name.Get()) {
            l->SetText(
                translate(LocalizationKey::Format(LocalizationKey::RegionName, chip.region)));
            l->SetRightToLeft(rtl);
        }
        // The regions read from the start side: right to left in Arabic.
        if (auto* b = chip.button.Get()) {
            // The column follows from the chip's place in the list, so the list must keep the
            // order the builder laid out.
            const auto column = static_cast<float>(i % AlbumLayout::kChipColumns);
            float x = AlbumLayout::kChip.x + AlbumLayout::kChipStepX * column;
            // Mirrors the chip across the panel: in a panel of 1000, a chip 200 wide at x 40 moves
            // to 1000 - 40 - 200 = 760. Starting from the layout's numbers rather than the present
            // position keeps repeated language changes from flipping it back and forth.
            if (rtl) x = AlbumLayout::kPanel.w - x - AlbumLayout::kChip.w;
            auto& rt = b->GetRectTransform();
            rt.SetAnchoredPosition({x, rt.AnchoredPosition().y});
        }
    }
}

// Spreads the guardian's colour over the header, the map's chosen region, the chosen chip and the
// outlines. The region is read from the selection, so the new choice must be stored before this is
// called.
void AlbumPopup::Reskin(EGuardian guardian) {
    EColor primary = kNeutral;
    if (context_.content != nullptr) {
        const auto& colours = context_.content->settings.guardianPrimaryColors;
        if (auto it = colours.find(guardian); it != colours.end())
            primary = ToEngineColor(it->second);
    }
    if (auto* band = headerBand.Get()) band->SetColor(primary);
    const ERegionType region = selection_->Current().region;
    if (AlbumMapPicker* picker = mapPicker.Get()) picker->SetChoice(region, primary);
    for (RegionChip& chip : regionButtons) {
        const bool selected = chip.region == region;
        const bool open = chip.button.Get() != nullptr && chip.button.Get()->IsInteractable();
        if (auto* body = chip.body.Get()) {
            // Being selected outranks being open or locked. The selected chip is filled with the
            // colour and loses its outline; the others keep an outline of 3 in that colour.
            body->SetColor(selected ? primary : open ? kChipPaper : kChipLocked);
            body->SetOutline(selected ? 0.0f : 3.0f, primary);
        }
        if (auto* name = chip.name.Get()) {
            name->SetColor(selected ? EColor::Rgb(255, 255, 255)
                           : open   ? uibuild::kInk
                                    : uibuild::kMuted);
            name->SetFontStyle(selected ? engine::FontStyle::Bold : engine::FontStyle::Regular);
        }
    }
    for (GuardianChip& chip : guardianToggles) {
        if (auto* body = chip.body.Get()) {
            const bool on = chip.guardian == guardian;
            body->SetOutline(on ? 8.0f : 3.0f, on ? primary : EColor{0, 0, 0, 40});
        }
    }
}

// Cards are retitled in place rather than asked for again, so a language change sends no request.
void AlbumPopup::Refresh() {
    if (!selection_) return;
    ShowChoice();
    for (auto& handle : pillButtons) {
        if (AlbumCard* card = handle.Get()) card->Retitle(context_.localization);
    }
}

std::optional<PillData> AlbumPopup::StepCard(const std::string& fromId, int step) const {
    if (!selection_) return std::nullopt;
    const std::vector<PillData>& cards = selection_->Cards();
    // An index one past the end tells Step that fromId isn't among the cards. With cards a, b and
    // c, starting from b gives 1, and an unknown id gives 3.
    std::size_t from = cards.size();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].id == fromId) from = i;
    }
    // Locked cards are refused by the test passed in, and without queries all of them are, so
    // there may be no card to step to.
    const auto next = AlbumSelection::Step(cards.size(), from, step, [&](std::size_t i) {
        return context_.queries != nullptr && context_.queries->IsPillUnlocked(cards[i]);
    });
    if (!next) return std::nullopt;
    return cards[*next];
}

// The first opening repeats the current choice, this time to have its cards fetched. shown_ is set
// before Choose, because the answer can come back during that call. If Configure hasn't run,
// shown_ stays false and a later Show can still make the request.
void AlbumPopup::Show(Callback onCompleteAction) {
    if (!shown_ && selection_) {
        shown_ = true;
        selection_->Choose(selection_->Current());
    }
    UIPopup::Show(std::move(onCompleteAction));
}

// Reports loading only while an answer is pending and the album is visible; a request left running
// behind a closed album gives null.
const char* AlbumPopup::Activity() const {
    return selection_ && selection_->Pending() && IsVisible() ? "album cards loading" : nullptr;
}

}  // namespace zt::game
