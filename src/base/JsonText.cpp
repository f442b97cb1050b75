/*
 * Parses JSON text into a document while reporting problems with file and line, and reads numbers
 * out of a document with range checks. ParseJsonText feeds the library's parse events to
 * CheckingSax, which forwards them to the library's document builder and keeps a stack of open
 * containers beside it. That stack yields the pointer of a repeated key, and JsonLocator turns the
 * pointer into a line. The number readers report failure through their result and leave the output
 * alone.
 */
#include "base/JsonText.hpp"

#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

namespace zt {
namespace {

using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the document through the library's own builder and watches for what the
// library lets pass silently: a key given twice in one object (the last would win).
class CheckingSax {
public:
    // The false tells the builder not to throw. The text is kept as a view and file and errors as
    // references, so all of them must outlive this object.
    CheckingSax(Json& root, std::string_view text, const std::string& file, ContentErrors& errors)
        : dom_(root, false), locator_(text), file_(file), errors_(errors) {}

    // Value() returns true every time; the && only makes sure the array index advances before the
    // builder gets the value.
    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Value() && dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return Value() && dom_.string(v); }
    bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) {
        // Must run before the new frame is pushed, so that the container is counted in its parent
        // and not in itself.
        Value();
        frames_.push_back({true, {}, 0, {}});
        return dom_.start_object(n);
    }
    bool key(Json::string_t& k) {
        Frame& top = frames_.back();
        if (!top.keys.insert(k).second) {
            // Line finds the last member of that name, so the error points at the later value, not
            // the first one.
            errors_.push_back(
                {file_, locator_.Line(PointerTo(k)), "duplicate key \"" + std::string(k) + "\""});
            // Only a flag is set and parsing goes on, so one run can report several repeated keys.
            duplicate_ = true;
        }
        // PointerTo reads this for the containers opened under the key.
        top.key = k;
        return dom_.key(k);
    }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        Value();
        frames_.push_back({false, {}, 0, {}});
        return dom_.start_array(n);
    }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& ex) {
        std::string message = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        if (const auto column = message.find("column "); column != std::string::npos) {
            if (const auto colon = message.find(": ", column); colon != std::string::npos) {
                message = message.substr(colon + 2);
            }
        } else if (const auto bracket = message.find("] "); bracket != std::string::npos) {
            message = message.substr(bracket + 2);
        }
        // The position counts characters already read, so one less is the offset of the last one
        // read; the test keeps zero from wrapping around.
        errors_.push_back({file_, locator_.LineOfOffset(position > 0 ? position - 1 : 0),
                           "not valid JSON: " + message});
        // Returning false ends the parse, and sax_parse then returns false as well.
        return false;
    }

    bool Duplicate() const { return duplicate_; }

private:
    struct Frame {
        bool object = false;
        std::string key;
        std::size_t next = 0;  // index of the next array element
        std::unordered_set<std::string> keys;
    };

    // Every value, scalar or not, advances the index of the array it sits in.
    bool Value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().next;
        return true;
    }

    // The innermost frame is left out because lastKey takes its place. While the second element of
    // "a" in {"a":[1,{"b":2}]} is open, the frames give "/a", then 2 - 1 = 1, and the result is
    // "/a/1/b". The subtraction cannot wrap, since an array counts a child before that child's
    // frame exists.
    std::string PointerTo(std::string_view lastKey) const {
        std::string pointer;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            pointer = f.object ? JsonLocator::Child(pointer, f.key)
                               : JsonLocator::Child(pointer, f.next - 1);
        }
        return JsonLocator::Child(pointer, lastKey);
    }

    DomParser dom_;
    JsonLocator locator_;
    const std::string& file_;
    ContentErrors& errors_;
    std::vector<Frame> frames_;
    bool duplicate_ = false;
};

}  // namespace

// Returns false both for broken syntax and for repeated keys, but out differs: it stays untouched
// in the first case and receives the document in the second. Errors are appended, so earlier
// entries are kept.
bool ParseJsonText(std::string_view text, const std::string& file, nlohmann::json& out,
                   ContentErrors& errors) {
    Json root;
    CheckingSax sax(root, text, file, errors);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &sax);
    if (!parsed) return false;
    out = std::move(root);
    return !sax.Duplicate();
}

bool JsonInt32(const nlohmann::json& value, std::int32_t& out) {
    // Has to come first, because the library's is_number_integer is also true for unsigned values.
    // Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<Json::number_unsigned_t>();
        if (v > static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int32_t>::max()))
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<Json::number_integer_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    // Floating-point values are refused even when whole, so 3.0 is not an integer here.
    return false;
}

bool JsonFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    // Checked before the cast, since converting a double beyond the float range is undefined.
    // Integers are accepted as well and may be rounded to the nearest float.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(v);
    return true;
}

// The names carry their article so they can be put straight into a message. Signed and unsigned
// storage share one name, as the difference does not show in the JSON text.
std::string JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "a value of another kind";
    }
}

}  // namespace zt
