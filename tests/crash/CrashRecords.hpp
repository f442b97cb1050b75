#pragma once
// The record set the crash tests save: shaped like the game's (20 regions,
// 100 levels, the player record), with every value derived from a state number
// so a loaded save can be told apart from a mix of two states.

#include <string>
#include <utility>
#include <vector>

#include "game/save/SaveLoadManager.hpp"
#include "game/save/SaveRecords.hpp"

namespace zt::game::crash {

struct StateRecords : ISaveLoadRoot {
    StateRecords() : persistent(std::string(SaveLoadId::PersistentDataId), "Italian") {
        std::vector<std::pair<ERegionType, RegionSave>> r;
        std::vector<LevelSave> l;
        for (int i = 0; i < 20; ++i) {
            r.emplace_back(static_cast<ERegionType>(i), RegionSave("region-" + std::to_string(i)));
            for (int k = 0; k < 5; ++k) l.emplace_back("level-" + std::to_string(i * 5 + k));
        }
        regionSaves = RegionSaves(std::move(r));
        levelSaves = LevelSaves(std::move(l));
    }

    std::vector<SaveLoadData*> GetData() override {
        auto data = regionSaves.GetData();
        for (auto* d : levelSaves.GetData()) data.push_back(d);
        data.push_back(&persistent);
        return data;
    }

    void Fill(int n) {
        int k = 0;
        for (auto* d : GetData()) {
            if (auto* lock = dynamic_cast<LockableContent*>(d)) {
                lock->unlocked = (n + k) % 2 == 0;
                lock->completed = (n + k) % 3 == 0;
                lock->stars = (n * 7 + k) % 4;
            }
            ++k;
        }
        persistent.coins = n;
        persistent.moveBoosts = n % 1000;
        persistent.timeBoosts = n % 977;
        persistent.gameLanguage = "state-" + std::to_string(n);
        persistent.firstIntroSeen = n % 2 == 0;
    }

    std::string Text() {
        std::vector<std::string> texts;
        for (auto* d : GetData()) d->Save(texts);
        std::string all;
        for (const auto& t : texts) all += t + "\n";
        return all;
    }

    // True when every record holds exactly the state named by its coins (0: nothing saved yet).
    bool IsWholeState() {
        StateRecords expected;
        if (persistent.coins != 0) expected.Fill(persistent.coins);
        return Text() == expected.Text();
    }

    RegionSaves regionSaves;
    LevelSaves levelSaves;
    PersistentData persistent;
};

}  // namespace zt::game::crash
