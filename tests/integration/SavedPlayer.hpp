#pragma once
// The player's record in a save folder the game wrote, changed between two
// runs as a returning player's would be: tests that play a level for its own
// sake start with that level's lesson behind them.

#include <functional>
#include <string>
#include <vector>

#include "rules/content/ContentTables.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::test {

inline bool EditSavedPlayer(const std::string& saveFolder, const game::GameContent& content,
                            const std::function<void(game::PersistentData&)>& edit) {
    game::SaveTables tables = game::BuildSaveTables(content);
    game::PersistentData player(std::string(game::SaveLoadId::PersistentDataId), "English");
    game::SaveLoadManager manager(saveFolder, game::ESaveType::Binary);
    std::vector<game::SaveLoadData*> records = tables.regionSaves.GetData();
    for (auto* d : tables.levelSaves.GetData()) records.push_back(d);
    records.push_back(&player);
    manager.Register(records);
    if (manager.Load("Saves").kind != game::LoadOutcome::Kind::Loaded) return false;
    edit(player);
    return manager.Save("Saves").ok;
}

// The board's own lesson on the first level is done.
inline bool SkipFirstLevelLesson(const std::string& saveFolder, const game::GameContent& content) {
    return EditSavedPlayer(saveFolder, content,
                           [](game::PersistentData& p) { p.tutorialFirstLevelCompleted = true; });
}

}  // namespace zt::test
