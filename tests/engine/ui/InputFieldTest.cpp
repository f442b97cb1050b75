// The one-line text field: who gets typed text and keys, and what it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiRegistry.hpp"

namespace zt::engine::ui {
namespace {

// Drives a one-line text field with whole input frames and single keys and checks what it stores,
// shows and submits. The field listens only while active, which starts with a tap or Activate()
// and ends with Deactivate(), a cancel or its node being switched off. While it listens it takes
// over the shared key and text slots in the loop's UiRegistry, and hands the key slot back to its
// earlier holder when it stops.
class InputFieldTest : public test::UiFixture {
protected:
    InputFieldTest() : events(loop) {
        Node& n = Box(CanvasNode(), "Field", {300, 300}, {400, 100});
        ImageOn(n);
        field = &n.AddComponent<InputField>();
        Node& text = Box(n, "Text", {200, 50}, {400, 100});
        label = &text.AddComponent<Label>();
        field->SetLabel(label);
        field->onSubmit.SubscribeForever([this](const std::string& s) { submitted.push_back(s); });
    }
    // Text and keys travel in one frame, as from a real keyboard, and the field applies the text
    // first: "caffè" with a Backspace leaves "caff".
    void Type(const std::string& text, std::vector<std::string> keys = {}) {
        InputFrame frame;
        frame.text = text;
        for (auto& k : keys) frame.keys.push_back({k, true});
        events.Process(frame);
    }
    EventSystem events;
    InputField* field = nullptr;
    Label* label = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, TypingReachesItOnlyAfterAClickAndShowsACaret) {
    Type("ignored");
    EXPECT_EQ(field->Text(), "");
    Tap(events, {300, 300});
    EXPECT_TRUE(field->IsActive());
    Type("VIA");
    Type("GGIO");
    EXPECT_EQ(field->Text(), "VIAGGIO");
    // The caret is only in the label. Text() never contains it, so nothing submitted or saved from
    // the field picks it up.
    EXPECT_EQ(label->Text(), "VIAGGIO|");
    field->Deactivate();
    EXPECT_EQ(label->Text(), "VIAGGIO");
    Type("X");
    EXPECT_EQ(field->Text(), "VIAGGIO") << "no longer listening";
}

TEST_F(InputFieldTest, BackspaceTakesAWholeCharacterAndReturnSubmits) {
    field->Activate();
    // Typed before the same frame's keys: the Backspace takes the new "é".
    Type("caffè", {"Backspace"});
    EXPECT_EQ(field->Text(), "caff");
    Type("\xD9\x85", {"Backspace"});  // an Arabic letter: two bytes, one character
    EXPECT_EQ(field->Text(), "caff");
    // The Return in the same frame must submit text that already includes the "!", with the tab
    // and the line break dropped.
    Type("\t\n!", {"Return"});
    EXPECT_EQ(field->Text(), "caff!") << "control characters are left out";
    EXPECT_EQ(submitted, std::vector<std::string>{"caff!"});
}

TEST_F(InputFieldTest, KeysAreKeptFromTheInterfaceWhileItListensAndGivenBackAfter) {
    int clicks = 0;
    // Placed right below the field, so a Down that leaked through would focus it and the Return
    // after it would click it.
    Node& n = Box(CanvasNode(), "Button", {300, 600}, {200, 100});
    ImageOn(n);
    n.AddComponent<Button>().onClick.SubscribeForever([&clicks] { ++clicks; });
    bool boardSawKey = false;
    UiRegistry& ui = loop.Ui();
    ui.keyTaker = [&boardSawKey](std::string_view) {
        boardSawKey = true;
        return false;
    };
    // The owner marks whose taker is installed, so the test can later see that this one was put
    // back.
    ui.keyTakerOwner = &boardSawKey;

    field->Activate();
    events.ProcessKey("Down");
    events.ProcessKey("Return");
    EXPECT_FALSE(boardSawKey);
    EXPECT_EQ(clicks, 0) << "an arrow must not move the focus to the button";
    // Escape still reaches whoever closes the popup.
    bool back = false;
    events.onBack.SubscribeForever([&back] { back = true; });
    events.ProcessKey("Escape");
    EXPECT_TRUE(back);

    // A field that cancels on Escape keeps it and lets go of the keyboard.
    back = false;
    int cancels = 0;
    field->cancelOnEscape = true;
    field->onCancel.SubscribeForever([&cancels] { ++cancels; });
    events.ProcessKey("Escape");
    EXPECT_FALSE(back);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(field->IsActive());
    // The cancel ended the session, so the field must be active again for the next step to have
    // something to switch off.
    field->Activate();

    // Hiding the node has to end listening just as Deactivate() does, or a field nobody sees would
    // go on swallowing keys.
    field->GetNode().SetActive(false);
    EXPECT_FALSE(field->IsActive());
    EXPECT_EQ(ui.keyTakerOwner, &boardSawKey) << "the earlier taker is back";
    EXPECT_FALSE(static_cast<bool>(ui.textTaker));
    events.ProcessKey("Left");
    EXPECT_TRUE(boardSawKey);
}

TEST_F(InputFieldTest, TheLimitCutsOnACharacterBoundary) {
    // The limit counts bytes but never splits a character: "ab" and one "è" take 4 bytes, and a
    // second "è" would make 6, so it is dropped whole.
    field->SetCharacterLimit(5);
    field->Activate();
    Type("ab\xC3\xA8\xC3\xA8");  // a b è è: six bytes
    EXPECT_EQ(field->Text(), "ab\xC3\xA8");
    // The limit holds for text set from code as well as for typing.
    field->SetText("abcdefgh");
    EXPECT_EQ(field->Text(), "abcde");
}

}  // namespace
}  // namespace zt::engine::ui
