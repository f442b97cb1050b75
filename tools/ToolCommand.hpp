#pragma once
// zentaro-tool commands register themselves here, one file per command.
// Exit codes: 0 success, 1 a negative answer, 2 bad input or usage.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::tool {

using Args = std::vector<std::string>;
using CommandFn = std::function<int(const Args& args)>;

struct Command {
    std::string name;
    std::string usage;    // "solve FILE"
    std::string summary;  // one line for --help
    CommandFn run;
};

std::vector<Command>& Registry();

struct Registrar {
    Registrar(std::string name, std::string usage, std::string summary, CommandFn fn) {
        Registry().push_back({std::move(name), std::move(usage), std::move(summary), std::move(fn)});
    }
};

// Prints "usage: zentaro-tool <usage>" to stderr and returns 2.
int UsageError(std::string_view name);

// Whole file into `out`; false with a message on stderr ("FILE: reason").
bool ReadFile(const std::string& path, std::string& out);

}  // namespace zt::tool

#define ZT_TOOL_CONCAT2(a, b) a##b
#define ZT_TOOL_CONCAT(a, b) ZT_TOOL_CONCAT2(a, b)
#define ZT_TOOL_COMMAND(name, usage, summary, fn) \
    static const ::zt::tool::Registrar ZT_TOOL_CONCAT(ztToolRegistrar_, __LINE__){name, usage, summary, fn}
