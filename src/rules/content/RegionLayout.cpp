/*
 * Turns region layout files into RegionLayout values and writes such values back as text. Loading
 * a folder lists its JSON files, checks their names against the regions, and then reads each
 * region's file through LoadRegionLayout and ParseRegionLayout. LayoutReader does the checking: it
 * walks the parsed JSON, reports each problem at its JSON pointer, and carries on so that one run
 * can show several mistakes. Layouts with any such error are discarded whole. FormatRegionLayout
 * writes the same keys that the reader demands, in a fixed order and with numbers in a short form.
 */
#include "rules/content/RegionLayout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>

#include "base/JsonText.hpp"
#include "base/TextFile.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"

namespace zt::game {
namespace {

using Json = nlohmann::json;

// Names in layout files are spelled exactly as the enumerations spell them.
template <typename E>
std::optional<E> ExactName(std::string_view name) {
    // The position in the names table is cast straight to the enumerator, so the table must follow
    // the enumeration's order and the values must run from 0 without gaps. The comparison is
    // case-sensitive.
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <typename E>
std::string NameList() {
    std::string out;
    for (std::string_view n : EnumNames<E>::names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// Checks one layout and fills it in as it goes. Members that fail keep their earlier values, so
// the filled layout may be used only when Read returns true.
class LayoutReader {
public:
    LayoutReader(std::string_view text, const std::string& file, ContentErrors& errors)
        : sink_(text, file, errors) {}

    // Only a root that is no object stops the reading. Otherwise each member is tried even after
    // others failed, and the sink's count decides the result at the end. Absent members are
    // skipped here without a word because Object has already reported them.
    bool Read(const Json& root, RegionLayout& layout) {
        if (!Object(
                root, "", "the layout",
                {"region", "coordinates", "pinDiameter", "pins", "hotspots", "camera", "colors"})) {
            return false;
        }
        if (const Json* v = Member(root, "region")) {
            layout.line = sink_.Line("/region");
            ReadEnum(*v, "/region", "region", layout.region);
        }
        if (const Json* v = Member(root, "coordinates")) {
            // The member has to be present with this exact value although nothing is stored from
            // it. The type test comes first because get_ref throws on a value that is not a
            // string.
            if (!v->is_string() || v->get_ref<const std::string&>() != kLayoutCoordinates) {
                sink_.Add("/coordinates", "coordinates must be \"" +
                                              std::string(kLayoutCoordinates) +
                                              "\" (the world map's units), not " + v->dump());
            }
        }
        if (const Json* v = Member(root, "pinDiameter")) {
            ReadPositive(*v, "/pinDiameter", "pinDiameter", layout.pinDiameter);
        }
        if (const Json* v = Member(root, "pins")) ReadPins(*v, layout.pins);
        if (const Json* v = Member(root, "hotspots")) ReadHotspots(*v, layout.hotspots);
        if (const Json* v = Member(root, "camera")) ReadCamera(*v, layout.camera);
        if (const Json* v = Member(root, "colors")) ReadColors(*v, layout.colors);
        return sink_.Count() == 0;
    }

private:
    // An object with exactly these keys; unknown and missing keys are reported.
    bool Object(const Json& value, const std::string& pointer, const std::string& what,
                std::initializer_list<std::string_view> keys) {
        // False means only that the value is no object. Unknown or missing keys are reported but
        // still give true, so callers must go on testing each Member for null.
        if (!value.is_object()) {
            sink_.Add(pointer, what + " must be an object, not " + JsonKindName(value));
            return false;
        }
        for (const auto& [key, item] : value.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                sink_.Add(JsonLocator::Child(pointer, key), "unknown key \"" + key + "\"");
            }
        }
        for (std::string_view key : keys) {
            if (!value.contains(std::string(key))) {
                sink_.Add(pointer, what + ": missing key \"" + std::string(key) + "\"");
            }
        }
        return true;
    }

    // Gives a pointer into the parsed document, valid while that document lives and is unchanged,
    // or null when the key is absent.
    static const Json* Member(const Json& object, std::string_view key) {
        const auto it = object.find(std::string(key));
        return it == object.end() ? nullptr : &*it;
    }

    // Writes `out` only on a match. A value of another type and an unknown name share one message,
    // which lists the accepted names.
    template <typename E>
    bool ReadEnum(const Json& value, const std::string& pointer, const std::string& what, E& out) {
        if (value.is_string()) {
            if (const auto e = ExactName<E>(value.get_ref<const std::string&>())) {
                out = *e;
                return true;
            }
        }
        sink_.Add(pointer, what + ": " + value.dump() + " is not one of " + NameList<E>());
        return false;
    }

    bool ReadPositive(const Json& value, const std::string& pointer, const std::string& what,
                      float& out) {
        float v = 0.0f;
        if (!JsonFloat(value, v)) {
            sink_.Add(pointer, what + " must be a number, not " + JsonKindName(value));
            return false;
        }
        // Written as a negated comparison so that NaN, which fails every comparison, is refused
        // along with zero and negative numbers. Infinity passes that test and is caught by
        // isfinite.
        if (!(v > 0.0f) || !std::isfinite(v)) {
            sink_.Add(pointer, what + " must be greater than 0");
            return false;
        }
        out = v;
        return true;
    }

    bool ReadPoint(const Json& value, const std::string& pointer, const std::string& what,
                   Vec2& out) {
        // Both coordinates go into a local first. With [3, "x"] the first number is read before
        // the second fails, and `out` must not end up half changed.
        Vec2 p;
        if (value.is_array() && value.size() == 2 && JsonFloat(value[0], p.x) &&
            JsonFloat(value[1], p.y) && std::isfinite(p.x) && std::isfinite(p.y)) {
            out = p;
            return true;
        }
        sink_.Add(pointer, what + " must be a point [x, y], not " + value.dump());
        return false;
    }

    void ReadPins(const Json& value, std::vector<LayoutPin>& out) {
        if (!value.is_array()) {
            sink_.Add("/pins", "pins must be an array, not " + JsonKindName(value));
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string pointer = JsonLocator::Child("/pins", i);
            // Messages count from 1 while JSON pointers count from 0, so the first element is "pin
            // 1" at index 0.
            const std::string what = "pin " + std::to_string(i + 1);
            const Json& item = value[i];
            LayoutPin pin;
            pin.line = sink_.Line(pointer);
            // An element that is no object is left out. One with wrong or missing members is still
            // added with defaults in their place, which does no harm because the errors make Read
            // fail and the layout is dropped.
            if (!Object(item, pointer, what, {"guardian", "sortOrder", "position"})) continue;
            if (const Json* v = Member(item, "guardian")) {
                ReadEnum(*v, pointer + "/guardian", what + " guardian", pin.guardian);
            }
            if (const Json* v = Member(item, "sortOrder")) {
                // JsonInt32 has to succeed before the value is compared, so the sign test sees a
                // number that was really read.
                if (!JsonInt32(*v, pin.sortOrder) || pin.sortOrder < 0) {
                    sink_.Add(
                        pointer + "/sortOrder",
                        what + " sortOrder must be an integer of at least 0, not " + v->dump());
                }
            }
            if (const Json* v = Member(item, "position")) {
                ReadPoint(*v, pointer + "/position", what + " position", pin.position);
            }
            out.push_back(pin);
        }
    }

    void ReadHotspots(const Json& value, std::vector<LayoutHotspot>& out) {
        if (!value.is_array()) {
            sink_.Add("/hotspots", "hotspots must be an array, not " + JsonKindName(value));
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string pointer = JsonLocator::Child("/hotspots", i);
            const std::string what = "hotspot " + std::to_string(i + 1);
            const Json& item = value[i];
            LayoutHotspot spot;
            spot.line = sink_.Line(pointer);
            if (!Object(item, pointer, what, {"name", "kind", "position"})) continue;
            if (const Json* v = Member(item, "name")) {
                // The name must be a string with at least one character. It is not compared with
                // the other hotspots' names here.
                if (v->is_string() && !v->get_ref<const std::string&>().empty()) {
                    spot.name = v->get<std::string>();
                } else {
                    sink_.Add(pointer + "/name",
                              what + " name must be a non-empty string, not " + v->dump());
                }
            }
            if (const Json* v = Member(item, "kind")) {
                ReadEnum(*v, pointer + "/kind", what + " kind", spot.kind);
            }
            if (const Json* v = Member(item, "position")) {
                ReadPoint(*v, pointer + "/position", what + " position", spot.position);
            }
            out.push_back(spot);
        }
    }

    // Bounds and sizes are read independently, so a mistake in one does not hide mistakes in the
    // other. Each value is checked by itself; how the sizes or the two corners compare is not
    // looked at here.
    void ReadCamera(const Json& value, LayoutCamera& out) {
        out.line = sink_.Line("/camera");
        if (!Object(value, "/camera", "camera", {"bounds", "startSize", "minSize", "maxSize"})) {
            return;
        }
        if (const Json* b = Member(value, "bounds")) {
            if (Object(*b, "/camera/bounds", "camera bounds", {"min", "max"})) {
                if (const Json* v = Member(*b, "min")) {
                    ReadPoint(*v, "/camera/bounds/min", "camera bounds min", out.bounds.min);
                }
                if (const Json* v = Member(*b, "max")) {
                    ReadPoint(*v, "/camera/bounds/max", "camera bounds max", out.bounds.max);
                }
            }
        }
        // Pairs each key with the field it fills so that the three sizes share one check. The pair
        // type is spelled out because a nested braced list gives the compiler nothing to deduce
        // from.
        for (const auto& [key, target] :
             {std::pair<const char*, float*>{"startSize", &out.startSize},
              {"minSize", &out.minSize},
              {"maxSize", &out.maxSize}}) {
            if (const Json* v = Member(value, key)) {
                ReadPositive(*v, std::string("/camera/") + key, std::string("camera ") + key,
                             *target);
            }
        }
    }

    void ReadColors(const Json& value, LayoutColors& out) {
        out.line = sink_.Line("/colors");
        if (!Object(value, "/colors", "colors", {"land", "border", "water", "path"})) return;
        for (const auto& [key, target] : {std::pair<const char*, Color*>{"land", &out.land},
                                          {"border", &out.border},
                                          {"water", &out.water},
                                          {"path", &out.path}}) {
            const Json* v = Member(value, key);
            if (v == nullptr) continue;
            // The string test guards get_ref, and ParseHexColor then writes through the pointer
            // into the matching field of `out`.
            if (!v->is_string() || !ParseHexColor(v->get_ref<const std::string&>(), *target)) {
                sink_.Add(std::string("/colors/") + key,
                          std::string("colour ") + key + ": " + v->dump() +
                              " is not \"#RRGGBB\" or \"#RRGGBBAA\"");
            }
        }
    }

    JsonErrorSink sink_;
};

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    std::string s = buffer;
    // Trailing zeros carry nothing; "-0" would read as a change in a diff.
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string Point(Vec2 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + "]";
}

// Channels are clamped to 0..1, scaled to 255 and rounded, so 0.5 gives 127.5, then 128, written
// as 80. Alpha is left out when it rounds to 255: (1, 0.5, 0, 1) becomes "#FF8000", and with alpha
// 0.5 it becomes "#FF800080".
std::string Hex(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buffer[16];
    if (byte(c.a) == 255) {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    } else {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                      byte(c.a));
    }
    return buffer;
}

// Lets the JSON library add the quotes and escape quotes, backslashes and control characters, so a
// hotspot name cannot break the written file.
std::string Quoted(std::string_view text) {
    return Json(std::string(text)).dump();
}

}  // namespace

// Returns the first pin with this guardian, or null when there is none. The pointer goes into
// `pins` and is lost when that vector is changed or destroyed.
const LayoutPin* RegionLayout::FindPin(EGuardian guardian) const {
    for (const LayoutPin& pin : pins) {
        if (pin.guardian == guardian) return &pin;
    }
    return nullptr;
}

// Builds a local layout and moves it over `out` only after a clean read, so on failure `out` keeps
// what it held.
bool ParseRegionLayout(std::string_view text, const std::string& file, RegionLayout& out,
                       ContentErrors& errors) {
    Json root;
    if (!ParseJsonText(text, file, root, errors)) return false;
    RegionLayout layout;
    layout.file = file;
    LayoutReader reader(text, file, errors);
    if (!reader.Read(root, layout)) return false;
    out = std::move(layout);
    return true;
}

bool LoadRegionLayout(const std::string& path, RegionLayout& out, ContentErrors& errors) {
    std::string text;
    if (!ReadTextFile(path, text, errors)) return false;
    return ParseRegionLayout(text, path, out, errors);
}

// Empties `out` first, then adds each layout that reads well, in the order of the region
// enumeration. False can therefore come with a partly filled `out`, because one bad file does not
// stop the others.
bool LoadRegionLayouts(const std::string& folder, std::vector<RegionLayout>& out,
                       ContentErrors& errors) {
    namespace fs = std::filesystem;
    out.clear();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        errors.push_back({folder, 0, "cannot read the region layouts: not a folder"});
        return false;
    }
    bool good = true;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    }
    // When the folder cannot be opened, the iterator starts at its end and the loop body never
    // runs. The error code tells that case from a folder without layouts.
    if (ec) {
        errors.push_back({folder, 0, "cannot list the region layouts: " + ec.message()});
        return false;
    }
    // Directory order is unspecified; sorting keeps the order of the naming errors stable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Takes off ".json", five characters. Each name here is longer than that, because a file
        // called just ".json" counts as having no extension and was not collected.
        const std::string stem = name.substr(0, name.size() - 5);
        if (!ExactName<ERegionType>(stem)) {
            errors.push_back({(fs::path(folder) / name).string(), 0,
                              "\"" + stem + "\" is not a region: layouts are named <Region>.json"});
            good = false;
        }
    }
    // Walks the regions and not the files, which fixes the order of `out` and passes over the
    // wrongly named files reported above. A region without a file is no error at this point.
    for (ERegionType region : AllValues<ERegionType>()) {
        const std::string name = std::string(ToString(region)) + ".json";
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        const std::string path = (fs::path(folder) / name).string();
        RegionLayout layout;
        if (!LoadRegionLayout(path, layout, errors)) {
            good = false;
            continue;
        }
        // The region is stated twice, by the file name and inside the file. A layout copied to a
        // new name without editing its region is caught here and left out.
        if (layout.region != region) {
            errors.push_back({path, layout.line,
                              "the layout is for " + std::string(ToString(layout.region)) +
                                  " but the file is named for " + std::string(ToString(region))});
            good = false;
            continue;
        }
        out.push_back(std::move(layout));
    }
    return good;
}

// Writes the JSON by hand to keep one pin or hotspot to a line and the keys in the same order each
// time, so a small edit stays a small diff. Any key added here must also be added to
// LayoutReader's key lists, and the other way round, or the output no longer reads back.
std::string FormatRegionLayout(const RegionLayout& l) {
    std::string s = "{\n";
    s += "  \"region\": " + Quoted(ToString(l.region)) + ",\n";
    s += "  \"coordinates\": " + Quoted(kLayoutCoordinates) + ",\n";
    s += "  \"pinDiameter\": " + Number(l.pinDiameter) + ",\n";
    s += "  \"pins\": [\n";
    // JSON allows no comma after the last element, so one is added only while i + 1 is below the
    // size. An empty list leaves just the brackets, which is still valid.
    for (std::size_t i = 0; i < l.pins.size(); ++i) {
        const LayoutPin& p = l.pins[i];
        s += "    {\"guardian\": " + Quoted(ToString(p.guardian)) +
             ", \"sortOrder\": " + std::to_string(p.sortOrder) +
             ", \"position\": " + Point(p.position) + "}" + (i + 1 < l.pins.size() ? "," : "") +
             "\n";
    }
    s += "  ],\n  \"hotspots\": [\n";
    for (std::size_t i = 0; i < l.hotspots.size(); ++i) {
        const LayoutHotspot& h = l.hotspots[i];
        s += "    {\"name\": " + Quoted(h.name) + ", \"kind\": " + Quoted(ToString(h.kind)) +
             ", \"position\": " + Point(h.position) + "}" + (i + 1 < l.hotspots.size() ? "," : "") +
             "\n";
    }
    const LayoutCamera& c = l.camera;
    s += "  ],\n  \"camera\": {\n";
    s += "    \"bounds\": {\"min\": " + Point(c.bounds.min) + ", \"max\": " + Point(c.bounds.max) +
         "},\n";
    s += "    \"startSize\": " + Number(c.startSize) + ", \"minSize\": " + Number(c.minSize) +
         ", \"maxSize\": " + Number(c.maxSize) + "\n  },\n";
    const LayoutColors& k = l.colors;
    s += "  \"colors\": {\"land\": " + Quoted(Hex(k.land)) +
         ", \"border\": " + Quoted(Hex(k.border)) + ", \"water\": " + Quoted(Hex(k.water)) +
         ", \"path\": " + Quoted(Hex(k.path)) + "}\n";
    s += "}\n";
    return s;
}

}  // namespace zt::game
