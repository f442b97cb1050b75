#pragma once
// A small key -> int / float / string store kept beside the save, in
// "Preferences.json". Every Set that changes something writes the whole file
// atomically (a Set after a failed write tries again). A damaged
// file is kept aside and the store starts empty.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace zt::game {

struct PreferenceKeys {
    static constexpr std::string_view Disclaimer = "Disclaimer";
};

class Preferences {
public:
    static constexpr std::string_view kFileName = "Preferences.json";

    // Reads the file in `folder` (the Zentaro save folder) if there is one.
    explicit Preferences(std::string folder);

    // A key holding another type answers the default, as a missing one does.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // False when the value could not be stored on disk (LastError says why); the
    // value is then still held in memory for this run. Keys must be valid UTF-8
    // and floats finite, otherwise nothing changes.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

    const std::string& FilePath() const { return path; }
    const std::string& LastError() const { return lastError; }
    // Where a damaged file found at construction was moved; empty otherwise.
    const std::string& KeptAs() const { return keptAs; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    bool Store(std::string_view key, Value value);
    bool Flush();
    void LoadFile();

    std::string folder;
    std::string path;
    std::map<std::string, Value, std::less<>> values;
    std::string lastError;
    std::string keptAs;
    bool unsaved = false;  // the last write failed: the file lags behind `values`
};

}  // namespace zt::game
