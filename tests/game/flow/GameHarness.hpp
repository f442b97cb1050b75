#pragma once
// The real game started headless in-process: the shipped data, a fresh save
// folder, the flow graph, the scenes, a fixed time step, and a silent audio
// device playing a tiny clip named after each id. An error logged during the
// run fails the test (a broken screen is never waited out behind the cover).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Scene.hpp"
#include "game/audio/AudioClipProvider.hpp"
#include "game/flow/FSM_Base.hpp"
#include "game/flow/FlowGraph.hpp"
#include "game/flow/Preloading.hpp"
#include "game/flow/SceneBuilders.hpp"
#include "game/flow/ScreenCover.hpp"
#include "game/progress/ApplicationController.hpp"
#include "game/progress/ApplicationInitializer.hpp"
#include "platform/headless/NullAudioDevice.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/save/Preferences.hpp"

namespace zt::game::testing {

// The static is filled on the first call and then shared, so its address can be given to the
// services of any number of harnesses. A load error is a non-fatal expectation reported in the
// test that calls first; later callers get the same object without a second report.
inline const GameContent& ShippedContent() {
    static const GameContent content = [] {
        GameContent c;
        ContentErrors errors;
        EXPECT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", c, errors))
            << (errors.empty() ? "" : errors[0].ToString());
        return c;
    }();
    return content;
}

// A file that fails to load is reported once and leaves an empty graph, so callers can take the
// address without a null check.
inline const FlowGraph& ShippedFlow() {
    static const FlowGraph graph = [] {
        ContentErrors errors;
        auto g = FlowGraph::LoadFile(std::string(ZT_SOURCE_DIR) + "/data/flow.json", errors);
        EXPECT_TRUE(g.has_value()) << (errors.empty() ? "" : errors[0].ToString());
        return g ? *g : FlowGraph{};
    }();
    return graph;
}

// Every id of the table, each a tenth of a second of silence named after it.
inline std::shared_ptr<const AudioClipProvider> TinyClips() {
    auto clips = std::make_shared<MapClipProvider>(0.5f, 0.5f);
    for (AudioClipEnum id : AllAudioClipIds()) {
        const auto value = static_cast<std::int32_t>(id);
        // Negative ids are skipped because they would otherwise pass the first range check below
        // and be added as BGM. By that check 99 is BGM, 100 and 199 are AMB, and 200 is SFX.
        if (value < 0) continue;
        const AudioType type = value < 100   ? AudioType::BGM
                               : value < 200 ? AudioType::AMB
                                             : AudioType::SFX;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::string(AudioClipName(id));
        clip->samples.assign(4410, 0);
        clips->Add(id, type, clip);
    }
    return clips;
}

inline std::string MakeTempDir() {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal. The returned pointer refers to this local array, and converting
    // it to a string copies the name out in time.
    char tmpl[] = "/tmp/zt-flow-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return dir != nullptr ? dir : "";
}

class GameHarness {
public:
    static constexpr float kDt = 1.0f / 30.0f;

    // `texts`: the shipped translations, so labels show words, not keys.
    explicit GameHarness(const std::string& saveFolder, bool texts = false)
        : preferences(saveFolder), folder(saveFolder) {
        if (texts) {
            ContentErrors errors;
            EXPECT_TRUE(localization.LoadFromFile(
                std::string(ZT_SOURCE_DIR) + "/data/Localization.csv", errors));
        }
        engine::Scene& first = engine->Scenes().CreateScene("00a_Preloading");
        first.Instantiate(
            [this](engine::Node& node) {
                auto& init = node.AddComponent<ApplicationInitializer>();
                init.services.content = &ShippedContent();
                init.services.saveFolder = folder;
                init.services.preferences = &preferences;
                init.services.localization = &localization;
                init.services.systemLanguage = "English";
                init.services.flow = &ShippedFlow();
                init.services.audioDevice = &audio;
                init.services.audioClips = TinyClips();
                init.services.dialoguesFolder = std::string(ZT_SOURCE_DIR) + "/data/dialogues";
                BuildPreloadingScene(node, &preferences, "English");
                preloading = engine::MakeHandle(node.GetComponent<Preloading>());
            },
            "Preloading");
    }
    ~GameHarness() {
        engine.reset();
        if (failOnErrors) {
            for (const std::string& e : loggedErrors) ADD_FAILURE() << "logged error: " << e;
        }
    }

    ApplicationController* Controller() const { return ApplicationController::Of(*engine); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Frame() {
        audio.Update(kDt);
        engine->Frame(kDt);
    }
    // Frames until `done` holds; false after `maxSeconds` of game time.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 20.0f) {
        for (float t = 0; t < maxSeconds; t += kDt) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    std::string StateName() const {
        ApplicationController* c = Controller();
        engine::Animator* flow = c != nullptr ? c->Flow() : nullptr;
        return flow != nullptr ? std::string(flow->GetCurrentStateInfo().name) : "";
    }
    // The screen state is current, its view registered, the cover cleared.
    bool Settled(const std::string& state) const {
        ApplicationController* c = Controller();
        if (c == nullptr || StateName() != state || c->CurrentView() == nullptr) return false;
        const ScreenCover* cover = c->BlackFader();
        return cover != nullptr && !cover->IsFading() && cover->Alpha() == 0.0f;
    }
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> out;
        for (engine::Scene* s : engine->Scenes().GetLoadedScenes()) {
            if (!s->IsPersistent()) out.push_back(s->Name());
        }
        return out;
    }

    // What the run logged as errors; a test expecting some turns failOnErrors off.
    std::vector<std::string> loggedErrors;
    bool failOnErrors = true;
    ScopedLogSink errorSink{[this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) loggedErrors.emplace_back(text);
    }};
    platform::NullAudioDevice audio;
    std::unique_ptr<engine::EngineLoop> engine = std::make_unique<engine::EngineLoop>();
    Preferences preferences;
    engine::Localization localization;
    std::string folder;
    engine::Handle<Preloading> preloading;
};

}  // namespace zt::game::testing
