#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Finds where a value sits in JSON text, for "FILE:LINE: message" errors (the
// JSON library keeps no positions). It walks the text again for every question,
// so it costs nothing until an error is reported.
//
// Pointers follow the usual JSON pointer form: "" is the whole document,
// "/0/Levels/3/Tiles" is element 3 of the "Levels" member of element 0; "~1"
// stands for '/' and "~0" for '~' inside a key. Keys match exactly; when a key
// appears twice in one object the last one counts, as it does for the parser.
class JsonLocator {
public:
    explicit JsonLocator(std::string_view text) : text_(text) {}

    // 1-based line where the value starts; false when the pointer leads nowhere.
    bool Find(std::string_view pointer, int& line) const;

    // Line of the value, or of the nearest enclosing value that exists (a missing
    // key is reported on its object). 0 only when the text holds no value at all.
    int Line(std::string_view pointer) const;

    // Lines of every element of the array at `pointer`, in one walk (asking Line for
    // each element would walk the text once per element). Empty when no array is there.
    std::vector<int> ElementLines(std::string_view pointer) const;

    // For every element of the array at `pointer`: the lines of the elements of its
    // array member whose key `isKey` accepts (the last such member, as for the parser),
    // in one walk. out[i] is empty when element i has no such member.
    std::vector<std::vector<int>> MemberElementLines(
        std::string_view pointer, const std::function<bool(std::string_view)>& isKey) const;

    // 1-based line of a byte offset (clamped to the text).
    int LineOfOffset(std::size_t offset) const;

    // Appends a key or index to a pointer, escaping as needed.
    static std::string Child(std::string_view pointer, std::string_view key);
    static std::string Child(std::string_view pointer, std::size_t index);

private:
    // Offset of the deepest value reached along the pointer; `complete` tells
    // whether every token was found. npos when the document has no value.
    std::size_t Walk(std::string_view pointer, bool& complete) const;

    std::string_view text_;
};

}  // namespace zt
