#pragma once
// Where each card can be read about further, one region a page: the card's
// title, its place and its source, and a button that opens the encyclopedia
// article in the browser. A stock-photo source or an address that is not a
// plain http/https one gets no link. The pages follow the album's region, and
// arrows step through the regions. Texts follow the language.

#include <string>
#include <vector>

#include "engine/Handle.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/UIPopup.hpp"
#include "rules/content/ContentTables.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

struct SourceEntry {
    PillData pill;
    PillSource source;
};

// The credits of one region's cards: cards and sources pair by position, as far
// as the shorter list goes; a card whose source text is empty has none.
std::vector<SourceEntry> SourceEntries(const PillsTable& pills, const PillsSource& sources,
                                       ERegionType region);
// A link the player may follow: not a stock-photo source, a plain web address.
bool HasLink(const PillSource& source);

class SourcesPopup final : public UIPopup {
public:
    struct Row {
        engine::Handle<engine::Node> root;
        engine::Handle<engine::ui::Label> title, place;
        engine::Handle<engine::ui::Button> link;
        engine::Handle<engine::ui::Label> linkText;
        std::string url;
    };

    // Set by the builder.
    engine::Handle<engine::Node> panel;
    engine::Handle<engine::ui::Label> titleText, regionText;
    engine::Handle<engine::ui::Button> prevRegionButton, nextRegionButton;

    void Configure(const ScreenContext& context);
    void ShowRegion(ERegionType region);
    ERegionType Region() const { return region_; }
    const std::vector<Row>& Rows() const { return rows_; }

private:
    void Step(int step);
    void Fill();
    void OpenRow(std::size_t row);
    Row& MakeRow(std::size_t index);

    ScreenContext context_;
    ERegionType region_ = ERegionType::Veneto;
    std::vector<Row> rows_;
    std::vector<engine::Connection> connections_;
};

// Hidden until shown.
SourcesPopup& BuildSourcesPopup(engine::Node& parent);

}  // namespace zt::game
