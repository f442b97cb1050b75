#pragma once
// The authored audio table: which recipe sounds for every id, and the music
// channel fade times. Loaded from data/AudioTable.json, then synthesized.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "game/audio/synth/AudioClipEnum.hpp"

namespace zt::game {

struct AudioData {
    AudioClipEnum id = AudioClipEnum::NONE;
    AudioType type = AudioType::SFX;
    std::string recipe;
    std::shared_ptr<const engine::AudioClip> clip;  // empty until synthesized
};

struct AudioTable {
    std::vector<AudioData> sfxData;
    std::vector<AudioData> bgmData;
    std::vector<AudioData> ambData;
    float musicStopTime = 1.0f;       // seconds: fade-out of a stopped channel
    float musicCrossFadeTime = 1.5f;  // seconds: fade-out of replaced music

    // The set of a type; nothing (and a warning) for a value that is no type.
    const std::vector<AudioData>* GetDataSetFromType(AudioType type) const;
    std::vector<AudioData>* GetDataSetFromType(AudioType type);
    // The first entry's clip with that id in the type's set, or nothing with a warning.
    std::shared_ptr<const engine::AudioClip> GetAudioClip(AudioClipEnum id, AudioType type) const;
    // Tries SFX, BGM, AMB in that order.
    std::shared_ptr<const engine::AudioClip> GetAudioClip(AudioClipEnum id) const;
    std::size_t Size() const { return sfxData.size() + bgmData.size() + ambData.size(); }
};

// Reads and checks the table: every id exactly once, a known recipe, the type
// the id's range holds, positive fade times. On any error the table is left
// unchanged and every problem is listed as FILE:LINE.
bool LoadAudioTable(const std::string& path, AudioTable& table, ContentErrors& errors);
bool ParseAudioTable(std::string_view text, const std::string& file, AudioTable& table,
                     ContentErrors& errors);

// The table every id would have with its default recipe (for tools and tests).
AudioTable DefaultAudioTable();

// Renders every entry's recipe into its clip (named after the id).
void SynthesizeAudioTable(AudioTable& table);

// Bytes of PCM of the table's clips, owned or mapped.
std::size_t AudioTableBytes(const AudioTable& table);

}  // namespace zt::game
