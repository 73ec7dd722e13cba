// The card form's input rules: what each mode lets through, the grouping of
// card numbers and the shaping of expiry dates while typing and deleting, and
// every check with its message.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "base/util/HelperFuncs.h"
#include "core/text/LanguageHelper.h"
#include "support/Harness.h"
#include "ui/deposit/card/CreditCard.h"
#include "ui/deposit/card/NoticeInputField.h"

namespace pipfold::test {
namespace {

using engine::GameObject;

// Adds a named child with a RectTransform, and a Text where the test wants to read or hold words.
// The names matter, since the tests and the field look children up by path.
GameObject* Child(GameObject* parent, const std::string& name, bool text) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->AddComponent<engine::RectTransform>();
    if (text) go->AddComponent<engine::Text>();
    return go;
}

// A field cell as a panel lays it out: the input control on the cell, a title,
// a placeholder and the notice with its two marks and message.
class FieldCell {
  public:
    // The whole cell is built before the field is put on it, so the field finds its children in
    // place. A limit of 0 means no cap: the 21 characters of the email case go through with it.
    explicit FieldCell(NIFType mode, int limit = 0) {
        GameObject* go = GameObject::Create("Cell");
        go->AddComponent<engine::RectTransform>();
        input = go->AddComponent<engine::InputField>();
        input->SetCharacterLimit(limit);
        Child(go, "Title", true);
        Child(go, "Placeholder", true);
        GameObject* notice = Child(go, "Notice", false);
        Child(notice, "Text", true);
        Child(notice, "W", false);
        Child(notice, "R", false);
        field = std::make_unique<NoticeInputField>(go->transform(), "Card Number", mode);
    }
    // Each character typed at the caret; "<" is a backspace.
    void Keys(const std::string& keys) {
        // Characters go in singly, as from a keyboard, so the field can reshape its text after
        // each one and the next key meets the reshaped text. The price is that "<" itself cannot
        // be typed in a test.
        for (char c : keys) {
            if (c == '<') {
                input->Backspace();
            } else {
                input->TypeText(std::string(1, c));
            }
        }
    }
    [[nodiscard]] bool Active(const char* path) const {
        // Reads the object's own flag and not its parents', so a mark may count as active inside a
        // hidden notice. That is why tests look at "Notice" as well as at its marks. A path that
        // does not exist reads as inactive.
        engine::Transform* t = field->transform()->Find(path);
        return t && t->gameObject()->activeSelf();
    }
    [[nodiscard]] std::string Message() const {
        return field->transform()
            ->Find("Notice/Text")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text;
    }

    // The input belongs to its game object and is only pointed to here, while the field is owned
    // by the cell.
    engine::InputField* input = nullptr;
    std::unique_ptr<NoticeInputField> field;
};

class CardInputRulesTest : public ::testing::Test {
  protected:
    // Sets up the engine for each test that builds game objects. The Luhn test needs none and does
    // without the fixture.
    Harness harness_;
};

TEST(CreditCardTest, LuhnSum) {
    struct Case {
        const char* number;
        bool valid;
    };
    // For 79927398713, every second digit from the right is doubled, with 9 taken off results
    // above 9. The sum is 70, a multiple of 10, so the number is valid. Ending in 0 instead of 3
    // it sums to 67 and fails. The empty text sums to 0 and passes, so the length has to be
    // checked separately.
    const Case cases[] = {
        {"", true},
        {"0", true},
        {"79927398713", true},
        {"79927398710", false},
        {"4242424242424242", true},
        {"4242424242424241", false},
        {"4000000000000002", true},
        {"36227206271667", true},
        {"5555555555554444", true},
        {"5555555555554445", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CreditCard::IsLuhnValid(c.number), c.valid) << c.number;
}

TEST_F(CardInputRulesTest, EachModeLetsOnlyItsCharactersThrough) {
    struct Case {
        NIFType mode;
        const char* typed;
        const char* shown;
        int limit = 0;
    };
    // Modes drop characters they do not accept, and some also change the ones they keep: Email
    // turns to lower case, InviteCode to upper case. Cash keeps one mark and one point, so
    // "$1.2.$3a" loses its second point, its second mark and the letter, and ends as "$1.23". In
    // CreditDate the letter is dropped first, and the slash then comes from the date shaping.
    const Case cases[] = {
        {NIFType::Email, "Jane.Doe-1_x@Mail.COM +!'", "jane.doe-1_x@mail.com"},
        {NIFType::EnName, "Mary-Jo O'Neil 2", "MaryJoONeil"},
        {NIFType::CVC, "1a2 3-", "123"},
        {NIFType::Numbers, "4,2.0", "420"},
        {NIFType::InviteCode, "ab1-Cd_", "AB1CD"},
        {NIFType::PhoneNumber, "+1 (555) 0100", "+15550100"},
        {NIFType::ZipCode, "ab 12-Z", "ab12Z"},
        {NIFType::ZipCodeUS, "12a3456", "12345"},
        {NIFType::CountryCode, "us-1", "us"},
        {NIFType::State, "New York-1", "New York"},
        {NIFType::City, "San Jose_2", "San Jose"},
        {NIFType::Cash, "$1.2.$3a", "$1.23"},
        {NIFType::CashNoMark, "$1.2.3", "1.23"},
        {NIFType::Null, "any $ thing!", "any $ thing!"},
        {NIFType::Password, "p@ss word", "p@ss word"},
        {NIFType::MMDDYYYY, "12-31-2030", "12-31-2030"},
        {NIFType::CardNumber, "4a2b", "42"},
        {NIFType::CreditDate, "1a2", "12/"},
    };
    for (const Case& c : cases) {
        FieldCell cell(c.mode, c.limit);
        cell.Keys(c.typed);
        EXPECT_EQ(cell.input->text(), c.shown) << "mode " << static_cast<int>(c.mode);
    }
}

// Text and caret are compared once, after the last key. The caret counts characters from 0, so at
// the end of the text it equals the length.
struct ShapeCase {
    const char* keys;  // "<" is a backspace
    const char* text;
    int caret;
};

TEST_F(CardInputRulesTest, CardNumbersGroupInFoursWhileTypingButNotWhileDeleting) {
    // The space comes with the fourth digit and not with the fifth. The limit of 23 is 19 digits
    // and 4 spaces, so a twentieth digit is refused. Deleting does not put the space back:
    // "424242<<<" removes 2, 4 and the space and stays at "4242". The next digit groups again, so
    // a 2 gives "4242 2" with the caret at 6. A typed space is not kept as such, so "42 42" ends
    // like "4242".
    const ShapeCase cases[] = {
        {"4", "4", 1},
        {"4242", "4242 ", 5},
        {"42424", "4242 4", 6},
        {"4242424242424242", "4242 4242 4242 4242 ", 20},
        {"4242424242424242424", "4242 4242 4242 4242 424", 23},
        {"42424242424242424242", "4242 4242 4242 4242 424", 23},  // the limit holds
        {"42424<", "4242 ", 5},
        {"4242<", "4242", 4},
        {"4242<5", "4242 5", 6},
        {"4242 ", "4242 ", 5},
        {"42 42", "4242 ", 5},
        {"424242<<<", "4242", 4},
        {"424242<<<2", "4242 2", 6},
    };
    for (const ShapeCase& c : cases) {
        // A new cell for each case, so neither text nor caret carries over.
        FieldCell cell(NIFType::CardNumber, 23);
        cell.Keys(c.keys);
        EXPECT_EQ(cell.input->text(), c.text) << c.keys;
        EXPECT_EQ(cell.input->caretPosition(), c.caret) << c.keys;
    }
}

TEST_F(CardInputRulesTest, TypingInTheMiddleKeepsTheCaretAfterTheNewDigit) {
    FieldCell cell(NIFType::CardNumber, 23);
    cell.Keys("42424242");
    ASSERT_EQ(cell.input->text(), "4242 4242 ");
    cell.input->SetCaretPosition(2);
    // The 9 goes in after "42", which makes the digits 429424242 and regroups them as "4294 2424
    // 2". The caret stands at 3, just behind the 9, and does not jump to the end as it would after
    // plain typing.
    cell.Keys("9");
    EXPECT_EQ(cell.input->text(), "4294 2424 2");
    EXPECT_EQ(cell.input->caretPosition(), 3);
}

TEST_F(CardInputRulesTest, ExpiryDatesTakeTheirSlashAsTheyAreTyped) {
    // A first digit from 2 to 9 can only be a whole month, so "7" becomes "07/" at once, while 0
    // and 1 wait for a second key. After a 1, only 0, 1 or 2 could complete a month, so the 5 of
    // "15" is refused. A slash typed after 1 completes it to "01/", but after 0 it is dropped, as
    // there is no month 0. When the slash was deleted, the next digit brings it back: "12<3" gives
    // "12/3". In "4/" the slash was already added, so the typed one comes second.
    const ShapeCase cases[] = {
        {"7", "07/", 3},
        {"2", "02/", 3},
        {"0", "0", 1},
        {"1", "1", 1},
        {"/", "", 0},
        {"15", "1", 1},
        {"13", "1", 1},
        {"12", "12/", 3},
        {"10", "10/", 3},
        {"05", "05/", 3},
        {"1/", "01/", 3},
        {"0/", "0", 1},
        {"1227", "12/27", 5},
        {"122031", "12/2031", 7},
        {"1220311", "12/2031", 7},  // seven characters at most
        {"12<", "12", 2},           // deleting the slash leaves the month
        {"12<3", "12/3", 4},
        {"12<<", "1", 1},
        {"12<<5", "1", 1},
        {"12<<2", "12/", 3},
        {"4/", "04//", 4},
    };
    for (const ShapeCase& c : cases) {
        FieldCell cell(NIFType::CreditDate, 7);
        cell.Keys(c.keys);
        EXPECT_EQ(cell.input->text(), c.text) << c.keys;
        EXPECT_EQ(cell.input->caretPosition(), c.caret) << c.keys;
    }
}

// One row for a check of whatever signature. `message` is also the expected outcome: null means
// the check passes, any text means it fails and shows exactly that text.
struct CheckCase {
    const char* check;
    std::function<bool(NoticeInputField&)> run;
    const char* text;
    const char* message;  // nullptr: the check passes
};

// Builds the table that two tests share: one compares the English messages, the other makes sure
// that each is translated. The three helpers wrap member functions of different signatures into
// one callable type.
std::vector<CheckCase> Checks() {
    // Passes true, so a passing check is also asked to show its right mark.
    auto withR = [](bool (NoticeInputField::*c)(bool)) {
        return [c](NoticeInputField& f) { return (f.*c)(true); };
    };
    auto plain = [](bool (NoticeInputField::*c)()) {
        return [c](NoticeInputField& f) { return (f.*c)(); };
    };
    // Binds the amount the check compares with. Without a mark and with 1, "0.5" fails and "2.5"
    // passes, so the amount acts as a lower bound there.
    auto cash = [](bool (NoticeInputField::*c)(double), double limit) {
        return [c, limit](NoticeInputField& f) { return (f.*c)(limit); };
    };
    const char* number = "Please enter the correct credit card number";
    const char* date = "Please enter the correct credit card date";
    const char* digits = "Please enter 2 or 4 digit year";
    const char* year = "Please enter the correct year";
    const char* amount = "Please enter the correct amount!";
    auto card = withR(&NoticeInputField::CheckCardNumber);
    auto date7 = withR(&NoticeInputField::CheckDateLen7);
    // Card numbers are judged without their spaces and need both a valid sum and enough digits: 14
    // pass and 13 do not. For dates only the year is compared with the clock, so "01/26" passes in
    // June 2026. The accepted years end at 2099, written as 99 or in full. The shape decides which
    // message comes: "1227" has no slash and gets the date message, while "12/202" has one but
    // three year digits, and gets the message about 2 or 4 digits.
    std::vector<CheckCase> cases = {
        {"card number", card, "4242424242424242", nullptr},
        {"card number", card, "4242 4242 4242 4242 ", nullptr},
        {"card number", card, "36227206271667", nullptr},
        {"card number", card, "4222222222222", number},  // Luhn-valid, 13 digits
        {"card number", card, "4242 4242 4242 4", number},
        {"card number", card, "4242424242424241", number},
        {"date", date7, "12/27", nullptr},
        {"date", date7, "01/26", nullptr},  // this year, month gone by
        {"date", date7, "12/2026", nullptr},
        {"date", date7, "12/99", nullptr},
        {"date", date7, "12/2099", nullptr},
        {"date", date7, "12/25", year},
        {"date", date7, "12/2025", year},
        {"date", date7, "12/2100", year},
        {"date", date7, "12/", date},
        {"date", date7, "1227", date},
        {"date", date7, "12/202", digits},
        {"date", date7, "1/27", digits},
        {"date", date7, "12//2", date},  // two slashes: no year at all
        {"date", date7, "1227/", date},  // an empty year
        {"date", date7, "12/2/27", date},
        {"date of five", withR(&NoticeInputField::CheckDateLen5), "12/27", nullptr},
        {"date of five", withR(&NoticeInputField::CheckDateLen5), "12/2", date},
        {"date of five", withR(&NoticeInputField::CheckDateLen5), "12270", date},
        {"cvc", withR(&NoticeInputField::CheckCVC), "12",
         "Please enter the correct credit card CVC"},
        {"cvc", withR(&NoticeInputField::CheckCVC), "123", nullptr},
        {"cvc", withR(&NoticeInputField::CheckCVC), "1234", nullptr},
        {"first name", withR(&NoticeInputField::CheckFirstName), "",
         "Please enter the correct First Name"},
        {"first name", withR(&NoticeInputField::CheckFirstName), "J", nullptr},
        {"last name", withR(&NoticeInputField::CheckLastName), "",
         "Please enter the correct Last Name"},
        {"last name", withR(&NoticeInputField::CheckLastName), "D", nullptr},
        {"email", withR(&NoticeInputField::CheckEmail), "jane@example.com", nullptr},
        {"email", withR(&NoticeInputField::CheckEmail), "JANE@EXAMPLE.COM", nullptr},
        {"email", withR(&NoticeInputField::CheckEmail), "jane@example",
         "Email format is not correct"},
        {"password", withR(&NoticeInputField::CheckPassword), "12345",
         "Password format is not correct"},
        {"password", withR(&NoticeInputField::CheckPassword), "123456", nullptr},
        {"cash", cash(&NoticeInputField::CheckCash, 100), "1", amount},
        {"cash", cash(&NoticeInputField::CheckCash, 100), "$1", nullptr},
        {"cash without mark", cash(&NoticeInputField::CheckCashNoMark, 1), "", amount},
        {"cash without mark", cash(&NoticeInputField::CheckCashNoMark, 1), ".5", amount},
        {"cash without mark", cash(&NoticeInputField::CheckCashNoMark, 1), "1.2.3", amount},
        {"cash without mark", cash(&NoticeInputField::CheckCashNoMark, 1), "0.5", amount},
        {"cash without mark", cash(&NoticeInputField::CheckCashNoMark, 1), "2.5", nullptr},
        {"invite code", plain(&NoticeInputField::CheckInviteCode), "ABC12",
         "Code format is not correct"},
        {"invite code", plain(&NoticeInputField::CheckInviteCode), "ABC123", nullptr},
    };
    // These checks ask only whether something was entered, so one message for each is enough to
    // describe them.
    const std::pair<const char*, bool (NoticeInputField::*)()> empties[] = {
        {"Please enter the correct country!", &NoticeInputField::CheckCountry},
        {"Please enter the correct country!", &NoticeInputField::CheckCountryCode},
        {"Please enter the correct province/state!", &NoticeInputField::CheckProvince},
        {"Please enter the correct town/city!", &NoticeInputField::CheckCity},
        {"Please enter correct address!", &NoticeInputField::CheckAddress},
        {"Please enter the correct zip code!", &NoticeInputField::CheckZipCode},
        {"Please enter the correct zip code!", &NoticeInputField::CheckZipCodeUS},
        {"Please enter correct birthday!", &NoticeInputField::CheckBirthday},
        {"Please enter correct phone number!", &NoticeInputField::CheckPhoneNumber},
        {"Please enter correct format!", &NoticeInputField::CheckDefault},
    };
    // Each pair gives two rows, an empty text that fails and an "x" that passes, so the ten pairs
    // add twenty rows. The message also serves as the row's label in failure traces.
    for (const auto& [message, check] : empties) {
        cases.push_back({message, plain(check), "", message});
        cases.push_back({message, plain(check), "x", nullptr});
    }
    return cases;
}

// Mid-2026, local time: the date checks compare with this year.
void SetClockToMid2026() {
    HelperFuncs::SetClock([] {
        std::tm tm{};
        // tm_year counts from 1900 and tm_mon from 0, so month 5 is June. A day in mid-year is far
        // from New Year in any time zone, so the year is always 2026.
        tm.tm_year = 2026 - 1900;
        tm.tm_mon = 5;
        tm.tm_mday = 15;
        tm.tm_hour = 12;
        return std::chrono::system_clock::from_time_t(std::mktime(&tm));
    });
}

TEST_F(CardInputRulesTest, EachCheckMarksItsFieldWithItsMessage) {
    SetClockToMid2026();
    for (const CheckCase& c : Checks()) {
        SCOPED_TRACE(std::string(c.check) + " \"" + c.text + "\"");
        // Mode Null lets the text through as it is. CreditDate or CardNumber would reshape some of
        // the rows before the check saw them.
        FieldCell cell(NIFType::Null);
        cell.input->SetText(c.text);
        const bool passed = c.run(*cell.field);
        EXPECT_EQ(passed, c.message == nullptr);
        // Only failures are looked at further here. What a pass shows has its own test below.
        if (c.message) {
            EXPECT_TRUE(cell.Active("Notice"));
            EXPECT_TRUE(cell.Active("Notice/W"));
            EXPECT_FALSE(cell.Active("Notice/R"));
            EXPECT_EQ(cell.Message(), c.message);
        }
    }
    // The clock is set by a static call, so it would otherwise stay in 2026 for the tests that
    // follow.
    HelperFuncs::SetClock(nullptr);
}

// Every message a check writes is the player's language's, none left in English.
TEST_F(CardInputRulesTest, EveryCheckSpeaksThePlayersLanguage) {
    SetClockToMid2026();
    for (const auto& language : LanguageHelper::Languages()) {
        // The table holds the English texts, so comparing English with it would fail for each
        // message.
        if (std::string(language.file) == "English") continue;
        SCOPED_TRACE(language.file);
        LanguageHelper::SetLanguage(language.file);
        for (const CheckCase& c : Checks()) {
            // Rows that pass write no message, so there is nothing to translate.
            if (!c.message) continue;
            SCOPED_TRACE(std::string(c.check) + " \"" + c.text + "\"");
            FieldCell cell(NIFType::Null);
            cell.input->SetText(c.text);
            ASSERT_FALSE(c.run(*cell.field));
            EXPECT_NE(cell.Message(), c.message);
            // An empty message also differs from the English one, so it needs a check of its own.
            EXPECT_FALSE(cell.Message().empty());
        }
    }
    // The language holds for the whole program, and the test above expects English texts.
    LanguageHelper::SetLanguage("English");
    HelperFuncs::SetClock(nullptr);
}

TEST_F(CardInputRulesTest, APassingCheckShowsTheRightMarkOnlyWhenAsked) {
    FieldCell cell(NIFType::Null);
    cell.input->SetText("123");
    // The argument asks for the right mark. With false the check only answers, which suits a form
    // that wants to know whether a field is valid without marking it.
    ASSERT_TRUE(cell.field->CheckCVC(false));
    EXPECT_FALSE(cell.Active("Notice")) << "a silent pass leaves the notice as it was";
    ASSERT_TRUE(cell.field->CheckCVC(true));
    EXPECT_TRUE(cell.Active("Notice"));
    EXPECT_TRUE(cell.Active("Notice/R"));
    EXPECT_FALSE(cell.Active("Notice/W"));
    // The message is for errors only, so the right mark stands with an empty text.
    EXPECT_EQ(cell.Message(), "");
    // After a wrong entry the right mark replaces the wrong one.
    cell.input->SetText("12");
    // Brings up the wrong mark and its message, so that the pass below has something to replace.
    ASSERT_FALSE(cell.field->CheckCVC(true));
    cell.input->SetText("123");
    ASSERT_TRUE(cell.field->CheckCVC(true));
    EXPECT_TRUE(cell.Active("Notice/R"));
    EXPECT_FALSE(cell.Active("Notice/W"));
    EXPECT_EQ(cell.Message(), "");
}

TEST_F(CardInputRulesTest, TypingClearsTheNoticeUnlessTheFormSaysOtherwise) {
    for (bool clears : {true, false}) {
        FieldCell cell(NIFType::CVC);
        // Set before any key is typed, as the field looks at it while the text changes.
        cell.field->InputClearNotice = clears;
        cell.Keys("12");
        // Two digits are too few, so the notice appears, and the "3" typed next is the edit that
        // may clear it.
        ASSERT_FALSE(cell.field->CheckCVC(true));
        cell.Keys("3");
        // The notice is gone when the flag is set and stays when it is not, although "123" would
        // by now pass the check.
        EXPECT_EQ(cell.Active("Notice"), !clears) << "InputClearNotice " << clears;
    }
}

TEST_F(CardInputRulesTest, ValueSettersAndLimits) {
    FieldCell cell(NIFType::CardNumber);
    cell.field->SetValue("");
    EXPECT_EQ(cell.field->Value(), "");
    cell.field->SetValue("42424");
    EXPECT_EQ(cell.field->Value(), "4242 4") << "a value set by code is grouped too";
    // Gives back the digits without the grouping spaces: "4242 4" is read as "42424".
    EXPECT_EQ(cell.field->ToCardNumber(), "42424");
    cell.field->LimitLength(-3);
    // LimitLength sets with an argument and reads without one. A negative limit is stored as 0.
    EXPECT_EQ(cell.field->LimitLength(), 0);
    cell.field->ReadOnly(true);
    cell.Keys("5");
    // A read-only field ignores the typed 5, which would otherwise have made the text "4242 45".
    EXPECT_EQ(cell.field->Value(), "4242 4");
    cell.field->SetPlaceholderText("Number");
    EXPECT_EQ(cell.field->transform()
                  ->Find("Placeholder")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text,
              "Number");
    // The title comes from the name given to the constructor and is not touched by the new
    // placeholder.
    EXPECT_EQ(
        cell.field->transform()->Find("Title")->gameObject()->GetComponent<engine::Text>()->text,
        "Card Number");
}

}  // namespace
}  // namespace pipfold::test
