/*
 * Lets the settings popup run in tests without the rest of the game behind it. FakeSettingsHost
 * hands out whatever its public pointers were set to and counts or stores the calls it receives,
 * while SettingsFixture owns the engine, the audio and the temp folders. A persistence test takes
 * a folder from the fixture, builds a host on it, and lets a toggle change the record and call
 * Save(). It then builds a second host on the same folder and calls LoadFromFolder() to see what
 * was kept.
 */
#pragma once
// A settings host over a real player record that saves into a temp folder
// through the save manager, so a "restart" is a new record loaded from there;
// an engine with a canvas and an audio manager on the null device; and the
// game's own translation table.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/ui/SettingsHost.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "platform/headless/NullAudioDevice.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game::test {

// mkdtemp fills in the XXXXXX in place and returns a pointer into pattern, so the path is copied
// out before pattern goes away. On failure the result is empty, which FakeSettingsHost takes as
// having no folder.
inline std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-settings-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? std::string(made) : std::string();
}

class FakeSettingsHost final : public SettingsHost {
public:
    // With a folder, Save() writes the record there.
    explicit FakeSettingsHost(std::string folder = {}, std::string systemLanguage = "English")
        : data(std::string(SaveLoadId::PersistentDataId), std::move(systemLanguage)) {
        if (!folder.empty()) {
            // The manager is given the address of data, which is declared before it and therefore
            // destroyed after it.
            manager = std::make_unique<SaveLoadManager>(std::move(folder), ESaveType::Json);
            manager->Register(std::vector<SaveLoadData*>{&data});
        }
    }
    // The record as a fresh start would find it in the folder.
    void LoadFromFolder() {
        if (manager) manager->Load(SaveLoadManager::kSaveFileName);
    }

    PersistentData& GetPersistentData() override { return data; }
    bool Save() override {
        // Counted before the attempt, so a failed save counts too. Without a manager nothing is
        // written and the save reports success.
        ++saves;
        return !manager || manager->Save(SaveLoadManager::kSaveFileName).ok;
    }
    engine::Localization* GetLocalization() override { return localization; }
    AudioManager* GetAudioManager() override { return audio; }
    void SetQualityLevel(int level) override { qualityLevel = level; }
    engine::Event<bool>& AnimationSettingChanged() override { return animationChanged; }
    void OnLanguageStepped() override { ++languageSteps; }
    const GeneralSettings* GetGeneralSettings() override { return settings; }
    std::optional<EGuardian> CurrentLevelGuardian() override { return levelGuardian; }
    SoundPlayer& Sounds() override { return SoundPlayer::Or(sounds); }

    PersistentData data;
    std::unique_ptr<SaveLoadManager> manager;
    engine::Localization* localization = nullptr;
    AudioManager* audio = nullptr;
    SoundPlayer* sounds = nullptr;
    const GeneralSettings* settings = nullptr;
    std::optional<EGuardian> levelGuardian;
    engine::Event<bool> animationChanged;
    int saves = 0;
    // -1 means no level has been set yet; it differs from the 0 that switching quality off
    // produces.
    int qualityLevel = -1;
    int languageSteps = 0;
};

// Each setting type and the player-record field it reads and writes.
struct SettingField {
    ESettingType type;
    bool PersistentData::*field;
};
// Tests loop over these rows and reach the value as host.data.*row.field, so a further on/off
// setting is covered once it has a row here.
inline constexpr SettingField kSettingFields[] = {
    {ESettingType::Effects, &PersistentData::sfxSettings},
    {ESettingType::Music, &PersistentData::bgmSettings},
    {ESettingType::Quality, &PersistentData::qualitySettings},
    {ESettingType::Animation, &PersistentData::animationSettings}};

inline std::string DataPath(const std::string& name) {
    return std::string(ZT_SOURCE_DIR) + "/data/" + name;
}

// An eighth of a second is exact in binary, so frame times add up without rounding: two frames are
// exactly 0.25 s.
inline constexpr float kSettingsDt = 0.125f;

// Engine, canvas, audio manager with a music and an ambience clip.
class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() {
        auto provider = std::make_shared<MapClipProvider>(1.0f, 2.0f);
        // The first element names std::pair so that the list's type can be deduced; the second can
        // then be bare braces.
        for (auto [id, type] : {std::pair{AudioClipEnum::MUSIC_MAIN_FIRST, AudioType::BGM},
                                {AudioClipEnum::AMBIENT_CITY, AudioType::AMB}}) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = std::string(AudioClipName(id));
            clip->sampleRate = 1000;
            // Silence: 4000 samples at 1000 per second last 4 s on one channel, or 32 frames of
            // kSettingsDt.
            clip->samples.assign(4000, 0);
            provider->Add(id, type, clip);
        }
        scene = &engine.Scenes().CreateScene("Settings");
        audio = &scene->CreateNode("AudioManager").AddComponent<AudioManager>(device, provider);
        canvasNode = &scene->CreateNode("Canvas");
        canvasNode->AddComponent<engine::ui::UiCanvas>().SetScreenSize(1080, 1920);
        Frames(1);
    }
    ~SettingsFixture() override {
        for (const auto& f : folders) std::filesystem::remove_all(f);
    }

    // Makes a new folder on every call, so a restart test must keep the returned path and give it
    // to both hosts.
    std::string Folder() {
        folders.push_back(MakeTempDir());
        return folders.back();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kSettingsDt);
    }

    // Declared before sink, whose lambda appends here: members are destroyed in reverse order, so
    // lines logged while the engine shuts down still find a live vector.
    std::vector<std::string> debugLines;
    ScopedLogSink sink{[this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Debug) debugLines.emplace_back(text);
    }};
    // The audio manager inside engine is built on this device, so the device is declared first and
    // outlives the engine.
    platform::NullAudioDevice device;
    engine::EngineLoop engine;
    engine::Scene* scene = nullptr;
    AudioManager* audio = nullptr;
    engine::Node* canvasNode = nullptr;
    std::vector<std::string> folders;
};

}  // namespace zt::game::test
