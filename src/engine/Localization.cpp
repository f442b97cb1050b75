/*
 * Turns a CSV table into in-memory text rows and answers key lookups from them, with a binding
 * type that keeps a label up to date. Loading builds a key-to-row index and a list of language
 * columns; a lookup finds the row, reads the cell in the current column, then tries the fallback
 * column. The cached column numbers are valid only for the table they were computed from, so a
 * load recomputes them. Bindings subscribe to the language event and pull their text again through
 * the same lookups.
 */
#include "engine/Localization.hpp"

#include <array>
#include <iterator>

#include "base/LocalizationCsv.hpp"
#include "base/Log.hpp"
#include "base/PluralForms.hpp"
#include "base/TextFile.hpp"

namespace zt::engine {

using zt::CsvRecord;
using zt::LocalizationCsv;

namespace {

// Marks "not found" for both rows and columns; no real index can reach the largest size_t.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::string_view kFallbackLanguage = "English";
constexpr std::array<std::string_view, 4> kRightToLeft = {"Arabic", "Hebrew", "Persian", "Urdu"};

// Strips spaces and tabs only, so line breaks inside a cell survive. The result is a view into the
// caller's buffer and must not outlive it.
std::string_view TrimAscii(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool AllEmpty(const std::vector<std::string>& cells) {
    for (const auto& cell : cells) {
        if (!TrimAscii(cell).empty()) return false;
    }
    return true;
}

}  // namespace

// Everything is collected in locals and moved into the members after the last check, so a failed
// load leaves the old table usable. Scanning goes on after a bad header or row, so one call can
// report several problems.
bool Localization::LoadFromText(std::string_view text, const std::string& fileName,
                                zt::ContentErrors& errors) {
    // The caller's list may already hold errors, so success is judged by whether it grew, not by
    // whether it is empty.
    const std::size_t errorsBefore = errors.size();
    std::vector<CsvRecord> records;
    LocalizationCsv::Parse(text, fileName, records, errors);
    if (records.empty()) {
        if (errors.size() == errorsBefore) errors.push_back({fileName, 0, "no header row"});
        return false;
    }

    const CsvRecord& header = records.front();
    std::vector<std::string> languages;
    if (TrimAscii(header.cells.front()) != "Key") {
        errors.push_back({fileName, header.line, "the first column must be \"Key\""});
    }
    // File column c becomes language c - 1: "Key,English,Italian" gives English 0 and Italian 1. A
    // blank heading would shift later columns, but its error stops the load before that matters.
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
        const std::string name(TrimAscii(header.cells[c]));
        if (name.empty()) {
            errors.push_back({fileName, header.line,
                              "column " + std::to_string(c + 1) + " has no language name"});
            continue;
        }
        for (const auto& seen : languages) {
            if (seen == name) {
                errors.push_back(
                    {fileName, header.line, "language \"" + name + "\" appears twice"});
            }
        }
        languages.push_back(name);
    }
    // Together with the blank-name check this guarantees at least one language after a good load,
    // which the front() and fallback accesses below depend on.
    if (header.cells.size() < 2) {
        errors.push_back({fileName, header.line, "no language columns"});
    }

    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> rows;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> rowOfKey;
    std::vector<int> lineOfRow;
    for (std::size_t r = 1; r < records.size(); ++r) {
        CsvRecord& record = records[r];
        // Tested before the cell count, so a blank separator line with fewer cells than the header
        // is not an error.
        if (AllEmpty(record.cells)) continue;
        // Equal widths are what let the lookups index rows_[row][column] without a bounds check.
        if (record.cells.size() != header.cells.size()) {
            errors.push_back({fileName, record.line,
                              "row has " + std::to_string(record.cells.size()) +
                                  " cells, the header has " + std::to_string(header.cells.size())});
            continue;
        }
        std::string key(TrimAscii(record.cells.front()));
        if (key.empty()) {
            errors.push_back({fileName, record.line, "row has text but no key"});
            continue;
        }
        if (const auto it = rowOfKey.find(key); it != rowOfKey.end()) {
            errors.push_back({fileName, record.line,
                              "duplicate key \"" + key + "\" (first on line " +
                                  std::to_string(lineOfRow[it->second]) + ")"});
            continue;
        }
        // The index is taken before the row is appended, so it names the row about to be added.
        // The key is copied here because keys takes it by move below; lineOfRow, keys and rows
        // must grow in step.
        rowOfKey.emplace(key, rows.size());
        lineOfRow.push_back(record.line);
        keys.push_back(std::move(key));
        // Skips the key cell, so cell 0 of a stored row belongs to language 0. Texts are stored
        // untrimmed, and a cell of spaces counts as text in later lookups.
        rows.emplace_back(std::make_move_iterator(record.cells.begin() + 1),
                          std::make_move_iterator(record.cells.end()));
    }
    if (errors.size() != errorsBefore) return false;

    languages_ = std::move(languages);
    keys_ = std::move(keys);
    rows_ = std::move(rows);
    rowOfKey_ = std::move(rowOfKey);
    // The logged (row, column) pairs refer to the old table's numbering and would silence warnings
    // for unrelated keys in the new one.
    loggedMissing_.clear();
    loggedEmpty_.clear();
    fallbackColumn_ = ColumnOf(kFallbackLanguage);
    if (fallbackColumn_ == kNone) fallbackColumn_ = 0;
    fallback_ = languages_[fallbackColumn_];

    // A kept language can sit in another column of the new file, so its number is looked up again.
    // On the first load current_ is empty, matches no language, and the first column is chosen.
    const std::size_t kept = ColumnOf(current_);
    if (kept != kNone) {
        currentColumn_ = kept;
    } else {
        currentColumn_ = 0;
        current_ = languages_.front();
        // Raised last, when tables and both columns are in place, because listeners may translate
        // from inside the callback.
        OnLanguageChanged.Invoke(current_);
    }
    return true;
}

bool Localization::LoadFromFile(const std::string& path, zt::ContentErrors& errors) {
    std::string text;
    if (!zt::ReadTextFile(path, text, errors)) return false;
    return LoadFromText(text, path, errors);
}

bool Localization::HasLanguage(std::string_view language) const {
    return ColumnOf(language) != kNone;
}

// Before a table is loaded there are no columns, so any name is refused.
bool Localization::SetCurrentLanguage(std::string_view language) {
    const std::size_t column = ColumnOf(language);
    if (column == kNone) {
        zt::Log::Warning("Localization: unknown language \"" + std::string(language) +
                         "\"; keeping \"" + current_ + "\"");
        return false;
    }
    // Choosing the current language again succeeds without raising the event, so labels are not
    // rewritten for nothing.
    if (column == currentColumn_ && current_ == language) return true;
    currentColumn_ = column;
    current_ = languages_[column];
    OnLanguageChanged.Invoke(current_);
    return true;
}

bool Localization::IsRightToLeftLanguage(std::string_view language) {
    for (const auto name : kRightToLeft) {
        if (name == language) return true;
    }
    return false;
}

// Tries the current cell, then the fallback cell, then returns the key itself, so a missing text
// stays visible on screen.
std::string Localization::Translate(std::string_view key) const {
    const std::size_t row = RowOf(key);
    if (row == kNone) {
        if (loggedMissing_.find(key) == loggedMissing_.end()) {
            loggedMissing_.emplace(key);
            zt::Log::Warning("Localization: missing key \"" + std::string(key) + "\"");
        }
        return std::string(key);
    }
    const auto& cells = rows_[row];
    if (!cells[currentColumn_].empty()) return cells[currentColumn_];

    // The insert succeeds once per row and column, so the same key is reported again for another
    // language: (4, 1) and (4, 2) are separate entries.
    const bool firstTime = loggedEmpty_.emplace(row, currentColumn_).second;
    if (currentColumn_ != fallbackColumn_ && !cells[fallbackColumn_].empty()) {
        if (firstTime) {
            zt::Log::Warning("Localization: key \"" + std::string(key) + "\" has no " + current_ +
                             " text; using " + fallback_);
        }
        return cells[fallbackColumn_];
    }
    if (firstTime) {
        zt::Log::Warning("Localization: key \"" + std::string(key) + "\" has no text");
    }
    return std::string(key);
}

// Leaves the logged sets untouched, so probing a key here does not use up the warning Translate
// would give later.
std::optional<std::string> Localization::TryTranslate(std::string_view key) const {
    const std::size_t row = RowOf(key);
    if (row == kNone) return std::nullopt;
    const auto& cells = rows_[row];
    if (!cells[currentColumn_].empty()) return cells[currentColumn_];
    if (!cells[fallbackColumn_].empty()) return cells[fallbackColumn_];
    return std::nullopt;
}

// The category follows the rule of the column's own language, so the same count can select
// different keys in the current and fallback columns. The returned pointer leads into rows_ and is
// invalid after the next successful load.
const std::string* Localization::PluralCell(std::string_view key, std::size_t column,
                                            std::int64_t count) const {
    // Negation is done in unsigned arithmetic because the lowest int64 has no positive
    // counterpart: -3 gives 3, and -2^63 gives 2^63 without signed overflow.
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const zt::PluralCategory wanted = zt::PluralForms::Select(languages_[column], magnitude);
    for (const zt::PluralCategory category : {wanted, zt::PluralCategory::Other}) {
        const std::size_t row = RowOf(zt::PluralForms::KeyOf(key, category));
        if (row != kNone && !rows_[row][column].empty()) return &rows_[row][column];
    }
    return nullptr;
}

std::string Localization::PluralPattern(std::string_view key, std::int64_t count) const {
    // PluralCell indexes languages_ directly, so an empty table has to be caught here.
    if (languages_.empty()) return std::string(key);
    if (const std::string* text = PluralCell(key, currentColumn_, count)) return *text;
    const std::string* fallback = PluralCell(key, fallbackColumn_, count);
    // The set is shared with Translate, so a missing key that was logged by one is not logged
    // again by the other.
    const bool firstTime = loggedMissing_.find(key) == loggedMissing_.end();
    if (firstTime) loggedMissing_.emplace(key);
    if (fallback != nullptr) {
        if (firstTime) {
            zt::Log::Warning("Localization: counted key \"" + std::string(key) + "\" has no " +
                             current_ + " text; using " + fallback_);
        }
        return *fallback;
    }
    // A plain key without categories goes through Translate, which applies its own fallback and
    // logs empty cells itself.
    if (RowOf(key) != kNone) return Translate(key);
    if (firstTime) {
        zt::Log::Warning("Localization: missing counted key \"" + std::string(key) + "\"");
    }
    return std::string(key);
}

std::string Localization::TranslatePlural(std::string_view key, std::int64_t count) const {
    // The extra argument selects the variadic overload, which fills {0} with the count; this is
    // not a recursive call.
    return TranslatePlural(key, count, count);
}

bool Localization::HasKey(std::string_view key) const {
    return RowOf(key) != kNone;
}

// An empty cell comes back as an empty view, distinct from nullopt. The view refers to stored text
// and ends with the next successful load.
std::optional<std::string_view> Localization::Cell(std::string_view key,
                                                   std::string_view language) const {
    const std::size_t row = RowOf(key);
    const std::size_t column = ColumnOf(language);
    if (row == kNone || column == kNone) return std::nullopt;
    return std::string_view(rows_[row][column]);
}

// Works in one pass and never rescans inserted text: "{0} of {1}" with "{1}" and "5" gives "{1} of
// 5".
std::string Localization::Format(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool tooBig = false;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                // The flag stays set while the remaining digits are consumed, so an index that
                // wraps around cannot match an argument by accident.
                if (index > 1000000) tooBig = true;
                ++j;
            }
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && !tooBig &&
                index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // A failed placeholder gives up just its opening brace and scanning resumes right after
        // it, so "{{0}" becomes "{" followed by the first argument.
        out.push_back(pattern[i++]);
    }
    return out;
}

// The transparent hash and comparison let the view be looked up without building a string.
std::size_t Localization::RowOf(std::string_view key) const {
    const auto it = rowOfKey_.find(key);
    return it == rowOfKey_.end() ? kNone : it->second;
}

std::size_t Localization::ColumnOf(std::string_view language) const {
    for (std::size_t c = 0; c < languages_.size(); ++c) {
        if (languages_[c] == language) return c;
    }
    return kNone;
}

// --- LocalizationBinding ---------------------------------------------------------------

LocalizationBinding::LocalizationBinding(Localization& localization, Setter setter)
    : localization_(&localization), setter_(std::move(setter)) {
    // No Refresh is needed, as the key is still empty and nothing would be written.
    Connect();
}

LocalizationBinding::LocalizationBinding(Localization& localization, std::string key, Setter setter,
                                         std::vector<std::string> args)
    : localization_(&localization),
      key_(std::move(key)),
      args_(std::move(args)),
      setter_(std::move(setter)) {
    Connect();
    Refresh();
}

LocalizationBinding::LocalizationBinding(LocalizationBinding&& other)
    : localization_(other.localization_),
      key_(std::move(other.key_)),
      args_(std::move(other.args_)),
      count_(other.count_),
      setter_(std::move(other.setter_)),
      enabled_(other.enabled_) {
    // The old subscription points at `other`; this object needs its own.
    other.connection_.Disconnect();
    // A moved-from string has unspecified content; clearing it makes sure a later Refresh on
    // `other` writes nothing.
    other.key_.clear();
    Connect();
}

LocalizationBinding& LocalizationBinding::operator=(LocalizationBinding&& other) {
    // Without this test a self-move would disconnect the binding and clear its own key.
    if (this != &other) {
        other.connection_.Disconnect();
        localization_ = other.localization_;
        key_ = std::move(other.key_);
        args_ = std::move(other.args_);
        count_ = other.count_;
        setter_ = std::move(other.setter_);
        enabled_ = other.enabled_;
        other.key_.clear();
        Connect();
    }
    return *this;
}

void LocalizationBinding::SetKey(std::string key, std::vector<std::string> args) {
    key_ = std::move(key);
    args_ = std::move(args);
    // Drops a count left by SetPluralKey, otherwise Refresh would keep treating the new key as a
    // counted one.
    count_.reset();
    Refresh();
}

void LocalizationBinding::SetPluralKey(std::string key, std::int64_t count,
                                       std::vector<std::string> args) {
    key_ = std::move(key);
    args_ = std::move(args);
    count_ = count;
    Refresh();
}

// Keeps the key and any count. For a counted text the arguments do not affect which plural form is
// chosen.
void LocalizationBinding::SetArgs(std::vector<std::string> args) {
    args_ = std::move(args);
    Refresh();
}

void LocalizationBinding::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // When disabling, Refresh returns at once and the label keeps its text; when enabling, it
    // catches up on language changes missed meanwhile.
    Refresh();
}

void LocalizationBinding::Refresh() {
    if (!enabled_ || key_.empty() || !setter_) return;
    if (count_) {
        const std::string pattern = localization_->PluralPattern(key_, *count_);
        // The count fills {0} only when there are no arguments. Otherwise it just selects the
        // form, and a caller who wants it shown must pass it among them.
        setter_(args_.empty() ? Localization::Format(pattern, *count_)
                              : Localization::Format(pattern, args_));
        return;
    }
    const std::string text = localization_->Translate(key_);
    setter_(args_.empty() ? text : Localization::Format(text, args_));
}

// The callback captures this object's address, which is why moves must subscribe anew. It ignores
// the event's argument, since Refresh reads the language from the service.
void LocalizationBinding::Connect() {
    connection_ =
        localization_->OnLanguageChanged.Subscribe([this](const std::string&) { Refresh(); });
}

}  // namespace zt::engine
