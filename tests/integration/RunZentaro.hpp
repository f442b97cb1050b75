#pragma once
// Runs the real zentaro program with arguments, as a shell would, and keeps its
// exit code and everything it printed.

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zt::test {

struct ProgramRun {
    int code = -1;
    std::string output;  // stdout and stderr together
};

inline ProgramRun RunZentaro(const std::string& args) {
    ProgramRun r;
    const std::string cmd = std::string(ZT_ZENTARO) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A fresh folder under /tmp named after `prefix`; empty when none could be made.
inline std::string MakeTempFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

}  // namespace zt::test
