// zentaro-tool synth OUT_DIR [--id NAME] [--table FILE]: renders the game's sounds
// to WAV files (one per id, named after it) and prints each clip's length and levels.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "ToolCommand.hpp"
#include "game/audio/synth/AudioTable.hpp"
#include "game/audio/synth/SynthRecipes.hpp"
#include "game/audio/synth/WavFile.hpp"

namespace {

using zt::game::AudioClipEnum;

// Converts a linear level to decibels: 1.0 gives 0 and 0.5 gives about -6. Zero has no logarithm,
// so silence gets the fixed value -120.
double Decibels(double linear) {
    return linear > 0 ? 20.0 * std::log10(linear) : -120.0;
}

void PrintStats(const zt::engine::AudioClip& clip) {
    double peak = 0, sum = 0;
    for (const std::int16_t s : clip.samples) {
        // Dividing by 32768 brings 16-bit samples into -1 to just under 1. The extreme sample
        // -32768 has magnitude 1, so the peak cannot go above 0 dBFS.
        const double v = s / 32768.0;
        peak = std::max(peak, std::fabs(v));
        sum += v * v;
    }
    // A clip with no samples would divide by zero here; it gets 0 instead and prints as -120 for
    // both levels.
    const double rms =
        clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
    char line[160];
    // The widths are minimums, so a longer name pushes its columns to the right. snprintf cuts the
    // line at 159 characters and never writes past the buffer.
    std::snprintf(line, sizeof line, "%-30s %6.2f s  %5d Hz  peak %6.1f dBFS  rms %6.1f dBFS",
                  clip.name.c_str(), static_cast<double>(clip.LengthSeconds()), clip.sampleRate,
                  Decibels(peak), Decibels(rms));
    std::cout << line << "\n";
}

int Synth(const zt::tool::Args& args) {
    std::string outDir, only, tablePath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option counts only when a value follows it. A trailing --id or --table falls through
        // to the usage error, as does an unknown option or a second folder name. If an option is
        // repeated, its last value wins.
        if ((args[i] == "--id" || args[i] == "--table") && i + 1 < args.size()) {
            std::string& target = args[i] == "--id" ? only : tablePath;
            target = args[i + 1];
            // Steps over the value, so that it is not read again as the folder name.
            ++i;
        } else if (!args[i].starts_with("--") && outDir.empty()) {
            outDir = args[i];
        } else {
            return zt::tool::UsageError("synth");
        }
    }
    if (outDir.empty()) return zt::tool::UsageError("synth");

    // The name is looked up before the table is loaded or the folder created, so a mistyped id
    // leaves nothing behind. An empty onlyId means every clip.
    std::optional<AudioClipEnum> onlyId;
    if (!only.empty()) {
        onlyId = zt::game::AudioClipFromName(only);
        if (!onlyId) {
            std::cerr << "zentaro-tool synth: unknown clip id '" << only << "'\n";
            return 2;
        }
    }
    zt::game::AudioTable table = zt::game::DefaultAudioTable();
    if (!tablePath.empty()) {
        zt::ContentErrors errors;
        if (!zt::game::LoadAudioTable(tablePath, table, errors)) {
            for (const auto& e : errors) std::cerr << e.ToString() << "\n";
            return 2;
        }
    }
    std::error_code ec;
    // With the error_code form, failures come back in ec instead of as an exception. A folder that
    // already exists is not an error, so the command can be run again on the same one.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::cerr << outDir << ": " << ec.message() << "\n";
        return 2;
    }
    int written = 0;
    // The three lists are visited through pointers, so none of them is copied.
    for (const auto* set : {&table.bgmData, &table.ambData, &table.sfxData}) {
        for (const zt::game::AudioData& d : *set) {
            if (onlyId && d.id != *onlyId) continue;
            const std::string name(zt::game::AudioClipName(d.id));
            const auto clip = zt::game::SynthesizeRecipe(d.recipe, name);
            if (!clip) {
                // The first unknown recipe or failed write ends the run with 2; files written
                // before it stay in the folder.
                std::cerr << name << ": unknown recipe '" << d.recipe << "'\n";
                return 2;
            }
            const std::string path = (std::filesystem::path(outDir) / (name + ".wav")).string();
            std::string error;
            if (!zt::game::WriteWavFile(path, *clip, error)) {
                std::cerr << path << ": " << error << "\n";
                return 2;
            }
            PrintStats(*clip);
            ++written;
        }
    }
    std::cout << written << " clips written to " << outDir << "\n";
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND("synth", "synth OUT_DIR [--id NAME] [--table FILE]",
                "Renders the game's sounds to WAV files (every id, or one) and prints their levels",
                Synth);
