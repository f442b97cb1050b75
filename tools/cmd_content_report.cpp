// zentaro-tool content-report [DIR]: how much content there is. Cards per region
// and guardian (all cards, those the quiz may ask about, level cards) and, per
// language of the translation table, the keys with a text and their characters;
// the glossary's terms per language, how many texts use each, and its coverage.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ToolCommand.hpp"
#include "base/LocalizationCsv.hpp"
#include "base/TextFile.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/content/GlossaryValidator.hpp"
#include "rules/content/TableImport.hpp"

namespace {

using zt::ContentErrors;

// Plain-text table: text columns left-aligned, number columns right-aligned.
class TextTable {
public:
    // The header is stored as row 0, so Print can take the column count from rows_.front() and
    // measure the titles together with the data.
    explicit TextTable(std::vector<std::string> header, std::size_t textColumns)
        : textColumns_(textColumns) {
        rows_.push_back(std::move(header));
    }
    // A row must not have more cells than the header, because Print indexes its width list by the
    // row's own column number. A shorter row is fine and just ends early.
    void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

    // Works in two passes: the first finds the widest cell of each column, the second writes the
    // lines. Nothing can be written before the last row is measured, which is why rows are
    // collected by Add and not streamed.
    void Print(std::ostream& out) const {
        std::vector<std::size_t> width(rows_.front().size(), 0);
        for (const auto& row : rows_) {
            for (std::size_t c = 0; c < row.size(); ++c)
                width[c] = std::max(width[c], Length(row[c]));
        }
        for (const auto& row : rows_) {
            std::string line;
            for (std::size_t c = 0; c < row.size(); ++c) {
                // The subtraction cannot wrap below zero: width[c] is the maximum of the same
                // Length over all rows, this one included.
                const std::string pad(width[c] - Length(row[c]), ' ');
                if (c > 0) line += "  ";
                // Text gets its padding after it and numbers before it. In a column 5 wide,
                // "Lazio" fills the cell and the number 12 gets three spaces in front.
                line += c < textColumns_ ? row[c] + pad : pad + row[c];
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            // Trailing blanks are gone by now, so a padded or empty last text cell leaves no
            // spaces at the end of the line.
            out << line << "\n";
        }
    }

    // Code points, so names with accents line up.
    static std::size_t Length(const std::string& text) {
        std::size_t n = 0;
        // In UTF-8 the bytes after the first one of a character have the bit form 10xxxxxx.
        // Counting the others counts characters: "è" is C3 A8, where C3 adds 1 and A8 adds 0.
        for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u ? 1 : 0;
        return n;
    }

private:
    // Index of the first right-aligned column; columns below it are text.
    std::size_t textColumns_;
    // Row 0 is the header, so the list is not empty once the constructor has run.
    std::vector<std::vector<std::string>> rows_;
};

std::string Join(const std::string& dir, const char* name) {
    return (std::filesystem::path(dir) / name).string();
}

// Tries both files even when the first fails, so one run reports the errors of both. The vectors
// are complete only when this returns true.
bool LoadCards(const std::string& dir, std::vector<zt::game::PillData>& pills,
               std::vector<zt::game::TypeData>& types, ContentErrors& errors) {
    std::string text;
    bool ok = zt::ReadTextFile(Join(dir, zt::game::ContentFiles::Pills), text, errors) &&
              zt::game::ImportPills(text, Join(dir, zt::game::ContentFiles::Pills), pills, errors);
    text.clear();
    // ok stands last on purpose: with it first, && would skip the types file after a failure in
    // the pills file and its errors would stay hidden.
    ok = zt::ReadTextFile(Join(dir, zt::game::ContentFiles::Types), text, errors) &&
         zt::game::ImportTypes(text, Join(dir, zt::game::ContentFiles::Types), types, errors) && ok;
    return ok;
}

void PrintCards(const std::vector<zt::game::PillData>& pills,
                const std::vector<zt::game::TypeData>& types) {
    using zt::game::EGuardian;
    using zt::game::ERegionType;
    struct Counts {
        int cards = 0, quiz = 0, level = 0;
    };
    // Keyed by region and then guardian; operator[] creates a missing pair with all three counts
    // at zero.
    std::map<std::pair<ERegionType, EGuardian>, Counts> counts;
    // Only the keys matter: the regions with at least one card, in enum order, which becomes the
    // order of the printed rows.
    std::map<ERegionType, bool> regions;
    for (const auto& pill : pills) {
        Counts& c = counts[{pill.region, pill.guardian}];
        ++c.cards;
        for (const auto& type : types) {
            // Cards refer to their type by name. A card whose type is not in the list, or is not
            // open to the quiz, still counts under cards but not under quiz.
            if (type.name == pill.pillType && type.isAvailableForQuiz) {
                ++c.quiz;
                // One match is enough; without the break, two types with the same name would count
                // the card twice.
                break;
            }
        }
        c.level += pill.isLevelPill ? 1 : 0;
        regions[pill.region] = true;
    }

    std::cout << "Cards per region and guardian\n";
    TextTable table({"Region", "Guardian", "Cards", "Quiz", "Level card"}, 2);
    Counts total;
    // Every guardian of a region that has cards, so a missing theme shows as 0.
    for (const auto& [region, present] : regions) {
        for (const EGuardian guardian : zt::game::AllValues<EGuardian>()) {
            // A pair without cards is inserted here with zeros. A region whose cards all belong to
            // one guardian still gets a row for each of the others.
            const Counts c = counts[{region, guardian}];
            table.Add({std::string(zt::game::ToString(region)),
                       std::string(zt::game::ToString(guardian)), std::to_string(c.cards),
                       std::to_string(c.quiz), std::to_string(c.level)});
            total.cards += c.cards;
            total.quiz += c.quiz;
            total.level += c.level;
        }
    }
    // The empty guardian cell keeps the sums under their number columns.
    table.Add({"Total", "", std::to_string(total.cards), std::to_string(total.quiz),
               std::to_string(total.level)});
    table.Print(std::cout);
}

// False when the table exists but cannot be read.
bool PrintTranslations(const std::string& dir, ContentErrors& errors) {
    const std::string path = Join(dir, zt::game::ContentFiles::Localization);
    std::cout << "\nTranslations per language\n";
    std::error_code ec;
    // The error_code overload does not throw. A lookup that fails gives false and is reported like
    // an absent table, which is a normal result and does not fail the command.
    if (!std::filesystem::exists(path, ec)) {
        std::cout << path << ": no translation table\n";
        return true;
    }
    std::string text;
    std::vector<zt::CsvRecord> records;
    if (!zt::ReadTextFile(path, text, errors) ||
        !zt::LocalizationCsv::Parse(text, path, records, errors)) {
        return false;
    }
    // records.front() below needs at least one record, so a table without a header is an error
    // here.
    if (records.empty()) {
        errors.push_back({path, 0, "no header row"});
        return false;
    }
    const auto& header = records.front().cells;
    TextTable table({"Language", "Keys", "Empty", "Characters"}, 1);
    std::size_t totalKeys = 0, totalEmpty = 0, totalChars = 0;
    // Column 0 holds the key, so languages start at 1; record 0 is the header, so keys start at
    // record 1.
    for (std::size_t c = 1; c < header.size(); ++c) {
        std::size_t keys = 0, empty = 0, chars = 0;
        for (std::size_t r = 1; r < records.size(); ++r) {
            const auto& cells = records[r].cells;
            // A row may be shorter than the header. With a header of four cells and a row of two,
            // columns 2 and 3 count as empty for that key. The size test must come first, since it
            // guards cells[c].
            if (c >= cells.size() || cells[c].empty()) {
                ++empty;
                continue;
            }
            ++keys;
            chars += TextTable::Length(cells[c]);
        }
        table.Add({header[c], std::to_string(keys), std::to_string(empty), std::to_string(chars)});
        // The totals add up the languages, so a key with a text in two of them counts twice.
        totalKeys += keys;
        totalEmpty += empty;
        totalChars += chars;
    }
    table.Add({"Total", std::to_string(totalKeys), std::to_string(totalEmpty),
               std::to_string(totalChars)});
    table.Print(std::cout);
    return true;
}

// False when the glossary exists but cannot be read.
bool PrintGlossary(const std::string& dir, ContentErrors& errors) {
    using zt::game::Glossary;
    using zt::game::GlossaryValidator;
    // Join takes a C string, so kFileName has to end in a null character.
    const std::string path = Join(dir, Glossary::kFileName.data());
    std::cout << "\nGlossary terms per language (texts using the form)\n";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::cout << path << ": no glossary\n";
        return true;
    }
    std::string text;
    Glossary glossary;
    if (!zt::ReadTextFile(path, text, errors) || !Glossary::Load(text, path, glossary, errors)) {
        return false;
    }
    std::vector<zt::game::TranslatedText> texts;
    const std::string table = Join(dir, zt::game::ContentFiles::Localization);
    // The translation table is optional here too: without it texts stays empty and the terms are
    // still listed. A table that exists but cannot be read does fail.
    if (std::filesystem::exists(table, ec) && !GlossaryValidator::ReadTexts(table, texts, errors)) {
        return false;
    }
    // Indexed by the term's position in glossary.terms and then by language, which is how the loop
    // below reads it.
    const auto uses = GlossaryValidator::CountUses(glossary, texts);

    // One column for the term and two for each language, so two languages give five columns. The
    // rows below must be built in the same order.
    std::vector<std::string> header = {"Term"};
    for (const auto& language : glossary.languages) {
        header.push_back(language);
        header.push_back("Uses");
    }
    // Number columns are right-aligned, so the forms go first in each pair.
    TextTable terms(std::move(header), 1 + glossary.languages.size() * 2);
    std::size_t everywhere = 0;
    std::vector<std::string> unused;
    for (std::size_t t = 0; t < glossary.terms.size(); ++t) {
        const auto& term = glossary.terms[t];
        std::vector<std::string> row = {term.id};
        std::size_t languagesUsing = 0;
        for (const auto& language : glossary.languages) {
            // Looked up with find because both maps are read without changing them; a language
            // that is absent gives an empty form and zero uses.
            const auto form = term.preferred.find(language);
            const auto count = uses[t].find(language);
            const std::size_t n = count == uses[t].end() ? 0 : count->second;
            row.push_back(form == term.preferred.end() ? "" : form->second);
            row.push_back(std::to_string(n));
            languagesUsing += n > 0 ? 1 : 0;
        }
        // languagesUsing counts languages with at least one use, not the uses themselves, so a
        // term used ten times in one language adds 1.
        if (languagesUsing == glossary.languages.size()) ++everywhere;
        if (languagesUsing == 0) unused.push_back(term.id);
        terms.Add(std::move(row));
    }
    terms.Print(std::cout);
    std::cout << "Coverage: " << glossary.terms.size() << " terms, each with a form in all "
              << glossary.languages.size() << " languages; " << everywhere
              << " used in every language, " << unused.size() << " in none";
    // Completes the coverage line with the ids of the unused terms; when there are none, the line
    // simply ends after the count.
    for (std::size_t i = 0; i < unused.size(); ++i)
        std::cout << (i == 0 ? ": " : ", ") << unused[i];
    std::cout << "\n";
    return true;
}

// Returns 0 on success and 2 when the folder or its content cannot be read; wrong arguments return
// whatever UsageError gives.
int RunContentReport(const zt::tool::Args& args) {
    if (args.size() > 1) return zt::tool::UsageError("content-report");
    const std::string dir = args.empty() ? "data" : args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << dir << ": not a folder\n";
        return 2;
    }
    ContentErrors errors;
    std::vector<zt::game::PillData> pills;
    std::vector<zt::game::TypeData> types;
    // Both card files are required, unlike the translation table and the glossary, so nothing is
    // printed to standard output if they fail.
    if (!LoadCards(dir, pills, types, errors)) {
        for (const auto& e : errors) std::cerr << e.ToString() << "\n";
        return 2;
    }
    PrintCards(pills, types);
    // The || stops at the first failure, so the glossary is not tried after a broken translation
    // table. The card table is already on standard output by then.
    if (!PrintTranslations(dir, errors) || !PrintGlossary(dir, errors)) {
        for (const auto& e : errors) std::cerr << e.ToString() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND("content-report", "content-report [DIR]",
                "count cards per region and guardian, translated texts per language and the "
                "glossary's terms and coverage (DIR defaults to data)",
                RunContentReport);
