// libFuzzer: the audio table parser on arbitrary bytes. A table it accepts holds
// every id once, in its own type's set, with a recipe the synthesizer knows; a
// refused one says why and leaves the table as it was.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "game/audio/synth/AudioTable.hpp"
#include "game/audio/synth/SynthRecipes.hpp"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zt::game;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AudioTable table;
    table.musicStopTime = -1.0f;  // a marker: a refused table must not touch it
    zt::ContentErrors errors;
    if (!ParseAudioTable(text, "fuzz.json", table, errors)) {
        Check(!errors.empty());
        Check(table.musicStopTime == -1.0f && table.Size() == 0);
        return 0;
    }
    Check(errors.empty());
    Check(table.musicStopTime >= 0.0f && table.musicCrossFadeTime >= 0.0f);
    std::set<AudioClipEnum> ids;
    for (const AudioType type : {AudioType::SFX, AudioType::BGM, AudioType::AMB}) {
        for (const AudioData& d : *table.GetDataSetFromType(type)) {
            Check(d.type == type && AudioTypeOfId(d.id) == type);
            Check(HasSynthRecipe(d.recipe));
            Check(d.clip == nullptr);
            Check(ids.insert(d.id).second);
        }
    }
    Check(ids.size() == AllAudioClipIds().size());
    return 0;
}
