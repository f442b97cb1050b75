/*
 * Builds a region's popup and fills it with the region's name, stars, level rows and the state of
 * its Enter button. BuildRegionPopup lays out the widgets once and keeps handles to them;
 * Configure rewrites their contents from the progression and has to run before Show, because the
 * tutorial hand depends on whether Enter is enabled. During the tutorial the close button is
 * hidden, a hint takes the locked notice's place and a hand appears on Enter after a wait. That
 * wait is held in handDelay_, so that Show, Hide and SetTutorial can stop it. Without a
 * progression the region counts as locked.
 */
#include "game/maps/RegionPopup.hpp"

#include <string>

#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/level/LevelText.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using engine::Rect;
using uibuild::At;
using uibuild::Fill;

namespace {

constexpr const char* kStarEarned = "shape:star fill:#F5B400 stroke:#FFFFFF width:0.1";
constexpr const char* kStarEmpty = uibuild::kStarNotWon;
constexpr const char* kLock = "shape:lock fill:#8C8478";
constexpr const char* kCrystal = "shape:crystal fill:#78DCFF stroke:#FFFFFF width:0.08";
constexpr EColor kAccent = EColor::Rgb(0, 114, 178);
constexpr EColor kSoft = EColor::Rgb(238, 233, 224);
constexpr EColor kDisabled = EColor::Rgb(190, 184, 174);

// Pictures ignore raycasts, so a decoration does not take a tap from what lies behind it; a
// picture that is itself a button has to switch them on again.
DrawingImage& Picture(Node& parent, const char* name, const Rect& r, const char* picture) {
    Node& n = At(parent, name, r);
    auto& image = n.AddComponent<DrawingImage>();
    image.SetRaycastTarget(false);
    image.SetPicture(picture);
    return image;
}

ui::Label& Words(Node& parent, const char* name, const Rect& r, float size, EColor color,
                 ui::HorizontalAlign align = ui::HorizontalAlign::Center, bool bold = false) {
    auto& label = uibuild::Text(At(parent, name, r), size, color, align);
    // A longer translation shrinks to fit, down to 60 percent: a size of 52 may go to 31.2.
    label.SetAutoSize(true, size * 0.6f, size);
    if (bold) label.SetFontStyle(engine::FontStyle::Bold);
    return label;
}

// Wraps a widget in a handle with its type deduced, so the layout code below need not spell it
// out.
template <typename T>
engine::Handle<T> H(T& t) {
    return engine::Handle<T>(&t);
}

std::string RegionKey(ERegionType region) {
    return LocalizationKey::Format(LocalizationKey::RegionName, region);
}

}  // namespace

void RegionPopup::SetContext(const ScreenContext& context) {
    context_ = context;
    // sounds is a field of its own and has to be renewed with each new context.
    sounds = context.sounds;
}

// The button itself is the record of whether the region is open: Configure sets it, and Show and
// SetTutorial read it through here. A button that has gone counts as disabled.
bool RegionPopup::EnterEnabled() const {
    const ui::Button* enter = enterButton.Get();
    return enter != nullptr && enter->Interactable();
}

// Can be called again for another region: the widgets are reused. A null progression gives a
// locked region, 0/0 stars and no rows.
void RegionPopup::Configure(ERegionType region) {
    region_ = region;
    const Progression* progression = context_.progression;
    const bool unlocked = progression != nullptr && progression->IsRegionUnlocked(region);
    if (ui::Label* title = titleText.Get())
        level_text::ShowPlain(*title, context_, context_.Translate(RegionKey(region)));
    const int won = progression != nullptr ? progression->GetGainedStars(region) : 0;
    const int total = progression != nullptr ? progression->GetTotalStars(region) : 0;
    if (ui::Label* stars = starsText.Get())
        level_text::ShowPlain(*stars, context_, std::to_string(won) + "/" + std::to_string(total));
    // The crystal stands for every star won: 15/15 shows it and 14/15 does not. The test for total
    // > 0 keeps an empty 0/0 from counting as complete.
    if (DrawingImage* crystal = crystalImage.Get())
        crystal->GetNode().SetActive(total > 0 && won == total);
    if (DrawingImage* lock = lockImage.Get()) lock->GetNode().SetActive(!unlocked);
    // The state is passed in because Enter is updated further down; at this point EnterEnabled()
    // would still answer for the previous region.
    ShowNotice(unlocked);
    std::vector<const LevelData*> levels;
    if (progression != nullptr) levels = progression->GetRegionLevels(region);
    // Walks the fixed rows, not the levels: with three levels, places[3] and any after it get null
    // and hide, and levels beyond the last row are not listed.
    for (std::size_t i = 0; i < places.size(); ++i) {
        ConfigurePlace(places[i], i < levels.size() ? levels[i] : nullptr, static_cast<int>(i));
    }
    // The body colour on an open region; the disabled colour and no tap on a locked one.
    EColor ink = EColor::Rgb(255, 255, 255), fill = kAccent;
    if (!unlocked) {
        fill = kDisabled;
        // The grey used when there is no content to take the disabled text colour from.
        ink = EColor::Rgb(120, 114, 106);
        if (context_.content != nullptr)
            ink = ToEngineColor(context_.content->settings.disableTextColor);
    }
    if (ui::Button* enter = enterButton.Get()) {
        enter->SetInteractable(unlocked);
        if (auto* body = enter->GetNode().GetComponent<ui::Image>()) body->SetColor(fill);
    }
    if (ui::Label* text = enterText.Get()) {
        text->SetColor(ink);
        level_text::Show(*text, context_, UiKey::RegionPopupEnter);
    }
}

// One label serves two messages. A locked region shows the locked text even during the tutorial,
// an open one shows the hint during the tutorial, and an open one outside it hides the label.
void RegionPopup::ShowNotice(bool unlocked) {
    ui::Label* notice = lockedText.Get();
    if (notice == nullptr) return;
    const bool hint = tutorial_ && unlocked;
    notice->GetNode().SetActive(!unlocked || hint);
    level_text::Show(*notice, context_,
                     hint ? UiKey::RegionPopupTutorialHint : UiKey::RegionPopupLockedRegion);
}

// Switching on hides the close button but does not start the hand, which is up to Show, so the
// tutorial has to be set before showing. Switching off also ends a wait in progress and removes
// the hand.
void RegionPopup::SetTutorial(bool on) {
    tutorial_ = on;
    if (ui::Button* close = closeButton.Get()) close->GetNode().SetActive(!on);
    // region_ is empty until the first Configure, and until then Enter's state says nothing about
    // a region.
    if (region_) ShowNotice(EnterEnabled());
    if (!on) {
        StopRoutine(handDelay_);
        handDelay_ = {};
        if (HandPointer* hand = tutorialHand.Get()) hand->GetNode().SetActive(false);
    }
}

void RegionPopup::Show(Callback onCompleteAction) {
    UIPopup::Show(std::move(onCompleteAction));
    // Ends the wait of an earlier Show, so that a repeated call starts the full delay anew and two
    // waits never run side by side.
    StopRoutine(handDelay_);
    handDelay_ = {};
    if (HandPointer* hand = tutorialHand.Get()) hand->GetNode().SetActive(false);
    // The hand is offered just when Enter can be pressed; over a locked region it would point at a
    // button that does not answer.
    if (tutorial_ && EnterEnabled()) handDelay_ = StartRoutine(HandAfterDelay());
}

void RegionPopup::Hide(Callback onCompleteAction) {
    // The hand's wait dies with the popup's showing: no hand in a hidden popup.
    StopRoutine(handDelay_);
    handDelay_ = {};
    if (HandPointer* hand = tutorialHand.Get()) hand->GetNode().SetActive(false);
    // Called last, so the wait and the hand are already gone when the popup starts to close and
    // onCompleteAction can run.
    UIPopup::Hide(std::move(onCompleteAction));
}

engine::Routine RegionPopup::HandAfterDelay() {
    // Real time, so the hand comes even if the game's own clock is slowed or stopped.
    co_await engine::SecondsRealtime(kHandDelay);
    // Emptied first, as this routine is about to end and the handle should no longer stand for a
    // wait.
    handDelay_ = {};
    if (HandPointer* hand = tutorialHand.Get()) hand->GetNode().SetActive(IsVisible());
}

const char* RegionPopup::Activity() const {
    // Follows the wait alone: once the hand is showing, there is no activity to report.
    return IsRunning(handDelay_) ? "tutorial hand" : nullptr;
}

// index is the row's place counted from 0. It serves as the level number just when there are no
// queries to ask.
void RegionPopup::ConfigurePlace(Place& place, const LevelData* level, int index) {
    Node* root = place.root.Get();
    if (root == nullptr) return;
    // A region with fewer levels hides the spare rows.
    root->SetActive(level != nullptr);
    if (level == nullptr) return;
    const Progression* progression = context_.progression;
    // Asked per level, as an open region can still hold locked levels.
    const bool unlocked = progression != nullptr && progression->IsLevelUnlocked(*level);
    const int stars = progression != nullptr ? progression->GetLevelStars(*level) : 0;
    if (ui::Label* name = place.name.Get()) {
        // A locked level keeps its name back: key stays empty and the row shows the locked
        // wording. The same happens when there are no queries to ask.
        std::optional<std::string> key;
        if (unlocked && context_.queries != nullptr)
            key = context_.queries->GetLevelName(level->region, level->guardian);
        if (key)
            level_text::Show(*name, context_, *key);
        else
            level_text::Show(*name, context_, LocalizationKey::RegionSummaryLocked);
    }
    if (ui::Label* number = place.number.Get()) {
        // Both sources count from 0, so one is added for display and index 0 reads as 1.
        const int n = context_.queries != nullptr
                          ? context_.queries->GetLevelNumber(level->region, level->sortOrder)
                          : index;
        level_text::ShowPlain(*number, context_, std::to_string(n + 1));
    }
    if (DrawingImage* icon = place.guardian.Get(); icon != nullptr && context_.content != nullptr) {
        const GeneralSettings& settings = context_.content->settings;
        const auto& icons = unlocked ? settings.guardianIcons : settings.guardianLockedIcons;
        if (auto it = icons.find(level->guardian); it != icons.end()) icon->SetPicture(it->second);
    }
    // Fills from the first star on: with 2 stars won, places 0 and 1 are earned and the rest
    // empty.
    for (std::size_t i = 0; i < place.stars.size(); ++i) {
        if (DrawingImage* star = place.stars[i].Get())
            star->SetPicture(static_cast<int>(i) < stars ? kStarEarned : kStarEmpty);
    }
    if (DrawingImage* lock = place.lock.Get()) lock->GetNode().SetActive(!unlocked);
}

// Makes the widgets and wires them up; what depends on the region is left for Configure. The popup
// is a component of the frame's root node, so the returned reference is good as long as that node
// lives.
RegionPopup& BuildRegionPopup(Node& parent, const ScreenContext& context) {
    const Rect panelRect = RegionPopup::kPanel;
    const auto frame = uibuild::PaperPopup(parent, "RegionPopup", panelRect);
    auto& popup = frame.root.AddComponent<RegionPopup>();
    popup.SetContext(context);
    Node& panel = frame.panel;
    const float w = panelRect.w;
    // The reading direction is taken once, here, and fixes the positions of the whole layout.
    const bool rtl = level_text::RightToLeft(context);
    // Mirrored inside a parent `width` wide when the language reads from the right.
    auto side = [rtl](Rect r, float width) {
        // The star at x 0, 72 wide, in the 400 wide row moves to 400 - 0 - 72 = 328, so its right
        // edge meets the row's.
        return rtl ? Rect{width - r.x - r.w, r.y, r.w, r.h} : r;
    };

    popup.titleText = H(Words(panel, "Title", {110, 40, w - 220, 90}, 64, uibuild::kInk,
                              ui::HorizontalAlign::Center, true));
    popup.lockImage = H(Picture(panel, "RegionLock", side({40, 48, 70, 70}, w), kLock));
    Node& starsRow = At(panel, "StarsRow", {w * 0.5f - 200, 140, 400, 80});
    Picture(starsRow, "Star", side({0, 4, 72, 72}, 400), kStarEarned);
    popup.starsText = H(Words(starsRow, "Stars", side({80, 0, 220, 80}, 400), 52, uibuild::kInk,
                              ui::HorizontalAlign::Center, true));
    DrawingImage& crystal = Picture(starsRow, "Crystal", side({320, 0, 80, 80}, 400), kCrystal);
    // Picture switched raycasts off, but this one carries a button and has to receive the tap.
    crystal.SetRaycastTarget(true);
    auto& crystalButton = crystal.GetNode().AddComponent<ui::Button>();
    crystalButton.SetTargetGraphic(&crystal);
    popup.crystalImage = H(crystal);
    // The lambda holds popup by reference, so its subscription is kept in that same popup. The tap
    // is passed on through onCrystalSelected, leaving the response to the subscriber.
    popup.crystalClick_ =
        crystalButton.onClick.Subscribe([&popup] { popup.onCrystalSelected.Invoke(); });
    popup.lockedText = H(Words(panel, "LockedNotice", {60, 226, w - 120, 70}, 34, uibuild::kMuted));

    // Row i starts at 306 + i * 132, so row 2 is at 570. The notice above ends at 226 + 70 = 296,
    // which leaves 10 free before the first row.
    const float rowTop = 306, rowH = 118, rowGap = 14;
    for (std::size_t i = 0; i < RegionPopup::kPlaces; ++i) {
        const std::string name = "Place" + std::to_string(i);
        const float y = rowTop + static_cast<float>(i) * (rowH + rowGap);
        Node& row = At(panel, name.c_str(), {50, y, w - 100, rowH});
        auto& rowBack = Fill(row, kSoft);
        rowBack.SetCornerRadius(28);
        rowBack.SetRaycastTarget(false);
        const float rw = w - 100;
        RegionPopup::Place& place = popup.places[i];
        place.root = H(row);
        place.number = H(Words(row, "Number", side({16, 14, 70, 90}, rw), 48, uibuild::kMuted,
                               ui::HorizontalAlign::Center, true));
        place.guardian = H(Picture(row, "Guardian", side({96, 19, 80, 80}, rw), ""));
        // The name's box ends 250 before the row's end and the stars start at 236, so 14 stay free
        // between them. Mirroring moves just the box, so the text's alignment has to be switched
        // as well.
        place.name =
            H(Words(row, "Name", side({190, 10, rw - 190 - 250, rowH - 20}, rw), 38, uibuild::kInk,
                    rtl ? ui::HorizontalAlign::Right : ui::HorizontalAlign::Left));
        for (std::size_t s = 0; s < place.stars.size(); ++s) {
            const std::string star = "Star" + std::to_string(s);
            // Stars are 56 wide at steps of 62, which leaves 6 between them. The one at s = 2 ends
            // at rw - 236 + 124 + 56 = rw - 56, exactly where the lock begins.
            place.stars[s] = H(
                Picture(row, star.c_str(),
                        side({rw - 236 + static_cast<float>(s) * 62, 31, 56, 56}, rw), kStarEmpty));
        }
        place.lock = H(Picture(row, "Lock", side({rw - 56, 4, 44, 44}, rw), kLock));
    }

    // Centred, with its bottom 28 above the panel's: it starts 152 up and is 124 high.
    const Rect enterRect{w * 0.5f - 260, panelRect.h - 152, 520, 124};
    Node& enterNode = At(panel, "EnterButton", enterRect);
    auto& body = Fill(enterNode, kAccent);
    body.SetCornerRadius(enterRect.h * 0.5f);
    auto& enter = enterNode.AddComponent<ui::Button>();
    enter.SetTargetGraphic(&body);
    auto& enterLabel = Words(enterNode, "Text", {24, 0, enterRect.w - 48, enterRect.h}, 52,
                             EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center, true);
    enterLabel.SetWrapping(false);
    popup.enterButton = H(enter);
    popup.enterText = H(enterLabel);
    // Enter doubles as the popup's confirm button; both handles name the same one.
    popup.confirmButton = popup.enterButton;
    // Over Enter's right end, the tip on the button and the cuff inside the screen.
    Node& handNode =
        At(panel, "TutorialHand",
           {enterRect.x + enterRect.w - 150, enterRect.y + enterRect.h * 0.3f, 120, 150});
    auto& hand = handNode.AddComponent<HandPointer>();
    hand.SetRaycastTarget(false);
    hand.target = "button:" + std::string(UiKey::RegionPopupEnter);
    // Off from the start; HandAfterDelay turns it on once the wait is over.
    handNode.SetActive(false);
    popup.tutorialHand = H(hand);

    // Mirrored like the rest: in a right-to-left language x becomes w - (w - 110) - 84 = 26, the
    // left corner.
    const Rect closeRect = side({w - 110, 26, 84, 84}, w);
    Node& closeNode = At(panel, "CloseButton", closeRect);
    auto& disc = uibuild::CloseMark(closeNode);
    disc.SetColor(EColor::Rgb(150, 142, 132));  // the white cross shows on paper
    auto& close = closeNode.AddComponent<ui::Button>();
    close.SetTargetGraphic(&disc);
    // An alpha of 0 keeps the word unseen, as the cross is what shows. The text gives the button a
    // name, which TextKey::Mark ties to its key.
    auto& closeWord =
        Words(closeNode, "Name", {0, 0, closeRect.w, closeRect.h}, 20, EColor{255, 255, 255, 0});
    level_text::Show(closeWord, context, UiKey::CommonClose);
    TextKey::Mark(closeNode, UiKey::CommonClose, closeWord);
    popup.closeButton = H(close);
    return popup;
}

}  // namespace zt::game
