/*
 * Starts a child process with one pipe to its standard input and one from its standard output,
 * then trades text lines with it. Start must come first; after it, Send and Dump write a command
 * and take the answer through ReadLine, which keeps bytes beyond the current line in buffer_ for
 * the next call. Finish waits for a normal end and Kill forces one, and both reset pid_ so the
 * child is reaped once. The free functions prepare the run's folder, find the program and turn a
 * dumped element into a tap.
 */
#include "DrivenGame.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>

namespace zt::tool {

// Kill returns at once when no child is running, so the descriptors are closed here as well. A
// second close does no harm because CloseFd sets them to -1.
DrivenGame::~DrivenGame() {
    Kill();
    CloseFd(in_);
    CloseFd(out_);
}

// True means only that the fork worked. A program that cannot be executed shows up later, as empty
// answers and exit code 127 from Finish.
bool DrivenGame::Start(const std::string& program, const std::string& args,
                       const std::string& log) {
    std::vector<std::string> argv = {program, "--headless", "--script", "-"};
    std::istringstream words(args);
    for (std::string w; words >> w;) argv.push_back(w);
    int toGame[2], fromGame[2];
    if (pipe(toGame) != 0) return false;
    if (pipe(fromGame) != 0) {
        close(toGame[0]);
        close(toGame[1]);
        return false;
    }
    buffer_.clear();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        // The copies on 0 and 1 remain. If the child kept its own toGame[1], its standard input
        // would never reach end of file when the parent closes its end.
        for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) close(fd);
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers
        // inherited from the parent, which would otherwise run or be flushed twice.
        _exit(127);
    }
    // The parent drops the child's ends. While it held fromGame[1], read could not report end of
    // file after the game exits, and ReadLine would wait out the whole timeout.
    close(toGame[0]);
    close(fromGame[1]);
    in_ = toGame[1];
    out_ = fromGame[0];
    // Applies to the whole process: writing to a game that has gone then fails in Write instead of
    // ending the tool by signal.
    signal(SIGPIPE, SIG_IGN);
    return pid_ > 0;
}

std::string DrivenGame::Send(const std::string& command) {
    if (!Write(command + "\n")) return {};
    return ReadLine().value_or("");
}

nlohmann::json DrivenGame::Dump() {
    if (!Write("dump\n")) return nullptr;
    const auto line = ReadLine();
    // An error is a single line, so the closing "ok" is read only after a real dump; waiting for
    // it after an error would stall or swallow the next answer.
    if (!line || line->starts_with("error:") || ReadLine().value_or("") != "ok") return nullptr;
    // Malformed text throws nothing here but gives a discarded value, which FindElement turns away
    // because it is not an object.
    return nlohmann::json::parse(*line, nullptr, false);
}

int DrivenGame::Finish(bool sendQuit, std::string* quitAnswer, std::string* rest) {
    if (sendQuit) {
        const std::string answer = Send("quit");
        if (quitAnswer != nullptr) *quitAnswer = answer;
    }
    CloseFd(in_);
    // Output is drained before waitpid, so a game still writing cannot block on a full pipe while
    // the tool waits for it to exit.
    std::string tail;
    while (auto line = ReadLine()) tail += *line + "\n";
    tail += buffer_;
    if (rest != nullptr) *rest = tail;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    CloseFd(out_);
    // A game ended by a signal has no exit code and gives -1, as does a call with no child.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void DrivenGame::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    CloseFd(in_);
    CloseFd(out_);
}

void DrivenGame::CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

bool DrivenGame::Write(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> DrivenGame::ReadLine() {
    for (;;) {
        if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        pollfd p{out_, POLLIN, 0};
        // The limit covers each wait for more bytes, not the whole line. On a timeout or end of
        // file a partial line stays in buffer_, where Finish picks it up.
        if (out_ < 0 || poll(&p, 1, kHangMs) <= 0) return std::nullopt;
        char chunk[65536];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string FreshRunFolder(const std::string& given, const std::string& prefix,
                           const std::string& who) {
    if (given.empty()) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so pattern then holds the real
        // folder.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "no temporary folder\n";
            return {};
        }
        return pattern;
    }
    std::error_code ec;
    if (std::filesystem::exists(given + "/save", ec)) {
        std::cerr << given << ": " << who << " starts from a fresh save; that folder has one\n";
        return {};
    }
    return given;
}

// The result points into dump, so it is valid only as long as that object lives unchanged.
const nlohmann::json* FindElement(const nlohmann::json& dump, const std::string& id) {
    if (!dump.is_object() || !dump.contains("elements")) return nullptr;
    for (const auto& e : dump["elements"]) {
        if (e.value("id", "") == id) return &e;
    }
    return nullptr;
}

// The rect is read as x, y, width, height with integer halves: [100, 200, 51, 40] gives "tap 125
// 220".
std::string TapCommand(const nlohmann::json& element) {
    const auto& r = element["rect"];
    const int x = r[0].get<int>() + r[2].get<int>() / 2;
    const int y = r[1].get<int>() + r[3].get<int>() / 2;
    return "tap " + std::to_string(x) + " " + std::to_string(y);
}

std::string GameBesideTool() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "zentaro";
    // For a tool at /b/tools/x this tries /b/tools/zentaro, then /b/src/app/zentaro.
    for (const fs::path& p :
         {self.parent_path() / "zentaro", self.parent_path().parent_path() / "src/app/zentaro"}) {
        if (fs::exists(p, ec)) return p.string();
    }
    return "zentaro";
}

}  // namespace zt::tool
