/*
 * Checks a text field from key presses down to the text it holds and shows. A small scene is built
 * for each test: a tap focuses the field, typed text and keys go through the harness, and the
 * value changes are logged in order. Text can come from the user, who is bound by focus, filters
 * and the read-only flag, or from code, which needs no focus. Caret, selection and character limit
 * count characters, not bytes. The last tests queue raw events to control what arrives within one
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "base/engine/ui/InputField.h"
#include "support/Harness.h"

namespace pipfold::test {
namespace {

using engine::GameObject;
using engine::InputField;
using engine::KeyCode;

// A field at (100, 100, 600, 100) with a text and a placeholder, as the card form has.
struct FieldScene {
    // Declared first, so the harness exists before the constructor builds the scene and goes away
    // last. The pointers below belong to the scene and are not deleted here.
    Harness h;
    InputField* field = nullptr;
    engine::Text* shown = nullptr;
    GameObject* placeholder = nullptr;
    std::vector<std::string> changes;

    FieldScene() {
        GameObject* canvas = MakeCanvas();
        GameObject* go = MakeRect(canvas, "InputField_Number", 100, 100, 600, 100);
        go->AddComponent<engine::Image>();
        field = go->AddComponent<InputField>();
        GameObject* textGo = GameObject::Create("Text", go->transform());
        textGo->AddComponent<engine::RectTransform>()->Stretch();
        shown = textGo->AddComponent<engine::Text>();
        placeholder = GameObject::Create("Placeholder", go->transform());
        placeholder->AddComponent<engine::RectTransform>()->Stretch();
        auto* hint = placeholder->AddComponent<engine::Text>();
        hint->text = "Card Number";
        field->textComponent = shown;
        field->placeholder = hint;
        // The listener captures this, so a FieldScene has to stay where it was made.
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        h.Step();
    }
    // The point lies inside the field, which spans 100 to 700 across and 100 to 200 down.
    void Focus() { h.TapScreen(300, 150); }
};

TEST(InputField, TypedTextGoesInAtTheCaretAfterAPressFocusesIt) {
    FieldScene s;
    s.h.Type("12");
    EXPECT_EQ(s.field->text(), "") << "not focused yet";

    s.Focus();
    EXPECT_TRUE(s.field->isFocused());
    s.h.Type("12");
    s.h.Type("4");
    EXPECT_EQ(s.field->text(), "124");
    EXPECT_EQ(s.field->caretPosition(), 3);
    // One event for each character, even though "12" arrived in a single call.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"1", "12", "124"}));

    // The position is the number of characters before the caret: 2 lies between the 2 and the 4 of
    // "124", so the 3 goes there and the caret moves on to 3.
    s.field->SetCaretPosition(2);
    s.h.Type("3");
    EXPECT_EQ(s.field->text(), "1234");
    EXPECT_EQ(s.field->caretPosition(), 3);

    s.h.PressKey(KeyCode::Backspace);  // removes the 3 before the caret
    EXPECT_EQ(s.field->text(), "124");
    s.h.PressKey(KeyCode::Home);
    s.h.PressKey(KeyCode::Delete);
    EXPECT_EQ(s.field->text(), "24");
    EXPECT_EQ(s.field->caretPosition(), 0);
    s.h.PressKey(KeyCode::Backspace);  // nothing before the caret
    EXPECT_EQ(s.field->text(), "24");
    s.h.PressKey(KeyCode::End);
    s.h.PressKey(KeyCode::LeftArrow);
    EXPECT_EQ(s.field->caretPosition(), 1);
    // The text widget shows the field's text.
    EXPECT_EQ(s.shown->text, "24");
}

TEST(InputField, CodeChangesNotifyUnlessAskedNotTo) {
    FieldScene s;
    s.field->SetText("4111");
    s.field->SetText("4111");  // unchanged: no event
    s.field->SetTextWithoutNotify("5500");
    // A change, because the text is now "5500"; that value itself never shows up in the log.
    s.field->SetText("");
    EXPECT_EQ(s.changes, (std::vector<std::string>{"4111", ""}));
}

TEST(InputField, AChangeHandlerCanRewriteTheTextAndMoveTheCaret) {
    // Grouping digits in fours as they are typed, the way the card form does.
    FieldScene s;
    s.field->onValueChanged.AddListener([&](const std::string& t) {
        std::string digits;
        for (char c : t) {
            if (c != ' ') digits += c;
        }
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            grouped += digits[i];
            if (i % 4 == 3) grouped += ' ';
        }
        // SetText calls this handler again from within. The second time the text is already
        // grouped, so nothing differs and the nesting ends; without this test it would go on.
        if (grouped != t) {
            // Caret and old length are read before SetText can alter them. After the fourth digit
            // "4111" becomes "4111 ", so the caret goes from 4 to 4 + 5 - 4 = 5, behind the space,
            // and the next 1 lands there.
            int caret = s.field->caretPosition();
            int before = static_cast<int>(t.size());
            s.field->SetText(grouped);
            s.field->SetCaretPosition(caret + static_cast<int>(grouped.size()) - before);
        }
    });
    s.Focus();
    s.h.Type("41111");
    EXPECT_EQ(s.field->text(), "4111 1");
    EXPECT_EQ(s.field->caretPosition(), 6);
}

TEST(InputField, PerCharacterFilterSeesTextAndPositionAndMayChangeTheCharacter) {
    FieldScene s;
    std::vector<int> positions;
    // Letters only, turned to upper case (an invite code).
    s.field->onValidateInput = [&](const std::string&, int at, char32_t c) -> char32_t {
        positions.push_back(at);
        if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
        if (c >= U'A' && c <= U'Z') return c;
        // Returning 0 drops the character.
        return 0;
    };
    s.Focus();
    s.h.Type("a1b-C");
    EXPECT_EQ(s.field->text(), "ABC");
    // The position moves on only when a character is kept: a at 0, 1 refused at 1, b taken at 1,
    // the dash refused at 2, C taken at 2.
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 1, 2, 2}));
    EXPECT_EQ(s.changes.size(), 3u) << "dropped characters change nothing";
}

TEST(InputField, CharacterLimitCountsCharactersAndCutsCodeChanges) {
    FieldScene s;
    s.field->SetCharacterLimit(4);
    s.Focus();
    s.h.Type("12345");
    EXPECT_EQ(s.field->text(), "1234");
    s.field->SetText("abcdef");
    EXPECT_EQ(s.field->text(), "abcd");
    // Non-ASCII characters are one character each.
    s.field->SetText("");
    // Each of these takes three bytes in UTF-8, so the four that are kept make 12 bytes, yet the
    // caret stands at 4. Backspace must then remove a whole character and not its last byte.
    s.h.Type("分数合成多");
    EXPECT_EQ(s.field->text(), "分数合成");
    EXPECT_EQ(s.field->caretPosition(), 4);
    s.h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(s.field->text(), "分数合");
    // Lowering the limit cuts the text and tells the listeners.
    s.changes.clear();
    s.field->SetCharacterLimit(2);
    EXPECT_EQ(s.field->text(), "分数");
    EXPECT_EQ(s.changes, std::vector<std::string>{"分数"});
    EXPECT_LE(s.field->caretPosition(), 2);
    // A negative limit is stored as 0.
    s.field->SetCharacterLimit(-3);
    EXPECT_EQ(s.field->characterLimit(), 0);
}

TEST(InputField, ReadOnlyIgnoresTypingButNotCode) {
    FieldScene s;
    s.field->SetText("05/");
    s.field->readOnly = true;
    s.Focus();
    s.h.Type("9");
    s.h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(s.field->text(), "05/");
    s.field->SetText("06/");
    EXPECT_EQ(s.field->text(), "06/");
}

TEST(InputField, ContentTypesFilterWhatCanBeTyped) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* expected;
    };
    // A whole number takes a minus only at the front, so the second one in "-12a-3" is dropped; a
    // decimal takes one point, so "1.2.5x" loses its second. The standard type is a single line
    // and drops the line break.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a-3", "-123"},
        {InputField::ContentType::DecimalNumber, "1.2.5x", "1.25"},
        {InputField::ContentType::Alphanumeric, "ab 1-2", "ab12"},
        {InputField::ContentType::Standard, "a b\n", "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new scene for each case, so no text or focus is left over from the one before.
        FieldScene s;
        s.field->contentType = c.type;
        s.Focus();
        s.h.Type(c.typed);
        EXPECT_EQ(s.field->text(), c.expected);
    }
}

TEST(InputField, PasswordShowsStars) {
    FieldScene s;
    s.field->contentType = InputField::ContentType::Password;
    s.field->SetText("secret");
    s.h.Step();
    // One star for each of the six characters, in the widget only; the field keeps the real text.
    EXPECT_EQ(s.shown->text, "******");
    EXPECT_EQ(s.field->text(), "secret");
}

TEST(InputField, FocusEndsOnAPressElsewhereOrReturnAndOnlyInteractableFieldsTakeIt) {
    FieldScene s;
    std::vector<std::string> ended;
    s.field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    s.Focus();
    s.h.Type("7");
    s.h.TapScreen(900, 1500);
    EXPECT_FALSE(s.field->isFocused());
    s.h.Type("8");
    EXPECT_EQ(s.field->text(), "7");

    s.Focus();
    s.h.PressKey(KeyCode::Return);
    EXPECT_FALSE(s.field->isFocused());
    // The text did not change between the two, so the event marks the end of focus and not a new
    // value.
    EXPECT_EQ(ended, (std::vector<std::string>{"7", "7"}));

    s.field->interactable = false;
    s.Focus();
    EXPECT_FALSE(s.field->isFocused());
    s.h.Type("9");
    EXPECT_EQ(s.field->text(), "7");
}

TEST(InputField, PlaceholderShowsOnlyWhileEmpty) {
    FieldScene s;
    EXPECT_TRUE(s.placeholder->activeSelf());
    s.field->SetText("1");
    // Checked with no frame step in between: the placeholder is switched by the text change
    // itself.
    EXPECT_FALSE(s.placeholder->activeSelf());
    s.field->SetText("");
    EXPECT_TRUE(s.placeholder->activeSelf());
}

// Everything a frame brings reaches the field in order: many quick presses
// of one key are many, and typing between them lands between them.
TEST(InputField, EveryKeyPressAndTextOfAFrameIsTakenInOrder) {
    using engine::InputEvent;
    FieldScene s;
    s.Focus();
    s.h.Type(std::string(40, '7'));
    // Queue only stores the events until the next Step, so all the presses below arrive in one
    // frame. Looking at the key's state once a frame would find one press at most.
    auto key = [&](KeyCode k) {
        s.h.driver().Queue(InputEvent::Key(InputEvent::Kind::KeyDown, k));
        s.h.driver().Queue(InputEvent::Key(InputEvent::Kind::KeyUp, k));
    };
    for (int i = 0; i < 30; ++i) key(KeyCode::Backspace);
    s.h.Step();
    EXPECT_EQ(s.field->text(), std::string(10, '7')) << "thirty presses in one frame";

    s.field->SetText("");
    // Traced in order: "ab", Backspace leaves "a", c makes "ac", the arrow puts the caret at 1,
    // and d lands there: "adc". Taking all the text first and the keys afterwards would give
    // another result.
    s.h.driver().Queue(InputEvent::Typed("ab"));
    key(KeyCode::Backspace);
    s.h.driver().Queue(InputEvent::Typed("c"));
    key(KeyCode::LeftArrow);
    s.h.driver().Queue(InputEvent::Typed("d"));
    s.h.Step();
    EXPECT_EQ(s.field->text(), "adc");
}

// Text editing as in any field on the desktop: select all, select with
// Shift, type over a selection, copy, cut and paste through the clipboard; a
// private field lets nothing out.
TEST(InputField, SelectionCopyCutAndPasteWorkAsOnTheDesktop) {
    using engine::InputEvent;
    FieldScene s;
    s.Focus();
    // The held key goes down before k and comes up after it, so it counts as held when k is
    // handled, though all four events share one frame.
    auto chord = [&](KeyCode k, KeyCode held) {
        s.h.driver().Queue(InputEvent::Key(InputEvent::Kind::KeyDown, held));
        s.h.driver().Queue(InputEvent::Key(InputEvent::Kind::KeyDown, k));
        s.h.driver().Queue(InputEvent::Key(InputEvent::Kind::KeyUp, k));
        s.h.driver().Queue(InputEvent::Key(InputEvent::Kind::KeyUp, held));
        s.h.Step();
    };
    auto ctrl = [&](KeyCode k) { chord(k, KeyCode::LeftControl); };
    auto shift = [&](KeyCode k) { chord(k, KeyCode::LeftShift); };
    s.h.Type("4242");
    ctrl(KeyCode::A);
    EXPECT_EQ(s.field->selectionStart(), 0);
    EXPECT_EQ(s.field->selectionEnd(), 4);
    s.h.Type("5");
    EXPECT_EQ(s.field->text(), "5") << "typing replaces the selection";

    s.h.Type("678");
    // From the end of "5678", two steps left select "78". Copying leaves the selection standing,
    // which is why the cut that follows takes the same two characters.
    shift(KeyCode::LeftArrow);
    shift(KeyCode::LeftArrow);
    ctrl(KeyCode::C);
    EXPECT_EQ(s.h.engine().backend().ClipboardText(), "78");
    ctrl(KeyCode::X);
    EXPECT_EQ(s.field->text(), "56");
    s.h.PressKey(KeyCode::Home);
    ctrl(KeyCode::V);
    EXPECT_EQ(s.field->text(), "7856");
    EXPECT_EQ(s.field->caretPosition(), 2);

    // The caret stands at 2 in "7856" after the paste, so this selects "56", and one Backspace
    // removes both.
    shift(KeyCode::End);
    s.h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(s.field->text(), "78") << "Backspace takes the selection";
    ctrl(KeyCode::A);
    s.h.PressKey(KeyCode::RightArrow);
    EXPECT_EQ(s.field->selectionStart(), s.field->selectionEnd()) << "an arrow ends it";

    // The clipboard still holds "78" from the cut, the same as the field's text, so a copy let out
    // by mistake would go unnoticed without this different value.
    s.h.engine().backend().SetClipboardText("kept");
    s.field->keepPrivate = true;
    ctrl(KeyCode::A);
    ctrl(KeyCode::C);
    ctrl(KeyCode::X);
    EXPECT_EQ(s.h.engine().backend().ClipboardText(), "kept") << "nothing private copied";
    EXPECT_EQ(s.field->text(), "78") << "nor cut";
}

}  // namespace
}  // namespace pipfold::test
