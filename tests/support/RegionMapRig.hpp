#pragma once
// The region map's screen built alone on an engine, from the shipped content
// and a save of its own in memory, at 1080 x 1920: the world map's rig with
// coins and boosts, the taps recorded, and a region opened by Open().

#include <algorithm>
#include <string>

#include "../game/ui/RecordingSoundPlayer.hpp"
#include "WorldMapRig.hpp"
#include "game/maps/RegionMapScreen.hpp"
#include "game/maps/RegionMapView.hpp"
#include "rules/progress/Economy.hpp"

namespace zt::game::test {

class RegionMapRig : public WorldMapRig {
public:
    explicit RegionMapRig(const std::string& language = "English",
                          engine::TextShaper* shaper = nullptr)
        : WorldMapRig(language, shaper),
          economy(WorldMapContent().settings, player, session, [] {}) {
        ctx.sounds = &taps;
        ctx.economy = &economy;
        ctx.save = [] { return true; };
    }
    RegionMapFace& Open(ERegionType region) {
        session.currentRegion = region;
        if (root != nullptr) {
            root->Destroy();
            Frames(1);
        }
        root = &engine.Scenes()
                    .CreateScene("RegionMap")
                    .Instantiate([&](engine::Node& n) { BuildRegionMapFace(n, ctx); }, "RegionMap");
        engine::ui::UiCanvas::SetScreenSizeAll(engine, 1080, 1920);
        region_ = root->GetComponent<RegionMapFace>();
        Frames(1);
        return *region_;
    }
    RegionMapView& Map() { return *region_->map.Get(); }
    void Reveal() {
        for (int i = 0; i < 100 && Map().Revealing(); ++i) Frames(1);
    }
    int Heard(AudioClipEnum clip) const {
        return static_cast<int>(std::count(taps.played.begin(), taps.played.end(), clip));
    }

    Economy economy;
    RecordingSoundPlayer taps;
    engine::Node* root = nullptr;
    RegionMapFace* region_ = nullptr;
};

}  // namespace zt::game::test
