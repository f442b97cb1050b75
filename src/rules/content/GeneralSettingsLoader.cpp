/*
 * Reads the general settings from JSON and parses the small text languages used inside them, hex
 * colours and layered drawings. FieldsOf ties each JSON key to a typed pointer into a
 * GeneralSettings, and SettingsReader goes through that table, letting the pointer's type choose
 * how a value is read. Problems in the JSON values are collected through one sink, while a drawing
 * description stops at its first problem. ParseGeneralSettings runs the reader on a copy and hands
 * it over only if nothing was reported.
 */
#include "rules/content/GeneralSettingsLoader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "base/JsonText.hpp"
#include "base/TextFile.hpp"

namespace zt::game {
namespace {

using Json = nlohmann::json;

// What a text field holds: any text, a picture description, or a dialogue id.
enum class TextKind { Plain, Image, DialogueId };

// One row of the settings table. The target points into the caller's GeneralSettings and owns
// nothing, so a row must not outlive that object. `text` matters only for strings and maps of
// strings, and `minimum` only for the two number types.
struct Field {
    std::string_view name;
    std::variant<std::int32_t*, float*, std::string*, Color*, std::map<EGuardian, std::string>*,
                 std::map<EGuardian, Color>*, std::map<EActorType, std::string>*,
                 std::map<EActorType, Color>*, std::map<ETutorialDialogueType, std::string>*>
        target;
    TextKind text = TextKind::Plain;
    std::int32_t minimum = 0;  // for numbers
};

// This table is the whole list of accepted keys, and each one is required. A new setting needs a
// row here, or its key is refused as unknown. Numbers without a stated minimum may be 0 but not
// negative; rows ending in 1 refuse 0 too. K::Plain is spelled out there only because the minimum
// comes after it.
std::vector<Field> FieldsOf(GeneralSettings& s) {
    using K = TextKind;
    return {
        {"maxStarsPerLevel", &s.maxStarsPerLevel, K::Plain, 1},
        {"pillsPerLevel", &s.pillsPerLevel},
        {"levelsPerRegion", &s.levelsPerRegion, K::Plain, 1},
        {"movesBarIcon", &s.movesBarIcon, K::Image},
        {"timeBarIcon", &s.timeBarIcon, K::Image},
        {"movesBoostIcon", &s.movesBoostIcon, K::Image},
        {"timeBoostIcon", &s.timeBoostIcon, K::Image},
        {"movesBoostIconDisabled", &s.movesBoostIconDisabled, K::Image},
        {"timeBoostIconDisabled", &s.timeBoostIconDisabled, K::Image},
        {"moveBoostValue", &s.moveBoostValue},
        {"timeBoostValue", &s.timeBoostValue},
        {"levelPinDelay", &s.levelPinDelay},
        {"preLevelPreviewDelay", &s.preLevelPreviewDelay},
        {"stayLevelPreviewDelay", &s.stayLevelPreviewDelay},
        {"postLevelPreviewDelay", &s.postLevelPreviewDelay},
        {"hotspotDelay", &s.hotspotDelay},
        {"pillPreviewDelay", &s.pillPreviewDelay},
        {"pillWaitSeconds", &s.pillWaitSeconds},
        {"preQuizPopupStayTime", &s.preQuizPopupStayTime},
        {"barriersDissolveDuration", &s.barriersDissolveDuration},
        {"tutorialHandDelay", &s.tutorialHandDelay},
        {"tutorialHandDelayPill", &s.tutorialHandDelayPill},
        {"introBlackScreenStairsDuration", &s.introBlackScreenStairsDuration},
        {"disabledPrimaryColor", &s.disabledPrimaryColor},
        {"disabledSecondaryColor", &s.disabledSecondaryColor},
        {"guardianNames", &s.guardianNames},
        {"guardianIcons", &s.guardianIcons, K::Image},
        {"guardianLockedIcons", &s.guardianLockedIcons, K::Image},
        {"guardianSilhouettes", &s.guardianSilhouettes, K::Image},
        {"guardianPortraits", &s.guardianPortraits, K::Image},
        {"guardianPrimaryColors", &s.guardianPrimaryColors},
        {"guardianSecondaryColors", &s.guardianSecondaryColors},
        {"guardianGlowColors", &s.guardianGlowColors},
        {"actorSilhouettes", &s.actorSilhouettes, K::Image},
        {"actorIcons", &s.actorIcons, K::Image},
        {"actorColors", &s.actorColors},
        {"tutorialDialogues", &s.tutorialDialogues, K::DialogueId},
        {"bodyTextColor", &s.bodyTextColor},
        {"disableTextColor", &s.disableTextColor},
        {"midPillLength", &s.midPillLength},
        {"longPillLength", &s.longPillLength},
        {"shortPillTextSize", &s.shortPillTextSize, K::Plain, 1},
        {"midPillTextSize", &s.midPillTextSize, K::Plain, 1},
        {"longPillTextSize", &s.longPillTextSize, K::Plain, 1},
        {"lockedPinPrimaryColor", &s.lockedPinPrimaryColor},
        {"lockedPinSecondaryColor", &s.lockedPinSecondaryColor},
        {"correctColor", &s.correctColor},
        {"wrongColor", &s.wrongColor},
        {"secondMusicRegions", &s.secondMusicRegions},
        {"lastMusicRegions", &s.lastMusicRegions},
        {"cheatCodeText", &s.cheatCodeText},
        {"websiteUrl", &s.websiteUrl},
        {"splashScreenDuration", &s.splashScreenDuration},
        {"limitBarGreenColor", &s.limitBarGreenColor},
        {"limitBarYellowColor", &s.limitBarYellowColor},
        {"limitBarRedColor", &s.limitBarRedColor},
    };
}

// Map keys are enumeration names spelled exactly.
template <typename E>
std::optional<E> EnumByName(std::string_view name) {
    // The index in the name table is used as the enum value, so the values must run from 0 without
    // gaps, in the same order as the names. A difference in case is enough to miss.
    for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// The word used for a map's keys in messages. The last branch takes any other enum, so a map keyed
// by a new type needs its own branch or its problems will speak of tutorial dialogues.
template <typename E>
constexpr std::string_view KeyWord() {
    if constexpr (std::is_same_v<E, EGuardian>) {
        return "guardian";
    } else if constexpr (std::is_same_v<E, EActorType>) {
        return "actor";
    } else {
        return "tutorial dialogue";
    }
}

// Gives 0 to 15 for a hex digit in either case ('b' is 11), and -1 for any other character, which
// callers test as a negative number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one settings text. Its methods report to the shared sink and go on, and Read judges
// success by the sink's count alone. Any new check must therefore add to the sink, or its failure
// goes unnoticed.
class SettingsReader {
public:
    SettingsReader(std::string_view text, const std::string& file, ContentErrors& errors)
        : sink_(text, file, errors) {}

    // Good fields are written as they are met, so after a failure `settings` may hold a mix of old
    // and new values. Callers should pass a copy they can throw away.
    bool Read(const Json& root, GeneralSettings& settings) {
        if (!root.is_object()) {
            sink_.Add("", "the settings must be a JSON object, not " + JsonKindName(root));
            return false;
        }
        std::vector<Field> fields = FieldsOf(settings);
        // A misspelt key gives two problems: "hotspotDelays" is unknown here, and "hotspotDelay"
        // is missing in the loop below.
        for (const auto& [key, value] : root.items()) {
            bool known = false;
            for (const Field& f : fields) known = known || f.name == key;
            if (!known) sink_.Add(JsonLocator::Child("", key), "unknown key \"" + key + "\"");
        }
        for (Field& field : fields) {
            const std::string pointer = JsonLocator::Child("", field.name);
            const auto it = root.find(field.name);
            if (it == root.end()) {
                // There is no value to point at, so the problem is put on the root.
                sink_.Add("", "missing key \"" + std::string(field.name) + "\"");
                continue;
            }
            // The type of the stored pointer picks the ReadField overload at compile time. A type
            // added to the variant needs an overload that takes it, or this line does not compile.
            std::visit([&](auto* target) { ReadField(field, pointer, *it, *target); },
                       field.target);
        }
        return sink_.Count() == 0;
    }

private:
    void Wrong(const std::string& pointer, std::string_view name, std::string_view expected,
               const Json& value) {
        sink_.Add(pointer, std::string(name) + " must be " + std::string(expected) + ", not " +
                               JsonKindName(value));
    }

    void ReadField(const Field& f, const std::string& pointer, const Json& value,
                   std::int32_t& out) {
        std::int32_t v = 0;
        // Wrong and Add return nothing, so `return` with either just ends the method early. The
        // old value in `out` stays.
        if (!JsonInt32(value, v)) return Wrong(pointer, f.name, "a 32-bit integer", value);
        if (v < f.minimum) {
            return sink_.Add(pointer, std::string(f.name) + " must be at least " +
                                          std::to_string(f.minimum) + ", not " + std::to_string(v));
        }
        out = v;
    }

    void ReadField(const Field& f, const std::string& pointer, const Json& value, float& out) {
        float v = 0.0f;
        if (!JsonFloat(value, v)) return Wrong(pointer, f.name, "a number", value);
        // The bound itself is allowed: with the default minimum, 0.0 passes and -0.5 is refused.
        if (v < static_cast<float>(f.minimum)) {
            return sink_.Add(pointer, std::string(f.name) + " must not be negative");
        }
        out = v;
    }

    void ReadField(const Field& f, const std::string& pointer, const Json& value,
                   std::string& out) {
        // The returned bool can be dropped here because a failure is already in the sink. The map
        // overload below does need it.
        ReadText(f.name, f.text, pointer, value, out);
    }

    void ReadField(const Field& f, const std::string& pointer, const Json& value, Color& out) {
        ReadColor(f.name, pointer, value, out);
    }

    // Reads an object keyed by enum names. The new map replaces the old one as a whole, so an
    // entry that was in `out` but is not in the file is gone afterwards, not merged.
    template <typename E, typename V>
    void ReadField(const Field& f, const std::string& pointer, const Json& value,
                   std::map<E, V>& out) {
        if (!value.is_object()) {
            return Wrong(pointer, f.name,
                         "an object keyed by " + std::string(KeyWord<E>()) + " name", value);
        }
        std::map<E, V> result;
        for (const auto& [key, item] : value.items()) {
            const std::string itemPointer = JsonLocator::Child(pointer, key);
            const std::optional<E> which = EnumByName<E>(key);
            if (!which) {
                sink_.Add(itemPointer, std::string(f.name) + ": unknown " +
                                           std::string(KeyWord<E>()) + " \"" + key + "\"");
                // An unknown name is skipped after being reported, so the remaining entries are
                // still checked.
                continue;
            }
            const std::string name = std::string(f.name) + "." + key;
            V v{};
            bool good = false;
            // Colour maps and text maps share this template, and `if constexpr` keeps each from
            // compiling the reader meant for the other. The text kind of the row applies to every
            // entry of the map.
            if constexpr (std::is_same_v<V, Color>) {
                good = ReadColor(name, itemPointer, item, v);
            } else {
                good = ReadText(name, f.text, itemPointer, item, v);
            }
            // Only values that were read well enter the map; a failed one would otherwise sit
            // there as an empty text or a default colour.
            if (good) result[*which] = v;
        }
        // Actor and tutorial maps may leave names out; only guardian maps must be complete.
        if constexpr (std::is_same_v<E, EGuardian>) {
            // Every guardian is drawn somewhere; a gap would show as a blank.
            for (EGuardian g : AllValues<EGuardian>()) {
                // This looks in the JSON and not in `result`, so a guardian whose value was bad is
                // reported once, for that value, and not a second time as missing.
                if (!value.contains(std::string(ToString(g)))) {
                    sink_.Add(pointer, std::string(f.name) + ": missing guardian \"" +
                                           std::string(ToString(g)) + "\"");
                }
            }
        }
        out = std::move(result);
    }

    // Returns false after reporting, with `out` unchanged. An empty text is fine for a plain
    // field, but not for a dialogue id, and not for a picture, where it parses as an empty layer.
    bool ReadText(std::string_view name, TextKind kind, const std::string& pointer,
                  const Json& value, std::string& out) {
        if (!value.is_string()) {
            Wrong(pointer, name, "a string", value);
            return false;
        }
        const auto& text = value.get_ref<const std::string&>();
        if (kind == TextKind::Image) {
            // The drawing is parsed only to prove that the description is valid. The setting keeps
            // the text itself, and the parsed layers are dropped.
            Drawing drawing;
            std::string problem;
            if (!ParseDrawing(text, drawing, problem)) {
                sink_.Add(pointer, std::string(name) + ": \"" + text +
                                       "\" is not a drawing description: " + problem);
                return false;
            }
        } else if (kind == TextKind::DialogueId && text.empty()) {
            sink_.Add(pointer, std::string(name) + ": the dialogue id is empty");
            return false;
        }
        out = text;
        return true;
    }

    // Accepts a hex text or a list of exactly four numbers. List channels run from 0 to 1 and not
    // to 255, so [255, 0, 0, 1] is refused at channel 0. A list of three gets the general message
    // at the end, since alpha is optional only in the hex form.
    bool ReadColor(std::string_view name, const std::string& pointer, const Json& value,
                   Color& out) {
        if (value.is_string()) {
            if (ParseHexColor(value.get_ref<const std::string&>(), out)) return true;
            sink_.Add(pointer, std::string(name) + ": \"" + value.get<std::string>() +
                                   "\" is not a colour (#RRGGBB or #RRGGBBAA)");
            return false;
        }
        if (value.is_array() && value.size() == 4) {
            // The channels are gathered here first, so a bad fourth one cannot leave `out` half
            // changed.
            float channels[4] = {};
            for (std::size_t i = 0; i < 4; ++i) {
                if (!JsonFloat(value[i], channels[i]) || channels[i] < 0.0f || channels[i] > 1.0f) {
                    sink_.Add(pointer, std::string(name) + ": colour channel " + std::to_string(i) +
                                           " must be a number in 0..1");
                    return false;
                }
            }
            out = {channels[0], channels[1], channels[2], channels[3]};
            return true;
        }
        Wrong(pointer, name, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])", value);
        return false;
    }

    JsonErrorSink sink_;
};

// Always returns at least one part, and empty parts are kept: "a||b" gives "a", "" and "b", and an
// empty text gives one empty part. ParseDrawing relies on this to notice an empty layer. The parts
// are views into `text` and last only as long as it does.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Strips spaces only; a tab stays and becomes part of a word.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The whole text must be one finite number, and `out` is written only then. "1.5x" fails because
// characters are left over, an empty text because there is nothing to read, and "+1" because
// from_chars takes no plus sign. "inf" is read by from_chars, so the isfinite test is what refuses
// it.
bool ParseNumber(std::string_view text, float& out) {
    float v = 0.0f;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

bool ParseLayer(std::string_view text, DrawingLayer& layer, std::string& message) {
    // The keys met so far. They serve three rules: no key twice, shape first, and at least one
    // word in the layer.
    std::vector<std::string_view> seen;
    for (std::string_view word : SplitOn(text, ' ')) {
        // Several spaces in a row split into empty words, which are harmless.
        if (word.empty()) continue;
        const auto colon = word.find(':');
        if (colon == std::string_view::npos) {
            message = "\"" + std::string(word) + "\" is not key:value";
            return false;
        }
        const std::string_view key = word.substr(0, colon);
        const std::string_view value = word.substr(colon + 1);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            message = "\"" + std::string(key) + "\" given twice in one layer";
            return false;
        }
        // This has to run before the key is added below, since an empty list is what marks the
        // first word. After the first word, the order of keys is free.
        if (seen.empty() && key != "shape") {
            message = "a layer starts with shape:, not \"" + std::string(word) + "\"";
            return false;
        }
        seen.push_back(key);
        // Returns false itself, so a failed check can set the message and leave in one statement.
        const auto bad = [&](std::string_view wants) {
            message = std::string(key) + " wants " + std::string(wants) + ", not \"" +
                      std::string(value) + "\"";
            return false;
        };
        if (key == "shape") {
            const auto& shapes = DrawingShapes();
            if (std::find(shapes.begin(), shapes.end(), value) == shapes.end()) {
                return bad("one of the shapes of data/README-settings.md");
            }
            layer.shape = std::string(value);
        } else if (key == "fill" || key == "stroke") {
            Color c;
            if (!ParseHexColor(value, c)) return bad("#RRGGBB or #RRGGBBAA");
            (key == "fill" ? layer.fill : layer.stroke) = c;
        } else if (key == "width") {
            // The number is parsed first and its range tested after, short-circuited so that an
            // unreadable value is never compared. Zero is refused and 0.5 is allowed.
            if (!ParseNumber(value, layer.width) || layer.width <= 0.0f || layer.width > 0.5f) {
                return bad("a number in (0, 0.5]");
            }
        } else if (key == "scale") {
            if (!ParseNumber(value, layer.scale) || layer.scale <= 0.0f || layer.scale > 2.0f) {
                return bad("a number in (0, 2]");
            }
        } else if (key == "rotate") {
            // Any finite angle is accepted, negative or beyond a full turn.
            if (!ParseNumber(value, layer.rotate)) return bad("degrees");
        } else if (key == "at") {
            const auto comma = value.find(',');
            // The missing comma must be ruled out first, because the substr calls below rely on
            // its position. No space may follow the comma: "at:0.2, 0.3" is split at the space,
            // which leaves the second number empty. A third number fails too, as "0.3,0.4" is not
            // one number.
            if (comma == std::string_view::npos || !ParseNumber(value.substr(0, comma), layer.x) ||
                !ParseNumber(value.substr(comma + 1), layer.y) || std::fabs(layer.x) > 1.0f ||
                std::fabs(layer.y) > 1.0f) {
                return bad("x,y within -1..1");
            }
        } else {
            message = "unknown key \"" + std::string(key) + "\"";
            return false;
        }
    }
    // Reached for an empty description and for a gap between two bars, as in "a||b".
    if (seen.empty()) {
        message = "an empty layer";
        return false;
    }
    // A shape with no colour at all would draw nothing, so it is refused here.
    if (!layer.fill && !layer.stroke) {
        message = "shape:" + layer.shape + " has neither fill nor stroke";
        return false;
    }
    return true;
}

}  // namespace

// ParseLayer accepts exactly these names, in this spelling and case, so a new shape must be listed
// here before a setting can use it. The list is built on the first call, and the reference stays
// valid until the program ends.
const std::vector<std::string_view>& DrawingShapes() {
    static const std::vector<std::string_view> shapes = {
        "circle", "square", "triangle", "hexagon", "diamond", "leaf", "star", "ring", "plus",
        "arrow", "clock", "lock", "crystal", "bust", "flame",
        // the actor portraits' headgear, hair and light
        "beret", "mortarboard", "toque", "hair", "lantern", "rays"};
    return shapes;
}

// Splits the description at each bar and keeps the layers in the order written: "shape:circle
// fill:#112233 | shape:star fill:#FFFFFF" gives the circle and then the star. One bad layer
// refuses the whole drawing and leaves `out` as it was.
bool ParseDrawing(std::string_view text, Drawing& out, std::string& message) {
    Drawing layers;
    for (std::string_view part : SplitOn(text, '|')) {
        DrawingLayer layer;
        if (!ParseLayer(Trim(part), layer, message)) return false;
        layers.push_back(std::move(layer));
    }
    out = std::move(layers);
    return true;
}

bool ParseHexColor(std::string_view text, Color& out) {
    // The length is tested before the first character, so an empty text is never indexed. Only 7
    // or 9 characters pass, which also keeps the digit pairs below within the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Each pair of digits becomes one channel. "#FF8000" has three pairs, 255, 128 and 0, giving
    // 1.0, about 0.502 and 0.0; the loop stops at i = 3 because 7 < 7 is false, and alpha keeps
    // its 1.0. With 9 characters a fourth pair replaces it.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ParseGeneralSettings(std::string_view text, const std::string& file, GeneralSettings& out,
                          ContentErrors& errors) {
    Json root;
    if (!ParseJsonText(text, file, root, errors)) return false;
    // The reader writes into this copy, so a failed read leaves the caller's settings as they
    // were. After a good read, every field in the table comes from the file, and only fields
    // without a row keep the value they had in `out`.
    GeneralSettings settings = out;
    SettingsReader reader(text, file, errors);
    if (!reader.Read(root, settings)) return false;
    out = std::move(settings);
    return true;
}

// The path doubles as the file name in reported problems. If the file cannot be read, `out` is
// left alone.
bool LoadGeneralSettings(const std::string& path, GeneralSettings& out, ContentErrors& errors) {
    std::string text;
    if (!ReadTextFile(path, text, errors)) return false;
    return ParseGeneralSettings(text, path, out, errors);
}

}  // namespace zt::game
