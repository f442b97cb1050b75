/*
 * Loads the glossary table, turns its header into typed columns and its rows into terms, then
 * searches translated texts for the renderings to avoid. Validate drives the whole path: it finds
 * the glossary beside the translation table, loads it, reads the texts and passes both to Check,
 * gathering problems in one error list. Texts and forms are compared as code points folded by
 * Normalize, and ContainsWord decides what counts as a whole word. Both sides of a comparison must
 * go through Normalize first, or case, vowel marks and apostrophes would make equal words differ.
 */
#include "rules/content/GlossaryValidator.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <utility>

#include "base/LocalizationCsv.hpp"
#include "base/TextFile.hpp"
#include "base/Utf8.hpp"

namespace zt::game {
namespace {

using Text = std::vector<std::uint32_t>;

constexpr std::string_view kTermColumn = "Term";
constexpr std::string_view kNotesColumn = "Notes";
// The trailing space belongs to the prefix: cutting these seven characters from "Reject English"
// leaves "English", which must equal the name of a preferred column.
constexpr std::string_view kRejectPrefix = "Reject ";

// Strips spaces and tabs only. The result is a view into the caller's text, so it must not outlive
// that text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The first range ends at U+064A, right before the vowel marks that Normalize drops, so it is
// meant for folded text.
bool IsArabicLetter(std::uint32_t c) {
    return (c >= 0x0621 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3);
}

// Decides where a word ends. Digits count as letters, so the form "level 1" is not found in "level
// 10". An apostrophe does not count, so "guardian" is found in "guardian's".
bool IsLetter(std::uint32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // U+00D7 and U+00F7 are the multiplication and division signs, which sit among the accented
    // Latin letters but separate words.
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    return IsArabicLetter(c) || (c >= 0x0660 && c <= 0x0669);
}

// Lower case, no Arabic vowel marks or stretching, one apostrophe.
Text Normalize(std::string_view utf8) {
    Text points;
    std::vector<std::uint32_t> offsets;
    DecodeUtf8(utf8, points, offsets);
    Text out;
    out.reserve(points.size());
    for (std::uint32_t c : points) {
        if ((c >= 0x064B && c <= 0x0652) || c == 0x0670 || c == 0x0640) continue;
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        // Latin-1 capitals lie 0x20 below their small letters: U+00C9 becomes U+00E9. The
        // multiplication sign lies in the same range and has no small form, so it is left out.
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;
        // A typographic apostrophe and a typed one must compare equal, since a table may mix both.
        if (c == 0x2019 || c == 0x02BC) c = '\'';
        out.push_back(c);
    }
    return out;
}

// Affixes are folded exactly like the texts, so that IsOneOf can compare them point by point.
Text Points(std::string_view utf8) {
    return Normalize(utf8);
}

// Built once, on the first call. Joined prefixes are spelled out because IsOneOf compares the
// whole run of letters before a form and does not combine entries; a new combination needs its own
// entry here.
const std::vector<Text>& ArabicPrefixes() {
    static const std::vector<Text> prefixes = [] {
        std::vector<Text> out;
        for (const char* p : {"و", "ف", "ب", "ل", "ك", "ال", "وال", "فال", "بال", "كال", "لل",
                              "ولل", "وب", "ول", "فب", "فل", "وك"}) {
            out.push_back(Points(p));
        }
        return out;
    }();
    return prefixes;
}

const std::vector<Text>& ArabicSuffixes() {
    static const std::vector<Text> suffixes = [] {
        std::vector<Text> out;
        for (const char* s : {"ه", "ها", "هم", "هما", "ك", "كم", "نا"}) out.push_back(Points(s));
        return out;
    }();
    return suffixes;
}

// Tests whether the half-open range [from, to) of the text equals one entry in full. The length is
// compared first, which keeps std::equal inside the text.
bool IsOneOf(const Text& text, std::size_t from, std::size_t to, const std::vector<Text>& list) {
    const std::size_t length = to - from;
    return std::any_of(list.begin(), list.end(), [&](const Text& item) {
        return item.size() == length &&
               std::equal(item.begin(), item.end(),
                          text.begin() + static_cast<std::ptrdiff_t>(from));
    });
}

// Tries each place where the form occurs and accepts the first one that stands as a word. Both
// arguments must already be normalized. An empty form matches nothing.
bool ContainsWord(const Text& text, const Text& form) {
    if (form.empty() || form.size() > text.size()) return false;
    const bool arabic = IsArabicLetter(form.front());
    const bool arabicEnd = IsArabicLetter(form.back());
    for (std::size_t i = 0; i + form.size() <= text.size(); ++i) {
        if (!std::equal(form.begin(), form.end(), text.begin() + static_cast<std::ptrdiff_t>(i)))
            continue;
        // Walks back to the start of the word around the match. For «كتاب» inside «والكتاب» the
        // letters in front are «وال», a listed prefix, so the match stands; for "cat" inside
        // "concat" they are "con", and the search moves on to the next place.
        std::size_t start = i;
        while (start > 0 && IsLetter(text[start - 1])) --start;
        if (start != i && !(arabic && IsOneOf(text, start, i, ArabicPrefixes()))) continue;
        const std::size_t after = i + form.size();
        // The same test behind the form, against the possessive endings. The two ends are judged
        // apart, because a form may begin in one script and end in another.
        std::size_t end = after;
        while (end < text.size() && IsLetter(text[end])) ++end;
        if (end != after && !(arabicEnd && IsOneOf(text, after, end, ArabicSuffixes()))) continue;
        return true;
    }
    return false;
}

// Empty pieces are dropped, so "a | b||c" gives "a", "b" and "c", and a blank cell gives no forms
// at all.
std::vector<std::string> SplitForms(std::string_view cell) {
    std::vector<std::string> out;
    while (true) {
        const std::size_t bar = cell.find('|');
        const std::string_view form = Trim(cell.substr(0, bar));
        if (!form.empty()) out.emplace_back(form);
        if (bar == std::string_view::npos) break;
        cell.remove_prefix(bar + 1);
    }
    return out;
}

std::string At(const std::string& file, int line) {
    return file + ":" + std::to_string(line);
}

}  // namespace

// Adds to the languages and terms already in `out`, so it expects a fresh Glossary, as Validate
// gives it. After a false return `out` may be partly filled and should not be used.
bool Glossary::Load(std::string_view text, const std::string& fileName, Glossary& out,
                    ContentErrors& errors) {
    // The caller's list may already hold errors, so success is judged by whether it grew and not
    // by whether it is empty.
    const std::size_t before = errors.size();
    std::vector<CsvRecord> records;
    if (!LocalizationCsv::Parse(text, fileName, records, errors)) return false;
    if (records.empty()) {
        errors.push_back({fileName, 0, "no header row"});
        return false;
    }
    out.file = fileName;
    const CsvRecord& header = records.front();
    enum class Kind { Term, Preferred, Rejected, Notes };
    // Holds one entry per header cell, in the same order, so that a row's cell c is read by the
    // kind and language at index c.
    std::vector<std::pair<Kind, std::string>> columns;
    for (const std::string& cell : header.cells) {
        const std::string name(Trim(cell));
        if (name == kTermColumn) {
            columns.emplace_back(Kind::Term, "");
        } else if (name == kNotesColumn) {
            columns.emplace_back(Kind::Notes, "");
        } else if (name.rfind(kRejectPrefix, 0) == 0) {
            columns.emplace_back(Kind::Rejected, name.substr(kRejectPrefix.size()));
        } else if (!name.empty()) {
            columns.emplace_back(Kind::Preferred, name);
            out.languages.push_back(name);
        } else {
            errors.push_back({fileName, header.line, "a column has no name"});
            columns.emplace_back(Kind::Notes, "");
        }
    }
    if (columns.empty() || columns.front().first != Kind::Term) {
        errors.push_back({fileName, header.line, "the first column must be \"Term\""});
    }
    // Runs once all columns are known, so a "Reject" column may stand before the column of its
    // language.
    for (const auto& [kind, language] : columns) {
        if (kind == Kind::Rejected && std::find(out.languages.begin(), out.languages.end(),
                                                language) == out.languages.end()) {
            errors.push_back(
                {fileName, header.line,
                 "column \"Reject " + language + "\" has no \"" + language + "\" column"});
        }
    }
    // A faulty header ends the load here, because rows read by the wrong columns would only
    // produce misleading errors.
    if (errors.size() != before) return false;

    std::map<std::string, int> seen;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        // Cells are matched to columns by position, so a row of another length is reported and
        // skipped. The loop goes on, to show the problems of all rows in one run.
        if (record.cells.size() != columns.size()) {
            errors.push_back({fileName, record.line,
                              "row has " + std::to_string(record.cells.size()) +
                                  " cells, the header has " + std::to_string(columns.size())});
            continue;
        }
        GlossaryTerm term;
        term.line = record.line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string cell(Trim(record.cells[c]));
            switch (columns[c].first) {
                case Kind::Term:
                    term.id = cell;
                    break;
                case Kind::Preferred:
                    term.preferred[columns[c].second] = cell;
                    break;
                case Kind::Rejected:
                    term.rejected[columns[c].second] = SplitForms(cell);
                    break;
                case Kind::Notes:
                    term.notes = cell;
                    break;
            }
        }
        if (term.id.empty()) {
            errors.push_back({fileName, record.line, "a term has no id"});
            continue;
        }
        // emplace keeps the first entry, so a repeated id is reported with the line of its first
        // use, and the later row is dropped.
        const auto [first, added] = seen.emplace(term.id, record.line);
        if (!added) {
            errors.push_back({fileName, record.line,
                              "term \"" + term.id + "\" is listed twice (first on line " +
                                  std::to_string(first->second) + ")"});
            continue;
        }
        // Looking up with [] gives the term an entry for every glossary language; one without a
        // "Reject" column gets an empty list of forms.
        for (const std::string& language : out.languages) {
            const std::string& form = term.preferred[language];
            if (form.empty()) {
                errors.push_back({fileName, record.line,
                                  "term \"" + term.id + "\" has no " + language + " form"});
                continue;
            }
            // A rejected form found inside the preferred one would flag every right use.
            for (const std::string& bad : term.rejected[language]) {
                if (ContainsWord(Normalize(form), Normalize(bad))) {
                    errors.push_back({fileName, record.line,
                                      "term \"" + term.id + "\": the rejected " + language +
                                          " form «" + bad + "» is part of the preferred «" + form +
                                          "»"});
                }
            }
        }
        out.terms.push_back(std::move(term));
    }
    return errors.size() == before;
}

bool GlossaryValidator::Contains(std::string_view text, std::string_view form) {
    return ContainsWord(Normalize(text), Normalize(form));
}

// The error is placed on the line of the text, where the change is due, and names the glossary
// line in its message. A form used several times in one text is reported once.
ContentErrors GlossaryValidator::Check(const Glossary& glossary,
                                       const std::vector<TranslatedText>& texts,
                                       const std::string& localizationFile) {
    ContentErrors errors;
    for (const TranslatedText& text : texts) {
        // Folded once per text, outside the loops over terms and forms.
        const Text normalized = Normalize(text.text);
        for (const GlossaryTerm& term : glossary.terms) {
            const auto rejected = term.rejected.find(text.language);
            if (rejected == term.rejected.end()) continue;
            for (const std::string& bad : rejected->second) {
                if (!ContainsWord(normalized, Normalize(bad))) continue;
                const auto preferred = term.preferred.find(text.language);
                errors.push_back({localizationFile, text.line,
                                  "key \"" + text.key + "\" (" + text.language + ") says «" + bad +
                                      "» for \"" + term.id + "\"; the glossary's form is «" +
                                      (preferred != term.preferred.end() ? preferred->second : "") +
                                      "» (" + At(glossary.file, term.line) + ")"});
            }
        }
    }
    return errors;
}

// The result runs parallel to glossary.terms. A language in which no text uses the term has no
// entry in that term's map, so look it up with find, not at.
std::vector<std::map<std::string, std::size_t>> GlossaryValidator::CountUses(
    const Glossary& glossary, const std::vector<TranslatedText>& texts) {
    std::vector<std::map<std::string, std::size_t>> uses(glossary.terms.size());
    for (const TranslatedText& text : texts) {
        const Text normalized = Normalize(text.text);
        for (std::size_t t = 0; t < glossary.terms.size(); ++t) {
            const auto form = glossary.terms[t].preferred.find(text.language);
            if (form == glossary.terms[t].preferred.end()) continue;
            if (ContainsWord(normalized, Normalize(form->second))) ++uses[t][text.language];
        }
    }
    return uses;
}

bool GlossaryValidator::ReadTexts(const std::string& localizationFile,
                                  std::vector<TranslatedText>& out, ContentErrors& errors) {
    std::string text;
    std::vector<CsvRecord> records;
    if (!ReadTextFile(localizationFile, text, errors) ||
        !LocalizationCsv::Parse(text, localizationFile, records, errors) || records.empty()) {
        return false;
    }
    const auto& header = records.front().cells;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& cells = records[r].cells;
        // Column 0 is the key, so languages start at 1. Stopping at the shorter of row and header
        // leaves out cells with no language name, and short rows pass without an error.
        for (std::size_t c = 1; c < cells.size() && c < header.size(); ++c) {
            if (Trim(cells[c]).empty()) continue;
            // The key and the language are trimmed for comparison; the text itself is kept as
            // written.
            out.push_back({std::string(Trim(cells.front())), records[r].line,
                           std::string(Trim(header[c])), cells[c]});
        }
    }
    return true;
}

// "data/Texts.csv" gives "data/Glossary.csv"; a bare file name gives "Glossary.csv" in the current
// folder.
std::string GlossaryValidator::FileBeside(const std::string& localizationFile) {
    return (std::filesystem::path(localizationFile).parent_path() / Glossary::kFileName).string();
}

ContentErrors GlossaryValidator::Validate(const std::string& localizationFile) {
    ContentErrors errors;
    const std::string path = FileBeside(localizationFile);
    std::error_code ec;
    // Passing `ec` keeps exists from throwing; a path that cannot be examined counts as having no
    // glossary.
    if (localizationFile.empty() || !std::filesystem::exists(path, ec)) return errors;
    std::string text;
    Glossary glossary;
    if (!ReadTextFile(path, text, errors) || !Glossary::Load(text, path, glossary, errors)) {
        return errors;
    }
    std::vector<TranslatedText> texts;
    // The translation table's own problems are reported by its check.
    ContentErrors unused;
    if (!ReadTexts(localizationFile, texts, unused)) return errors;
    for (const std::string& language : glossary.languages) {
        const bool known = std::any_of(texts.begin(), texts.end(), [&](const TranslatedText& t) {
            return t.language == language;
        });
        // Language names are compared exactly, case included. With no texts at all this stays
        // quiet, or every language would be reported for one cause.
        if (!known && !texts.empty()) {
            errors.push_back(
                {path, 1, "language \"" + language + "\" has no texts in " + localizationFile});
        }
    }
    ContentErrors found = Check(glossary, texts, localizationFile);
    errors.insert(errors.end(), found.begin(), found.end());
    return errors;
}

}  // namespace zt::game
