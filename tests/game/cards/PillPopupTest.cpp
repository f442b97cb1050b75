// The card popup without a screen: body sizes by length, direction, the empty
// card, and the previous/next buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/CardPlaces.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/cards/PillPopupBuilder.hpp"
#include "game/cards/PillTextSize.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

// Builds the settings that the size tests and the popup fixture share. A body is short below 520
// units, middle from 520 and long from 720, with text sizes 40, 36 and 32. The case tables below
// sit right on these thresholds, so changing a value here means changing them too.
GeneralSettings Sizes() {
    GeneralSettings s;
    s.midPillLength = 520;
    s.longPillLength = 720;
    s.shortPillTextSize = 40;
    s.midPillTextSize = 36;
    s.longPillTextSize = 32;
    return s;
}

TEST(PillTextSize, ThresholdsPickTheSize) {
    const GeneralSettings s = Sizes();
    struct Case {
        std::size_t length;
        std::int32_t size;
    };
    // Both thresholds belong to the larger class: 519 still gives 40 while 520 gives 36, and 719
    // gives 36 while 720 gives 32. Length 0 takes the short size like other short texts, and
    // nothing changes above the last threshold.
    for (const Case c : {Case{0, 40}, Case{519, 40}, Case{520, 36}, Case{719, 36}, Case{720, 32},
                         Case{5000, 32}}) {
        EXPECT_EQ(PillBodyTextSize(c.length, s), c.size) << c.length;
    }
}

TEST(PillTextSize, LengthIsCountedInUtf16Units) {
    struct Case {
        const char* text;
        std::size_t units;
    };
    // The emoji row has five bytes: one unit for the letter and two for the four-byte sequence, so
    // 3. The last two rows differ by one byte: a cut three-byte sequence counts 2, the complete
    // one counts 1.
    for (const Case c : {Case{"", 0}, Case{"abc", 3}, Case{"caff\xC3\xA8", 5},  // è: one unit
                         Case{"\xD8\xB9\xD8\xB1", 2},                           // Arabic letters
                         Case{"a\xF0\x9F\x98\x80", 3},          // an emoji is a surrogate pair
                         Case{"\xFF", 1}, Case{"\xE2\x82", 2},  // broken bytes count one each
                         Case{"\xE2\x82\xAC", 1}}) {
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
    }
}

TEST(CardPlaces, ProjectsIntoTheMapAndRejectsBadRows) {
    // The map's extreme points land on its bounds.
    EXPECT_NEAR(ProjectToMap(47.092, 10.0).y, 50.0f, 0.01f);
    // Latitude is the first argument and longitude the second. Latitudes 35.494 to 47.092 spread
    // over y from -50 to 50, so north is up.
    EXPECT_NEAR(ProjectToMap(35.494, 10.0).y, -50.0f, 0.01f);
    EXPECT_NEAR(ProjectToMap(44.0, 6.627).x, -38.491f, 0.01f);

    const char* header = "Id,Region,Guardian,Type,Location,IsLevelPill,Latitude,Longitude\n";
    CardPlaces places;
    ContentErrors errors;
    // The second row is marked false and has blank coordinates. That is not an error, since the
    // parse succeeds, but the card gets no place to find. Ids are looked up in four-digit form, so
    // the 1 of the text is found as "0001".
    ASSERT_TRUE(CardPlaces::Parse(std::string(header) +
                                      "1,Veneto,Art,Opera,Padova,true,45.4117,11.8795\n"
                                      "2,Veneto,Art,Opera,Nowhere,false,,\n",
                                  "Pills.csv", places, errors));
    EXPECT_TRUE(places.Find("0001").has_value());
    EXPECT_FALSE(places.Find("0002").has_value());

    // Emptied so that the count of one below belongs to the second parse alone. The table is
    // deliberately not reset, because the last check looks for the card left from the first parse.
    errors.clear();
    EXPECT_FALSE(
        CardPlaces::Parse(std::string(header) + "3,Veneto,Art,Opera,Padova,true,north,11.8\n",
                          "Pills.csv", places, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_TRUE(places.Find("0001").has_value()) << "a bad text must leave the table as it was";
}

// Stands in for the sound output and keeps the clips in the order they were asked for. A test can
// then read both which clip was played and how many had been played at a given moment.
class RecordingPlayer final : public SoundPlayer {
public:
    void PlayOneShot(AudioClipEnum clip) override { played.push_back(clip); }
    std::vector<AudioClipEnum> played;
};

// A popup on a canvas without a text shaper: sizes and flags, no glyphs.
class PillPopupFixture : public ::testing::Test {
protected:
    // The popup is built under a canvas node in a scene of `loop`, and the fixture keeps a plain
    // pointer to it. The Configure without arguments runs once here, before a test shows a card
    // through the longer overloads.
    void SetUp() override {
        engine::Node& root = loop.Scenes().CreateScene("Cards").CreateNode("Canvas");
        root.AddComponent<engine::ui::UiCanvas>();
        popup = &BuildPillPopup(root);
        popup->Configure();
    }
    // Fills the localization from a small CSV whose keys end in 0001, the id of `pill`. The bodies
    // are put in quotes as they are, so a comma is fine but a double quote would end the field
    // early. Place and region differ between the languages, which lets a test see which one was
    // used; the title is the same in both.
    void Load(const std::string& body, const std::string& arabicBody = "x") {
        ContentErrors errors;
        const std::string csv =
            "Key,English,Arabic\nPill/Title/0001,Title,Title\n"
            "Pill/Date/0001,1303,1303\nPill/Place/0001,Padua,بادوفا\n"
            "Regions/ZT_Region_Veneto,Veneto,فينيتو\nPill/Body/0001,\"" +
            body + "\",\"" + arabicBody + "\"\n";
        ASSERT_TRUE(localization.LoadFromText(csv, "Localization.csv", errors));
    }
    // Shows the card in the order the tests rely on: first the card and its texts, then size,
    // alignment and linked text. It must be called again after a change of text or language for
    // the labels to be checked against it.
    void Open() {
        popup->Configure(pill, localization, settings);
        popup->SetBodyTextSize();
        popup->SetAlignment();
        popup->SetLinkedText();
    }

    engine::EngineLoop loop;
    engine::Localization localization;
    GeneralSettings settings = Sizes();
    PillData pill{"0001", ERegionType::Veneto, EGuardian::Art, "Opera", "Padova", true};
    PillPopup* popup = nullptr;
};

TEST_F(PillPopupFixture, BodySizeFollowsTheTranslatedLength) {
    struct Case {
        int units;
        float size;
    };
    // "è" is two bytes and one unit: a count in bytes would pick the long size early.
    for (const Case c : {Case{720, 32}, Case{719, 36}, Case{520, 36}, Case{519, 40}}) {
        std::string body;
        // For 519 units the body is 1038 bytes. Counted in bytes it would pass 720 and get size 32
        // instead of the expected 40.
        for (int i = 0; i < c.units; ++i) body += "\xC3\xA8";
        Load(body);
        Open();
        ASSERT_EQ(popup->BodyText(), body);
        for (const auto& label : popup->bodyTexts) {
            EXPECT_EQ(label.Get()->FontSize(), c.size) << c.units << " units";
        }
    }
}

TEST_F(PillPopupFixture, RightToLeftLanguageRightAlignsTheBody) {
    Load("Body", "\xD9\x86\xD8\xB5");
    // Right-to-left comes first on purpose: the second pass then proves that the alignment and the
    // direction flags are put back, not just set once.
    for (const bool rtl : {true, false}) {
        ASSERT_TRUE(localization.SetCurrentLanguage(rtl ? "Arabic" : "English"));
        Open();
        for (const auto& label : popup->bodyTexts) {
            EXPECT_EQ(label.Get()->Horizontal(), rtl ? engine::ui::HorizontalAlign::Right
                                                     : engine::ui::HorizontalAlign::Justified);
        }
        EXPECT_EQ(popup->bodyLinkedText.Get()->IsRightToLeft(), rtl);
        EXPECT_EQ(popup->titleText.Get()->IsRightToLeft(), rtl);
        // Region and place are in the reader's language and script.
        EXPECT_EQ(popup->locationNameText.Get()->IsRightToLeft(), rtl);
        EXPECT_EQ(popup->locationNameText.Get()->Text(), rtl ? "بادوفا" : "Padua");
        EXPECT_EQ(popup->regionNameText.Get()->Text(), rtl ? "فينيتو" : "Veneto");
    }
}

TEST_F(PillPopupFixture, EmptyCardIsLoggedAndSaysThereIsNoCard) {
    Load("Body");
    // A full card is shown first, so the empty texts and the disabled picture checked below must
    // come from clearing it.
    Open();
    std::vector<std::string> errors;
    // The sink is installed after the full card was opened, and it keeps errors only, so the
    // single entry expected below comes from showing the empty card.
    ScopedLogSink sink([&errors](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    // An empty card cannot tell its own region and guardian, so this overload is given them
    // separately.
    popup->Configure(PillData{}, ERegionType::Lazio, EGuardian::Food, localization, settings);
    popup->SetBodyTextSize();
    popup->SetAlignment();
    popup->SetLinkedText();
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 and finding 0 means "starts with". The rest of the
    // message is left open.
    EXPECT_EQ(errors[0].rfind("Missing Pill Data for ", 0), 0u) << errors[0];
    // Nothing of the card shown before stays on it.
    EXPECT_EQ(popup->titleText.Get()->Text(), localization.Translate(UiKey::CardNone));
    EXPECT_EQ(popup->BodyText(), "");
    EXPECT_EQ(popup->dateText.Get()->Text(), "");
    EXPECT_FALSE(popup->pillImage.Get()->Enabled());
    EXPECT_TRUE(popup->GetPillData().id.empty()) << "the card shown is the one given";
}

TEST_F(PillPopupFixture, StepButtonsPlayTheTapBeforeTheSubscriber) {
    RecordingPlayer player;
    popup->sounds = &player;
    std::vector<std::string> order;
    // The subscriber notes how many sounds had been played when it ran. "prev after 1" means the
    // tap came first; had the event been raised first, it would read "prev after 0".
    auto prev = popup->onPrevPillButtonClicked.Subscribe(
        [&] { order.push_back("prev after " + std::to_string(player.played.size())); });
    popup->SelectPrevPill();
    popup->SelectNextPill();  // no subscriber: only the sound
    ASSERT_EQ(player.played.size(), 2u);
    EXPECT_EQ(player.played[0], AudioClipEnum::TAP_GENERIC);
    EXPECT_EQ(order, std::vector<std::string>{"prev after 1"});
}

}  // namespace
}  // namespace zt::game
