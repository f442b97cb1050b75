/*
 * Checks how a locale name turns into an English language name, and which environment variable
 * supplies that name when none is passed in. The environment tests change process-wide variables
 * through a scoped guard, so each block restores the old values before the next one starts. The
 * last test checks that requests to open a URL or folder are kept in lists that can be read back.
 */
#include "platform/headless/HeadlessSystemInfo.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zt::platform {
namespace {

TEST(HeadlessSystemInfo, LocaleNamesMapToEnglishLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The table covers both separators ("_" and "-"), suffixes after "." and "@", and letter case.
    // For Chinese the region decides the script, and a bare "zh" stays neutral. The C and POSIX
    // locales and an empty name count as English, while an unknown code gives "Unknown".
    const Case cases[] = {
        {"it_IT.UTF-8", "Italian"},
        {"it", "Italian"},
        {"en_US.UTF-8", "English"},
        {"en_GB", "English"},
        {"ar_EG.UTF-8", "Arabic"},
        {"de_DE@euro", "German"},
        {"pt-BR", "Portuguese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS", "SerboCroatian"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"", "English"},
        {"xx_YY", "Unknown"},
        {"IT_it", "Italian"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeadlessSystemInfo::LanguageFromLocale(c.locale), c.language) << c.locale;
        EXPECT_EQ(HeadlessSystemInfo(c.locale).SystemLanguage(), c.language) << c.locale;
    }
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied before the variable is changed, because the pointer from getenv may
        // stop being valid after setenv. The optional keeps "was not set" apart from "was set to
        // an empty string".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a bare pointer and used again in the destructor, so the name must outlive the guard;
    // the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(HeadlessSystemInfo, EnvironmentPrecedenceIsAllThenMessagesThenLang) {
    {
        ScopedEnv all("LC_ALL", "ar_SA.UTF-8"), messages("LC_MESSAGES", "it_IT"),
            lang("LANG", "en_US");
        EXPECT_EQ(HeadlessSystemInfo().SystemLanguage(), "Arabic");
    }
    {
        // An empty LC_ALL counts as not set, so the lookup moves on to LC_MESSAGES.
        ScopedEnv all("LC_ALL", ""), messages("LC_MESSAGES", "it_IT"), lang("LANG", "en_US");
        EXPECT_EQ(HeadlessSystemInfo().SystemLanguage(), "Italian");
    }
    {
        ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr),
            lang("LANG", "fr_FR.UTF-8");
        EXPECT_EQ(HeadlessSystemInfo().SystemLanguage(), "French");
    }
}

TEST(HeadlessSystemInfo, OpenRequestsAreRecordedOnly) {
    HeadlessSystemInfo info("en");
    EXPECT_TRUE(info.OpenUrl("https://example.org/credits"));
    EXPECT_TRUE(info.OpenFolder("/tmp/saves"));
    ASSERT_EQ(info.OpenedUrls().size(), 1u);
    EXPECT_EQ(info.OpenedUrls()[0], "https://example.org/credits");
    ASSERT_EQ(info.OpenedFolders().size(), 1u);
    EXPECT_EQ(info.OpenedFolders()[0], "/tmp/saves");
    // What a desktop would refuse is not recorded as opened either.
    EXPECT_FALSE(info.OpenUrl("javascript:alert(1)"));
    EXPECT_EQ(info.OpenedUrls().size(), 1u);
}

}  // namespace
}  // namespace zt::platform
