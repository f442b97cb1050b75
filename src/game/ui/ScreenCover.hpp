#pragma once
// The full-screen cover faded between screens: a canvas of its own drawn above
// every other, one image stretched over it and the ImageFader that fades it. The controller builds
// one on a node that survives scene changes and hands it to each flow state as the black fader.

#include "engine/render/Color.hpp"
#include "game/ui/ImageFader.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

struct ScreenCoverSettings {
    engine::Color color{0, 0, 0, 255};
    float fadeTime = 0.5f;
    // Above every screen canvas and popup.
    int sortOrder = 1000;
    // The game starts black and each screen clears the cover on entering.
    bool startCovered = true;
};

class ScreenCover {
public:
    // Builds the cover on `node` (which gets the canvas); returns its fader.
    static ImageFader& Build(engine::Node& node, const ScreenCoverSettings& settings = {});
};

}  // namespace zt::game
