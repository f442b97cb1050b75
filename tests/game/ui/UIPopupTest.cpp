/*
 * Exercises the button handling of UIPopup through a small subclass. Build() puts the popup
 * together inside an instantiate callback, so its buttons and sound player are in place when it
 * wakes and connects its handlers. Tests then invoke onClick directly, with no touch input
 * involved, and look at visibility, the events raised and the taps played. Closing hides the popup
 * and then raises its event, while confirming only raises one.
 */
#include "game/ui/UIPopup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RecordingSoundPlayer.hpp"
#include "UiFrameworkFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ShowHideAnimation.hpp"

namespace zt::game {
namespace {

// A popup of the game's own kind: filled by Configure, then shown.
class NoticePopup final : public UIPopup {
public:
    void Configure(std::string text) { shownText = std::move(text); }
    std::string shownText;
    // Counts the calls that arrive through the virtual Hide, which shows whether the close button
    // goes through a subclass's override.
    int hides = 0;
    using UIPopup::Hide;
    // Declaring this overload would hide the base's others by name; the using declaration above
    // keeps Hide() without arguments callable.
    void Hide(Callback onComplete) override {
        ++hides;
        UIPopup::Hide(std::move(onComplete));
    }
};

class UIPopupTest : public test::UiFrameworkFixture {
protected:
    // close and confirm are assigned only when the matching flag is set. After a Build() without a
    // button, the member still holds whatever an earlier call left there.
    NoticePopup& Build(bool withClose, bool withConfirm, bool animated) {
        // The builder sets the buttons before the popup wakes.
        engine::Node& n = canvasNode->Instantiate(
            [&](engine::Node& popupNode) {
                engine::ui::RectTransform::Of(popupNode).Place({0.5f, 0.5f}, {0, 0}, {400, 300});
                popupNode.AddComponent<engine::ui::Image>();
                if (animated) {
                    engine::ui::ShowHideSettings s;
                    s.showSeconds = 0.25f;
                    s.hideSeconds = 0.25f;
                    popupNode.AddComponent<engine::ui::ShowHideAnimation>(s);
                }
                auto& popup = popupNode.AddComponent<NoticePopup>();
                popup.sounds = &player;
                if (withClose) {
                    engine::Node& b = Box(popupNode, "Close", {50, 50}, {80, 80});
                    b.AddComponent<engine::ui::Image>();
                    close = &b.AddComponent<engine::ui::Button>();
                    // The popup gets a handle and not a raw pointer, as button and popup can be
                    // destroyed independently.
                    popup.closeButton = engine::MakeHandle(close);
                }
                if (withConfirm) {
                    engine::Node& b = Box(popupNode, "Ok", {200, 250}, {160, 80});
                    b.AddComponent<engine::ui::Image>();
                    confirm = &b.AddComponent<engine::ui::Button>();
                    popup.confirmButton = engine::MakeHandle(confirm);
                }
            },
            "Notice");
        return *n.GetComponent<NoticePopup>();
    }

    test::RecordingSoundPlayer player;
    engine::ui::Button* close = nullptr;
    engine::ui::Button* confirm = nullptr;
};

TEST_F(UIPopupTest, ConfigureThenShowThenCloseHidesAndTellsAfterwards) {
    NoticePopup& popup = Build(true, true, true);
    popup.Configure("Hello");
    popup.Show();
    // Two frames play the 0.25 s clip and the third sees its end, so the popup is fully shown
    // before it is closed.
    Frames(3);
    EXPECT_EQ(popup.shownText, "Hello");
    EXPECT_EQ(popup.GetCanvasGroup().Alpha(), 1.0f);

    // Starts as true so that the later false can only come from the subscriber.
    bool visibleWhenTold = true;
    int told = 0;
    engine::Connection c = popup.onCloseButtonPressed.Subscribe([&] {
        ++told;
        visibleWhenTold = popup.IsVisible();
    });
    close->onClick.Invoke();
    // The event arrives within the click, long before the clip has ended. At that moment
    // IsVisible() is already false although alpha has yet to fall, so subscribers must not take
    // the popup for gone from the screen.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(visibleWhenTold);  // the hide had started
    EXPECT_EQ(popup.hides, 1);      // through the popup's own Hide
    EXPECT_EQ(player.played, std::vector<AudioClipEnum>{AudioClipEnum::TAP_GENERIC});
    // The hide clip takes its own three frames to bring alpha down to 0.
    Frames(3);
    EXPECT_EQ(popup.GetCanvasGroup().Alpha(), 0.0f);
}

TEST_F(UIPopupTest, ConfirmTellsAndStaysOpen) {
    NoticePopup& popup = Build(true, true, false);
    popup.Show();
    int confirmed = 0;
    engine::Connection c = popup.onConfirmButtonPressed.Subscribe([&] { ++confirmed; });
    // Confirming leaves closing to the subscriber: the tap plays and the event is raised, but
    // Hide() is not called.
    confirm->onClick.Invoke();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_EQ(popup.hides, 0);
    EXPECT_EQ(player.played, std::vector<AudioClipEnum>{AudioClipEnum::TAP_GENERIC});
}

TEST_F(UIPopupTest, MissingButtonsHaveNoHandlerAndAButtonOutlivingThePopupIsHarmless) {
    NoticePopup& bare = Build(false, false, false);
    bare.Show();
    // Uses the overload without arguments on a popup that has no buttons, so waking and hiding
    // must both cope with empty handles.
    bare.Hide();
    EXPECT_FALSE(bare.IsVisible());

    NoticePopup& popup = Build(true, false, false);
    // Kept as a raw pointer because the button is to outlive the popup that holds its handle.
    engine::ui::Button* button = close;
    // Move the button out, then destroy the popup: the click reaches nothing.
    button->GetNode().SetParent(canvasNode);
    popup.GetNode().Destroy();
    // Lets the destruction finish before the click, so the handler would have to reach a popup
    // that is gone.
    Frames(1);
    button->onClick.Invoke();
    EXPECT_TRUE(player.played.empty());
}

TEST_F(UIPopupTest, WithoutASoundPlayerTheTapIsSilent) {
    NoticePopup& popup = Build(true, false, false);
    // Cleared after the popup has woken and still respected, so the player is looked up at the
    // tap. The close itself must go on as usual.
    popup.sounds = nullptr;
    popup.Show();
    close->onClick.Invoke();
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_TRUE(player.played.empty());
}

}  // namespace
}  // namespace zt::game
