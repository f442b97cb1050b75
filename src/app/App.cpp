#include "app/App.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "app/CommandLine.hpp"
#include "app/DataFolder.hpp"
#include "app/FrameLoop.hpp"
#include "app/HeadlessBackend.hpp"
#include "app/PhotoMode.hpp"
#include "app/ScriptDriver.hpp"
#include "app/WindowBackend.hpp"
#include "app/gallery/Gallery.hpp"
#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/input/Touch.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/audio/AudioClipProvider.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/cards/CardPlaces.hpp"
#include "game/debug/DeveloperOverlay.hpp"
#include "game/debug/ScreenReader.hpp"
#include "game/flow/FlowGraph.hpp"
#include "game/flow/Preloading.hpp"
#include "game/progress/ApplicationInitializer.hpp"
#include "game/story/DialogueLibrary.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/save/Preferences.hpp"
#include "rules/save/SaveFolder.hpp"

namespace zt::app {
namespace {

constexpr const char* kWindowWidth = "WindowWidth";
constexpr const char* kWindowHeight = "WindowHeight";
constexpr const char* kAudioCache = "AudioCache.bin";

std::string JoinErrors(const zt::ContentErrors& errors, std::size_t max) {
    std::string text;
    for (std::size_t i = 0; i < errors.size() && i < max; ++i) text += errors[i].ToString() + "\n";
    if (errors.size() > max) text += "... and " + std::to_string(errors.size() - max) + " more\n";
    return text;
}

// Shown on stderr, and in a message box when a person is looking at a window.
void Fail(const std::string& message, bool window) {
    // JoinErrors text already ends in a newline, so one is added only when it is missing.
    std::cerr << "zentaro: " << message << (message.ends_with('\n') ? "" : "\n");
    if (window) ShowErrorBox("Zentaro", message);
}

// The first scene: the controller's initializer and the first-launch notice,
// which then loads the splash.
void StartGame(engine::EngineLoop& engine, const game::GameContent& content,
               game::Preferences& preferences, engine::Localization& localization,
               engine::TextShaper& shaper, const game::FlowGraph& flow,
               const std::string& saveFolder, const std::string& systemLanguage,
               engine::AudioDevice& audio, std::shared_ptr<const game::AudioClipProvider> clips,
               const std::string& dialoguesFolder,
               std::shared_ptr<game::DialogueFolder> dialoguesRead,
               const game::CardPlaces* cardPlaces, engine::SystemInfo& system) {
    engine::Scene& first = engine.Scenes().CreateScene("00a_Preloading");
    first.Instantiate(
        [&](engine::Node& node) {
            auto& init = node.AddComponent<game::ApplicationInitializer>();
            init.services.content = &content;
            init.services.saveFolder = saveFolder;
            init.services.preferences = &preferences;
            init.services.localization = &localization;
            init.services.shaper = &shaper;
            init.services.systemLanguage = systemLanguage;
            init.services.flow = &flow;
            init.services.audioDevice = &audio;
            init.services.audioClips = clips;
            init.services.dialoguesFolder = dialoguesFolder;
            init.services.dialoguesRead = dialoguesRead;
            init.services.cardPlaces = cardPlaces;
            init.services.system = &system;
            game::BuildPreloadingScene(node, &preferences, systemLanguage);
        },
        "Preloading");
}

// Without --seed, each run differs.
std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The game's own tables beside the content, read on their own thread while the
// window opens. Each stops the run if it cannot be read, in this order.
struct GameTables {
    std::optional<game::FlowGraph> flow;
    engine::Localization localization;  // outlives the engine, whose labels bind to it
    bool translated = false;
    zt::ContentErrors errors;     // the flow graph's, then the translations'
    game::CardPlaces cardPlaces;  // outlives the controller, which points at it
    zt::ContentErrors placeErrors;
    bool placed = false;
    std::shared_ptr<game::DialogueFolder> dialogues;  // errors told when the controller starts
};

void ReadGameTables(const std::string& dataDir, GameTables& tables) {
    tables.flow =
        game::FlowGraph::LoadFile(dataDir + "/" + game::FlowGraph::kFileName, tables.errors);
    if (!tables.flow) return;
    // Without it every label would show its raw key: stop like other content.
    tables.translated = tables.localization.LoadFromFile(
        dataDir + "/" + game::ContentFiles::Localization, tables.errors);
    if (!tables.translated) return;
    tables.placed = game::CardPlaces::Load(dataDir + "/" + game::ContentFiles::Pills,
                                           tables.cardPlaces, tables.placeErrors);
    tables.dialogues = std::make_shared<game::DialogueFolder>(
        game::ReadDialogueFolder(dataDir + "/" + game::ContentFiles::Dialogues));
}

// The first picture's time, which the README weighs against other games.
void StepFirstFrame(FrameLoop& loop, std::chrono::steady_clock::time_point launched, bool& more) {
    more = loop.Step();
    if (loop.Stats().framesDrawn == 0) return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - launched)
                        .count();
    zt::Log::Debug("First frame drawn " + std::to_string(ms) + " ms after start");
}

// One of the two owners is filled, as the command line asks, and platform points into it. Code
// after the choice uses platform alone and need not know which backend runs.
struct Backend {
    std::unique_ptr<HeadlessBackend> headless;
    std::unique_ptr<WindowBackend> window;
    Platform* platform = nullptr;
};

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    const auto launched = std::chrono::steady_clock::now();
    CommandLine cl;
    std::string error;
    if (!ParseCommandLine(args, cl, error)) {
        std::cerr << "zentaro: " << error << "\n";
        return 2;
    }
    if (cl.help) {
        std::cout << HelpText();
        return 0;
    }
    if (cl.version) {
        std::cout << "zentaro " ZT_VERSION "\n";
        return 0;
    }
    cl.dataDir = ResolveDataFolder(cl.dataDir, ExecutablePath());
    zt::Log::SetDebugEnabled(cl.verbose);
    // Finding the fonts is fontconfig's scan of every installed one: it runs
    // while SDL starts, and the backend's shaper takes its result.
    const std::shared_future<platform::FontSet> fonts =
        std::async(std::launch::async, [] { return platform::FindGameFonts(); }).share();
    const bool window = !cl.headless;
    // A script drives the offscreen game; "-" is standard input, a file is
    // checked whole before anything starts.
    const bool driven = !cl.script.empty();
    std::vector<std::string> scriptLines;
    if (driven && window) {
        std::cerr << "zentaro: --script needs --headless\n";
        return 2;
    }
    if (driven && cl.script != "-") {
        zt::ContentErrors scriptErrors;
        if (!LoadScriptFile(cl.script, cl.dt, scriptLines, scriptErrors)) {
            Fail(JoinErrors(scriptErrors, 20), false);
            return 2;
        }
    }

    const std::string saveFolder = game::ResolveSaveFolder(cl.saveDir);
    zt::Log::Debug("Save folder: " + saveFolder);
    game::Preferences preferences(saveFolder);

    // The tables load on a second thread while the window opens: the two together
    // are most of the time to the first picture.
    game::GameContent content;
    zt::ContentErrors contentErrors;
    std::future<bool> contentLoaded = std::async(
        std::launch::async, [&] { return game::LoadContent(cl.dataDir, content, contentErrors); });
    GameTables tables;
    std::future<void> tablesRead;
    if (!cl.gallery) {
        tablesRead = std::async(std::launch::async, [&] { ReadGameTables(cl.dataDir, tables); });
    }
    auto contentReady = [&] {
        if (contentLoaded.get()) return true;
        Fail("the content in '" + cl.dataDir + "' could not be loaded:\n" +
                 JoinErrors(contentErrors, 20),
             window);
        return false;
    };

    // The game's sounds are rendered (or read from the cache beside the save) on a
    // third thread; the gallery is silent.
    std::future<std::shared_ptr<game::AudioTableClipProvider>> audioLoaded;
    if (!cl.gallery) {
        audioLoaded = std::async(std::launch::async, [&cl, &saveFolder] {
            const auto start = std::chrono::steady_clock::now();
            zt::ContentErrors audioErrors;
            // The cache sits beside the save, which a first start has not made yet.
            std::error_code ignored;
            std::filesystem::create_directories(saveFolder, ignored);
            auto clips = game::LoadAudioClips(cl.dataDir + "/AudioTable.json",
                                              saveFolder + "/" + kAudioCache, audioErrors);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            if (clips == nullptr) {
                zt::Log::Warning("No sound: " + JoinErrors(audioErrors, 5));
            } else {
                zt::Log::Debug("Audio clips ready in " + std::to_string(ms) + " ms");
            }
            return clips;
        });
    }

    zt::ContentErrors errors;
    Backend backend;
    if (cl.headless) {
        HeadlessOptions options;
        if (cl.width > 0) {
            options.width = cl.width;
            options.height = cl.height;
        }
        options.dt = cl.dt;
        options.driven = driven;
        options.frames = cl.frames;
        options.fonts = fonts;
        backend.headless = std::make_unique<HeadlessBackend>();
        if (!backend.headless->Open(options, errors)) {
            contentLoaded.wait();
            Fail(JoinErrors(errors, 20), false);
            return 2;
        }
        backend.platform = &backend.headless->Get();
    } else {
        WindowOptions options;
        options.width = preferences.GetInt(kWindowWidth, options.width);
        options.height = preferences.GetInt(kWindowHeight, options.height);
        if (options.width < 270 || options.height < 480 || options.width > 16384 ||
            options.height > 16384) {
            options.width = kWindowDefaultWidth;
            options.height = kWindowDefaultHeight;
        }
        if (cl.width > 0) {
            options.width = cl.width;
            options.height = cl.height;
        }
        options.fps = cl.fps;
        options.frames = cl.frames;
        options.fonts = fonts;
        backend.window = std::make_unique<WindowBackend>();
        if (!backend.window->Open(options, error)) {
            contentLoaded.wait();
            Fail("no window could be opened: " + error, true);
            return 1;
        }
        backend.platform = &backend.window->Get();
    }
    if (!contentReady()) return 1;
    Platform& platform = *backend.platform;

    int exitCode = 0;
    {
        engine::EngineLoop engine;
        // Every random sequence of the run comes from this seed: the same seed and
        // script replay the same run.
        const std::uint64_t seed = cl.seed.value_or(ClockSeed());
        engine.GetRandom().Seed(seed);
        zt::Log::Debug("Seed: " + std::to_string(seed));
        engine::TouchInput touch;
        FrameLoop loop(platform, engine, touch);
        loop.SetScreenshotPath(cl.screenshot);
        loop.SetScreenshotNamer([folder = ScreenshotFolderFromEnvironment()](std::string& why) {
            return NextScreenshotPath(folder, std::time(nullptr), why);
        });
        // The testers' keys: F1 for the developer panel, P, S and U for photos.
        std::optional<PhotoMode> photo;
        engine::Connection developerKeys;
        if (cl.verbose) {
            photo.emplace(engine, [&loop] { loop.RequestScreenshot(); });
            developerKeys = loop.KeyPressed.Subscribe([&engine, &photo](const std::string& key) {
                if (key == "F1") {
                    game::ToggleDeveloperOverlay(engine);
                } else {
                    photo->OnKey(key);
                }
            });
        }

        std::optional<gallery::Gallery> shown;
        engine::Connection back;
        std::optional<engine::ui::EventSystem> uiEvents;
        if (cl.gallery) {
            shown.emplace(gallery::GalleryContext{engine, touch, platform.shaper});
            shown->Build();
            loop.SetUiEvents(shown->Events(), gallery::Gallery::TakesKey);
            loop.SetClearColor(shown->BackgroundColor());
            loop.SetAnimatingProbe([&shown] { return shown->IsAnimating(); });
            back = loop.Back.Subscribe([&shown] { shown->Back(); });
        } else {
            tablesRead.get();
            if (!tables.flow) {
                Fail("the flow graph could not be loaded:\n" + JoinErrors(tables.errors, 20),
                     window);
                return 1;
            }
            if (!tables.translated) {
                Fail("the translations could not be loaded:\n" + JoinErrors(tables.errors, 20),
                     window);
                return 1;
            }
            const std::string systemLanguage =
                cl.language.empty() ? platform.system.SystemLanguage() : cl.language;
            std::shared_ptr<const game::AudioClipProvider> clips;
            if (audioLoaded.valid()) clips = audioLoaded.get();
            // Pins on card pictures are a nicety: without them the pictures still show.
            if (!tables.placed)
                zt::Log::Warning("Card pictures without pins: " +
                                 JoinErrors(tables.placeErrors, 5));
            StartGame(engine, content, preferences, tables.localization, platform.shaper,
                      *tables.flow, saveFolder, systemLanguage, platform.audio, clips,
                      cl.dataDir + "/" + game::ContentFiles::Dialogues, tables.dialogues,
                      &tables.cardPlaces, platform.system);
            uiEvents.emplace(engine);
            uiEvents->AttachTouch(touch);
            loop.SetUiEvents(&*uiEvents);
            loop.SetClearColor({0, 0, 0, 255});
            // Routines, animators and loads are the engine's to count; music fades
            // run on the audio manager: tick (and draw) while one is under way.
            loop.SetAnimatingProbe([&engine] {
                const game::AudioManager* audio = game::AudioManager::Of(engine);
                return audio != nullptr && !audio->IsSettled();
            });
            back = loop.Back.Subscribe([&engine] {
                if (auto* c = game::ApplicationController::Of(engine)) c->NotifyBackKey();
            });
        }

        if (driven) {
            // Settle and dump read the same screen the player's taps reach.
            game::ScreenReader reader(engine, cl.gallery ? shown->Events() : &*uiEvents);
            const bool gallery = cl.gallery;
            auto activity = [&reader, &loop, &engine, gallery] {
                if (gallery) return std::string(loop.IsAnimating() ? "animating" : "");
                // Photo mode's held clock: nothing moves until the player lets it go.
                if (engine.GetTime().Held()) return std::string();
                return reader.Activity();
            };
            DriverScreen screen;
            screen.activity = activity;
            screen.dump = [&reader, &platform, &loop, activity, gallery] {
                nlohmann::ordered_json dump =
                    reader.Dump(platform.renderer.Width(), platform.renderer.Height());
                // A window would go on drawing without input: a still screen says false.
                dump["animating"] = loop.AsksForFrames();
                if (gallery) {
                    dump["state"] = "Gallery";
                    dump["settled"] = activity().empty();
                }
                // A label's text is not trusted to be UTF-8: the line must be.
                return dump.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            };
            ScriptDriver driver(loop, backend.headless->Input(), engine.GetTime(),
                                std::move(screen), std::cout);
            if (cl.script == "-") {
                driver.Run(std::cin);
            } else {
                driver.Run(scriptLines);
            }
        } else {
            bool more = false;
            StepFirstFrame(loop, launched, more);
            if (more) loop.Run();
        }
        if (!cl.screenshot.empty() && loop.ScreenshotFailed()) {
            std::cerr << "zentaro: screenshot " << loop.LastScreenshot() << "\n";
            exitCode = 1;
        }
        int w = 0, h = 0;
        if (platform.windowSize(w, h)) {
            preferences.SetInt(kWindowWidth, w);
            preferences.SetInt(kWindowHeight, h);
        }
        zt::Log::Debug("Frames: " + std::to_string(loop.Stats().frames) +
                       ", drawn: " + std::to_string(loop.Stats().framesDrawn));
    }
    return exitCode;
}

}  // namespace zt::app
