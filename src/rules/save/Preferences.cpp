/*
 * Holds the preferences in a typed map and mirrors that map to one JSON file. Construction fills
 * the map from the file; after that the getters read memory only, and each setter passes its
 * checked value to Store, which updates the map and has Flush rewrite the file from it. The flag
 * `unsaved` links successive calls: a failed Flush raises it, and Store then no longer skips a
 * value that is already in the map.
 */
#include "rules/save/Preferences.hpp"

#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "base/Log.hpp"
#include "base/TextFile.hpp"
#include "rules/save/AtomicFile.hpp"
#include "rules/save/SaveCodec.hpp"

namespace zt::game {
namespace {

// An empty folder gives the bare name, so the file lands in the current folder; "saves" gives
// "saves/Preferences.json", and a folder already ending in '/' gets no second slash.
std::string Join(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

}  // namespace

// `folder` is declared before `path` in the class, so it is already set when Join reads it;
// swapping the two declarations would make Join read an unconstructed string.
Preferences::Preferences(std::string saveFolder)
    : folder(std::move(saveFolder)), path(Join(folder, kFileName)) {
    LoadFile();
}

void Preferences::LoadFile() {
    std::string text;
    std::string error;
    bool missing = false;
    if (!AtomicFile::Read(path, text, error, zt::FileBound::kPreferences, &missing)) {
        // A missing file is the ordinary first run: no warning and nothing to move aside. Other
        // read failures leave their reason in `error` and go on to the handling at the end.
        if (missing) return;
    } else {
        // With exceptions turned off, broken text yields a discarded value, which is not an object
        // and so takes the damaged-file path.
        const auto root = nlohmann::json::parse(text, nullptr, false);
        if (root.is_object()) {
            for (const auto& [key, v] : root.items()) {
                // Must come before the signed test, because is_number_integer is also true for
                // unsigned values. 3000000000 parses as unsigned, exceeds 2147483647 and is
                // skipped, while -5 takes the signed branch. Booleans, nulls, arrays and nested
                // objects match no branch and are skipped too.
                if (v.is_number_unsigned()) {
                    const auto u = v.get<std::uint64_t>();
                    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                        values[key] = static_cast<std::int32_t>(u);
                    }
                } else if (v.is_number_integer()) {
                    const auto i = v.get<std::int64_t>();
                    if (i >= std::numeric_limits<std::int32_t>::min() &&
                        i <= std::numeric_limits<std::int32_t>::max()) {
                        values[key] = static_cast<std::int32_t>(i);
                    }
                } else if (v.is_number_float()) {
                    const auto d = v.get<double>();
                    // The range is tested before narrowing, since casting a double such as 1e300
                    // to float is undefined.
                    if (std::isfinite(d) &&
                        std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
                        values[key] = static_cast<float>(d);
                    }
                } else if (v.is_string()) {
                    values[key] = v.get<std::string>();
                }
            }
            return;
        }
        error = path + ": not a JSON object";
    }
    // Unreadable or damaged: keep it for a look later and carry on with no preferences.
    std::string keepError;
    if (AtomicFile::KeepAside(path, keptAs, keepError)) {
        Log::Warning("Preferences damaged (" + error + "), kept as " + keptAs);
    } else {
        Log::Warning("Preferences damaged (" + error + "), cannot keep aside: " + keepError);
    }
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

bool Preferences::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

bool Preferences::SetInt(std::string_view key, std::int32_t value) {
    return Store(key, value);
}

bool Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; the library would write null, which LoadFile skips, so the key
    // would be gone after a restart.
    if (!std::isfinite(value)) {
        lastError = "a preference cannot hold a value that is not finite";
        return false;
    }
    return Store(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    // Together with the key check in Store, this keeps invalid UTF-8 out of `values`; dump() in
    // Flush would throw on it.
    if (!SaveCodec::IsValidUtf8(value)) {
        lastError = "a preference text must be valid UTF-8";
        return false;
    }
    return Store(key, std::string(value));
}

bool Preferences::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return true;
    values.erase(it);
    return Flush();
}

// The map changes before the write, so a failed Flush still leaves the new value readable.
// Variants compare the held type as well as the value, so replacing int 1 with float 1.0f counts
// as a change and is written.
bool Preferences::Store(std::string_view key, Value value) {
    if (!SaveCodec::IsValidUtf8(key)) {
        lastError = "a preference key must be valid UTF-8";
        return false;
    }
    const auto it = values.find(key);
    if (it != values.end()) {
        // What the file already says is not written again: closing the window
        // at the size it opened at costs no fsync.
        if (it->second == value && !unsaved) return true;
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    return Flush();
}

bool Preferences::Flush() {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;
        std::visit(
            [&root, &key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) {
                    // Widening is exact, so the cast back in LoadFile restores the same float. A
                    // whole value such as 2.0f is written as 2.0, which parses as a float again
                    // and not as an int.
                    root[key] = static_cast<double>(v);
                } else {
                    root[key] = v;
                }
            },
            entry.second);
    }
    std::error_code ec;
    // AtomicFile::Write needs an existing folder. A folder that is already there is no error, and
    // an empty name means the current one.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        lastError = folder + ": " + ec.message();
        Log::Warning("Preferences not saved: " + lastError);
        unsaved = true;
        return false;
    }
    const auto result = AtomicFile::Write(path, root.dump(), false);
    if (!result.ok) {
        lastError = result.error;
        Log::Warning("Preferences not saved: " + lastError);
        unsaved = true;
        return false;
    }
    lastError.clear();
    unsaved = false;
    return true;
}

}  // namespace zt::game
