/*
 * Checks that a settings toggle, the player record, the audio channels and the toggle's animation
 * agree. The tests share one path: Open() wires a host to the fixture's audio and sound player,
 * builds and shows the popup, and a test then flips the engine toggle as a click would. Opening
 * re-applies the stored values silently and lands in the "Auto" animation states, whereas a
 * player's change plays a tap and lands in "On" or "Off". The last test leaves the host out
 * altogether.
 */
#include "game/ui/SettingsToggle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSoundPlayer.hpp"
#include "SettingsTestKit.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/audio/AudioSource.hpp"
#include "game/ui/SettingsPopup.hpp"
#include "game/ui/SettingsPopupBuilder.hpp"

namespace zt::game {
namespace {

using Ch = MusicChannelTypeEnum;

class SettingsToggleTest : public test::SettingsFixture {
protected:
    // The host's pointers are set before the popup is built on it, because showing the popup
    // already applies the stored settings through them. The closing frame lets the animators enter
    // their first states. The sound player belongs to the fixture, so its list of played clips
    // carries over from one Open() to the next.
    SettingsPopup& Open(test::FakeSettingsHost& host) {
        host.audio = audio;
        host.sounds = &player;
        SettingsPopup& popup = BuildSettingsPopup(*canvasNode, &host);
        popup.Configure();
        popup.Show();
        Frames(1);
        return popup;
    }
    static SettingsToggle& Toggle(SettingsPopup& popup, ESettingType type) {
        for (const auto& t : popup.toggles) {
            if (t->settingsType == type) return *t.Get();
        }
        // The result is a reference, so a missing toggle cannot be reported as null; the exception
        // makes the test fail instead.
        throw std::logic_error("no toggle");
    }
    static std::string State(SettingsToggle& t) {
        return std::string(t.animator->GetAnimator().GetCurrentStateInfo().name);
    }

    test::RecordingSoundPlayer player;
};

TEST_F(SettingsToggleTest, OpeningReappliesEveryToggleAndSavesOncePerToggle) {
    test::FakeSettingsHost host;
    host.data.bgmSettings = false;
    host.data.qualitySettings = false;
    SettingsPopup& popup = Open(host);
    // Four toggles re-apply themselves with one save each. Opening the popup a second time below
    // brings the total to 4 + 4 = 8.
    EXPECT_EQ(host.saves, 4);
    EXPECT_EQ(host.qualityLevel, 0);
    EXPECT_FLOAT_EQ(audio->GetMusicChannelVolume(Ch::Music), 0.0f);
    EXPECT_FLOAT_EQ(audio->GetMusicChannelVolume(Ch::SFX2), 1.0f);
    EXPECT_EQ(State(Toggle(popup, ESettingType::Music)), "OffAuto");
    EXPECT_EQ(State(Toggle(popup, ESettingType::Effects)), "OnAuto");
    EXPECT_FALSE(Toggle(popup, ESettingType::Music).toggleComponent->IsOn());
    EXPECT_TRUE(player.played.empty());  // re-applying is silent

    // Toggles re-apply when they are enabled, so the popup has to be switched off first for Show()
    // to enable them again.
    popup.GetNode().SetActive(false);
    popup.Show();
    Frames(1);
    EXPECT_EQ(host.saves, 8);
}

// Each option switched off by the player is applied, saved, and found again by a
// new record loaded from the same folder, whose toggle then starts off.
TEST_F(SettingsToggleTest, EachOptionSurvivesARestart) {
    const auto& cases = test::kSettingFields;
    for (const test::SettingField& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        // One folder per option, so a file saved for an earlier option cannot decide the result of
        // this one.
        const std::string folder = Folder();
        {
            test::FakeSettingsHost host(folder);
            SettingsPopup& popup = Open(host);
            SettingsToggle& toggle = Toggle(popup, k.type);
            // Opening has already saved, so the click's single save is measured from here and not
            // from zero.
            const int before = host.saves;
            toggle.toggleComponent->SetIsOn(false);  // as a click does
            EXPECT_FALSE(host.data.*k.field);
            EXPECT_FALSE(toggle.IsOn());
            EXPECT_EQ(host.saves, before + 1);
            Frames(1);
            EXPECT_EQ(State(toggle), "Off");
            // The popup was built with the host's address, so it is destroyed, and a frame run,
            // before the host leaves this scope.
            popup.GetNode().Destroy();
            Frames(1);
        }
        test::FakeSettingsHost restarted(folder);
        EXPECT_TRUE(restarted.data.*k.field);  // construction default
        restarted.LoadFromFolder();
        EXPECT_FALSE(restarted.data.*k.field);
        SettingsPopup& popup = Open(restarted);
        SettingsToggle& toggle = Toggle(popup, k.type);
        EXPECT_FALSE(toggle.IsOn());
        EXPECT_FALSE(toggle.toggleComponent->IsOn());
        // The "Auto" state shows that the off position came from re-applying the loaded record and
        // not from a click.
        EXPECT_EQ(State(toggle), "OffAuto");
        // The other three fields must still be true, which catches a toggle wired to the wrong
        // field or a save that mixes them up.
        for (const test::SettingField& other : cases) {
            if (other.type != k.type) {
                EXPECT_TRUE(restarted.data.*other.field);
            }
        }
        popup.GetNode().Destroy();
        Frames(1);
    }
}

TEST_F(SettingsToggleTest, APlayerChangeTapsAndFiresTheNonAutoTrigger) {
    test::FakeSettingsHost host;
    SettingsPopup& popup = Open(host);
    SettingsToggle& toggle = Toggle(popup, ESettingType::Animation);
    std::vector<bool> heard;
    // Subscribed after Open(), so that only the two changes made below are recorded.
    engine::Connection c = host.animationChanged.Subscribe([&](bool v) { heard.push_back(v); });
    toggle.toggleComponent->SetIsOn(false);
    // The animator takes its trigger during a frame; without one between the two changes the "Off"
    // state could not be observed.
    Frames(1);
    EXPECT_EQ(State(toggle), "Off");
    toggle.toggleComponent->SetIsOn(true);
    Frames(1);
    EXPECT_EQ(State(toggle), "On");
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(player.played,
              (std::vector<AudioClipEnum>{AudioClipEnum::TAP_GENERIC, AudioClipEnum::TAP_GENERIC}));
}

TEST_F(SettingsToggleTest, MusicOffFadesTheMusicInsteadOfStoppingIt) {
    test::FakeSettingsHost host;
    SettingsPopup& popup = Open(host);
    audio->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    Frames(2);
    AudioSource* music = audio->GetChannel(Ch::Music)->Current();
    ASSERT_NE(music, nullptr);
    // A handle tests false once its source is destroyed, where the raw pointer would dangle; the
    // check after the fade relies on that.
    const engine::Handle<AudioSource> source = engine::MakeHandle(music);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);

    Toggle(popup, ESettingType::Music).toggleComponent->SetIsOn(false);
    // The channel's volume drops at once, while the volume of the playing source follows over
    // several frames.
    EXPECT_FLOAT_EQ(audio->GetMusicChannelVolume(Ch::Music), 0.0f);
    EXPECT_FALSE(host.data.bgmSettings);
    Frames(2);
    ASSERT_TRUE(source);  // the same piece, still playing
    EXPECT_EQ(audio->GetChannel(Ch::Music)->Current(), source.Get());
    EXPECT_TRUE(audio->IsPlayingMusic(Ch::Music));
    // After two frames, 0.25 s, the volume lies strictly between 0 and 1, so neither a jump to
    // silence nor an unchanged volume passes. Two more frames must lower it further.
    const float fading = source->Volume();
    EXPECT_LT(fading, 1.0f);
    EXPECT_GT(fading, 0.0f);
    Frames(2);
    EXPECT_LT(source->Volume(), fading);
}

TEST_F(SettingsToggleTest, EffectsOffSilencesTheThreeEffectChannelsAndTheAmbience) {
    test::FakeSettingsHost host;
    SettingsPopup& popup = Open(host);
    Toggle(popup, ESettingType::Effects).toggleComponent->SetIsOn(false);
    for (Ch c : {Ch::SFX1, Ch::SFX2, Ch::SFX3, Ch::Ambient}) {
        EXPECT_FLOAT_EQ(audio->GetMusicChannelVolume(c), 0.0f) << static_cast<int>(c);
    }
    // Music has its own option and must keep its full volume.
    EXPECT_FLOAT_EQ(audio->GetMusicChannelVolume(Ch::Music), 1.0f);
    EXPECT_FALSE(host.data.sfxSettings);
}

TEST_F(SettingsToggleTest, WithoutAHostItReadsOffAndNeverCrashes) {
    engine::ui::Toggle* made = nullptr;
    // The builder callback runs before the new components wake, so the toggle is already on and
    // linked when SettingsToggle first looks at it. Starting on matters: the later reading of off
    // is then a real change and not a leftover default.
    engine::Node& n = canvasNode->Instantiate(
        [&](engine::Node& node) {
            made = &node.AddComponent<engine::ui::Toggle>();
            made->SetIsOnWithoutNotify(true);
            node.AddComponent<SettingsToggle>().toggleComponent = engine::MakeHandle(made);
        },
        "Loose");
    engine::ui::Toggle& t = *made;
    SettingsToggle& toggle = *n.GetComponent<SettingsToggle>();
    Frames(1);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(t.IsOn());
    // With no record to write to, the toggle still follows the player's change.
    t.SetIsOn(true);
    EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
}  // namespace zt::game
