// libFuzzer: the CSV reader and every row conversion on arbitrary bytes. Besides
// not crashing, the reader must keep its own promises (checked with a trap).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/CsvReader.hpp"
#include "rules/content/TableImport.hpp"

namespace {

// Runs arbitrary text through the CSV reader, then through the conversions twice: row by row on
// the rows already read, and again as whole-table imports that read the text themselves. A broken
// promise ends in a trap, which the fuzzer reports as a crash.
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zt::CsvRows rows = zt::CSVReader::Read(text);

    int previousLine = 1;
    for (const zt::CsvRow& row : rows) {
        Check(row.line > previousLine);
        previousLine = row.line;
        Check(row.Size() > 0);
        for (const auto& [column, value] : row.Cells()) {
            // Compares addresses, not values: a row holding the same column name twice would trap,
            // as Find can return only one of the two cells.
            Check(row.Find(column) == &value);
            const std::string shown = zt::CsvValueText(value);
            if (const auto* f = std::get_if<float>(&value)) {
                // The text of a float reads back as the same number.
                const zt::CsvValue back = zt::CSVReader::ParseValue(shown);
                if (const auto* g = std::get_if<float>(&back)) {
                    Check(*g == *f);
                } else {
                    // A float may print without a fraction and read back as an integer, as 2.0
                    // would from the text "2". That is accepted as long as the number is equal.
                    Check(std::holds_alternative<std::int32_t>(back) &&
                          static_cast<float>(std::get<std::int32_t>(back)) == *f);
                }
            } else if (const auto* s = std::get_if<std::string>(&value)) {
                Check(s->find('\\') == std::string::npos);
            }
        }
        zt::game::PillData pill;
        zt::game::TypeData type;
        zt::game::PillSource source;
        zt::game::LevelName name;
        std::string problem;
        if (zt::game::RowToPill(row, pill, problem)) Check(pill.id.size() >= 4);
        zt::game::RowToType(row, type, problem);
        zt::game::RowToSource(row, source, problem);
        zt::game::RowToLevelName(row, name, problem);
    }

    zt::ContentErrors errors;
    std::vector<zt::game::PillData> pills;
    std::vector<zt::game::TypeData> types;
    std::vector<zt::game::PillSource> sources;
    std::vector<zt::game::LevelName> names;
    std::vector<int> lines;
    zt::game::ImportPills(text, "fuzz", pills, lines, errors);
    // The two lists run in parallel, one source line for each pill.
    Check(lines.size() == pills.size());
    zt::game::ImportTypes(text, "fuzz", types, errors);
    zt::game::ImportSources(text, "fuzz", sources, errors);
    zt::game::ImportLevelNames(text, "fuzz", names, errors);
    // The four imports share one error list, so it must stay this short however many rows are bad.
    Check(errors.size() <= 4);
    return 0;
}
