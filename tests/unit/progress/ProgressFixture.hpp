#pragma once
#include <functional>
// A small game built in code: Veneto, Lombardia and Lazio (sort orders 0, 1, 2,
// listed out of order in the regions table), five levels each (one per guardian,
// sort order = guardian number, listed out of order in the level table), a few
// cards and types. Records, session and a counting save callback around it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game::testing {

inline PillData Pill(std::string id, ERegionType region, EGuardian guardian, std::string type,
                     bool isLevelPill = false) {
    PillData p;
    p.id = std::move(id);
    p.region = region;
    p.guardian = guardian;
    p.pillType = std::move(type);
    p.location = "somewhere";
    p.isLevelPill = isLevelPill;
    return p;
}

// Levels and their save records meet on this text alone, for example "Veneto_0". Tests also spell
// such ids out literally, so the format can't change here without changing them too.
inline std::string LevelId(ERegionType region, int sortOrder) {
    return std::string(ToString(region)) + "_" + std::to_string(sortOrder);
}

inline GameContent MakeFixtureContent() {
    GameContent c;
    const ERegionType regions[] = {ERegionType::Lombardia, ERegionType::Veneto, ERegionType::Lazio};
    const int sortOrders[] = {1, 0, 2};
    for (int i = 0; i < 3; ++i) {
        RegionData r("region_" + std::string(ToString(regions[i])), regions[i], sortOrders[i], {});
        c.regions.regionsList.push_back(r);
    }
    // Level table in region sort order, source order inside a region not by sort order.
    const int sourceOrder[] = {2, 0, 4, 1, 3};
    for (ERegionType region : {ERegionType::Veneto, ERegionType::Lombardia, ERegionType::Lazio}) {
        for (int s : sourceOrder) {
            const auto guardian = static_cast<EGuardian>(s);
            const ELimit limit = s % 2 == 0 ? ELimit::Moves : ELimit::Time;
            c.levels.levelsList.emplace_back(LevelId(region, s), s, EDifficulty::Easy, region,
                                             guardian, limit, 10, Int2{3, 3}, Int2{3, 3},
                                             TileGrid(3, 3));
            // The name appears in the completion log line, so "Veneto Art" here becomes "-
            // Completed level: Veneto Art".
            c.levels.levelNamesList.push_back(
                {region, guardian,
                 std::string(ToString(region)) + " " + std::string(ToString(guardian))});
        }
    }
    c.types.types = {{"Monument", true}, {"Person", false}, {"Dish", true}};
    c.pills.pills = {
        Pill("0001", ERegionType::Veneto, EGuardian::Art, "Monument"),
        Pill("0002", ERegionType::Veneto, EGuardian::Art, "Person"),
        Pill("0003", ERegionType::Veneto, EGuardian::Art, "Monument", true),
        Pill("0004", ERegionType::Veneto, EGuardian::Food, "Dish", true),
        Pill("0005", ERegionType::Lazio, EGuardian::Art, "Monument", true),
        Pill("0006", ERegionType::Lombardia, EGuardian::Art, "Monument", true),
        Pill("0007", ERegionType::Veneto, EGuardian::Art, "monument"),
        Pill("0008", ERegionType::Veneto, EGuardian::Design, "Monument"),
    };
    return c;
}

// Collects log lines for one test and turns the debug log on meanwhile.
class LogCapture {
public:
    // The old debug setting is read before the constructor body switches it on, so the destructor
    // can put it back for later tests.
    LogCapture()
        : wasEnabled_(Log::DebugEnabled()), sink_([this](LogLevel level, std::string_view text) {
              (level == LogLevel::Debug ? debug : errors).emplace_back(text);
          }) {
        Log::SetDebugEnabled(true);
    }
    ~LogCapture() { Log::SetDebugEnabled(wasEnabled_); }
    // The sink's callback holds this object's address, so a copy would still write into the
    // original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool HasDebug(const std::string& text) const {
        return std::find(debug.begin(), debug.end(), text) != debug.end();
    }
    void Clear() {
        debug.clear();
        errors.clear();
    }

    // Both lists are declared before the sink, so they exist before it can deliver a line and
    // outlive it on destruction.
    std::vector<std::string> debug;
    std::vector<std::string> errors;  // warnings and errors

private:
    bool wasEnabled_;
    ScopedLogSink sink_;
};

class ProgressFixture : public ::testing::Test {
protected:
    explicit ProgressFixture(GameContent c = MakeFixtureContent())
        : content(std::move(c)),
          tables(BuildSaveTables(content)),
          persistent(std::string(SaveLoadId::PersistentDataId), "English"),
          progression(content, tables.regionSaves, tables.levelSaves, persistent, session, [this] {
              ++saves;
              if (onSave) onSave();
          }) {}

    const LevelData& Level(ERegionType region, int sortOrder) {
        const LevelData* level = progression.GetLevelData(region, sortOrder);
        EXPECT_NE(level, nullptr) << ToString(region) << " " << sortOrder;
        return *level;
    }
    // Searches the records rather than asking the Progression, so a test can check a write
    // independently of the queries. A missing id fails the test and returns the first record, only
    // to have something to refer to.
    const LockableContent& Record(ERegionType region, int sortOrder) {
        const std::string id = LevelId(region, sortOrder);
        for (const auto& s : tables.levelSaves.levelSaves) {
            if (s.lockContent.Id() == id) return s.lockContent;
        }
        ADD_FAILURE() << "no record " << id;
        return tables.levelSaves.levelSaves.front().lockContent;
    }
    const LockableContent& RegionRecord(ERegionType region) {
        return tables.regionSaves.Find(region)->lockContent;
    }
    // The level flow: the region map sets the session, the solved path completes.
    void Play(ERegionType region, int sortOrder, int stars) {
        session.currentRegion = region;
        session.currentLevel = &Level(region, sortOrder);
        progression.OnLevelCompleted(*session.currentLevel, stars);
    }

    LogCapture log;
    GameContent content;
    SaveTables tables;
    PersistentData persistent;
    GameSession session;
    int saves = 0;
    // What a save writes, looked at as it is written.
    std::function<void()> onSave;
    Progression progression;
};

}  // namespace zt::game::testing
