/*
 * Exercises the setting actions without any UI, against a fake host that holds the saved data and
 * counts saves and language steps. Language steps move through the columns of the loaded table and
 * wrap at both ends. SetValue and the language steps save once when they succeed, while
 * SetAnimationSetting leaves saving to its caller. Calls that can't be carried out return false
 * and leave the data alone.
 */
#include "game/ui/SettingsActions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsTestKit.hpp"
#include "base/Log.hpp"
#include "engine/Localization.hpp"

namespace zt::game {
namespace {

// The header gives the order of the steps: English, Italian, Arabic. The first column is the key
// and not a language.
constexpr const char* kThreeLanguages =
    "Key,English,Italian,Arabic\n"
    "UI/Settings/Language/English,English,Inglese,الإنجليزية\n";

struct StepCase {
    const char* stored;
    int direction;  // +1 next, -1 previous
    const char* expected;
};

// Runs the same test body for each row of the table below.
class LanguageStepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(LanguageStepping, WrapsAroundAndSavesTheNewLanguage) {
    const StepCase& k = GetParam();
    engine::Localization localization;
    ContentErrors errors;
    ASSERT_TRUE(localization.LoadFromText(kThreeLanguages, "Localization.csv", errors));
    test::FakeSettingsHost host;
    host.localization = &localization;
    // The step starts from this stored name and not from the service's current language, which is
    // how a language that isn't offered can be the starting point.
    host.data.gameLanguage = k.stored;
    std::vector<std::string> debug;
    // Debug output is a global switch, so it is turned on for the step and off again before the
    // checks. The sink lives in the inner block for the same reason.
    Log::SetDebugEnabled(true);
    {
        ScopedLogSink sink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Debug) debug.emplace_back(text);
        });
        EXPECT_TRUE(k.direction > 0 ? SettingsActions::SetNextLanguage(host)
                                    : SettingsActions::SetPreviousLanguage(host));
    }
    Log::SetDebugEnabled(false);
    EXPECT_EQ(localization.CurrentLanguage(), k.expected);
    EXPECT_EQ(host.data.gameLanguage, k.expected);
    // Comparing the whole list also proves that the step logs one debug line and no more.
    EXPECT_EQ(debug, std::vector<std::string>{std::string("- Set language: ") + k.expected});
    EXPECT_EQ(host.languageSteps, 1);
    EXPECT_EQ(host.saves, 1);
}

// An unknown name counts as standing outside the list: German goes to English, the first, with +1
// and to Arabic, the last, with -1. An empty name steps forward to the first as well.
INSTANTIATE_TEST_SUITE_P(
    Settings, LanguageStepping,
    ::testing::Values(StepCase{"English", +1, "Italian"}, StepCase{"Italian", +1, "Arabic"},
                      StepCase{"Arabic", +1, "English"},  // last -> first
                      StepCase{"English", -1, "Arabic"},  // first -> last
                      StepCase{"Arabic", -1, "Italian"},
                      StepCase{"German", +1, "English"},  // not offered -> first
                      StepCase{"German", -1, "Arabic"},   // not offered -> last
                      StepCase{"", +1, "English"}));

TEST(SettingsActions, NoLanguageToStepToChangesAndSavesNothing) {
    test::FakeSettingsHost host;
    host.data.gameLanguage = "Italian";
    EXPECT_FALSE(SettingsActions::SetNextLanguage(host));  // no service
    engine::Localization empty;
    host.localization = &empty;
    // A service without languages is treated like no service at all: false, with the stored name
    // kept.
    EXPECT_FALSE(SettingsActions::SetPreviousLanguage(host));  // nothing loaded
    EXPECT_EQ(host.data.gameLanguage, "Italian");
    EXPECT_EQ(host.saves, 0);
}

TEST(SettingsActions, AnimationSettingIsStoredThenAnnounced) {
    test::FakeSettingsHost host;
    std::vector<std::pair<bool, bool>> heard;  // (value, stored when heard)
    engine::Connection c = host.animationChanged.Subscribe(
        [&](bool v) { heard.emplace_back(v, host.data.animationSettings); });
    SettingsActions::SetAnimationSetting(host, false);
    SettingsActions::SetAnimationSetting(host, true);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
    EXPECT_EQ(host.saves, 0);  // the caller saves
}

TEST(SettingsActions, EachTypeReadsAndWritesItsOwnFieldAndSavesOnce) {
    // The table pairs a type with a pointer to its data member, so one loop covers the types and a
    // swapped field shows up.
    const auto& cases = test::kSettingFields;
    for (const test::SettingField& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        test::FakeSettingsHost host;
        EXPECT_TRUE(SettingsActions::GetValue(host, k.type));
        EXPECT_TRUE(SettingsActions::SetValue(host, k.type, false));
        EXPECT_FALSE(host.data.*k.field);
        EXPECT_FALSE(SettingsActions::GetValue(host, k.type));
        EXPECT_EQ(host.saves, 1);
        // Only its own field moved.
        int off = 0;
        // Counts the fields that are off. The settings start on, so writing false through one type
        // must give exactly 1.
        for (const test::SettingField& other : cases) off += (host.data.*other.field) ? 0 : 1;
        EXPECT_EQ(off, 1);
    }
}

TEST(SettingsActions, QualitySetsThePlatformLevel) {
    test::FakeSettingsHost host;
    SettingsActions::SetValue(host, ESettingType::Quality, false);
    EXPECT_EQ(host.qualityLevel, 0);
    SettingsActions::SetValue(host, ESettingType::Quality, true);
    EXPECT_EQ(host.qualityLevel, 1);
}

TEST(SettingsActions, ATypeOutOfRangeReadsFalseAndChangesNothing) {
    test::FakeSettingsHost host;
    // A cast is the way to get a value that matches none of the setting types.
    const auto bad = static_cast<ESettingType>(7);
    EXPECT_FALSE(SettingsActions::GetValue(host, bad));
    EXPECT_FALSE(SettingsActions::SetValue(host, bad, false));
    EXPECT_EQ(host.saves, 0);
    EXPECT_TRUE(host.data.sfxSettings && host.data.bgmSettings && host.data.qualitySettings &&
                host.data.animationSettings);
}

}  // namespace
}  // namespace zt::game
