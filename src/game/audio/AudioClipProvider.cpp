/*
 * Looks up clips by id within one type's set, either in the loaded table or in a hand-filled map,
 * and builds the table provider at start-up.
 */
#include "game/audio/AudioClipProvider.hpp"

#include "game/audio/synth/SynthCache.hpp"

namespace zt::game {

AudioClipPtr AudioTableClipProvider::FindClip(AudioClipEnum id, AudioType type) const {
    const std::vector<AudioData>* set = nullptr;
    switch (type) {
        case AudioType::SFX:
            set = &table_.sfxData;
            break;
        case AudioType::BGM:
            set = &table_.bgmData;
            break;
        case AudioType::AMB:
            set = &table_.ambData;
            break;
    }
    if (set == nullptr) return nullptr;
    // The first entry with the id decides, even if its clip is null; later duplicates are not
    // reached.
    for (const AudioData& d : *set) {
        if (d.id == id) return d.clip;
    }
    return nullptr;
}

std::shared_ptr<AudioTableClipProvider> LoadAudioClips(const std::string& tablePath,
                                                       const std::string& cachePath,
                                                       ContentErrors& errors) {
    AudioTable table;
    if (!LoadAudioTable(tablePath, table, errors)) return nullptr;
    // Clips must be filled in before the table is moved into the provider, which gives out only
    // const access to it.
    SynthesizeAudioTableCached(table, cachePath);
    return std::make_shared<AudioTableClipProvider>(std::move(table));
}

AudioClipPtr MapClipProvider::FindClip(AudioClipEnum id, AudioType type) const {
    const auto it = clips_.find({static_cast<int>(type), static_cast<int>(id)});
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace zt::game
