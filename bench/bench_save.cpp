// One save of the game's whole record set (20 regions, 100 levels, the player
// record) with its fsyncs, and one load. Goal: a save within 2 ms.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/Log.hpp"
#include "rules/save/SaveCodec.hpp"
#include "rules/save/SaveLoadManager.hpp"

#include "BenchMain.hpp"

namespace {

using namespace zt;
using namespace zt::game;

// Owns every record the benchmarks save. All() hands out pointers into its members, so a Records
// must stay in place and outlive whatever was given them.
struct Records {
    Records() : persistent(std::string(SaveLoadId::PersistentDataId), "Italian") {
        std::vector<std::pair<ERegionType, RegionSave>> r;
        std::vector<LevelSave> l;
        // 20 regions with 5 guardians each make the 100 levels; a level's id is its region's name,
        // an underscore and the guardian, so ids do not repeat as long as region names differ.
        for (int i = 0; i < 20; ++i) {
            const std::string region = std::string(ToString(static_cast<ERegionType>(i)));
            r.emplace_back(static_cast<ERegionType>(i), RegionSave(region));
            for (const char* guardian : {"Art", "Design", "Drama", "Food", "Nature"}) {
                l.emplace_back(region + "_" + guardian);
            }
        }
        regionSaves = RegionSaves(std::move(r));
        levelSaves = LevelSaves(std::move(l));
        // Gives the levels mixed progress instead of identical defaults. At k = 57 a level is
        // unlocked, not completed, and has 57 % 4 = 1 star. The increment sits in the last use of
        // k, so all three fields see the same value.
        int k = 0;
        for (auto& save : levelSaves.levelSaves) {
            save.lockContent.unlocked = k < 60;
            save.lockContent.completed = k < 55;
            save.lockContent.stars = k++ % 4;
        }
        persistent.coins = 12345;
    }
    std::vector<SaveLoadData*> All() {
        auto data = regionSaves.GetData();
        for (auto* d : levelSaves.GetData()) data.push_back(d);
        data.push_back(&persistent);
        return data;
    }
    RegionSaves regionSaves;
    LevelSaves levelSaves;
    PersistentData persistent;
};

// A temp folder for the run; the environment's TMPDIR decides the disk measured.
struct Folder {
    // mkdtemp writes the final name over the X's in place, hence the mutable string; path stays
    // empty when no folder could be made.
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_SaveAllRecords(benchmark::State& state) {
    Log::SetSink({});
    // Locals are destroyed in reverse order: the manager goes before the records it points to, and
    // the folder is removed last.
    Folder folder;
    Records records;
    SaveLoadManager manager(folder.path);
    manager.Register(records.All());
    for (auto _ : state) {
        // Changes the data before each save, so no two passes in a row write the same coins.
        records.persistent.coins += 1;
        const auto result = manager.Save("Saves");
        if (!result.ok) state.SkipWithError(result.error.c_str());
    }
    // Checked after timing: the run also fails if the saves reported success but left no file to
    // measure.
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(folder.path + "/Saves.zt", ec);
    if (ec) {
        state.SkipWithError(("no save file: " + ec.message()).c_str());
        return;
    }
    state.counters["save file bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveAllRecords)->Unit(benchmark::kMicrosecond);

void BM_LoadAllRecords(benchmark::State& state) {
    Log::SetSink({});
    Folder folder;
    Records records;
    SaveLoadManager manager(folder.path);
    manager.Register(records.All());
    // One save outside the timed loop gives every load the same file to read.
    manager.Save("Saves");
    for (auto _ : state) {
        const auto outcome = manager.Load("Saves");
        if (outcome.kind != LoadOutcome::Kind::Loaded) state.SkipWithError(outcome.detail.c_str());
    }
}
BENCHMARK(BM_LoadAllRecords)->Unit(benchmark::kMicrosecond);

// The encoding alone, without the disk.
void BM_EncodeBinary(benchmark::State& state) {
    Records records;
    DataBuffer buffer;
    // One chunk per record, its class name plus the JSON it writes, is prepared once; the loop
    // then times only turning that buffer into bytes.
    for (auto* d : records.All()) {
        BufferChunk chunk{std::string(d->ClassTypeName())};
        d->Save(chunk.jsonChunk);
        buffer.chuncks.push_back(std::move(chunk));
    }
    for (auto _ : state) benchmark::DoNotOptimize(SaveCodec::EncodeBinary(buffer));
}
BENCHMARK(BM_EncodeBinary)->Unit(benchmark::kMicrosecond);

}  // namespace
