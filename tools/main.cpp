/*
 * Finds the command named by the first argument, runs it with the remaining ones and returns its
 * result as the exit code. The list of commands sits behind Registry, which the lookup, the help
 * and the usage messages all read. It has to be filled before main searches it.
 */
#include <algorithm>
#include <iostream>

#include "ToolCommand.hpp"
#include "base/TextFile.hpp"

namespace zt::tool {

std::vector<Command>& Registry() {
    // Created on the first call, so code that registers during static initialisation finds a live
    // list whatever order the files are initialised in.
    static std::vector<Command> commands;
    return commands;
}

// Returns 2 on both paths, so a command can return this call directly.
int UsageError(std::string_view name) {
    for (const auto& c : Registry()) {
        if (c.name == name) {
            std::cerr << "usage: zentaro-tool " << c.usage << "\n";
            return 2;
        }
    }
    std::cerr << "usage: zentaro-tool COMMAND ARGS...\n";
    return 2;
}

bool ReadFile(const std::string& path, std::string& out) {
    zt::ContentErrors errors;
    if (zt::ReadTextFile(path, out, errors)) return true;
    for (const auto& e : errors) std::cerr << e.ToString() << "\n";
    return false;
}

}  // namespace zt::tool

namespace {

void PrintHelp() {
    // Sorts a copy, leaving the registry in its own order.
    auto commands = zt::tool::Registry();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    std::cout << "zentaro-tool: content and save tools for Zentaro\n\ncommands:\n";
    for (const auto& c : commands) {
        std::cout << "  " << c.usage << "\n      " << c.summary << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Running with no command prints the same help but counts as an error, unlike asking for help.
    if (argc < 2) {
        PrintHelp();
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp();
        return 0;
    }
    for (const auto& c : zt::tool::Registry()) {
        if (c.name == name) {
            // Skips the program and command names; argc is at least 2 here, so the range is valid
            // and may be empty.
            zt::tool::Args args(argv + 2, argv + argc);
            try {
                return c.run(args);
            } catch (const std::exception& e) {
                // A bug, not bad input: still never a crash for the caller.
                std::cerr << "zentaro-tool " << name << ": internal error: " << e.what() << "\n";
                return 2;
            }
        }
    }
    std::cerr << "zentaro-tool: unknown command '" << name << "' (try --help)\n";
    return 2;
}
