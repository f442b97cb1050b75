/*
 * Checks how single records become JSON text and take it back, without any files. Save adds one
 * object text per record, with the id first. Load goes through a list of texts, picks those whose
 * id equals its own and hands on just the members that are present and of the right type, so older
 * texts with fewer members still load. The region and level tables hand out pointers to the locks
 * they own, and they are reset apart from the player record.
 */
#include "rules/save/SaveRecords.hpp"

#include <gtest/gtest.h>

#include "save/SaveTestUtil.hpp"

namespace zt::game {
namespace {

TEST(SaveRecords, FreshLevelRecordTextIsIdThenFieldsInOrder) {
    LockableContent level("VEN_Art");
    std::vector<std::string> texts;
    level.Save(texts);
    ASSERT_EQ(texts.size(), 1u);
    // Compares the whole text, so the order counts too. nlohmann::json sorts keys by default,
    // which would put "completed" ahead of "id".
    EXPECT_EQ(texts[0], R"({"id":"VEN_Art","unlocked":false,"completed":false,"stars":0})");
    EXPECT_EQ(level.ClassTypeName(), "Zentaro.LockableContent");
}

TEST(SaveRecords, FreshPersistentDataTextMemberByMember) {
    PersistentData data(std::string(SaveLoadId::PersistentDataId), "Italian");
    std::vector<std::string> texts;
    data.Save(texts);
    ASSERT_EQ(texts.size(), 1u);
    // Most flags start as false, but the four settings start as true. A change to a name, a
    // default or the order shows up here.
    EXPECT_EQ(texts[0],
              R"({"id":"PersistentData","firstIntroSeen":false,"coins":0,"moveBoosts":0,)"
              R"("timeBoosts":0,"sfxSettings":true,"bgmSettings":true,"qualitySettings":true,)"
              R"("animationSettings":true,"gameLanguage":"Italian","newPillUnlocked":false,)"
              R"("newPillToSee":false,"hasCompletedRegion":false,)"
              R"("tutorialWorldMapCompleted":false,"tutorialRegionMapFirstCompleted":false,)"
              R"("tutorialRegionMapSecondCompleted":false,"tutorialRegionMapLastCompleted":false,)"
              R"("tutorialRegionMapBoostCompleted":false,"tutorialFirstLevelCompleted":false,)"
              R"("tutorialSecondLevelCompleted":false,"tutorialThirdLevelCompleted":false,)"
              R"("tutorialLastLevelCompleted":false,"tutorialBoostCompleted":false,)"
              R"("tutorialQuizCompleted":false,"tutorialPillCompleted":false})");
    EXPECT_EQ(data.ClassTypeName(), "Zentaro.PersistentData");
}

TEST(SaveRecords, EveryPersistentFieldSurvivesItsOwnText) {
    savetest::GameRecords a;
    a.Fill(7);
    // Fill leaves these three at their defaults, where a lost field would go unnoticed, so they
    // are set by hand.
    a.persistent.tutorialWorldMapCompleted = true;
    a.persistent.tutorialQuizCompleted = true;
    a.persistent.newPillToSee = true;
    // Starts with another language, so the equality below cannot hold unless that field was
    // loaded.
    PersistentData b(std::string(SaveLoadId::PersistentDataId), "English");
    std::vector<std::string> texts;
    a.persistent.Save(texts);
    b.Load(texts);
    EXPECT_EQ(b.ToJson(), a.persistent.ToJson());
}

// Members of the wrong type, out of range, or unknown leave the field alone.
struct OverwriteCase {
    // Loaded into a lock that starts with unlocked false, completed true and stars 2; the other
    // members are the state expected afterwards.
    const char* text;
    bool unlocked;
    bool completed;
    std::int32_t stars;
};

TEST(SaveRecords, LockOverwriteTakesOnlyPresentMembersOfTheRightType) {
    // stars takes whole numbers that fit 32 bits: 2147483647 is accepted, 2147483648 leaves the 2
    // in place, and -4 passes because no smaller range is enforced. 18446744073709551615 would
    // turn into -1 if it were read as signed without a check.
    const OverwriteCase cases[] = {
        {R"({"id":"L","unlocked":true})", true, true, 2},
        {R"({"id":"L","stars":3})", false, true, 3},
        {R"({"id":"L"})", false, true, 2},
        {R"({"id":"L","unlocked":1,"completed":"false","stars":true})", false, true, 2},
        {R"({"id":"L","stars":2.5})", false, true, 2},
        {R"({"id":"L","stars":-4})", false, true, -4},
        {R"({"id":"L","stars":2147483648})", false, true, 2},
        {R"({"id":"L","stars":-2147483649})", false, true, 2},
        {R"({"id":"L","stars":2147483647})", false, true, 2147483647},
        {R"({"id":"L","stars":18446744073709551615})", false, true, 2},
        {R"({"id":"L","unknown":5,"completed":false})", false, false, 2},
        {R"({"id":"L","stars":null,"unlocked":[true]})", false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new lock per case, so that one case's result is not the next one's start.
        LockableContent lock("L");
        lock.completed = true;
        lock.stars = 2;
        lock.Load({c.text});
        EXPECT_EQ(lock.unlocked, c.unlocked);
        EXPECT_EQ(lock.completed, c.completed);
        EXPECT_EQ(lock.stars, c.stars);
    }
}

TEST(SaveRecords, LoadMatchesByIdAndTheLastTextWins) {
    LockableContent lock("L2");
    // stars goes 0, 2, 3. Another id, broken JSON, an array, a numeric id and a missing id are
    // each skipped without stopping the rest, and "l2" does not match because case counts.
    lock.Load({R"({"id":"L1","stars":1})", R"({"id":"L2","stars":2,"unlocked":true})", "not json",
               R"(["id","L2"])", R"({"id":5,"stars":9})", R"({"stars":9})",
               R"({"id":"L2","stars":3})", R"({"id":"l2","stars":8})"});
    EXPECT_EQ(lock.stars, 3);
    EXPECT_TRUE(lock.unlocked);  // the later text lacks it, so the earlier value stays
    EXPECT_EQ(lock.Id(), "L2");
}

TEST(SaveRecords, OldPlayerRecordWithoutNewerFieldsKeepsTheirValues) {
    PersistentData data(std::string(SaveLoadId::PersistentDataId), "French");
    data.tutorialPillCompleted = true;
    // The text names two members; the flag set above and the language have to come through
    // unchanged.
    data.Load({R"({"id":"PersistentData","coins":40,"sfxSettings":false})"});
    EXPECT_EQ(data.coins, 40);
    EXPECT_FALSE(data.sfxSettings);
    EXPECT_TRUE(data.tutorialPillCompleted);
    EXPECT_EQ(data.gameLanguage, "French");
}

TEST(SaveRecords, IdIsNeverOverwritten) {
    PersistentData data(std::string(SaveLoadId::PersistentDataId), "French");
    // OverwriteFrom does not compare ids; Load does that before. The coins are therefore taken
    // although the text names another record.
    data.OverwriteFrom(nlohmann::json::parse(R"({"id":"Other","coins":1})"));
    EXPECT_EQ(data.Id(), "PersistentData");
    EXPECT_EQ(data.coins, 1);
}

TEST(SaveRecords, TextWithInvalidUtf8StaysParseable) {
    // The byte 0xff cannot occur in valid UTF-8, and nlohmann's dump throws on it by default. Save
    // must still give a usable text.
    PersistentData data(std::string(SaveLoadId::PersistentDataId), std::string("Ital\xff", 5));
    std::vector<std::string> texts;
    data.Save(texts);
    ASSERT_EQ(texts.size(), 1u);
    // With exceptions turned off, a failed parse returns a discarded value, which is not an
    // object.
    EXPECT_TRUE(nlohmann::json::parse(texts[0], nullptr, false).is_object());
}

TEST(SaveRecords, PersistentResetGivesFirstStartValues) {
    savetest::GameRecords g;
    g.Fill(5);
    // These start as true, so they are turned off first; otherwise a reset that skipped them would
    // still pass.
    g.persistent.sfxSettings = false;
    g.persistent.bgmSettings = false;
    g.persistent.qualitySettings = false;
    g.persistent.animationSettings = false;
    g.persistent.hasCompletedRegion = true;
    // The reset takes the language from its caller, as the constructor does, and leaves the id
    // alone.
    g.persistent.DeleteAllSaves("German");
    PersistentData fresh(std::string(SaveLoadId::PersistentDataId), "German");
    EXPECT_EQ(g.persistent.ToJson(), fresh.ToJson());
    EXPECT_TRUE(g.persistent.qualitySettings);
    EXPECT_TRUE(g.persistent.animationSettings);
    EXPECT_EQ(g.persistent.gameLanguage, "German");
    EXPECT_EQ(g.persistent.Id(), "PersistentData");
}

TEST(SaveRecords, TablesHandOutTheirLocksInOrderAndResetThemAll) {
    savetest::GameRecords g(3, 2);
    g.Fill(1);
    const auto regions = g.regionSaves.GetData();
    ASSERT_EQ(regions.size(), 3u);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        // Compares addresses: the table hands out its own locks, so loading through these pointers
        // changes the table. Copies would lose the data.
        EXPECT_EQ(regions[i], &g.regionSaves.regionSaves[i].second.lockContent);
    }
    const auto levels = g.levelSaves.GetData();
    ASSERT_EQ(levels.size(), 6u);
    EXPECT_EQ(levels.front()->Id(), "level-0-0");
    EXPECT_EQ(levels.back()->Id(), "level-2-1");
    // Levels run region by region: with two per region, index 3 is level-1-1.
    EXPECT_EQ(levels[3], &g.levelSaves.levelSaves[3].lockContent);

    g.regionSaves.DeleteAllSaves();
    g.levelSaves.DeleteAllSaves();
    const std::string fresh = R"(,"unlocked":false,"completed":false,"stars":0})";
    for (auto* d : g.GetData()) {
        if (d == &g.persistent) continue;
        // Builds the expected text from the record's own id, so a reset that cleared the id would
        // fail too.
        EXPECT_EQ(d->ToJson().dump(), R"({"id":")" + d->Id() + "\"" + fresh);
    }
    EXPECT_EQ(g.persistent.coins, 1);  // the player record has its own reset
}

TEST(SaveRecords, RegionFindIsFirstMatchOrNull) {
    // Lazio is listed twice to show which entry a search returns.
    RegionSaves saves({{ERegionType::Lazio, RegionSave("LAZ")},
                       {ERegionType::Veneto, RegionSave("VEN")},
                       {ERegionType::Lazio, RegionSave("LAZ2")}});
    ASSERT_NE(saves.Find(ERegionType::Veneto), nullptr);
    EXPECT_EQ(saves.Find(ERegionType::Veneto)->id, "VEN");
    EXPECT_EQ(saves.Find(ERegionType::Lazio)->lockContent.Id(), "LAZ");
    EXPECT_EQ(saves.Find(ERegionType::Sicilia), nullptr);
    const RegionSaves& constSaves = saves;
    // The const overload must return the stored entry itself, not a copy.
    EXPECT_EQ(constSaves.Find(ERegionType::Lazio), &saves.regionSaves[0].second);
    EXPECT_EQ(RegionSaves().Find(ERegionType::Lazio), nullptr);
}

}  // namespace
}  // namespace zt::game
