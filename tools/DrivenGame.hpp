#pragma once
// The real zentaro program driven over pipes, as outside programs drive it:
// started with --headless --script -, one command written, its one answer line
// read. Its standard error goes to a file, so a chatty log never fills a pipe.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zt::tool {

class DrivenGame {
public:
    // Only against a game that stopped answering: a failure, never a slow run.
    static constexpr int kHangMs = 180000;

    DrivenGame() = default;
    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;
    ~DrivenGame();

    // `program` --headless --script - and `args` (split on spaces); stderr to `log`.
    bool Start(const std::string& program, const std::string& args, const std::string& log);
    // Writes one command and reads its answer line ("" when the game is gone).
    std::string Send(const std::string& command);
    // The screen after a `dump`, or null when the answer was not a dump and "ok".
    nlohmann::json Dump();
    // Sends `quit` (or only closes standard input) and waits for the exit code;
    // `rest` gets whatever came on standard output after the last answer.
    int Finish(bool sendQuit, std::string* quitAnswer = nullptr, std::string* rest = nullptr);
    // SIGKILL, as a crash or a pulled plug would end it; the exit is reaped.
    void Kill();
    bool Running() const { return pid_ > 0; }

private:
    static void CloseFd(int& fd);
    bool Write(const std::string& text);
    std::optional<std::string> ReadLine();

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
};

// The folder a driven run keeps its save and logs in: `given`, which must not
// hold a save yet (a run starts fresh), or a new /tmp/<prefix>-XXXXXX. "" and a
// reason on stderr when neither works.
std::string FreshRunFolder(const std::string& given, const std::string& prefix,
                           const std::string& who);

// The element of a dump with that id, or null.
const nlohmann::json* FindElement(const nlohmann::json& dump, const std::string& id);
// "tap X Y" at the centre of the element's rectangle.
std::string TapCommand(const nlohmann::json& element);
// zentaro beside the running tool (an install's bin/), else the build tree's.
std::string GameBesideTool();

}  // namespace zt::tool
