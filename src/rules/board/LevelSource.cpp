/*
 * Turns level JSON text into LevelSourceRegion and LevelData values, and collects the problems it
 * finds as messages with a file name and line. ParseLevelSource reads an array of region records
 * with their levels, ParseLevelRecord a single level record; both use a SourceReader, which parses
 * the text once and then finds, checks and converts members. Checking carries on past a bad field
 * so that one run can report several problems, and success is judged by whether the reader's error
 * count has grown. The error list belongs to the caller and may already hold entries.
 * OrderBySortOrder is a separate step that the parsers do not run.
 */
#include "rules/board/LevelSource.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "base/JsonLocator.hpp"
#include "base/JsonText.hpp"
#include "base/Text.hpp"

namespace zt::game {
namespace {

using nlohmann::json;

// A flood of errors from one broken file helps nobody.
constexpr std::size_t kMaxErrors = 50;

// The word for an enum in error messages. The general template has no body, so reading a new enum
// through SourceReader::Enum needs a specialization here first.
template <typename E>
constexpr std::string_view KindLabel();
template <>
constexpr std::string_view KindLabel<ETile>() {
    return "tile kind";
}
template <>
constexpr std::string_view KindLabel<EOrientation>() {
    return "orientation";
}
template <>
constexpr std::string_view KindLabel<EDifficulty>() {
    return "difficulty";
}
template <>
constexpr std::string_view KindLabel<ELimit>() {
    return "limit";
}
template <>
constexpr std::string_view KindLabel<EGuardian>() {
    return "guardian";
}
template <>
constexpr std::string_view KindLabel<ERegionType>() {
    return "region";
}

// Lists what a field accepts, numbers first and then names: with a count of 3 and names A, B, C it
// gives "0..2 or A, B, C".
template <typename E>
std::string AllowedValues() {
    std::string out = "0.." + std::to_string(EnumCount<E>() - 1) + " or ";
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (i > 0) out += ", ";
        out += EnumNames<E>::names[i];
    }
    return out;
}

// Short printable form of a value for a message; never throws on odd strings.
std::string Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::string: {
            std::string s = value.get_ref<const std::string&>();
            // Long strings are cut so that one bad value cannot swamp the message: 41 bytes print
            // as the first 40 and three dots.
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            return "\"" + s + "\"";
        }
        case json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case json::value_t::number_unsigned:
            // Kept apart from the signed case because values above the int64 maximum would print
            // as negative numbers.
            return std::to_string(value.get<std::uint64_t>());
        case json::value_t::number_float:
            return "a fraction";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::null:
            return "null";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unusable value";
    }
}

std::string Pair(Int2 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

// Reads one document and reports into the caller's error list. The field readers return false
// after reporting and leave it to the caller whether to go on; Level goes on and compares error
// counts at the end.
class SourceReader {
public:
    // Remembers how many errors the list already held, so that Ok, ErrorCount and the limit
    // concern this document alone. With 3 earlier entries and 2 new ones, ErrorCount is 2.
    SourceReader(std::string_view text, const std::string& fileName, ContentErrors& errors)
        : text_(text),
          fileName_(fileName),
          locator_(text),
          errors_(errors),
          errorsBefore_(errors.size()) {}

    // The document, or nothing after reporting why it cannot be read. One parse, through
    // the reader every content file goes through (a key given twice is an error too).
    std::optional<json> Parse() {
        json doc;
        if (!ParseJsonText(text_, fileName_, doc, errors_)) return std::nullopt;
        return doc;
    }

    bool Ok() const { return errors_.size() == errorsBefore_; }
    std::size_t ErrorCount() const { return errors_.size() - errorsBefore_; }

    void Error(const std::string& pointer, const std::string& message) {
        AddAt(locator_.Line(pointer), message);
    }

    int LineOf(const std::string& pointer) const { return locator_.Line(pointer); }
    std::vector<int> ElementLines(const std::string& pointer) const {
        return locator_.ElementLines(pointer);
    }
    // Lines of the levels of every region record, in one walk of the text.
    std::vector<std::vector<int>> LevelLines() const {
        // Matches the key without regard to case, as Member does, so a record that spells it
        // "levels" still gets its lines. The outer index is the region record, the inner one the
        // level.
        return locator_.MemberElementLines(
            "", [](std::string_view key) { return EqualsIgnoreCase(key, "Levels"); });
    }

    // A member that was looked up: its value, its JSON pointer for finding the line, and the key
    // as the file spells it. The value points into the parsed document, so a Found must not
    // outlive that document.
    struct Found {
        const json* value = nullptr;
        std::string pointer;
        std::string key;
    };

    // The member named by any of `names` (case ignored). A second match is an
    // error: the source would be ambiguous.
    bool Member(const json& object, const std::string& pointer,
                std::initializer_list<std::string_view> names, const std::string& context,
                Found& found) {
        found = {};
        // The object has to be a JSON object, which callers check beforehand. The loop runs
        // through all members instead of stopping at the first match, since otherwise a second
        // spelling would go unnoticed.
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            const json& value = item.value();
            const bool matches = std::any_of(names.begin(), names.end(), [&](std::string_view n) {
                return EqualsIgnoreCase(key, n);
            });
            if (!matches) continue;
            // The parser already refuses an identical key given twice; this catches keys that
            // differ only in case, such as "Id" and "ID", or two accepted names side by side, such
            // as "Id" and "lockId". The first match stays in found even though the result is
            // false.
            if (found.value != nullptr) {
                Error(JsonLocator::Child(pointer, key),
                      context + ": " + key + " repeats " + found.key);
                return false;
            }
            found.value = &value;
            found.pointer = JsonLocator::Child(pointer, key);
            found.key = key;
        }
        // True also covers a member that is absent, in which case found.value is null. Callers
        // with an optional key must test for that; Required turns it into an error.
        return true;
    }

    bool Required(const json& object, const std::string& pointer,
                  std::initializer_list<std::string_view> names, const std::string& context,
                  Found& found) {
        if (!Member(object, pointer, names, context, found)) return false;
        if (found.value == nullptr) {
            // A missing member has no line of its own, so the message points at the enclosing
            // object. It names the first accepted spelling: for "Id" and "lockId" it says "missing
            // Id".
            Error(pointer, context + ": missing " + std::string(*names.begin()));
            return false;
        }
        return true;
    }

    bool Int(const Found& f, const std::string& context, std::int32_t& out) {
        const json& v = *f.value;
        if (v.is_number_integer()) {
            // Unsigned values are compared as unsigned, because reading them as int64 first could
            // wrap: 18446744073709551615 would become -1 and pass. 2147483647 fits, 2147483648 is
            // out of range. A number written as 3.0 is a float to the parser and gets the whole
            // number message below.
            const bool fits =
                v.is_number_unsigned()
                    ? v.get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                    : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (fits) {
                out = static_cast<std::int32_t>(v.get<std::int64_t>());
                return true;
            }
            Error(f.pointer, context + ": " + f.key + " " + Describe(v) + " is out of range");
            return false;
        }
        Error(f.pointer, context + ": " + f.key + " must be a whole number, not " + Describe(v));
        return false;
    }

    template <typename E>
    bool Enum(const Found& f, const std::string& context, E& out) {
        const json& v = *f.value;
        std::optional<E> parsed;
        // Accepts the number or the name. A large unsigned number is capped at 1073741824 before
        // the cast to int64, so it stays positive and fails the range test that follows. A
        // fraction, or any other type, leaves parsed empty and ends in the same message as an
        // unknown name.
        if (v.is_number_integer()) {
            const std::int64_t n = v.is_number_unsigned()
                                       ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                             v.get<std::uint64_t>(), 1u << 30))
                                       : v.get<std::int64_t>();
            if (n >= 0 && n < EnumCount<E>()) parsed = static_cast<E>(n);
        } else if (v.is_string()) {
            parsed = EnumFromString<E>(v.get_ref<const std::string&>());
        }
        if (parsed) {
            out = *parsed;
            return true;
        }
        const std::string_view label = KindLabel<E>();
        // Picks "a" or "an". Testing for 'o' is enough for the present labels, where only
        // "orientation" starts with a vowel; a new label with another vowel needs a wider test.
        const bool vowel = label.front() == 'o';
        Error(f.pointer, context + ": " + f.key + " " + Describe(v) +
                             (vowel ? " is not an " : " is not a ") + std::string(label) + " (" +
                             AllowedValues<E>() + ")");
        return false;
    }

    bool String(const Found& f, const std::string& context, std::string& out) {
        if (!f.value->is_string()) {
            Error(f.pointer, context + ": " + f.key + " must be a text, not " + Describe(*f.value));
            return false;
        }
        out = f.value->get<std::string>();
        // Empty text counts as an error, so an Id that passes has at least one character. By this
        // point out has already been overwritten, so callers must go by the result or the error
        // count.
        if (out.empty()) {
            Error(f.pointer, context + ": " + f.key + " is empty");
            return false;
        }
        return true;
    }

    bool Dimensions(const Found& f, const std::string& context, Int2& out) {
        const json& v = *f.value;
        if (!v.is_object()) {
            Error(f.pointer,
                  context + ": " + f.key + " must be an object with x and y, not " + Describe(v));
            return false;
        }
        const std::string inner = context + ": " + f.key;
        Found x;
        Found y;
        bool ok = Required(v, f.pointer, {"x"}, inner, x) && Int(x, inner, out.x);
        // The earlier result comes last in the chain so that y is still read and reported when x
        // was bad. With ok in front, the && would skip y.
        ok = Required(v, f.pointer, {"y"}, inner, y) && Int(y, inner, out.y) && ok;
        return ok;
    }

    // The level record at `pointer`; `context` names it in messages.
    bool Level(const json& record, const std::string& pointer, const std::string& context,
               bool regionFromRecord, ERegionType region, LevelData& out) {
        if (!record.is_object()) {
            Error(pointer, context + ": must be an object, not " + Describe(record));
            return false;
        }
        const std::size_t before = ErrorCount();
        Found f;
        // Starting values only. A required field that fails leaves its starting value in place,
        // but it also adds an error, so the value never reaches out.
        std::string id;
        std::int32_t sortOrder = 0;
        std::int32_t limitValue = 0;
        EDifficulty difficulty = EDifficulty::Easy;
        EGuardian guardian = EGuardian::Art;
        ELimit limit = ELimit::Moves;
        Int2 total;
        Int2 active;

        // The results of the field readers are ignored on purpose: each failure has already been
        // counted, and going on lets one run show the other bad fields too.
        if (Required(record, pointer, {"Id", "lockId"}, context, f)) String(f, context, id);
        if (Required(record, pointer, {"SortOrder"}, context, f)) Int(f, context, sortOrder);
        if (Required(record, pointer, {"Difficulty"}, context, f)) Enum(f, context, difficulty);
        if (Required(record, pointer, {"Guardian"}, context, f)) Enum(f, context, guardian);
        if (Required(record, pointer, {"Limit"}, context, f)) Enum(f, context, limit);
        if (Required(record, pointer, {"LimitValue"}, context, f) && Int(f, context, limitValue) &&
            limitValue < 0) {
            Error(f.pointer,
                  context + ": LimitValue " + std::to_string(limitValue) + " must not be negative");
        }
        // Inside a region record the enclosing region wins and this key is not read.
        if (regionFromRecord && Member(record, pointer, {"Region"}, context, f) &&
            f.value != nullptr) {
            // The key is optional here. Without it the region passed in by the caller stands; with
            // an unknown value the error makes the whole record fail.
            Enum(f, context, region);
        }

        bool totalOk = false;
        if (Required(record, pointer, {"TotalDimensions"}, context, f) &&
            Dimensions(f, context, total)) {
            // A zero side is an empty grid: it reads as such, and the rules' own check
            // then says what is missing.
            totalOk = total.x >= 0 && total.y >= 0 && total.x <= kMaxLevelSide &&
                      total.y <= kMaxLevelSide;
            // Both sides are bounded before a grid is built from them, so a huge number in the
            // file cannot ask for a huge allocation. Later steps rely on totalOk before they use
            // total.
            if (!totalOk) {
                Error(f.pointer, context + ": TotalDimensions " + Pair(total) +
                                     " out of range: each side must be 0.." +
                                     std::to_string(kMaxLevelSide));
            }
        }
        if (Required(record, pointer, {"ActiveDimensions"}, context, f) &&
            Dimensions(f, context, active)) {
            // The comparison with total is made only when total itself was accepted, which avoids
            // a second message caused by the same mistake. Equal sizes are fine: with a total of
            // (5, 7), an active size of (5, 7) passes and (6, 7) does not.
            if (active.x < 0 || active.y < 0) {
                Error(f.pointer,
                      context + ": ActiveDimensions " + Pair(active) + " must not be negative");
            } else if (totalOk && (active.x > total.x || active.y > total.y)) {
                Error(f.pointer, context + ": ActiveDimensions " + Pair(active) +
                                     " exceed TotalDimensions " + Pair(total));
            }
        }

        TileGrid grid;
        // Required comes before totalOk in the condition so that missing Tiles are reported even
        // when the dimensions are bad. The cells are read only with a good total, because their
        // counts are checked against it.
        if (Required(record, pointer, {"Tiles"}, context, f) && totalOk) {
            Tiles(f, context, total, grid);
        }
        // Any error since the start of this record rejects it and leaves out untouched. The
        // comparison depends on there being room for at least one more error on entry, since a
        // full list stops growing; ParseLevelSource checks Full before each level for that reason.
        if (ErrorCount() != before) return false;
        out = LevelData(std::move(id), sortOrder, difficulty, region, guardian, limit, limitValue,
                        total, active, std::move(grid));
        return true;
    }

    // Fills the grid from an array of columns, so the first index is x and the second is y:
    // Tiles[2][5] is the cell at x 2, y 5. On an error the grid may be left partly filled; Level
    // then discards it.
    void Tiles(const Found& f, const std::string& context, Int2 total, TileGrid& grid) {
        const json& columns = *f.value;
        if (!columns.is_array()) {
            Error(f.pointer, context + ": " + f.key + " must be an array of columns, not " +
                                 Describe(columns));
            return;
        }
        // The count must match before any indexing below. With TotalDimensions.x at 0 only an
        // empty array passes, and the loop does not run.
        if (columns.size() != static_cast<std::size_t>(total.x)) {
            Error(f.pointer, context + ": " + f.key + " has " + std::to_string(columns.size()) +
                                 " columns, TotalDimensions.x is " + std::to_string(total.x));
            return;
        }
        grid = TileGrid(total.x, total.y);
        for (std::int32_t x = 0; x < total.x; ++x) {
            const json& column = columns[static_cast<std::size_t>(x)];
            const std::string columnPointer =
                JsonLocator::Child(f.pointer, static_cast<std::size_t>(x));
            const std::string columnName = f.key + "[" + std::to_string(x) + "]";
            if (!column.is_array()) {
                Error(columnPointer, context + ": " + columnName +
                                         " must be an array of cells, not " + Describe(column));
                // A bad column is skipped but the ones after it are still checked, so several
                // broken columns show up in one run.
                continue;
            }
            if (column.size() != static_cast<std::size_t>(total.y)) {
                Error(columnPointer, context + ": " + columnName + " has " +
                                         std::to_string(column.size()) +
                                         " cells, TotalDimensions.y is " + std::to_string(total.y));
                continue;
            }
            // Stops as soon as the error limit is reached, since further cells could only produce
            // messages that are dropped.
            for (std::int32_t y = 0; y < total.y && !Full(); ++y) {
                Cell(column[static_cast<std::size_t>(y)],
                     JsonLocator::Child(columnPointer, static_cast<std::size_t>(y)),
                     context + ": " + columnName + "[" + std::to_string(y) + "]", grid(x, y));
            }
            if (Full()) return;
        }
    }

    // Reads one cell straight into its place in the grid. Tile is required. Orientation may be
    // left out whatever the Tile is, and the cell then keeps the orientation it had when the grid
    // was created.
    void Cell(const json& cell, const std::string& pointer, const std::string& context,
              TileData& out) {
        if (!cell.is_object()) {
            Error(pointer,
                  context + ": must be an object with Tile and Orientation, not " + Describe(cell));
            return;
        }
        Found f;
        if (Required(cell, pointer, {"Tile"}, context, f)) Enum(f, context, out.tile);
        // An empty cell need not say which way it faces.
        if (Member(cell, pointer, {"Orientation"}, context, f) && f.value != nullptr) {
            Enum(f, context, out.orientation);
        }
    }

    bool Full() const { return ErrorCount() >= kMaxErrors; }

private:
    void AddAt(int line, const std::string& message) {
        // The fiftieth error is stored normally. The next one finds the count at 50 and is
        // replaced by the closing line, which raises the count to 51, so this equality holds only
        // once and later errors are dropped. The order of the two tests matters: with the limit
        // test first, the closing line would never be written.
        if (ErrorCount() == kMaxErrors) {
            errors_.push_back({fileName_, line, "too many errors; stopping here"});
        }
        if (ErrorCount() >= kMaxErrors) return;
        errors_.push_back({fileName_, line, message});
    }

    // The text, the file name and the error list are held by view or reference, so they must
    // outlive the reader.
    std::string_view text_;
    const std::string& fileName_;
    JsonLocator locator_;
    ContentErrors& errors_;
    std::size_t errorsBefore_;
};

}  // namespace

// Reads the regions in file order. A false result does not mean out is empty: regions and levels
// that passed are still there, next to the errors for those left out. Only text that cannot be
// parsed, or a root that is not an array, is certain to leave it empty.
bool ParseLevelSource(std::string_view text, const std::string& fileName,
                      std::vector<LevelSourceRegion>& out, ContentErrors& errors) {
    out.clear();
    SourceReader reader(text, fileName, errors);
    const std::optional<json> doc = reader.Parse();
    if (!doc) return false;
    if (!doc->is_array()) {
        reader.Error("",
                     "the level source must be an array of region records, not " + Describe(*doc));
        return false;
    }

    // Ids must be unique across the whole document, so both sets live outside the region loop. Two
    // levels with the same Id clash even in different regions, while a region and a level may
    // share one.
    std::set<std::string> regionIds;
    std::set<std::string> levelIds;
    const std::vector<int> regionLines = reader.ElementLines("");
    const std::vector<std::vector<int>> levelLines = reader.LevelLines();
    for (std::size_t r = 0; r < doc->size() && !reader.Full(); ++r) {
        const json& record = (*doc)[r];
        const std::string pointer = JsonLocator::Child("", r);
        // Until the Region value is known, messages count records from 1. Region is read first so
        // that the messages after it, and those of the levels, can use its name instead.
        std::string context = "region " + std::to_string(r + 1);
        if (!record.is_object()) {
            reader.Error(pointer, context + ": must be an object, not " + Describe(record));
            continue;
        }
        const std::size_t before = reader.ErrorCount();
        LevelSourceRegion region;
        region.line = r < regionLines.size() ? regionLines[r] : reader.LineOf(pointer);
        SourceReader::Found f;
        if (reader.Required(record, pointer, {"Region", "regionType"}, context, f) &&
            reader.Enum(f, context, region.region)) {
            context = "region " + std::string(ToString(region.region));
        }
        if (reader.Required(record, pointer, {"Id", "lockId"}, context, f) &&
            reader.String(f, context, region.id) && !regionIds.insert(region.id).second) {
            reader.Error(f.pointer, context + ": Id " + region.id + " is used by another region");
        }
        if (reader.Required(record, pointer, {"SortOrder"}, context, f)) {
            reader.Int(f, context, region.sortOrder);
        }
        if (reader.Required(record, pointer, {"Levels"}, context, f) && !f.value->is_array()) {
            reader.Error(f.pointer,
                         context + ": " + f.key + " must be an array, not " + Describe(*f.value));
        }
        // A broken level is left out on its own; a broken region record takes its
        // levels with it (they are still checked, for the messages).
        const bool regionOk = reader.ErrorCount() == before;
        // Null only when the key is missing. When it was given twice, the first match is still
        // walked so that its levels get checked.
        if (f.value != nullptr) {
            const json& levels = *f.value;
            for (std::size_t l = 0; levels.is_array() && l < levels.size() && !reader.Full(); ++l) {
                const std::string levelPointer = JsonLocator::Child(f.pointer, l);
                const std::string levelContext =
                    "level " + std::to_string(l + 1) + " of " + context;
                LevelData level;
                // The false keeps the level's own Region key from being read; the level takes the
                // region of the enclosing record.
                if (!reader.Level(levels[l], levelPointer, levelContext, false, region.region,
                                  level)) {
                    continue;
                }
                // The first level with an Id keeps it and later ones are dropped. Levels of a
                // broken region enter the set too, so they can clash with levels in a region that
                // is kept.
                if (!levelIds.insert(level.id).second) {
                    reader.Error(levelPointer,
                                 levelContext + ": Id " + level.id + " is used by another level");
                    continue;
                }
                region.levels.push_back(std::move(level));
                region.levelLines.push_back(r < levelLines.size() && l < levelLines[r].size()
                                                ? levelLines[r][l]
                                                : reader.LineOf(levelPointer));
            }
        }
        // regionOk was fixed before the levels were read, so a region with broken levels is still
        // kept, holding just the good ones. The overall result is false all the same.
        if (regionOk) out.push_back(std::move(region));
    }
    return reader.Ok();
}

// The stable sort keeps the given order among equal values: sort orders 2, 1, 2 come out as 1,
// then the first 2, then the second 2.
std::vector<LevelSourceRegion> OrderBySortOrder(std::vector<LevelSourceRegion> regions) {
    std::stable_sort(regions.begin(), regions.end(),
                     [](const LevelSourceRegion& a, const LevelSourceRegion& b) {
                         return a.sortOrder < b.sortOrder;
                     });
    return regions;
}

// Reads a text whose root is one level record. Unlike ParseLevelSource, it leaves out as it was on
// failure.
bool ParseLevelRecord(std::string_view text, const std::string& fileName, LevelData& out,
                      ContentErrors& errors) {
    SourceReader reader(text, fileName, errors);
    const std::optional<json> doc = reader.Parse();
    if (!doc) return false;
    LevelData level;
    // The empty pointer is the document root. The true lets the record name its own Region; Veneto
    // applies when it does not.
    if (!reader.Level(*doc, "", "level", true, ERegionType::Veneto, level)) return false;
    out = std::move(level);
    return true;
}

}  // namespace zt::game
