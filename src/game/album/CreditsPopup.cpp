/*
 * Builds a scrolling list of credit lines and keeps its words in the current language.
 * BuildCreditsPopup makes the nodes and sets the handles, then calls Configure, which lays out the
 * lines and subscribes to language changes. Each line keeps a function that makes its text, so
 * Refresh can ask for the words again without moving a label. Show and Hide also take and give
 * back the UI registry's key handler, through which key presses reach ScrollKey.
 */
#include "game/album/CreditsPopup.hpp"

#include <algorithm>

#include "base/WebLink.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiRegistry.hpp"
#include "game/album/OpenLink.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/content/Credits.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using uibuild::At;

constexpr engine::Rect kPanel{40, 110, 1000, 1700};
constexpr float kHeader = 150, kMargin = 50, kFoot = 30;
// 1700 - 150 - 30 = 1520 units of the list are visible at once; ScrollKey takes its range and its
// page step from this.
constexpr float kView = kPanel.h - kHeader - kFoot;
const EColor kAccent = EColor::Rgb(0, 114, 178);

// Names and licences read left to right in any language. Lines are laid out a
// word at a time, so in a right-to-left line "CC BY 4.0" would come out word by
// word reversed: joined by no-break spaces it stays one piece, read as written.
std::string Ltr(const std::string& text, bool rtl) {
    if (!rtl) return text;
    std::string out = "\u200E";  // a leading "@" is read with the name, not the line
    // Only the plain space is replaced; other bytes, those of multi-byte UTF-8 characters
    // included, are copied unchanged.
    for (const char c : text) out += c == ' ' ? std::string("\u00A0") : std::string(1, c);
    return out;
}

}  // namespace

void CreditsPopup::Configure(const ScreenContext& context) {
    context_ = context;
    connections_.clear();
    if (!built_) {
        built_ = true;
        // The conditional yields a temporary Credits that ends with this call, so the text
        // functions stored by Build must hold copies of its strings, not references.
        Build(context_.content != nullptr && context_.content->credits ? *context_.content->credits
                                                                       : Credits{});
    }
    if (engine::Localization* loc = context_.localization)
        connections_.push_back(
            loc->OnLanguageChanged.Subscribe([this](const std::string&) { Refresh(); }));
    // AddLine and AddLink store text functions but set no text; this call gives the labels their
    // first words and direction.
    Refresh();
}

// Returns the y at which the next line starts, 1.45 times the text size further down: size 28 at y
// 100 makes a box 40.6 high and returns 140.6. Without a body it adds nothing and returns y as it
// came.
float CreditsPopup::AddLine(float y, float size, EColor colour, engine::FontStyle style,
                            std::function<std::string()> text, bool rtl) {
    Node* parent = body.Get();
    if (parent == nullptr) return y;
    // The count includes the title and the links, so the names are unique but their numbers may
    // skip.
    const std::string name = "Line" + std::to_string(lines_.size());
    const float h = size * 1.45f;
    auto& label = uibuild::Text(At(*parent, name.c_str(), {kMargin, y, kPanel.w - 2 * kMargin, h}),
                                size, colour, ui::HorizontalAlign::Left);
    label.SetFontStyle(style);
    // A line may shrink to 60 percent of its size, though not below kSmallestText. The outer min
    // covers a size already at or under that limit, where the lower bound would otherwise pass the
    // upper one.
    label.SetAutoSize(true, std::min(size, std::max(size * 0.6f, uibuild::kSmallestText)), size);
    label.SetWrapping(false);
    lines_.push_back({engine::MakeHandle(&label), std::move(text), rtl});
    return y + h;
}

// An address that IsOpenableWebLink refuses gets no button and returns y unchanged, so it leaves
// no gap. Otherwise a link takes 62 units: 4 above, 56 for the button and 2 below.
float CreditsPopup::AddLink(float y, const std::string& url, std::size_t index) {
    Node* parent = body.Get();
    if (parent == nullptr || !IsOpenableWebLink(url)) return y;
    const std::string name = "CreditsLink" + std::to_string(index);
    Node& n = At(*parent, name.c_str(), {kMargin, y + 4, kPanel.w - 2 * kMargin, 56});
    auto& back = uibuild::Fill(n, EColor{0, 114, 178, 24});
    back.SetCornerRadius(28);
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&back);
    auto& label = uibuild::Text(At(n, "Text", {24, 0, kPanel.w - 2 * kMargin - 48, 56}), 28,
                                kAccent, ui::HorizontalAlign::Center);
    label.SetAutoSize(true, uibuild::kSmallestText, 28);
    label.SetWrapping(false);
    // An address reads left to right in every language.
    lines_.push_back({engine::MakeHandle(&label), [url] { return url; }, false});
    connections_.push_back(button.onClick.Subscribe([this, url] {
        context_.Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
        OpenLink(context_.system, url);
    }));
    return y + 62;
}

void CreditsPopup::Build(const Credits& credits) {
    engine::Localization* loc = context_.localization;
    // Looks the key up each time it runs, which is what lets a stored text function follow the
    // language. Without localization the key itself is shown.
    const auto tr = [loc](const std::string& key, std::vector<std::string> args = {}) {
        std::string text = loc != nullptr ? loc->Translate(key) : key;
        return args.empty() ? text : engine::Localization::Format(text, args);
    };
    if (auto* l = titleText.Get()) TextKey::Mark(*l, credits.title);
    // The title joins the list so that Refresh translates it with the others; its label was placed
    // in the header by the builder and takes no part in y.
    lines_.insert(lines_.begin(), {titleText, [tr, key = credits.title] { return tr(key); }, true});
    float y = 16;
    // Counts across sections, so the CreditsLink names stay unique. A refused address uses up a
    // number too.
    std::size_t links = 0;
    for (const CreditsSection& section : credits.sections) {
        y = AddLine(y, 36, kAccent, engine::FontStyle::Bold,
                    [tr, key = section.heading] { return tr(key); }) +
            4;
        if (auto* l = lines_.back().label.Get()) TextKey::Mark(*l, section.heading);
        for (const CreditsEntry& e : section.entries) {
            const std::string author = credits.authorLabel, licence = credits.licenseLabel;
            y = AddLine(y, 28, uibuild::kInk, engine::FontStyle::Regular,
                        [tr, loc, e, author, licence] {
                            // Read on each run, because the direction can change with the
                            // language. Empty parts are left out below: without a role the line
                            // starts at the name, and author and licence are added through their
                            // own translated patterns.
                            const bool rtl = loc != nullptr && loc->IsRightToLeft();
                            const std::string name = Ltr(e.name, rtl);
                            std::string text = e.role.empty() ? name : tr(e.role) + ": " + name;
                            if (!e.author.empty()) text += ", " + tr(author, {Ltr(e.author, rtl)});
                            if (!e.license.empty())
                                text += " — " + tr(licence, {Ltr(e.license, rtl)});
                            return text;
                        });
            if (!e.note.empty())
                y = AddLine(y, uibuild::kSmallestText, uibuild::kMuted, engine::FontStyle::Italic,
                            [tr, key = e.note] { return tr(key); });
            if (!e.url.empty()) y = AddLink(y, e.url, links++);
        }
        y += 8;
    }
    const std::string closing =
        credits.closing.empty() ? std::string(UiKey::CreditsThanks) : credits.closing;
    y = AddLine(y + 4, 34, uibuild::kInk, engine::FontStyle::Bold,
                [tr, closing] { return tr(closing); });
    // The list is made at least as tall as the view, so short credits leave ScrollKey a range of
    // 0. If the last line ends at y 2000, the list is 2024 high and can move by 2024 - 1520 = 504.
    if (Node* lines = body.Get())
        ui::RectTransform::Of(*lines).SetSizeWithCurrentAnchors(ui::Axis::Vertical,
                                                                std::max(kView, y + 24));
    if (!lines_.empty()) {
        // Refresh leaves centred labels as they are, so this alignment of the closing line
        // survives a change of language.
        if (auto* l = lines_.back().label.Get())
            l->SetHorizontalAlignment(ui::HorizontalAlign::Center);
    }
}

void CreditsPopup::Show(Callback onCompleteAction) {
    // Opened again, it reads from the top.
    if (ui::ScrollRect* s = scroll.Get()) s->SetNormalizedPosition({0, 0});
    TakeKeys(true);
    UIPopup::Show(std::move(onCompleteAction));
}

void CreditsPopup::Hide(Callback onCompleteAction) {
    TakeKeys(false);
    UIPopup::Hide(std::move(onCompleteAction));
}

void CreditsPopup::OnDestroy() {
    // The registered key handler captures this popup, so it has to be given back even if the popup
    // is destroyed without Hide.
    TakeKeys(false);
}

void CreditsPopup::TakeKeys(bool take) {
    engine::EngineLoop* engine = AttachedEngine();
    if (engine == nullptr) return;
    engine::ui::UiRegistry& registry = engine->Ui();
    // Whoever took the keys before has them back once the credits close.
    if (take && registry.keyTakerOwner != this) {
        // Reached only when the popup does not own the keys yet. Saving again on a second Show
        // would store its own handler as the previous one and lose the earlier taker.
        previousKeys_ = std::move(registry.keyTaker);
        previousOwner_ = registry.keyTakerOwner;
        registry.keyTaker = [this](std::string_view key) { return ScrollKey(key); };
        registry.keyTakerOwner = this;
    } else if (!take && registry.keyTakerOwner == this) {
        // Done only while this popup still owns the keys, so a handler that someone else installed
        // later is not overwritten.
        registry.keyTaker = std::move(previousKeys_);
        registry.keyTakerOwner = previousOwner_;
        // A moved-from std::function has an unspecified value, hence the explicit reset.
        previousKeys_ = nullptr;
        previousOwner_ = nullptr;
    }
}

bool CreditsPopup::ScrollKey(std::string_view key) {
    ui::ScrollRect* s = scroll.Get();
    Node* lines = body.Get();
    if (s == nullptr || lines == nullptr || !IsVisible()) return false;
    const float range = ui::RectTransform::Of(*lines).Size().y - kView;
    if (range <= 0) return false;
    // Steps are distances in layout units. An arrow moves three lines, 138; a page moves 1368 of
    // the 1520 visible, which keeps 152 of the old text in sight; Home and End move by the whole
    // range and are cut off by the clamp.
    float step = 0;
    if (key == "Down")
        step = kLine * 3;
    else if (key == "Up")
        step = -kLine * 3;
    else if (key == "Page Down" || key == "PageDown")
        step = kView * 0.9f;
    else if (key == "Page Up" || key == "PageUp")
        step = -kView * 0.9f;
    else if (key == "Home")
        step = -range;
    else if (key == "End")
        step = range;
    else
        return false;
    // The position runs from 0 at the top to 1 at the bottom, so a distance is divided by the
    // range: with a range of 504, Down adds 138 / 504, about 0.27. A position outside these bounds
    // is brought back before the step is added.
    const float at = std::clamp(s->NormalizedPosition().y, 0.0f, 1.0f);
    s->SetNormalizedPosition({0, std::clamp(at + step / range, 0.0f, 1.0f)});
    // A scrolling key counts as used even when the lines already stand at that end.
    return true;
}

void CreditsPopup::Refresh() {
    const bool rtl = context_.localization != nullptr && context_.localization->IsRightToLeft();
    for (Line& line : lines_) {
        ui::Label* l = line.label.Get();
        if (l == nullptr) continue;
        l->SetText(line.text ? line.text() : std::string());
        // Both must hold: the language runs right to left and the line follows it. Links are
        // stored with false and so are not turned.
        const bool flip = rtl && line.rtl;
        l->SetRightToLeft(flip);
        if (l->Horizontal() != ui::HorizontalAlign::Center)
            l->SetHorizontalAlignment(flip ? ui::HorizontalAlign::Right
                                           : ui::HorizontalAlign::Left);
    }
}

CreditsPopup& BuildCreditsPopup(Node& parent, const ScreenContext& context) {
    const auto [root, panel] = uibuild::PaperPopup(parent, "CreditsPopup", kPanel);
    auto& popup = root.AddComponent<CreditsPopup>();
    popup.sounds = context.sounds;
    // The lines scroll under the header, clipped to the panel.
    Node& view = At(panel, "CreditsView", {0, kHeader, kPanel.w, kView});
    // Alpha 0 draws nothing visible, but the fill lets the view take pointer hits between the
    // lines as well.
    uibuild::Fill(view, EColor{0, 0, 0, 0}).SetRaycastTarget(true);
    view.AddComponent<ui::RectMask>();
    auto& scroller = view.AddComponent<ui::ScrollRect>();
    scroller.horizontal = false;
    // Starts as tall as the view; Build sets the final height once the lines are placed.
    Node& lines = At(view, "Lines", {0, 0, kPanel.w, kView});
    scroller.SetContent(&ui::RectTransform::Of(lines));
    popup.scroll = engine::MakeHandle(&scroller);
    popup.body = engine::MakeHandle(&lines);
    Node& header = At(panel, "Header", {0, 0, kPanel.w, kHeader});
    auto& band = uibuild::Fill(header, kAccent);
    band.SetCornerRadii({44, 44, 0, 0});
    // The title spans 140 to 860 and so ends before the close button, which starts at 1000 - 34 -
    // 88 = 878.
    auto& title = uibuild::Text(At(header, "Title", {140, 0, kPanel.w - 280, kHeader}), 56,
                                EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetAutoSize(true, 32, 56);
    title.SetWrapping(false);
    popup.titleText = engine::MakeHandle(&title);
    const float d = 88;
    Node& close = At(header, "CreditsCloseButton", {kPanel.w - 34 - d, (kHeader - d) * 0.5f, d, d});
    auto& disc = uibuild::CloseMark(close);
    auto& closeButton = close.AddComponent<ui::Button>();
    closeButton.SetTargetGraphic(&disc);
    popup.closeButton = engine::MakeHandle(&closeButton);
    // Must come after the handles are set: without body AddLine adds nothing, and a later
    // Configure does not build again.
    popup.Configure(context);
    return popup;
}

}  // namespace zt::game
