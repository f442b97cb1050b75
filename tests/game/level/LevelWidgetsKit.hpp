/*
 * Wires one engine, one canvas and the rule objects together so that a widget test can build its
 * widget and step it by hand. LevelWorld owns these parts; its ScreenContext only points at them
 * and at the single content copy that Content() keeps. A sound goes from context.sounds through
 * ManagerSounds and the AudioManager to the device, and Played() reads it back from the device's
 * log. Play() comes before a test reads session.currentLevel, and Frames() moves the device and
 * the engine on by the same time.
 */
#pragma once
// The level's widgets on a live engine with the shipped content, a fresh player
// record and its rules, the shipped translations, and the audio manager on the
// null device (the one-shot sounds land in its play log). The session's current
// level is chosen by id.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/audio/AudioClipProvider.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "platform/headless/NullAudioDevice.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Economy.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game::level_test {

// An eighth of a second is exact in binary, so summed frames do not drift: 8 frames make exactly 1
// s.
inline constexpr float kDt = 0.125f;

inline const GameContent& Content() {
    // Loaded on the first call and kept until the program ends, so a pointer such as
    // session.currentLevel stays valid throughout a test.
    static const GameContent content = [] {
        GameContent c;
        ContentErrors errors;
        EXPECT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", c, errors));
        return c;
    }();
    return content;
}

// An unknown id fails the test but still yields the first level, since a reference must refer to
// something; this needs a list that is not empty.
inline const LevelData& FindLevel(const std::string& id) {
    for (const LevelData& level : Content().levels.levelsList) {
        if (level.id == id) return level;
    }
    ADD_FAILURE() << "no level " << id;
    return Content().levels.levelsList.front();
}

// One-shot sounds through the audio manager, as the controller plays them.
class ManagerSounds final : public SoundPlayer {
public:
    AudioManager* manager = nullptr;
    void PlayOneShot(AudioClipEnum clip) override {
        if (manager != nullptr) manager->PlayAndDestroySFX(clip);
    }
};

inline std::shared_ptr<const AudioClipProvider> Clips() {
    auto clips = std::make_shared<MapClipProvider>(0.5f, 0.5f);
    for (AudioClipEnum id : AllAudioClipIds()) {
        if (static_cast<std::int32_t>(id) < 200) continue;  // effects only
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::string(AudioClipName(id));
        clip->sampleRate = 1000;
        // At a rate of 1000, 500 samples last half a second on one channel, and zeros make them
        // silent.
        clip->samples.assign(500, 0);
        clips->Add(id, AudioType::SFX, clip);
    }
    return clips;
}

// Everything the widgets are handed, around one engine and one canvas.
class LevelWorld {
public:
    explicit LevelWorld(const std::string& language = "English") {
        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromFile(std::string(ZT_SOURCE_DIR) + "/data/Localization.csv",
                                              errors));
        EXPECT_TRUE(localization.SetCurrentLanguage(language));
        scene = &engine.Scenes().CreateScene("Level");
        sounds.manager = &scene->CreateNode("Audio").AddComponent<AudioManager>(device, Clips());
        canvasNode = &scene->CreateNode("Canvas");
        auto& canvas = canvasNode->AddComponent<engine::ui::UiCanvas>();
        canvas.SetScreenSize(1080, 1920);
        // The context and the callbacks below keep addresses inside this object, so a LevelWorld
        // must stay where it was built and not be copied.
        context.content = &Content();
        context.session = &session;
        context.progression = &progression;
        context.economy = &economy;
        context.queries = &queries;
        context.player = &player;
        context.save = [] { return true; };
        context.sounds = &sounds;
        context.localization = &localization;
        Frames(1);
    }

    void Play(const std::string& levelId) {
        const LevelData& level = FindLevel(levelId);
        session.currentLevel = &level;
        session.currentRegion = level.region;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The device steps first, so a sound started during this engine frame is first
            // advanced by the next call.
            device.Update(kDt);
            engine.Frame(kDt);
        }
    }
    // Clip names the device was asked to play, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& e : device.PlayLog()) {
            if (e.kind == platform::AudioLogEntry::Kind::Play) names.push_back(e.clip);
        }
        return names;
    }

    // Members are built in the order written: saves, player and session have to precede
    // progression, which is handed them, and random has to precede queries.
    SaveTables saves = BuildSaveTables(Content());
    PersistentData player{std::string(SaveLoadId::PersistentDataId), "English"};
    GameSession session;
    int progressionSaves = 0;
    Progression progression{Content(), saves.regionSaves, saves.levelSaves,
                            player,    session,           [this] { ++progressionSaves; }};
    Economy economy{Content().settings, player, session, [] {}};
    Random random;
    ContentQueries queries{Content(), progression, session, random};
    engine::Localization localization;
    platform::NullAudioDevice device;  // outlives the engine
    engine::EngineLoop engine;
    engine::Scene* scene = nullptr;
    engine::Node* canvasNode = nullptr;
    ManagerSounds sounds;
    ScreenContext context;
};

class LevelWidgetsFixture : public ::testing::Test, public LevelWorld {};

}  // namespace zt::game::level_test
