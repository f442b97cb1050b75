#pragma once
// JSON reading for the hand-authored content files: never throws, every problem
// as "FILE:LINE: message".

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "base/ContentError.hpp"
#include "base/JsonLocator.hpp"

namespace zt {

// Parses `text`; a syntax error or a key repeated inside one object is an error.
bool ParseJsonText(std::string_view text, const std::string& file, nlohmann::json& out,
                   ContentErrors& errors);

// Typed reads of one value, with the problem in words ("is not an integer").
bool JsonInt32(const nlohmann::json& value, std::int32_t& out);
bool JsonFloat(const nlohmann::json& value, float& out);

// A short name of the value's kind for messages: "a string", "an array", ...
std::string JsonKindName(const nlohmann::json& value);

// Errors about values of one file, placed at the line of a JSON pointer.
class JsonErrorSink {
public:
    JsonErrorSink(std::string_view text, std::string file, ContentErrors& errors)
        : locator_(text), file_(std::move(file)), errors_(errors) {}

    void Add(std::string_view pointer, std::string message) {
        errors_.push_back({file_, locator_.Line(pointer), std::move(message)});
        ++count_;
    }
    // An error worked out elsewhere (it names its own file and line).
    void Add(ContentError error) {
        errors_.push_back(std::move(error));
        ++count_;
    }
    int Line(std::string_view pointer) const { return locator_.Line(pointer); }
    const std::string& File() const { return file_; }
    int Count() const { return count_; }

private:
    JsonLocator locator_;
    std::string file_;
    ContentErrors& errors_;
    int count_ = 0;
};

}  // namespace zt
