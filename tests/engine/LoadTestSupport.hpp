#pragma once
// What the loader and service tests share: a sink that keeps every warning and
// error logged while it lives, and the check that a rejected file names the
// fault's file, line and message.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "base/Log.hpp"

namespace zt::engine::test {

// Mixed into a fixture ahead of what it tests, so the sink is in place first.
struct LoggedProblems {
    std::vector<std::string> logged;
    zt::ScopedLogSink sink{[this](zt::LogLevel level, std::string_view message) {
        if (level != zt::LogLevel::Debug) logged.emplace_back(message);
    }};
};

// Malformed text with the line and (part of) the message its error must carry.
struct RejectedText {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

inline void ExpectError(const zt::ContentError& error, const std::string& file, int line,
                        std::string_view message) {
    EXPECT_EQ(error.file, file);
    EXPECT_EQ(error.line, line) << error.ToString();
    EXPECT_NE(error.message.find(message), std::string::npos) << error.message;
}

}  // namespace zt::engine::test
