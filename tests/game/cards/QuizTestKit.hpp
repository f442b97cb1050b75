#pragma once
// An engine with a 1080 x 1920 canvas, an audio manager on the null device
// with the quiz's and the preview's clips, the game's translations and cards,
// and a screen context over them: what the quiz and the preview are built with.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "platform/headless/NullAudioDevice.hpp"
#include "rules/content/TableImport.hpp"
#include "rules/core/GeneralSettings.hpp"
#include "rules/core/PillData.hpp"

namespace zt::game::test {

inline constexpr float kQuizDt = 0.125f;  // exact in binary: 24 frames are 3 s

inline std::string QuizDataPath(const std::string& name) {
    return std::string(ZT_SOURCE_DIR) + "/data/" + name;
}

// One-shots through the audio manager, as the controller plays them.
class ManagerSounds final : public SoundPlayer {
public:
    explicit ManagerSounds(AudioManager*& manager) : manager_(manager) {}
    void PlayOneShot(AudioClipEnum clip) override {
        if (manager_ != nullptr) manager_->PlayAndDestroySFX(clip);
    }

private:
    AudioManager*& manager_;
};

class QuizFixture : public ::testing::Test {
protected:
    QuizFixture() {
        auto provider = std::make_shared<MapClipProvider>(1.0f, 2.0f);
        for (AudioClipEnum id :
             {AudioClipEnum::QUIZ_ANSWER_CORRECT, AudioClipEnum::QUIZ_ANSWER_WRONG,
              AudioClipEnum::QUIZ_WIN, AudioClipEnum::PILL_APPEAR, AudioClipEnum::PILL_POPUP,
              AudioClipEnum::TAP_GENERIC}) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = std::string(AudioClipName(id));
            clip->sampleRate = 1000;
            clip->samples.assign(500, 0);
            provider->Add(id, AudioType::SFX, clip);
        }
        engine.GetRandom().Seed(20270102);
        scene = &engine.Scenes().CreateScene("Level");
        audio = &scene->CreateNode("AudioManager").AddComponent<AudioManager>(device, provider);
        canvasNode = &scene->CreateNode("Canvas");
        canvas = &canvasNode->AddComponent<engine::ui::UiCanvas>();
        canvas->SetScreenSize(1080, 1920);

        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromFile(QuizDataPath("Localization.csv"), errors));
        std::ifstream in(QuizDataPath("Pills.csv"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(ImportPills(text.str(), "Pills.csv", pills, errors));
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        settings.correctColor = {0.0f, 0.62f, 0.45f, 1.0f};
        settings.wrongColor = {0.84f, 0.37f, 0.0f, 1.0f};

        context.localization = &localization;
        context.sounds = &sounds;
        Frames(1);
        device.ClearLog();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kQuizDt);
    }

    // The first card of that type, and three others of its type and guardian.
    bool CardsOfType(const std::string& type, PillData& correct, std::vector<PillData>& wrong) {
        wrong.clear();
        const PillData* found = nullptr;
        for (const PillData& p : pills) {
            if (found == nullptr && p.pillType == type) found = &p;
        }
        if (found == nullptr) return false;
        correct = *found;
        for (const PillData& p : pills) {
            if (wrong.size() < 3 && p.id != correct.id && p.pillType == type &&
                p.guardian == correct.guardian)
                wrong.push_back(p);
        }
        return wrong.size() == 3;
    }

    // Clip names played since the log was last cleared, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& entry : device.PlayLog()) {
            if (entry.kind == platform::AudioLogEntry::Kind::Play) names.push_back(entry.clip);
        }
        return names;
    }
    static std::string Name(AudioClipEnum id) { return std::string(AudioClipName(id)); }

    ScopedLogSink sink{[](LogLevel, std::string_view) {}};
    platform::NullAudioDevice device;  // outlives the engine
    engine::EngineLoop engine;
    engine::Scene* scene = nullptr;
    AudioManager* audio = nullptr;
    engine::Node* canvasNode = nullptr;
    engine::ui::UiCanvas* canvas = nullptr;
    engine::Localization localization;
    std::vector<PillData> pills;
    GeneralSettings settings;
    ManagerSounds sounds{audio};
    ScreenContext context;
};

}  // namespace zt::game::test
