// Helper process for the crash tests: saves numbered states into a folder.
//   zt_save_writer loop DIR N      prints "ready", then saves N, N+1, ... forever, printing
//                                  each n once it is saved
//   zt_save_writer saves DIR N K   save states N .. N+K-1; prints "ok" or "error <reason>" per save
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CrashRecords.hpp"
#include "base/Log.hpp"

namespace {

using zt::game::SaveLoadManager;
using zt::game::crash::StateRecords;

// Unbuffered, so a line is either wholly in the pipe or not at all when we are killed.
void Say(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(1, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

int Loop(const std::string& dir, int first) {
    StateRecords records;
    SaveLoadManager manager(dir);
    manager.Register(records);
    Say("ready");
    for (int n = first;; ++n) {
        records.Fill(n);
        const auto result = manager.Save("Saves");
        if (!result.ok) {
            Say("error " + result.error);
            return 3;
        }
        Say(std::to_string(n));
    }
}

int Saves(const std::string& dir, int first, int count) {
    StateRecords records;
    SaveLoadManager manager(dir);
    manager.Register(records);
    for (int n = first; n < first + count; ++n) {
        records.Fill(n);
        const auto result = manager.Save("Saves");
        Say(result.ok ? "ok" : "error " + result.error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    zt::Log::SetSink({});  // our stdout is the test's channel; stay quiet otherwise
    if (argc == 4 && std::strcmp(argv[1], "loop") == 0) return Loop(argv[2], std::atoi(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "saves") == 0) {
        return Saves(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    std::fprintf(stderr, "usage: zt_save_writer loop DIR N | saves DIR N K\n");
    return 2;
}
