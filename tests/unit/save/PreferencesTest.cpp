/*
 * Checks the Preferences key-value store by setting values through one object and reading them
 * back through another on the same folder, so that the answer has to come from Preferences.json.
 * Setters write the file at once and report success, with the reason for a failure in LastError.
 * Values that JSON cannot hold are refused outright, whereas a failed disk write still leaves the
 * value readable in memory. On loading, a file that does not parse to an object is set aside
 * whole, while a single unusable entry is merely skipped.
 */
#include "rules/save/Preferences.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <regex>

#include <gtest/gtest.h>

#include "save/SaveTestUtil.hpp"

namespace zt::game {
namespace {

using savetest::Exists;
using savetest::kReadOnly;
using savetest::ListDir;
using savetest::ReadAll;
using savetest::TempDir;
using savetest::WriteAll;

TEST(Preferences, DefaultsWhenEmpty) {
    TempDir dir;
    Preferences p(dir.path);
    EXPECT_FALSE(p.HasKey(PreferenceKeys::Disclaimer));
    EXPECT_EQ(p.GetInt(PreferenceKeys::Disclaimer), 0);
    EXPECT_EQ(p.GetInt("x", -3), -3);
    EXPECT_EQ(p.GetFloat("x", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("x", "d"), "d");
    EXPECT_TRUE(ListDir(dir.path).empty());  // reading writes nothing
    EXPECT_EQ(PreferenceKeys::Disclaimer, "Disclaimer");
}

TEST(Preferences, ValuesSurviveARestartWithTheirTypes) {
    TempDir dir;
    {
        Preferences p(dir.path);
        EXPECT_TRUE(p.SetInt("Disclaimer", 1));
        EXPECT_TRUE(p.SetInt("min", std::numeric_limits<std::int32_t>::min()));
        // 0.1f has no exact decimal form of this length, so the file must carry enough digits for
        // the same float to come back; the check below compares exactly.
        EXPECT_TRUE(p.SetFloat("volume", 0.1f));
        // A whole number must still be stored as a float: read back as an integer, GetInt("whole",
        // 7) below would give 2 instead of the fallback.
        EXPECT_TRUE(p.SetFloat("whole", 2.0f));
        EXPECT_TRUE(p.SetFloat("big", std::numeric_limits<float>::max()));
        EXPECT_TRUE(p.SetString("name", "Zoë \"quoted\"\n"));
        EXPECT_TRUE(p.SetString("", "empty key"));
        EXPECT_TRUE(p.LastError().empty());
    }
    // The first object is gone by now, so these values can only come from disk.
    Preferences p(dir.path);
    EXPECT_EQ(p.GetInt("Disclaimer"), 1);
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(p.GetFloat("volume"), 0.1f);
    EXPECT_EQ(p.GetFloat("whole"), 2.0f);
    EXPECT_EQ(p.GetInt("whole", 7), 7);  // a float is not an int
    EXPECT_EQ(p.GetFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(p.GetString("name"), "Zoë \"quoted\"\n");
    EXPECT_EQ(p.GetString(""), "empty key");
    // A getter of the wrong type returns the caller's fallback and does not convert.
    EXPECT_EQ(p.GetString("Disclaimer", "no"), "no");
    EXPECT_EQ(p.GetFloat("name", 3.0f), 3.0f);
    EXPECT_TRUE(p.KeptAs().empty());
}

TEST(Preferences, SetReplacesAndDeleteRemovesOnDisk) {
    TempDir dir;
    Preferences p(dir.path);
    ASSERT_TRUE(p.SetInt("a", 1));
    ASSERT_TRUE(p.SetString("a", "now text"));
    ASSERT_TRUE(p.SetInt("b", 2));
    // Setting "a" as text replaces the integer rather than adding a second entry, and the exact
    // compare also fixes the compact layout.
    EXPECT_EQ(ReadAll(p.FilePath()), R"({"a":"now text","b":2})");
    EXPECT_TRUE(p.DeleteKey("a"));
    // Deleting an absent key counts as success.
    EXPECT_TRUE(p.DeleteKey("never there"));
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(Preferences(dir.path).HasKey("a"), false);
    EXPECT_EQ(Preferences(dir.path).GetInt("b"), 2);
    // Preferences are written without a backup, so no ".bak" may show after several writes.
    EXPECT_EQ(ListDir(dir.path), std::vector<std::string>{"Preferences.json"});
}

TEST(Preferences, RejectsValuesTheFileCannotHold) {
    TempDir dir;
    Preferences p(dir.path);
    // JSON has no form for NaN or infinity, and its text must be UTF-8. 0xFF never occurs in
    // UTF-8, and C0 AF is an overlong "/", tried here as a key. A refused value must reach neither
    // memory nor disk.
    EXPECT_FALSE(p.SetFloat("f", std::nanf("")));
    EXPECT_FALSE(p.SetFloat("f", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(p.SetString("s", "\xff"));
    EXPECT_FALSE(p.SetInt("\xc0\xaf", 1));
    EXPECT_FALSE(p.LastError().empty());
    EXPECT_FALSE(p.HasKey("f"));
    EXPECT_FALSE(p.HasKey("s"));
    EXPECT_TRUE(ListDir(dir.path).empty());
}

TEST(Preferences, CreatesTheFolderOnFirstSet) {
    TempDir dir;
    Preferences p(dir / "a/b/Zentaro");
    ASSERT_TRUE(p.SetInt(PreferenceKeys::Disclaimer, 1)) << p.LastError();
    EXPECT_TRUE(Exists(dir / "a/b/Zentaro/Preferences.json"));
}

TEST(Preferences, DamagedFileIsKeptAsideAndIgnored) {
    // Each text fails as a whole: empty, not JSON, an array or string at the top level, cut short,
    // or followed by extra text. The last holds a valid {"a":1}, yet "a" must not be taken from
    // it.
    const char* damaged[] = {"", "not json", "[1,2]", "{\"a\":", "\"text\"", "{\"a\":1} extra"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TempDir dir;
        WriteAll(dir / "Preferences.json", text);
        Preferences p(dir.path);
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_TRUE(std::regex_match(
            p.KeptAs(), std::regex(".*/Preferences\\.json\\.corrupt-\\d{8}T\\d{6}Z(-\\d+)?")))
            << p.KeptAs();
        EXPECT_EQ(ReadAll(p.KeptAs()), text);
        EXPECT_TRUE(p.SetInt("a", 1));
        EXPECT_EQ(Preferences(dir.path).GetInt("a"), 1);
    }
}

TEST(Preferences, UnusableEntriesAreSkippedNotFatal) {
    TempDir dir;
    // These entries parse but fit no stored type: 99999999999 exceeds the 32-bit maximum of
    // 2147483647, 18446744073709551615 is 2^64-1, and 1e300 is beyond the largest float, about
    // 3.4e38. The file itself is sound, so it is not set aside.
    WriteAll(
        dir / "Preferences.json",
        R"({"ok":3,"bool":true,"null":null,"arr":[1],"obj":{},"huge":99999999999,"huger":18446744073709551615,)"
        R"("hugeFloat":1e300,"neg":-5,"f":-0.25,"s":"x"})");
    Preferences p(dir.path);
    EXPECT_TRUE(p.KeptAs().empty());
    EXPECT_EQ(p.GetInt("ok"), 3);
    EXPECT_EQ(p.GetInt("neg"), -5);
    EXPECT_EQ(p.GetFloat("f"), -0.25f);
    EXPECT_EQ(p.GetString("s"), "x");
    for (const char* key : {"bool", "null", "arr", "obj", "huge", "huger", "hugeFloat"}) {
        EXPECT_FALSE(p.HasKey(key)) << key;
    }
}

TEST(Preferences, WriteFailureKeepsTheValueForThisRun) {
    TempDir dir;
    WriteAll(dir / "file", "x");
    Preferences p(dir / "file");  // the folder is a file: nothing can be stored
    EXPECT_FALSE(p.SetInt("Disclaimer", 1));
    EXPECT_FALSE(p.LastError().empty());
    EXPECT_EQ(p.GetInt("Disclaimer"), 1);
}

TEST(Preferences, AnUnchangedValueIsNotWrittenAgainUnlessTheLastWriteFailed) {
    TempDir dir;
    Preferences p(dir.path);
    ASSERT_TRUE(p.SetInt("w", 540));
    // Changes the file behind the object's back. Setting 540 again must leave the marker alone,
    // while 600 must overwrite it.
    WriteAll(dir / "Preferences.json", "{\"marker\":1}");  // a rewrite would replace it
    EXPECT_TRUE(p.SetInt("w", 540));
    EXPECT_EQ(ReadAll(dir / "Preferences.json"), "{\"marker\":1}");
    EXPECT_TRUE(p.SetInt("w", 600));
    EXPECT_EQ(Preferences(dir.path).GetInt("w"), 600);

    for (const auto& [error, reason] : kReadOnly) {
        {
            const testsupport::ReadOnlyFolder readOnly(dir.path, error);
            // Memory now holds 700 but the file does not. Comparing with memory alone would skip
            // the retry below, so the failed write has to be remembered.
            EXPECT_FALSE(p.SetInt("w", 700));
        }
        EXPECT_TRUE(p.SetInt("w", 700));  // the same value, but the file never got it
        EXPECT_EQ(Preferences(dir.path).GetInt("w"), 700) << reason;
        // Back to 600, so that 700 is a change again in the next round and reaches the refusing
        // folder.
        p.SetInt("w", 600);
    }
}

TEST(Preferences, ReadOnlyFolderReportsTheError) {
    for (const auto& [error, reason] : kReadOnly) {
        TempDir dir;
        Preferences p(dir.path);
        bool ok = true;
        {
            const testsupport::ReadOnlyFolder readOnly(dir.path, error);
            ok = p.SetInt("a", 1);
        }
        EXPECT_FALSE(ok);
        EXPECT_NE(p.LastError().find(reason), std::string::npos) << p.LastError();
        EXPECT_EQ(p.GetInt("a"), 1);  // kept for this run
        EXPECT_FALSE(Exists(dir / "Preferences.json"));
    }
}

}  // namespace
}  // namespace zt::game
