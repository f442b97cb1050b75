// zentaro-tool validate DIR: loads every content table of DIR and checks every
// cross-reference, then the flow graph, the audio table and the dialogue trees with
// the game's own loaders. One "FILE:LINE: message" line per problem on stdout.

#include <filesystem>
#include <iostream>
#include <string>
#include <unordered_set>

#include "GameFiles.hpp"
#include "ToolCommand.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/content/ContentValidator.hpp"

namespace {

int RunValidate(const zt::tool::Args& args) {
    if (args.size() != 1) return zt::tool::UsageError("validate");
    std::string dir = args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << dir << ": not a folder\n";
        return 2;
    }

    zt::game::GameContent content;
    zt::ContentErrors errors;
    zt::game::ContentLocations locations;
    zt::game::LoadContent(dir, content, errors, locations);
    const zt::ContentErrors problems = zt::game::ValidateContent(content, locations);
    errors.insert(errors.end(), problems.begin(), problems.end());
    zt::tool::GameFilesReport game;
    zt::tool::CheckGameFiles(dir, content, errors, game);
    // The dialogue trees are read twice (for their texts and as trees): a broken one
    // is reported once.
    std::unordered_set<std::string> printed;
    for (const auto& e : errors) {
        std::string line = e.ToString();
        if (printed.insert(line).second) std::cout << line << "\n";
    }
    if (!errors.empty()) return 1;

    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::cout << dir << ": " << content.regions.regionsList.size() << " regions, "
              << content.levels.levelsList.size() << " levels, "
              << content.levels.levelNamesList.size() << " names, " << content.pills.pills.size()
              << " cards, " << content.types.types.size() << " types, "
              << content.sources.sources.size() << " sources, " << game.dialogueTrees
              << " dialogue trees, general settings, flow graph and audio table ok\n";
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND("validate", "validate DIR",
                "load every content table of DIR and check every cross-reference", RunValidate);
