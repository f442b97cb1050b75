/*
 * Reads the table of clips from JSON, checks it and turns its recipes into samples. Parsing
 * gathers problems in a sink and hands over the new table only if there were none; each good entry
 * is filed under its type in one of three lists, which the lookups then search by id. Parsed and
 * default entries carry just a recipe name, so SynthesizeAudioTable has to run before a lookup can
 * return a sound.
 */
#include "game/audio/synth/AudioTable.hpp"

#include <map>

#include "base/JsonText.hpp"
#include "base/Log.hpp"
#include "base/TextFile.hpp"
#include "game/audio/synth/SynthRecipes.hpp"

namespace zt::game {
namespace {

using Json = nlohmann::json;

// A value outside the enum has no name and is shown as its number, so a 7 prints as "7".
std::string TypeText(AudioType type) {
    const std::string_view name = AudioTypeName(type);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

// A template so that the const and the mutable getter share one switch: the return type is the
// address of a member of the table as passed, so a const table yields a pointer to a const list.
template <class Table>
auto SetOf(Table& table, AudioType type) -> decltype(&table.sfxData) {
    switch (type) {
        case AudioType::SFX:
            return &table.sfxData;
        case AudioType::BGM:
            return &table.bgmData;
        case AudioType::AMB:
            return &table.ambData;
    }
    Log::Warning("Unexpected type '" + TypeText(type) + "' case");
    return nullptr;
}

// Problems go to the sink, and its count decides the outcome, so ParseAudioTable can ignore the
// result. 0 is accepted, -0.5 is not.
bool ReadFade(const Json& root, const char* key, float& out, JsonErrorSink& sink) {
    const auto it = root.find(key);
    if (it == root.end()) {
        sink.Add("", std::string("missing \"") + key + "\"");
        return false;
    }
    if (!JsonFloat(*it, out) || out < 0.0f) {
        sink.Add(JsonLocator::Child("", key),
                 std::string("\"") + key + "\" must be a number of seconds, 0 or more");
        return false;
    }
    return true;
}

// The id of a clip entry, by name ("MUSIC_INTRO") or by value (8).
std::optional<AudioClipEnum> ReadId(const Json& value, std::string& shown) {
    // Each path sets shown, even when the lookup fails, so the caller can quote what the file
    // held: the text, the number, or the kind of any other JSON value.
    if (value.is_string()) {
        shown = value.get<std::string>();
        return AudioClipFromName(shown);
    }
    std::int32_t number = 0;
    if (JsonInt32(value, number)) {
        shown = std::to_string(number);
        return AudioClipFromValue(number);
    }
    shown = JsonKindName(value);
    return std::nullopt;
}

}  // namespace

const std::vector<AudioData>* AudioTable::GetDataSetFromType(AudioType type) const {
    return SetOf(*this, type);
}

std::vector<AudioData>* AudioTable::GetDataSetFromType(AudioType type) {
    return SetOf(*this, type);
}

// Null can mean no entry, which is logged, or an entry whose clip has not been synthesized, which
// is not.
std::shared_ptr<const engine::AudioClip> AudioTable::GetAudioClip(AudioClipEnum id,
                                                                  AudioType type) const {
    const std::vector<AudioData>* set = GetDataSetFromType(type);
    if (set == nullptr) {
        Log::Warning("Audio data set not found for type " + TypeText(type));
        return nullptr;
    }
    for (const AudioData& d : *set) {
        if (d.id == id) return d.clip;
    }
    Log::Warning("Audio data not found for clip with Id " +
                 std::to_string(static_cast<std::int32_t>(id)));
    return nullptr;
}

std::shared_ptr<const engine::AudioClip> AudioTable::GetAudioClip(AudioClipEnum id) const {
    for (const AudioType type : {AudioType::SFX, AudioType::BGM, AudioType::AMB}) {
        // An entry with a null clip counts as a miss here, and the search goes on to the next
        // type.
        if (auto clip = GetAudioClip(id, type)) return clip;
    }
    return nullptr;
}

// Only unreadable JSON, a root that is no object, or a missing clips array ends the parse early.
// Other problems are collected, so one run reports them together.
bool ParseAudioTable(std::string_view text, const std::string& file, AudioTable& table,
                     ContentErrors& errors) {
    Json root;
    if (!ParseJsonText(text, file, root, errors)) return false;
    JsonErrorSink sink(text, file, errors);
    if (!root.is_object()) {
        sink.Add("", "the audio table must be an object, not " + JsonKindName(root));
        return false;
    }
    // Filled apart from the caller's table, which therefore keeps its old content when the parse
    // fails.
    AudioTable result;
    ReadFade(root, "musicStopTime", result.musicStopTime, sink);
    ReadFade(root, "musicCrossFadeTime", result.musicCrossFadeTime, sink);
    // A misspelt fade key is reported twice: as unknown here and as missing above.
    for (const auto& [key, value] : root.items()) {
        if (key != "musicStopTime" && key != "musicCrossFadeTime" && key != "clips") {
            sink.Add(JsonLocator::Child("", key), "unknown key \"" + key + "\"");
        }
    }
    const auto clips = root.find("clips");
    if (clips == root.end() || !clips->is_array()) {
        sink.Add(clips == root.end() ? "" : "/clips", "\"clips\" must be an array of clips");
        return false;
    }

    std::map<AudioClipEnum, std::size_t> seen;  // id -> entry index
    for (std::size_t i = 0; i < clips->size(); ++i) {
        const Json& entry = (*clips)[i];
        const std::string at = JsonLocator::Child("/clips", i);
        if (!entry.is_object()) {
            sink.Add(at, "a clip must be an object, not " + JsonKindName(entry));
            continue;
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "id" && key != "type" && key != "recipe") {
                sink.Add(JsonLocator::Child(at, key), "unknown key \"" + key + "\"");
            }
        }
        AudioData data;
        // Cleared by a fault in this entry, but the remaining fields are still checked so their
        // faults are reported too.
        bool ok = true;
        const auto id = entry.find("id");
        if (id == entry.end()) {
            sink.Add(at, "clip without an \"id\"");
            ok = false;
        } else {
            std::string shown;
            const auto parsed = ReadId(*id, shown);
            if (!parsed) {
                sink.Add(JsonLocator::Child(at, "id"), "unknown clip id \"" + shown + "\"");
                // emplace keeps the first index, so a third copy of an id still points to the
                // first one. The id is recorded even if the rest of the entry is bad, which spares
                // it a second report as missing.
                ok = false;
            } else if (const auto [it, fresh] = seen.emplace(*parsed, i); !fresh) {
                sink.Add(JsonLocator::Child(at, "id"),
                         "duplicate clip id " + std::string(AudioClipName(*parsed)) +
                             " (first at line " +
                             std::to_string(sink.Line(JsonLocator::Child("/clips", it->second))) +
                             ")");
                ok = false;
            } else {
                data.id = *parsed;
            }
        }
        const auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            sink.Add(type == entry.end() ? at : JsonLocator::Child(at, "type"),
                     "clip needs a \"type\": \"SFX\", \"BGM\" or \"AMB\"");
            ok = false;
        } else if (const auto parsed = AudioTypeFromName(type->get<std::string>()); !parsed) {
            sink.Add(JsonLocator::Child(at, "type"),
                     "unknown type \"" + type->get<std::string>() + "\" (SFX, BGM or AMB)");
            ok = false;
        } else {
            data.type = *parsed;
            const auto expected = AudioTypeOfId(data.id);
            // The ok test matters: after a bad or duplicate id, data.id was not set from the file
            // and the message would name the wrong clip. With a good id, MUSIC_INTRO (8) marked
            // "SFX" fails because its range is BGM.
            if (ok && expected && *expected != data.type) {
                sink.Add(JsonLocator::Child(at, "type"), "type " + TypeText(data.type) +
                                                             " does not match " +
                                                             std::string(AudioClipName(data.id)) +
                                                             ", which is " + TypeText(*expected));
                ok = false;
            }
        }
        const auto recipe = entry.find("recipe");
        if (recipe == entry.end() || !recipe->is_string()) {
            sink.Add(recipe == entry.end() ? at : JsonLocator::Child(at, "recipe"),
                     "clip needs a \"recipe\" name");
            ok = false;
        } else if (!HasSynthRecipe(recipe->get<std::string>())) {
            sink.Add(JsonLocator::Child(at, "recipe"),
                     "unknown recipe \"" + recipe->get<std::string>() + "\"");
            ok = false;
        } else {
            data.recipe = recipe->get<std::string>();
        }
        // SetOf cannot return null here, as the type came from AudioTypeFromName.
        if (ok) SetOf(result, data.type)->push_back(std::move(data));
    }
    // The table must be complete: each known id needs an entry. One whose id could not be read is
    // not in seen, so its clip is reported as missing as well.
    for (const AudioClipEnum id : AllAudioClipIds()) {
        if (!seen.contains(id)) {
            sink.Add("/clips", "missing clip id " + std::string(AudioClipName(id)));
        }
    }
    // A single problem, even an unknown key, rejects the whole file.
    if (sink.Count() > 0) return false;
    table = std::move(result);
    return true;
}

bool LoadAudioTable(const std::string& path, AudioTable& table, ContentErrors& errors) {
    std::string text;
    if (!ReadTextFile(path, text, errors)) return false;
    return ParseAudioTable(text, path, table, errors);
}

AudioTable DefaultAudioTable() {
    AudioTable table;
    for (const AudioClipEnum id : AllAudioClipIds()) {
        // Dereferenced unchecked: this holds as long as each listed id lies in one of the ranges
        // of AudioTypeOfId.
        const AudioType type = *AudioTypeOfId(id);
        SetOf(table, type)->push_back({id, type, DefaultRecipeName(id), nullptr});
    }
    return table;
}

void SynthesizeAudioTable(AudioTable& table) {
    // Pointers to the lists, so the clips are set in the table itself and not in copies.
    for (std::vector<AudioData>* set : {&table.sfxData, &table.bgmData, &table.ambData}) {
        for (AudioData& d : *set) {
            auto clip = SynthesizeRecipe(d.recipe, std::string(AudioClipName(d.id)));
            // A recipe that yields nothing leaves the clip null. Running this again replaces the
            // clips, while anyone still sharing an old one keeps it alive.
            d.clip = clip ? std::make_shared<const engine::AudioClip>(std::move(*clip)) : nullptr;
        }
    }
}

std::size_t AudioTableBytes(const AudioTable& table) {
    std::size_t bytes = 0;
    for (const auto* set : {&table.sfxData, &table.bgmData, &table.ambData}) {
        for (const AudioData& d : *set) {
            // Two bytes per sample, so 1000 samples add 2000; entries without a clip add nothing.
            if (d.clip) bytes += d.clip->Samples().size() * sizeof(std::int16_t);
        }
    }
    return bytes;
}

}  // namespace zt::game
