/*
 * Sends messages to one process-wide sink, stderr until SetSink replaces it; debug messages pass
 * only while their flag is on.
 */
#include "base/Log.hpp"

#include <cstdio>
#include <string>

namespace zt {
namespace {

void StderrSink(LogLevel level, std::string_view message) {
    const char* tag = level == LogLevel::Debug     ? "debug"
                      : level == LogLevel::Warning ? "warning"
                                                   : "error";
    // The precision bounds the print, because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

bool g_debugEnabled = false;
// A function-local static is built on first use, so logging from another static's constructor
// already finds the default sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink = StderrSink;
    return sink;
}

void Emit(LogLevel level, std::string_view message) {
    // An empty sink drops the message; calling an empty std::function would throw.
    if (auto& sink = CurrentSink()) sink(level, message);
}

}  // namespace

void Log::Debug(std::string_view message) {
    if (g_debugEnabled) Emit(LogLevel::Debug, message);
}
void Log::Warning(std::string_view message) {
    Emit(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Emit(LogLevel::Error, message);
}
void Log::SetDebugEnabled(bool enabled) {
    g_debugEnabled = enabled;
}
bool Log::DebugEnabled() {
    return g_debugEnabled;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace zt
