/*
 * Gathers every key that something asks for, reads the translation table into rows, and compares
 * the two in both directions. TableCheck::Run drives the work: it parses the CSV, takes the
 * languages from the header, indexes the rows by key, and then runs checks that all read those
 * same members. The header must come first, because rows are measured against it, and the rows
 * must be indexed before any check looks a key up. Problems are collected and do not stop the run,
 * except where the table cannot be read or has no header or no languages. The glossary and date
 * style validators then add their own findings.
 */
#include "rules/content/LocalizationValidator.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <utility>

#include "base/JsonLocator.hpp"
#include "base/JsonText.hpp"
#include "base/LocalizationCsv.hpp"
#include "base/PluralForms.hpp"
#include "base/TextFile.hpp"
#include "rules/content/DateStyleValidator.hpp"
#include "rules/content/GlossaryValidator.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

using Json = nlohmann::json;

// Strings in the credits file that start with this are keys; the others are left alone as literal
// text.
constexpr std::string_view kCreditsPrefix = "Credits/";

// Strips spaces and tabs only. The result is a view into the caller's string, so that string has
// to outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string At(const std::string& file, int line) {
    return line > 0 ? file + ":" + std::to_string(line) : file;
}

// The {n} placeholders of a text, as written ("{0}", "{1}").
std::set<std::string> Placeholders(std::string_view text) {
    std::set<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        std::size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        // At least one digit and a closing brace are required. In "{10}" at i = 0, j stops at 3
        // and the four characters are taken; "{}" fails because j is still i + 1, and "{a}" fails
        // the same way. Setting i to the brace lets the loop go on right after it.
        if (j > i + 1 && j < text.size() && text[j] == '}') {
            out.emplace(text.substr(i, j - i + 1));
            i = j;
        }
    }
    return out;
}

std::string Describe(const std::set<std::string>& placeholders) {
    if (placeholders.empty()) return "none";
    std::string out;
    for (const auto& p : placeholders) out += (out.empty() ? "" : " ") + p;
    return out;
}

// Keys of one dialogue tree: the text of every statement and option, and the line a
// say action builds from its tree and line ids.
void AddDialogueKeys(const std::string& path, const std::string& text, const Json& tree,
                     std::vector<LocalizationValidator::Use>& uses) {
    const auto nodes = tree.find("nodes");
    // A tree without a nodes array adds no keys and no error; the checks below likewise step over
    // anything of the wrong type, since only texts matter here.
    if (nodes == tree.end() || !nodes->is_array()) return;
    // Parsed JSON carries no line numbers, so the locator works from the raw text. That is why the
    // caller passes the text along with the tree, and both must come from the same file.
    const JsonLocator locator(text);
    auto add = [&](const std::string& key, const std::string& pointer) {
        uses.push_back({key, At(path, locator.Line(pointer))});
    };
    for (std::size_t i = 0; i < nodes->size(); ++i) {
        const Json& node = (*nodes)[i];
        if (!node.is_object()) continue;
        const std::string at = JsonLocator::Child("/nodes", i);
        if (const auto t = node.find("text"); t != node.end() && t->is_string()) {
            add(t->get<std::string>(), JsonLocator::Child(at, "text"));
        }
        if (const auto options = node.find("options");
            options != node.end() && options->is_array()) {
            for (std::size_t k = 0; k < options->size(); ++k) {
                const Json& option = (*options)[k];
                if (!option.is_object()) continue;
                const auto t = option.find("text");
                if (t == option.end() || !t->is_string()) continue;
                add(t->get<std::string>(),
                    JsonLocator::Child(JsonLocator::Child(JsonLocator::Child(at, "options"), k),
                                       "text"));
            }
        }
        if (const auto args = node.find("args"); args != node.end() && args->is_object()) {
            const auto d = args->find("dialogueType");
            const auto s = args->find("statementType");
            // The key is built from two members, so both must be strings. Neither holds the key by
            // itself, which is why the location given is that of the args object.
            if (d != args->end() && s != args->end() && d->is_string() && s->is_string()) {
                add(LocalizationKey::Format(LocalizationKey::DialogueStatement,
                                            d->get<std::string>(), s->get<std::string>()),
                    JsonLocator::Child(at, "args"));
            }
        }
    }
}

// Recurses through arrays and objects to any depth and looks at values only, not at member names.
// Each key found gets the same `where`, the path without a line.
void AddCreditKeys(const Json& value, const std::string& where,
                   std::vector<LocalizationValidator::Use>& uses) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // substr cuts off at the end of a shorter string, so a text shorter than the prefix
        // compares unequal and needs no length test.
        if (std::string_view(text).substr(0, kCreditsPrefix.size()) == kCreditsPrefix) {
            uses.push_back({text, where});
        }
    } else if (value.is_array() || value.is_object()) {
        for (const auto& item : value) AddCreditKeys(item, where, uses);
    }
}

// Reads a JSON file; false (with an error) when it cannot be read or parsed.
bool ReadJson(const std::string& path, std::string& text, Json& out, ContentErrors& errors) {
    return ReadTextFile(path, text, errors) && ParseJsonText(text, path, out, errors);
}

// A data row that passed the column count check. cells[c] belongs to languages_[c], and the checks
// index both with the same c without testing bounds.
struct Row {
    int line = 0;
    std::string key;
    std::vector<std::string> cells;  // one per language
};

// One pass over one table. It keeps references to the content and the locations, so both must
// outlive it, and Run moves the collected errors out, so an object serves for a single run.
class TableCheck {
public:
    TableCheck(const GameContent& content, const ContentLocations& where)
        : content_(content), where_(where), file_(where.localizationFile) {}

    ContentErrors Run() {
        std::string text;
        if (!ReadTextFile(file_, text, errors_)) return std::move(errors_);
        std::vector<CsvRecord> records;
        if (!LocalizationCsv::Parse(text, file_, records, errors_)) return std::move(errors_);
        if (records.empty()) {
            Add(0, "no header row");
            return std::move(errors_);
        }
        if (!ReadHeader(records.front())) return std::move(errors_);
        ReadRows(records);

        // UsedKeys reports unreadable sources by adding errors, so a changed count means some keys
        // may be missing from `uses`. Together with the loaded flags for pills and names this
        // decides whether calling a key unused can be justified. The other checks run regardless,
        // because a short list only makes them look at fewer keys.
        const std::size_t before = errors_.size();
        const auto uses = LocalizationValidator::UsedKeys(content_, where_, languages_, errors_);
        const bool sourcesComplete =
            errors_.size() == before && where_.loaded.pills && where_.loaded.names;
        CheckUses(uses);
        CheckPlaceholders();
        CheckCountedRows();
        if (sourcesComplete) CheckUnused(uses);
        return std::move(errors_);
    }

private:
    void Add(int line, std::string message) {
        errors_.push_back({file_, line, std::move(message)});
    }

    bool ReadHeader(const CsvRecord& header) {
        // Counts the key column too, so it is one more than the number of languages.
        columns_ = header.cells.size();
        if (Trim(header.cells.front()) != "Key")
            Add(header.line, "the first column must be \"Key\"");
        for (std::size_t c = 1; c < header.cells.size(); ++c) {
            const std::string name(Trim(header.cells[c]));
            if (name.empty()) {
                // Columns are counted from 1 in messages, so c = 1, the first language, is
                // reported as column 2.
                Add(header.line, "column " + std::to_string(c + 1) + " has no language name");
            } else if (std::find(languages_.begin(), languages_.end(), name) != languages_.end()) {
                Add(header.line, "language \"" + name + "\" appears twice");
            }
            // An empty or repeated name is still stored. Dropping it would shift every later
            // language against the cells of its rows.
            languages_.push_back(name);
        }
        if (languages_.empty()) Add(header.line, "no language columns");
        return !languages_.empty();
    }

    void ReadRows(const std::vector<CsvRecord>& records) {
        for (std::size_t r = 1; r < records.size(); ++r) {
            const CsvRecord& record = records[r];
            // Dropping rows of the wrong width is what lets the later checks index cells by
            // language. A dropped row is not indexed either, so a used key on it is also reported
            // as missing.
            if (record.cells.size() != columns_) {
                Add(record.line, "row has " + std::to_string(record.cells.size()) +
                                     " cells, the header has " + std::to_string(columns_));
                continue;
            }
            std::string key(Trim(record.cells.front()));
            if (key.empty()) {
                Add(record.line, "row has no key");
                continue;
            }
            // The first row with a key wins; later ones are reported and left out of rows_ and
            // rowOf_, so each key has exactly one row.
            if (const auto seen = rowOf_.find(key); seen != rowOf_.end()) {
                Add(record.line, "duplicate key \"" + key + "\" (first on line " +
                                     std::to_string(rows_[seen->second].line) + ")");
                continue;
            }
            // Any key that splits registers its base, even when the part after "#" is no known
            // category; CheckCountedRows reports that case.
            if (const auto split = PluralForms::SplitKey(key)) families_.emplace(split->base);
            // rows_.size() is the index the row is about to get. Both lookups have to be filled
            // before the key is moved into the row on the next statement.
            rowOf_.emplace(key, rows_.size());
            rows_.push_back(
                {record.line, std::move(key),
                 std::vector<std::string>(record.cells.begin() + 1, record.cells.end())});
        }
    }

    // Every used key is present, with a text in every language; each problem once.
    void CheckUses(const std::vector<LocalizationValidator::Use>& uses) {
        std::set<std::string, std::less<>> reported;
        for (const auto& use : uses) {
            // Several sources may ask for the same key. Only the first use is checked, so a
            // missing key is reported once and names the first place that asked for it.
            if (!reported.insert(use.key).second) continue;
            const auto found = rowOf_.find(use.key);
            const bool counted = families_.count(use.key) > 0;
            // With both a plain row and counted rows it is unclear which text is meant, so neither
            // is checked any further.
            if (found != rowOf_.end() && counted) {
                Add(rows_[found->second].line, "key \"" + use.key +
                                                   "\" is both a plain text and a counted one (" +
                                                   use.key + "#...): keep one");
                continue;
            }
            if (counted) {
                CheckFamily(use.key);
                continue;
            }
            if (found == rowOf_.end()) {
                // There is no row to point at, so the error is placed on the file and the message
                // names the user of the key.
                Add(0, "missing key \"" + use.key + "\" (used by " + use.where + ")");
                continue;
            }
            const Row& row = rows_[found->second];
            for (std::size_t c = 0; c < languages_.size(); ++c) {
                if (Trim(row.cells[c]).empty()) {
                    Add(row.line, "key \"" + row.key + "\" has no " + languages_[c] + " text");
                }
            }
        }
    }

    // A counted text needs, in every language, a row for each category that language
    // uses (Arabic: zero, one, two, few, many, other; English: one, other).
    void CheckFamily(const std::string& key) {
        const int otherLine = LineOf(PluralForms::KeyOf(key, PluralCategory::Other));
        for (std::size_t c = 0; c < languages_.size(); ++c) {
            for (const PluralCategory category : PluralForms::CategoriesOf(languages_[c])) {
                const std::string form = PluralForms::KeyOf(key, category);
                const auto found = rowOf_.find(form);
                if (found == rowOf_.end()) {
                    Add(otherLine, "counted key \"" + key + "\" has no row \"" + form +
                                       "\", which " + languages_[c] + " needs");
                } else if (Trim(rows_[found->second].cells[c]).empty()) {
                    Add(rows_[found->second].line,
                        "key \"" + form + "\" has no " + languages_[c] + " text");
                }
            }
        }
    }

    int LineOf(const std::string& key) const {
        const auto found = rowOf_.find(key);
        return found == rowOf_.end() ? 0 : rows_[found->second].line;
    }

    // Rows "<key>#<category>": a known category, text only in languages that use it,
    // and no placeholder the family's "other" texts lack (a form may leave the count
    // out: "una mossa", "حركتان").
    void CheckCountedRows() {
        for (const Row& row : rows_) {
            const auto split = PluralForms::SplitKey(row.key);
            if (!split) continue;
            const auto category = PluralForms::Parse(split->category);
            if (!category) {
                Add(row.line, "key \"" + row.key + "\": \"" + std::string(split->category) +
                                  "\" is not a plural form (zero, one, two, few, many, other)");
                continue;
            }
            // Collects the placeholders of the "other" row over all languages. If those texts hold
            // only {0}, a "one" text without a placeholder passes, while one with {1} is reported.
            // Without an "other" row the set stays empty, and every placeholder in the family is
            // reported.
            std::set<std::string> allowed;
            if (const auto other =
                    rowOf_.find(PluralForms::KeyOf(split->base, PluralCategory::Other));
                other != rowOf_.end()) {
                for (const auto& cell : rows_[other->second].cells) {
                    const auto found = Placeholders(cell);
                    allowed.insert(found.begin(), found.end());
                }
            }
            for (std::size_t c = 0; c < languages_.size(); ++c) {
                // An empty cell is no error here: it is right for a language that lacks the form,
                // and CheckFamily reports it for one that needs it.
                if (Trim(row.cells[c]).empty()) continue;
                const auto uses = PluralForms::CategoriesOf(languages_[c]);
                if (std::find(uses.begin(), uses.end(), *category) == uses.end()) {
                    Add(row.line, "key \"" + row.key + "\" has " + languages_[c] + " text, but " +
                                      languages_[c] + " has no \"" + std::string(split->category) +
                                      "\" form");
                    continue;
                }
                for (const auto& p : Placeholders(row.cells[c])) {
                    if (allowed.count(p) == 0) {
                        Add(row.line, "key \"" + row.key + "\": placeholder " + p + " in " +
                                          languages_[c] + " is in no \"other\" form");
                    }
                }
            }
        }
    }

    // The first language with a text sets the expected placeholders, and later ones are compared
    // with it. These are sets, so order and repetition do not count: "{0} of {1}" matches "{1}:
    // {0}", but "{0}" alone does not. Empty texts are passed over, as CheckUses reports those of
    // used keys.
    void CheckPlaceholders() {
        for (const Row& row : rows_) {
            // Forms of a counted text differ by design; CheckCountedRows looks at them.
            if (IsFormRow(row.key)) continue;
            // An index one past the last language means that no reference text has been found yet.
            std::size_t reference = languages_.size();
            std::set<std::string> expected;
            for (std::size_t c = 0; c < languages_.size(); ++c) {
                if (Trim(row.cells[c]).empty()) continue;
                std::set<std::string> found = Placeholders(row.cells[c]);
                if (reference == languages_.size()) {
                    reference = c;
                    expected = std::move(found);
                } else if (found != expected) {
                    Add(row.line, "key \"" + row.key + "\": placeholders " + Describe(found) +
                                      " in " + languages_[c] + " but " + Describe(expected) +
                                      " in " + languages_[reference]);
                }
            }
        }
    }

    // An unknown category such as "key#foo" does not count as a form, so that row is still
    // compared across languages like a plain text.
    bool IsFormRow(std::string_view key) const {
        const auto split = PluralForms::SplitKey(key);
        return split && PluralForms::Parse(split->category).has_value();
    }

    void CheckUnused(const std::vector<LocalizationValidator::Use>& uses) {
        std::set<std::string, std::less<>> used;
        for (const auto& use : uses) used.insert(use.key);
        for (const Row& row : rows_) {
            const auto split = PluralForms::SplitKey(row.key);
            // Code asks for a counted text by its base, so a row "moves#few" is in use when
            // "moves" is. A row whose base is unused can still be saved by a use of its full key
            // below.
            if (split && used.count(split->base) > 0) continue;
            if (used.find(row.key) == used.end()) {
                Add(row.line, "key \"" + row.key + "\" is not used by the game or its content");
            }
        }
    }

    const GameContent& content_;
    const ContentLocations& where_;
    std::string file_;
    ContentErrors errors_;
    std::size_t columns_ = 0;
    std::vector<std::string> languages_;
    std::vector<Row> rows_;
    // Maps a key to its index in rows_. Indexes stay right while the vector grows, where pointers
    // to rows would not.
    std::map<std::string, std::size_t, std::less<>> rowOf_;
    std::set<std::string, std::less<>> families_;  // keys with "#<form>" rows
};

}  // namespace

// The list may hold the same key several times, once per place that asks, and callers remove
// repeats themselves. An empty path, or a folder or file that is not there, adds neither keys nor
// errors.
std::vector<LocalizationValidator::Use> LocalizationValidator::UsedKeys(
    const GameContent& content, const ContentLocations& where,
    const std::vector<std::string>& languages, ContentErrors& errors) {
    std::vector<Use> uses;
    for (std::string& key : AllGameKeys(languages)) uses.push_back({std::move(key), "the game"});

    const auto& pills = content.pills.pills;
    for (std::size_t i = 0; i < pills.size(); ++i) {
        const std::string at = At(where.pillsFile, ContentLocations::At(where.pillLines, i));
        uses.push_back({pills[i].TitleKey(), at});
        uses.push_back({pills[i].DateKey(), at});
        uses.push_back({pills[i].PlaceKey(), at});
        uses.push_back({pills[i].BodyKey(), at});
    }
    const auto& names = content.levels.levelNamesList;
    for (std::size_t i = 0; i < names.size(); ++i) {
        uses.push_back(
            {names[i].name, At(where.namesFile, ContentLocations::At(where.nameLines, i))});
    }

    namespace fs = std::filesystem;
    std::error_code ec;
    if (!where.dialoguesDir.empty() && fs::is_directory(where.dialoguesDir, ec)) {
        std::vector<std::string> paths;
        for (const auto& entry : fs::directory_iterator(where.dialoguesDir, ec)) {
            if (entry.path().extension() == ".json") paths.push_back(entry.path().string());
        }
        // Directory order is unspecified. Sorting keeps the order of errors, and the place named
        // for a missing key, the same from run to run.
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            std::string text;
            Json tree;
            // A file that fails adds its errors and no keys, and the loop goes on. Run sees the
            // added errors and leaves out the unused check.
            if (ReadJson(path, text, tree, errors)) AddDialogueKeys(path, text, tree, uses);
        }
    }
    if (!where.creditsFile.empty() && fs::exists(where.creditsFile, ec)) {
        std::string text;
        Json credits;
        if (ReadJson(where.creditsFile, text, credits, errors)) {
            AddCreditKeys(credits, where.creditsFile, uses);
        }
    }
    return uses;
}

ContentErrors LocalizationValidator::Validate(const GameContent& content,
                                              const ContentLocations& locations) {
    // Fixtures that check other tables leave the path empty; a real folder without
    // the file is reported by the read.
    if (locations.localizationFile.empty()) return {};
    ContentErrors errors = TableCheck(content, locations).Run();
    // The elements of a braced list are const, so `more` is a copy, and the moves below take from
    // that copy. Both validators read the file on their own and run even when the table check
    // found errors.
    for (ContentErrors more : {GlossaryValidator::Validate(locations.localizationFile),
                               DateStyleValidator::Validate(locations.localizationFile)}) {
        for (ContentError& e : more) errors.push_back(std::move(e));
    }
    return errors;
}

}  // namespace zt::game
