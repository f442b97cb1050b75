#pragma once
// The record set the crash tests save: shaped like the game's (20 regions,
// 100 levels, the player record), with every value derived from a state number
// so a loaded save can be told apart from a mix of two states.

#include <string>

#include "support/SaveRecordSet.hpp"

namespace zt::game::crash {

struct StateRecords : testsupport::SaveRecordSet {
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
        std::string all;
        for (const auto& t : Texts()) all += t + "\n";
        return all;
    }

    // True when every record holds exactly the state named by its coins (0: nothing saved yet).
    bool IsWholeState() {
        StateRecords expected;
        if (persistent.coins != 0) expected.Fill(persistent.coins);
        return Text() == expected.Text();
    }
};

}  // namespace zt::game::crash
