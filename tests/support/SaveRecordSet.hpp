#pragma once
// A record set shaped like the game's save: region records, level records, then
// the player record. The save tests and the crash tests fill it each their own way.

#include <string>
#include <utility>
#include <vector>

#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::testsupport {

struct SaveRecordSet : game::ISaveLoadRoot {
    explicit SaveRecordSet(int regions = 20, int levelsPerRegion = 5,
                           std::string language = "Italian")
        : persistent(std::string(game::SaveLoadId::PersistentDataId), std::move(language)) {
        std::vector<std::pair<game::ERegionType, game::RegionSave>> r;
        std::vector<game::LevelSave> l;
        for (int i = 0; i < regions; ++i) {
            r.emplace_back(static_cast<game::ERegionType>(i % 20),
                           game::RegionSave("region-" + std::to_string(i)));
            for (int k = 0; k < levelsPerRegion; ++k) {
                l.emplace_back("level-" + std::to_string(i) + "-" + std::to_string(k));
            }
        }
        regionSaves = game::RegionSaves(std::move(r));
        levelSaves = game::LevelSaves(std::move(l));
    }

    std::vector<game::SaveLoadData*> GetData() override {
        auto data = regionSaves.GetData();
        for (auto* d : levelSaves.GetData()) data.push_back(d);
        data.push_back(&persistent);
        return data;
    }

    // Every record's JSON text, in registration order.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (auto* d : GetData()) d->Save(texts);
        return texts;
    }

    game::RegionSaves regionSaves;
    game::LevelSaves levelSaves;
    game::PersistentData persistent;
};

}  // namespace zt::testsupport
