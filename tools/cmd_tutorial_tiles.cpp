// zentaro-tool tutorial-tiles DIR [--check]: every tutorial in DIR/tutorials
// written again one step a line, the tile steps of one that names its level
// from that level's minimum-tap solution (the first turns, in the order a
// player makes them).
// With --check nothing is written; a file that would change is named and the
// answer is 1.

#include <fstream>
#include <iostream>
#include <string>

#include "ToolCommand.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/content/TutorialSteps.hpp"

namespace {

int RunTutorialTiles(const zt::tool::Args& args) {
    const bool check = args.size() == 2 && args[1] == "--check";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !check))
        return zt::tool::UsageError("tutorial-tiles");
    zt::game::GameContent content;
    zt::ContentErrors errors;
    zt::game::LoadContent(args[0], content, errors);
    if (!errors.empty()) {
        for (const auto& e : errors) std::cout << e.ToString() << "\n";
        return 2;
    }
    int changed = 0;
    for (zt::game::TutorialScript script : content.tutorials) {
        const zt::game::LevelData* level = nullptr;
        for (const auto& l : content.levels.levelsList) {
            if (l.id == script.level) level = &l;
        }
        if (level == nullptr && !script.level.empty()) {
            std::cout << script.file << ":" << script.line << ": no level \"" << script.level
                      << "\"\n";
            return 2;
        }
        std::string problem;
        if (level != nullptr && !zt::game::DeriveTutorialTiles(script, *level, problem)) {
            std::cout << script.file << ":" << script.line << ": " << problem << "\n";
            return 2;
        }
        const std::string text = zt::game::FormatTutorialScript(script);
        std::string old;
        zt::tool::ReadFile(script.file, old);
        if (old == text) continue;
        ++changed;
        if (check) {
            std::cout << script.file << ": differs from its written form"
                      << (level != nullptr ? " or from " + level->id + "'s minimum-tap solution"
                                           : std::string())
                      << "\n";
            continue;
        }
        std::ofstream out(script.file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::cerr << script.file << ": cannot write\n";
            return 2;
        }
        std::cout << script.file << ": written\n";
    }
    return check && changed > 0 ? 1 : 0;
}

}  // namespace

ZT_TOOL_COMMAND("tutorial-tiles", "tutorial-tiles DIR [--check]",
                "write the tutorials' tile steps from their levels' minimum-tap solutions",
                RunTutorialTiles);
