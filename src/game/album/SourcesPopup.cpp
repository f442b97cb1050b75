/*
 * Lists the sources of one region's cards as rows with a title, a place and a link, and steps
 * through the regions with two arrows. BuildSourcesPopup makes the fixed parts and sets the
 * handles; Configure subscribes to them. The arrows, ShowRegion and language changes all end in
 * Fill, which picks the region's entries, makes rows when it has too few and hides those left
 * over. A click on a link goes to OpenRow, which reads the url that Fill last stored in the row.
 */
#include "game/album/SourcesPopup.hpp"

#include <algorithm>

#include "base/Log.hpp"
#include "base/WebLink.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/album/OpenLink.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using uibuild::At;
using uibuild::Text;

constexpr engine::Rect kPanel{40, 110, 1000, 1700};
// A step of 122 leaves 10 units between rows 112 high.
constexpr float kRowTop = 270, kRowStep = 122, kRowHeight = 112;
const EColor kAccent = EColor::Rgb(0, 114, 178);

ui::Button& RoundArrow(Node& panel, const char* name, float x, float y, bool right) {
    Node& n = At(panel, name, {x, y, 100, 100});
    auto& disc = uibuild::Fill(n, kAccent);
    disc.SetShape(ui::ImageShape::Circle);
    auto& button = n.AddComponent<ui::Button>();
    button.SetTargetGraphic(&disc);
    uibuild::Chevron(n, 30, right);
    return button;
}

}  // namespace

// Card i belongs to source i, so both tables must keep the same order. The shorter one sets the
// end: with 10 cards and 8 sources, cards 8 and 9 are not listed.
std::vector<SourceEntry> SourceEntries(const PillsTable& pills, const PillsSource& sources,
                                       ERegionType region) {
    std::vector<SourceEntry> out;
    const std::size_t n = std::min(pills.pills.size(), sources.sources.size());
    for (std::size_t i = 0; i < n; ++i) {
        const PillData& pill = pills.pills[i];
        // A card whose source text is empty gets no row, even if a url is given for it.
        if (pill.region != region || sources.sources[i].source.empty()) continue;
        out.push_back({pill, sources.sources[i]});
    }
    return out;
}

bool HasLink(const PillSource& source) {
    const std::string& s = source.source;
    // The names are compared whole and with their case; a match means no link, whatever the url
    // holds.
    if (s == "iStockPhoto" || s == "Alamy" || s == "Alamay") return false;
    return IsOpenableWebLink(source.url);
}

void SourcesPopup::Configure(const ScreenContext& context) {
    context_ = context;
    connections_.clear();
    // The handles come from BuildSourcesPopup, so they must be set before this runs; a button that
    // is missing is not subscribed.
    if (auto* b = prevRegionButton.Get())
        connections_.push_back(b->onClick.Subscribe([this] { Step(-1); }));
    if (auto* b = nextRegionButton.Get())
        connections_.push_back(b->onClick.Subscribe([this] { Step(+1); }));
    if (engine::Localization* loc = context_.localization)
        connections_.push_back(
            loc->OnLanguageChanged.Subscribe([this](const std::string&) { Fill(); }));
    if (context_.content != nullptr) {
        const PillsTable& pills = context_.content->pills;
        const PillsSource& sources = context_.content->sources;
        // Checked here and not in Fill, so the warning does not come back with each change of
        // region.
        if (pills.pills.size() != sources.sources.size())
            Log::Warning("Sources: " + std::to_string(sources.sources.size()) + " for " +
                         std::to_string(pills.pills.size()) + " cards; the rest have none");
    }
    Fill();
}

void SourcesPopup::ShowRegion(ERegionType region) {
    region_ = region;
    Fill();
}

void SourcesPopup::Step(int step) {
    context_.Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    const int count = static_cast<int>(AllValues<ERegionType>().size());
    // Adding count keeps the sum from going negative, since % in C++ would then give a negative
    // remainder: with a count of 5, from 0, (0 - 1 + 5) % 5 = 4. The cast back relies on the enum
    // values running from 0 to count - 1 without gaps.
    const int next = (static_cast<int>(region_) + step + count) % count;
    ShowRegion(static_cast<ERegionType>(next));
}

// The index must equal the present number of rows, because the click handler later finds the row
// by it. The panel is used unchecked: Fill gathers entries only when it is set, so without a panel
// no row is asked for.
SourcesPopup::Row& SourcesPopup::MakeRow(std::size_t index) {
    Node* parent = panel.Get();
    const std::string name = "SourceRow" + std::to_string(index);
    // Row 3, for example, stands at y = 270 + 3 * 122 = 636.
    Node& n = At(*parent, name.c_str(),
                 {30, kRowTop + kRowStep * static_cast<float>(index), kPanel.w - 60, kRowHeight});
    auto& back = uibuild::Fill(n, EColor{0, 0, 0, 10});
    back.SetCornerRadius(18);
    back.SetRaycastTarget(false);
    Row row;
    row.root = engine::MakeHandle(&n);
    auto& title =
        Text(At(n, "Title", {20, 6, 600, 54}), 32, uibuild::kInk, ui::HorizontalAlign::Left);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetAutoSize(true, uibuild::kSmallestText, 32);
    title.SetWrapping(false);
    row.title = engine::MakeHandle(&title);
    auto& place = Text(At(n, "Place", {20, 58, 600, 46}), uibuild::kSmallestText, uibuild::kMuted,
                       ui::HorizontalAlign::Left);
    // Smallest and largest size are equal, so this text keeps its size however long it is.
    place.SetAutoSize(true, uibuild::kSmallestText, uibuild::kSmallestText);
    place.SetWrapping(false);
    row.place = engine::MakeHandle(&place);
    const std::string linkName = "Link" + std::to_string(index);
    Node& link = At(n, linkName.c_str(), {640, 16, 260, 80});
    auto& body = uibuild::Fill(link, uibuild::kPaper);
    body.SetCornerRadius(40);
    body.SetOutline(4, kAccent);
    auto& button = link.AddComponent<ui::Button>();
    button.SetTargetGraphic(&body);
    auto& word = Text(At(link, "Text", {16, 0, 228, 80}), 30, kAccent, ui::HorizontalAlign::Center);
    word.SetFontStyle(engine::FontStyle::Bold);
    word.SetAutoSize(true, uibuild::kSmallestText, 30);
    word.SetWrapping(false);
    row.link = engine::MakeHandle(&button);
    row.linkText = engine::MakeHandle(&word);
    // Captures the index and not the url, since Fill gives the same row another url when the
    // region changes.
    connections_.push_back(button.onClick.Subscribe([this, index] { OpenRow(index); }));
    rows_.push_back(row);
    return rows_.back();
}

// Rewrites each row in use from scratch, because rows are shared between regions and any of them
// may hold the words, link and positions of an earlier region or language.
void SourcesPopup::Fill() {
    engine::Localization* loc = context_.localization;
    const auto translate = [loc](std::string_view key) {
        return loc != nullptr ? loc->Translate(key) : std::string(key);
    };
    const bool rtl = loc != nullptr && loc->IsRightToLeft();
    // Sets words, direction and alignment together. Centred labels, such as the title, the region
    // name and the link words, keep their alignment.
    const auto say = [rtl](ui::Label* l, const std::string& text) {
        if (l == nullptr) return;
        l->SetText(text);
        l->SetRightToLeft(rtl);
        if (l->Horizontal() != ui::HorizontalAlign::Center)
            l->SetHorizontalAlignment(rtl ? ui::HorizontalAlign::Right : ui::HorizontalAlign::Left);
    };
    say(titleText.Get(), translate(UiKey::SourcesTitle));
    say(regionText.Get(), translate(LocalizationKey::Format(LocalizationKey::RegionName, region_)));
    std::vector<SourceEntry> entries;
    if (context_.content != nullptr && panel)
        entries = SourceEntries(context_.content->pills, context_.content->sources, region_);
    // A page holds what fits on the panel; the validator keeps regions well under it.
    const std::size_t fits = static_cast<std::size_t>((kPanel.h - kRowTop - 30) / kRowStep);
    if (entries.size() > fits) entries.resize(fits);
    while (rows_.size() < entries.size()) MakeRow(rows_.size());
    // Rows are hidden and not removed: after a region with 8 entries, one with 3 fills rows 0 to 2
    // and hides rows 3 to 7 for later use.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        Node* root = row.root.Get();
        if (root == nullptr) continue;
        root->SetActive(i < entries.size());
        if (i >= entries.size()) continue;
        const SourceEntry& e = entries[i];
        say(row.title.Get(), translate(e.pill.TitleKey()));
        if (ui::Label* t = row.title.Get()) TextKey::Mark(*t, e.pill.TitleKey());
        say(row.place.Get(), translate(e.pill.PlaceKey()) + " · " + e.source.source);
        const bool link = HasLink(e.source);
        // Emptied when there is no link, so that OpenRow cannot open an address left from an
        // earlier region.
        row.url = link ? e.source.url : std::string();
        if (auto* b = row.link.Get()) {
            b->SetInteractable(link);
            b->GetNode().SetActive(link);
        }
        say(row.linkText.Get(), translate(UiKey::SourcesReadMore));
        // The link stands at the line's end: on the left in a right-to-left language.
        if (auto* b = row.link.Get()) {
            // Left to right, the texts span 20 to 620 and the link 640 to 900; right to left, the
            // link spans 20 to 280 and the texts 300 to 900. Positions are set in both cases, as
            // the language may change back.
            auto& rt = b->GetRectTransform();
            rt.SetAnchoredPosition({rtl ? 20.0f : 640.0f, rt.AnchoredPosition().y});
        }
        for (ui::Label* l : {row.title.Get(), row.place.Get()}) {
            if (l == nullptr) continue;
            auto& rt = l->GetRectTransform();
            rt.SetAnchoredPosition({rtl ? 300.0f : 20.0f, rt.AnchoredPosition().y});
        }
    }
}

void SourcesPopup::OpenRow(std::size_t row) {
    // An empty url is how Fill marks a row without a link.
    if (row >= rows_.size() || rows_[row].url.empty()) return;
    context_.Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    OpenLink(context_.system, rows_[row].url);
}

// The popup comes back without rows or arrow subscriptions; these wait for Configure and its call
// to Fill.
SourcesPopup& BuildSourcesPopup(Node& parent) {
    const auto [root, panelNode] = uibuild::PaperPopup(parent, "SourcesPopup", kPanel);
    auto& popup = root.AddComponent<SourcesPopup>();
    popup.panel = engine::MakeHandle(&panelNode);
    Node& header = At(panelNode, "Header", {0, 0, kPanel.w, 150});
    auto& band = uibuild::Fill(header, kAccent);
    band.SetCornerRadii({44, 44, 0, 0});
    auto& title = Text(At(header, "Title", {140, 0, kPanel.w - 280, 150}), 54,
                       EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetAutoSize(true, 32, 54);
    title.SetWrapping(false);
    TextKey::Mark(title, UiKey::SourcesTitle);
    popup.titleText = engine::MakeHandle(&title);
    const float d = 88;
    // Centred in the header's height: (150 - 88) / 2 = 31 units above and below.
    Node& close = At(header, "SourcesCloseButton", {kPanel.w - 34 - d, (150 - d) * 0.5f, d, d});
    auto& disc = uibuild::CloseMark(close);
    auto& closeButton = close.AddComponent<ui::Button>();
    closeButton.SetTargetGraphic(&disc);
    popup.closeButton = engine::MakeHandle(&closeButton);

    popup.prevRegionButton =
        engine::MakeHandle(&RoundArrow(panelNode, "PrevRegionButton", 40, 160, false));
    popup.nextRegionButton =
        engine::MakeHandle(&RoundArrow(panelNode, "NextRegionButton", kPanel.w - 140, 160, true));
    // The arrows cover 40 to 140 and 860 to 960, so the name, from 160 to 840, stays 20 clear of
    // both. All three end at y 260, 10 above the first row.
    auto& region = Text(At(panelNode, "Region", {160, 160, kPanel.w - 320, 100}), 46, uibuild::kInk,
                        ui::HorizontalAlign::Center);
    region.SetFontStyle(engine::FontStyle::Bold);
    region.SetAutoSize(true, 28, 46);
    region.SetWrapping(false);
    popup.regionText = engine::MakeHandle(&region);
    return popup;
}

}  // namespace zt::game
