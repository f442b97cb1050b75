// zentaro-tool solve FILE: what the path solver says about one level record.

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "ToolCommand.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/board/LevelSource.hpp"

namespace {

using zt::Int2;
using zt::game::LevelSolver;

// Each point becomes a two-element array, so a path from (0,0) to (1,0) prints as [[0,0],[1,0]].
// Starting from array() makes an empty path print as [] and not as null.
nlohmann::ordered_json ToJson(const LevelSolver::Path& path) {
    auto out = nlohmann::ordered_json::array();
    for (const Int2& p : path) out.push_back({p.x, p.y});
    return out;
}

// Exit code 0 means the record could be read and parsed, even if it is invalid or unsolved; those
// answers are in the output.
int Solve(const zt::tool::Args& args) {
    if (args.size() != 1) return zt::tool::UsageError("solve");
    const std::string& file = args[0];
    std::string text;
    if (!zt::tool::ReadFile(file, text)) return 2;

    zt::game::LevelData level;
    zt::ContentErrors errors;
    if (!zt::game::ParseLevelRecord(text, file, level, errors)) {
        for (const auto& e : errors) std::cerr << e.ToString() << "\n";
        return 2;
    }

    std::string message;
    // An invalid level does not stop the command: the solver still runs on its tiles and both
    // results are printed.
    const bool valid = LevelSolver::IsValid(level, message);
    LevelSolver::Path primary;
    LevelSolver::Path secondary;
    const bool solved = LevelSolver::IsSolved(level.Tiles(), primary, secondary);

    // ordered_json keeps the keys in the order they are assigned below.
    nlohmann::ordered_json out;
    out["valid"] = valid;
    out["message"] = message;
    out["solved"] = solved;
    out["primaryPath"] = ToJson(primary);
    out["secondaryPath"] = ToJson(secondary);
    std::cout << out.dump() << "\n";
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND("solve", "solve FILE",
                "Checks one level record (JSON) and runs the path solver on its grid", Solve);
