#pragma once
// The monkey: hostile input thrown at every screen of the real game through
// the headless driver. It walks to each screen the way a player would, then
// throws seeded bursts of random taps, swipes, holds, wheel turns, pinches,
// keys and typed text there, and after each burst asks that the game settles
// within the driver's bound, still answers a dump and is still running. The
// same seed throws the same input.

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zt::tool {

class DrivenGame;

struct MonkeyOptions {
    std::string game;    // the zentaro program
    std::string data;    // its data folder
    std::string runDir;  // the save, the game's log and its home live here
    std::string size = "540x960";
    std::uint64_t seed = 1;
    double secondsPerScreen = 600;  // game time of random input on each screen
    int settleBound = 30;           // settle's bound, in game seconds
    int maxFailures = 5;            // the run ends after this many
};

struct MonkeyScreenReport {
    std::string name;
    double gameSeconds = 0;  // of random input while on it
    int bursts = 0;
    bool reached = false;
};

struct MonkeySummary {
    std::vector<MonkeyScreenReport> screens;
    std::set<std::string> seen;  // every state+popup met on the way
    int commands = 0;
    int starts = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::vector<std::string> failures;  // each with the last commands and log lines

    bool Passed() const;
    std::string Text() const;
};

class Monkey {
public:
    explicit Monkey(MonkeyOptions options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    MonkeySummary Run();

    struct Target;

private:
    bool Start(bool fresh, bool verbose);
    void Stop();
    bool Send(const std::string& command, std::string* answer = nullptr);
    nlohmann::json Screen();
    bool Reach(const Target& target);
    bool Guide(const Target& target, const nlohmann::json& screen);
    bool TapId(const nlohmann::json& screen, const std::string& id);
    bool Burst(const nlohmann::json& screen);
    std::vector<std::string> RandomCommands(const nlohmann::json& screen);
    std::string RandomText();
    void Fail(const std::string& what);
    void CheckLog();
    void Note(const nlohmann::json& screen);

    MonkeyOptions options_;
    MonkeySummary summary_;
    DrivenGame* game_ = nullptr;
    std::mt19937_64 random_;
    bool trace_ = false;
    bool verbose_ = false;
    bool followedHand_ = false;  // the last step walked was a tutorial hand's            // the
                                 // running game has its developer tools on              //
                                 // ZT_MONKEY_TRACE: every command and screen on stderr
    std::deque<std::string> recent_;  // the last commands sent
    std::size_t logChecked_ = 0;      // bytes of the game's log already read
    int width_ = 540, height_ = 960;
};

}  // namespace zt::tool
