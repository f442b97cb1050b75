#pragma once
// The album as the world map carries it: the album button under the header,
// the album popup, the card popup it opens (previous and next step over the
// cards won, wrapping) and the sources. Opening the album clears the new-card
// flag; closing it resets its choice. The map's face switches its own input
// off while the album is up (OnOpened / OnClosed).

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "game/progress/ScreenContext.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

class AlbumPopup;
class PillPopup;
class SourcesPopup;

class WorldMapAlbum final : public engine::Component {
public:
    engine::Handle<engine::ui::Button> albumButton;
    engine::Handle<AlbumPopup> album;
    engine::Handle<PillPopup> pillPopup;
    engine::Handle<SourcesPopup> sources;

    engine::Event<> OnOpened;
    engine::Event<> OnClosed;

    void Configure(const ScreenContext& context);
    void OpenAlbum();
    bool IsOpen() const;
    // The back key: the topmost of the card, the sources and the album closes.
    bool CloseTop();
    // Where the new-card feedback goes (a later frame's attention effect).
    engine::ui::Button* AlbumButton() const { return albumButton.Get(); }

private:
    void OpenCard(const PillData& pill);
    void StepCard(int step);

    ScreenContext context_;
    std::vector<engine::Connection> connections_;
};

// The button goes under `buttons` (drawn with the map's own), the popups under
// `popups` (over everything built before them).
WorldMapAlbum& BuildWorldMapAlbum(engine::Node& buttons, engine::Node& popups,
                                  const ScreenContext& context);

}  // namespace zt::game
