#pragma once
// The localization service: translation tables per language, the current language,
// its writing direction, translation of a key with {0}, {1}, ... arguments, and
// bindings that keep a label's text in the current language.
//
// Tables come from a CSV text (data/Localization.csv): the first column is "Key", every
// other column is a language named by its English name ("English", "Italian", ...).
// Every column is an enabled language, in file order. Text is kept in logical order;
// right-to-left shaping is the text shaper's job.
//
// A text with a count is a family of keys "<key>#<category>" (base/PluralForms.hpp):
// TranslatePlural picks the one the count takes in the current language.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ContentError.hpp"
#include "base/Event.hpp"

namespace zt::engine {

namespace localization_detail {

inline std::string ToArgText(std::string_view text) {
    return std::string(text);
}
inline std::string ToArgText(const char* text) {
    return text != nullptr ? text : "";
}
inline std::string ToArgText(const std::string& text) {
    return text;
}
inline std::string ToArgText(bool value) {
    return value ? "true" : "false";
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToArgText(T value) {
    return std::to_string(value);
}
inline std::string ToArgText(char value) {
    return std::string(1, value);
}
template <std::floating_point T>
std::string ToArgText(T value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace localization_detail

class Localization {
public:
    Localization() = default;
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Replaces the tables with those of `text`. All or nothing: on any error the old
    // tables stay and false is returned. The current language is kept when the new
    // table has it, else the first language becomes current (raising OnLanguageChanged).
    bool LoadFromText(std::string_view text, const std::string& fileName,
                      zt::ContentErrors& errors);
    bool LoadFromFile(const std::string& path, zt::ContentErrors& errors);

    // Enabled languages in file column order.
    const std::vector<std::string>& Languages() const { return languages_; }
    bool HasLanguage(std::string_view language) const;
    // Empty until a table is loaded.
    const std::string& CurrentLanguage() const { return current_; }
    // Refuses (false, one warning) a language the table does not have.
    bool SetCurrentLanguage(std::string_view language);

    bool IsRightToLeft() const { return IsRightToLeftLanguage(current_); }
    static bool IsRightToLeftLanguage(std::string_view language);

    // The current language's text for `key`. An empty cell falls back to the fallback
    // language (English when the table has it, else the first column); a key with no
    // text at all comes back as the key itself. Each such problem is logged once.
    std::string Translate(std::string_view key) const;
    template <typename... Args>
    requires(sizeof...(Args) > 0) std::string Translate(std::string_view key, const Args&... args)
    const {
        const std::string items[] = {localization_detail::ToArgText(args)...};
        return Format(Translate(key), std::span<const std::string>(items));
    }
    // Like Translate but silent, and nullopt instead of the key when there is no text.
    std::optional<std::string> TryTranslate(std::string_view key) const;

    // The text of "<key>#<category>" for the category `count` takes in the current
    // language (the sign is ignored), else "<key>#other"; then the same in the fallback
    // language by its own rule; then a plain "<key>"; else the key, logged once.
    // Without arguments {0} is the count; with arguments they fill {0}, {1}, ...
    std::string TranslatePlural(std::string_view key, std::int64_t count) const;
    template <typename... Args>
    requires(sizeof...(Args) > 0) std::string
        TranslatePlural(std::string_view key, std::int64_t count, const Args&... args)
    const {
        const std::string items[] = {localization_detail::ToArgText(args)...};
        return Format(PluralPattern(key, count), std::span<const std::string>(items));
    }
    // The text TranslatePlural chooses, before its placeholders are filled.
    std::string PluralPattern(std::string_view key, std::int64_t count) const;

    bool HasKey(std::string_view key) const;
    // Keys in file order (for validation).
    const std::vector<std::string>& Keys() const { return keys_; }
    // The raw cell, without fallback; nullopt for an unknown key or language.
    std::optional<std::string_view> Cell(std::string_view key, std::string_view language) const;
    const std::string& FallbackLanguage() const { return fallback_; }

    // Replaces {0}, {1}, ... with the arguments; placeholders without an argument and
    // any other braces stay as written.
    static std::string Format(std::string_view pattern, std::span<const std::string> args);
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
        return Format(pattern, std::span<const std::string>(args));
    }
    template <typename... Args>
    requires(sizeof...(Args) > 0) static std::string
        Format(std::string_view pattern, const Args&... args) {
        const std::string items[] = {localization_detail::ToArgText(args)...};
        return Format(pattern, std::span<const std::string>(items));
    }

    // Raised with the new language's name whenever the current language changes.
    zt::Event<const std::string&> OnLanguageChanged;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };

    // Index of the row for key, or npos.
    std::size_t RowOf(std::string_view key) const;
    // The non-empty cell of key#category (or key#other) in column, or nullptr.
    const std::string* PluralCell(std::string_view key, std::size_t column,
                                  std::int64_t count) const;
    std::size_t ColumnOf(std::string_view language) const;

    std::vector<std::string> languages_;
    std::string current_;
    std::size_t currentColumn_ = 0;
    std::string fallback_;
    std::size_t fallbackColumn_ = 0;
    std::vector<std::string> keys_;
    std::vector<std::vector<std::string>> rows_;  // rows_[row][column]
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> rowOfKey_;

    // Problems already logged, so a label translated every frame logs once.
    mutable std::set<std::string, std::less<>> loggedMissing_;
    mutable std::set<std::pair<std::size_t, std::size_t>> loggedEmpty_;  // (row, column)
};

// Keeps one label in the current language: holds a key (and arguments) and a setter,
// writes the translation at once and again whenever the language changes. The
// subscription ends with the binding. The service must outlive its bindings.
// An empty key writes nothing (the label's text is then someone else's business).
class LocalizationBinding {
public:
    using Setter = std::function<void(const std::string&)>;

    LocalizationBinding(Localization& localization, Setter setter);
    LocalizationBinding(Localization& localization, std::string key, Setter setter,
                        std::vector<std::string> args = {});
    LocalizationBinding(LocalizationBinding&& other);
    LocalizationBinding& operator=(LocalizationBinding&& other);
    LocalizationBinding(const LocalizationBinding&) = delete;
    LocalizationBinding& operator=(const LocalizationBinding&) = delete;
    ~LocalizationBinding() = default;

    void SetKey(std::string key, std::vector<std::string> args = {});
    // A counted text: written with TranslatePlural(key, count, args...).
    void SetPluralKey(std::string key, std::int64_t count, std::vector<std::string> args = {});
    void SetArgs(std::vector<std::string> args);
    void ClearKey() { SetKey({}); }
    const std::string& Key() const { return key_; }
    const std::vector<std::string>& Args() const { return args_; }

    // A disabled binding ignores language changes; enabling writes the text again.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Writes the translation now (if enabled and the key is set).
    void Refresh();

private:
    void Connect();

    Localization* localization_;
    std::string key_;
    std::vector<std::string> args_;
    std::optional<std::int64_t> count_;
    Setter setter_;
    bool enabled_ = true;
    zt::Connection connection_;
};

}  // namespace zt::engine
