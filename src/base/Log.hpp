#pragma once
#include <functional>
#include <string_view>

namespace zt {

enum class LogLevel { Debug, Warning, Error };

// The game's debug log. Off by default (start-up switches it off); warnings and
// errors always reach the sink. The sink defaults to stderr; tests install their own.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();
    // Returns the previous sink so a scope can restore it.
    static Sink SetSink(Sink sink);
};

// Installs a sink for one scope (tests) and restores the previous one.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : previous_(Log::SetSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::SetSink(std::move(previous_)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    Log::Sink previous_;
};

}  // namespace zt
