/*
 * Reads card coordinates from CSV text and stores them as map positions keyed by card id. Load
 * reads the file and hands its text to Parse, which checks the rows, projects them through
 * ProjectToMap and replaces the caller's table if no row failed. Find then answers from that
 * table, with no value for an unknown id.
 */
#include "game/cards/CardPlaces.hpp"

#include <cmath>
#include <numbers>

#include "base/CsvReader.hpp"
#include "base/TextFile.hpp"
#include "rules/content/TableImport.hpp"

namespace zt::game {

namespace {

// The Mercator height ln(tan(pi/4 + latitude/2)); dividing by 360 rather than 180 halves the angle
// while turning it into radians. The equator gives 0.
double Mercator(double degrees) {
    return std::log(std::tan(std::numbers::pi / 4.0 + degrees * std::numbers::pi / 360.0));
}

// A cell may hold a whole number or a fraction, so 45 and 45.5 arrive as different types; text
// gives no value.
std::optional<double> Number(const CsvValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return *f;
    return std::nullopt;
}

}  // namespace

Vec2 ProjectToMap(double latitude, double longitude) {
    constexpr double kNorth = 47.092;  // Vetta d'Italia
    constexpr double kSouth = 35.494;  // Lampedusa
    constexpr double kWest = 6.627;    // Rocca Bernauda, at x = -38.491
    // Map units per radian, chosen so that kSouth lands at y = -50 and kNorth at y = 50. The same
    // factor serves x, which keeps shapes true.
    const double k = 100.0 / (Mercator(kNorth) - Mercator(kSouth));
    const double x = -38.491 + k * (longitude - kWest) * std::numbers::pi / 180.0;
    const double y = -50.0 + k * (Mercator(latitude) - Mercator(kSouth));
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::optional<Vec2> CardPlaces::Find(const std::string& id) const {
    const auto it = byId.find(id);
    if (it == byId.end()) return std::nullopt;
    return it->second;
}

bool CardPlaces::Parse(std::string_view text, const std::string& file, CardPlaces& out,
                       ContentErrors& errors) {
    CardPlaces places;
    bool ok = true;
    for (const CsvRow& row : CSVReader::Read(text)) {
        const CsvValue* lat = row.Find("Latitude");
        const CsvValue* lon = row.Find("Longitude");
        // A table without these columns gives no pins and no error.
        if (lat == nullptr || lon == nullptr) continue;
        // Skipped when both cells are empty; with just one empty the row goes on and fails the
        // number check below.
        if (std::holds_alternative<std::string>(*lat) && std::get<std::string>(*lat).empty() &&
            std::holds_alternative<std::string>(*lon) && std::get<std::string>(*lon).empty()) {
            continue;
        }
        PillData pill;
        std::string problem;
        if (!RowToPill(row, pill, problem)) {
            errors.push_back({file, row.line, problem});
            ok = false;
            // Reading continues after a bad row, so one run reports the problems of the later rows
            // too.
            continue;
        }
        const auto la = Number(*lat), lo = Number(*lon);
        if (!la || !lo || std::fabs(*la) > 90.0 || std::fabs(*lo) > 180.0) {
            errors.push_back({file, row.line,
                              "card " + pill.id + " has no usable Latitude/Longitude (\"" +
                                  CsvValueText(*lat) + "\", \"" + CsvValueText(*lon) + "\")"});
            ok = false;
            continue;
        }
        // If an id occurs twice, the later row wins.
        places.byId[pill.id] = ProjectToMap(*la, *lo);
    }
    if (ok) out = std::move(places);
    return ok;
}

bool CardPlaces::Load(const std::string& path, CardPlaces& out, ContentErrors& errors) {
    std::string text;
    if (!ReadTextFile(path, text, errors)) return false;
    return Parse(text, path, out, errors);
}

}  // namespace zt::game
