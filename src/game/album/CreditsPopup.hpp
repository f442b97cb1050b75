#pragma once
// The credits, read in a popup the player closes: each section's heading, then
// its entries (a role and a name, or a name with its author and licence), their
// notes, and the addresses (the map data's CC BY source among them) as buttons
// that open the browser. Built from data/credits.json; the words follow the
// language. Without credits data it still shows its title and the thanks.
// Longer than the panel, the lines scroll under the header: by finger, wheel,
// and while it is open by the arrows, Page Up/Down, Home and End.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.hpp"
#include "engine/platform/TextShaper.hpp"
#include "engine/render/Color.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/UIPopup.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Label;
class ScrollRect;
}  // namespace zt::engine::ui

namespace zt::game {

struct Credits;

class CreditsPopup final : public UIPopup {
public:
    static constexpr float kLine = 46;

    engine::Handle<engine::Node> body;  // where the lines go; set by the builder
    engine::Handle<engine::ui::ScrollRect> scroll;
    engine::Handle<engine::ui::Label> titleText;

    using UIPopup::Hide;
    using UIPopup::Show;
    void Show(Callback onCompleteAction) override;
    void Hide(Callback onCompleteAction) override;
    // A scrolling key moves the lines; false for any other key, or when they fit.
    bool ScrollKey(std::string_view key);

    // Lays out the lines once; their texts again on every language change.
    void Configure(const ScreenContext& context);
    void Refresh();
    std::size_t LineCount() const { return lines_.size(); }

private:
    struct Line {
        engine::Handle<engine::ui::Label> label;
        std::function<std::string()> text;
        bool rtl = true;  // takes the language's direction (an address does not)
    };
    float AddLine(float y, float size, engine::Color colour, engine::FontStyle style,
                  std::function<std::string()> text, bool rtl = true);
    float AddLink(float y, const std::string& url, std::size_t index);
    void Build(const Credits& credits);
    void TakeKeys(bool take);

protected:
    void OnDestroy() override;

private:
    ScreenContext context_;
    std::vector<Line> lines_;
    std::vector<engine::Connection> connections_;
    std::function<bool(std::string_view)> previousKeys_;
    const void* previousOwner_ = nullptr;
    bool built_ = false;
};

// Hidden until shown.
CreditsPopup& BuildCreditsPopup(engine::Node& parent, const ScreenContext& context);

}  // namespace zt::game
