/*
 * Turns the credits JSON into a Credits value and reports what is wrong with it. Load reads the
 * file and hands its text to Parse. Parse walks labels, sections and entries, and the Text helper
 * copies each string member and reports a bad one to a shared sink under its JSON pointer. A bad
 * part does not stop the walk, so one run can list several problems. The sink's count is looked at
 * only at the end, and it decides whether the result reaches the caller.
 */
#include "rules/content/Credits.hpp"

#include <nlohmann/json.hpp>

#include "base/JsonText.hpp"
#include "base/TextFile.hpp"

namespace zt::game {
namespace {

using Json = nlohmann::json;

// A string member when present; anything else there is an error.
void Text(const Json& object, const char* key, const std::string& at, std::string& out,
          JsonErrorSink& sink, bool required = false) {
    // A missing optional key leaves `out` as it was, which is how the defaults for the title and
    // labels survive. A key that is present but null is not a string, so it is an error.
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) sink.Add(at, std::string("\"") + key + "\" is missing");
        return;
    }
    if (!it->is_string()) {
        sink.Add(at + "/" + key,
                 std::string("\"") + key + "\" must be a text, not " + JsonKindName(*it));
        return;
    }
    out = it->get<std::string>();
    // An optional text may be empty, and then it replaces the default: "title": "" gives an empty
    // title.
    if (required && out.empty()) sink.Add(at + "/" + key, std::string("\"") + key + "\" is empty");
}

}  // namespace

bool Credits::Parse(std::string_view text, const std::string& file, Credits& out,
                    ContentErrors& errors) {
    Json root;
    if (!ParseJsonText(text, file, root, errors)) return false;
    JsonErrorSink sink(text, file, errors);
    if (!root.is_object()) {
        sink.Add("", "the credits must be an object, not " + JsonKindName(root));
        return false;
    }
    // Filling a fresh value means that sections already in `out` are never mixed with the new
    // ones.
    Credits credits;
    Text(root, "title", "", credits.title, sink);
    Text(root, "closing", "", credits.closing, sink);
    if (const auto labels = root.find("labels"); labels != root.end()) {
        if (labels->is_object()) {
            Text(*labels, "author", "/labels", credits.authorLabel, sink);
            Text(*labels, "license", "/labels", credits.licenseLabel, sink);
        } else {
            sink.Add("/labels", "\"labels\" must be an object, not " + JsonKindName(*labels));
        }
    }
    const auto sections = root.find("sections");
    if (sections == root.end() || !sections->is_array()) {
        // A missing member has no place of its own in the text, so the problem is put on its
        // parent. Unlike "labels", "sections" is required, though an empty list passes.
        sink.Add(sections == root.end() ? "" : "/sections", "\"sections\" must be a list");
    } else {
        for (std::size_t s = 0; s < sections->size(); ++s) {
            const Json& section = (*sections)[s];
            const std::string at = "/sections/" + std::to_string(s);
            if (!section.is_object()) {
                sink.Add(at, "a section must be an object, not " + JsonKindName(section));
                continue;
            }
            CreditsSection out_section;
            Text(section, "heading", at, out_section.heading, sink, true);
            const auto entries = section.find("entries");
            if (entries == section.end() || !entries->is_array()) {
                sink.Add(entries == section.end() ? at : at + "/entries",
                         "\"entries\" must be a list");
                // Skipping the section loses nothing, since the problem just added makes Parse
                // fail at the end.
                continue;
            }
            for (std::size_t e = 0; e < entries->size(); ++e) {
                const Json& entry = (*entries)[e];
                const std::string where = at + "/entries/" + std::to_string(e);
                if (!entry.is_object()) {
                    sink.Add(where, "an entry must be an object, not " + JsonKindName(entry));
                    continue;
                }
                CreditsEntry c;
                Text(entry, "name", where, c.name, sink, true);
                Text(entry, "role", where, c.role, sink);
                Text(entry, "author", where, c.author, sink);
                Text(entry, "license", where, c.license, sink);
                Text(entry, "url", where, c.url, sink);
                Text(entry, "note", where, c.note, sink);
                // An entry with bad fields is still added; the count check below keeps it from the
                // caller.
                out_section.entries.push_back(std::move(c));
            }
            credits.sections.push_back(std::move(out_section));
        }
    }
    if (sink.Count() > 0) return false;
    out = std::move(credits);
    return true;
}

bool Credits::Load(const std::string& path, Credits& out, ContentErrors& errors) {
    std::string text;
    if (!ReadTextFile(path, text, errors)) return false;
    return Parse(text, path, out, errors);
}

}  // namespace zt::game
