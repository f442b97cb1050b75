#pragma once
// RFC-4180 reader for the translation table: comma-separated cells, quoted cells may
// hold commas, line breaks and doubled quotes. UTF-8 with an optional BOM; CRLF, LF
// or a lone CR end a record. Line breaks inside quoted cells come out as "\n" so the
// translations do not depend on how the file was saved.

#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"

namespace zt {

struct CsvRecord {
    int line = 0;  // 1-based line on which the record starts
    std::vector<std::string> cells;
};

class LocalizationCsv {
public:
    // Appends every record to `records` (blank lines are skipped). Problems go to
    // `errors` with the file name and line; returns false if there were any. Records
    // before an unterminated quote are still returned.
    static bool Parse(std::string_view text, const std::string& fileName,
                      std::vector<CsvRecord>& records, ContentErrors& errors);

    // True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace zt
