#include "ui/deposit/card/NoticeInputField.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "base/engine/GameObject.h"
#include "base/engine/SecretMemory.h"
#include "base/engine/Transform.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/Text.h"
#include "base/util/HelperFuncs.h"
#include "core/text/LanguageHelper.h"
#include "ui/deposit/card/CreditCard.h"

namespace pipfold {

namespace {

bool IsAsciiUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
bool IsAsciiLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}
bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
std::string WithoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out.push_back(c);
    return out;
}
int CurrentLocalYear() {
    std::time_t t = std::chrono::system_clock::to_time_t(HelperFuncs::Now());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_year + 1900;
}
void SetChildText(engine::Transform* t, const char* child, const std::string& text) {
    engine::Transform* c = t ? t->Find(child) : nullptr;
    if (!c) return;
    if (auto* label = c->gameObject()->GetComponent<engine::Text>()) label->text = text;
}

// The card form's own messages follow the language; the English stays as the fallback.
std::string DateWrong() {
    return LanguageHelper::GetString("card_date_wrong",
                                     "Please enter the correct credit card date");
}

}  // namespace

NoticeInputField::NoticeInputField(engine::Transform* t, const std::string& _title, NIFType _mode)
    : BaseCell(t) {
    temp_value.clear();
    if (!_title.empty()) SetChildText(t, "Title", _title);
    Init(_mode);
}

NoticeInputField::~NoticeInputField() {
    Unhook();
}

void NoticeInputField::Wipe() {
    if (inputField) inputField->WipeText();
    engine::SecretMemory::Wipe(temp_value);
}

void NoticeInputField::Unhook() {
    if (inputField && listener_ != 0) inputField->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

void NoticeInputField::Init(NIFType _mode) {
    InputClearNotice = true;
    Unhook();
    inputField = gameObject ? gameObject->GetComponent<engine::InputField>() : nullptr;
    if (inputField) {
        // Every field of the form holds the buyer's data.
        inputField->keepPrivate = true;
        inputField->onValueChanged.RemoveAllListeners();
        listener_ = inputField->onValueChanged.AddListener(
            [this](const std::string& text) { OnValueChanged(text); });
    }
    engine::Transform* notice = transform() ? transform()->Find("Notice") : nullptr;
    if (notice) {
        noticePanel.emplace(notice);
        noticePanel->Clear();
    } else {
        noticePanel.reset();
    }
    Mode = _mode;
    InitMode();
}

void NoticeInputField::InitMode() {
    if (!inputField) return;
    using Filter = std::function<char32_t(const std::string&, int, char32_t)>;
    auto only = [](bool (*accepts)(char32_t)) -> Filter {
        return [accepts](const std::string&, int, char32_t c) { return accepts(c) ? c : 0; };
    };
    inputField->onValidateInput = nullptr;
    switch (Mode) {
        case NIFType::Email:
            inputField->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
                if (!HelperFuncs::IsEmailChar(c)) return 0;
                return IsAsciiUpper(c) ? c - U'A' + U'a' : c;
            };
            break;
        case NIFType::CardNumber:
            inputField->onValidateInput = only(&HelperFuncs::IsCardNumberChar);
            break;
        case NIFType::CreditDate:
            inputField->onValidateInput = only(&HelperFuncs::IsCreditDateChar);
            break;
        case NIFType::EnName:
        case NIFType::CountryCode:
            inputField->onValidateInput = only(&HelperFuncs::IsEnNameChar);
            break;
        case NIFType::CVC:
        case NIFType::Numbers:
            inputField->onValidateInput = only(&HelperFuncs::IsNumberChar);
            break;
        case NIFType::Cash:
            inputField->onValidateInput = [](const std::string& text, int, char32_t c) {
                return HelperFuncs::IsCashChar(text, c) ? c : 0;
            };
            break;
        case NIFType::CashNoMark:
            inputField->onValidateInput = [](const std::string& text, int, char32_t c) {
                return HelperFuncs::IsCashCharNoMark(text, c) ? c : 0;
            };
            break;
        case NIFType::InviteCode:
            inputField->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
                if (!HelperFuncs::IsLetterNumberChar(c)) return 0;
                return IsAsciiLower(c) ? c - U'a' + U'A' : c;
            };
            break;
        case NIFType::PhoneNumber:
            inputField->onValidateInput = only(&HelperFuncs::IsPhoneNumberChar);
            break;
        case NIFType::ZipCode:
            inputField->onValidateInput = only(&HelperFuncs::IsLetterNumberChar);
            break;
        case NIFType::ZipCodeUS:
            inputField->contentType = engine::InputField::ContentType::IntegerNumber;
            inputField->SetCharacterLimit(5);
            break;
        case NIFType::State:
            inputField->onValidateInput = only(&HelperFuncs::IsStateChar);
            break;
        case NIFType::City:
            inputField->onValidateInput = only(&HelperFuncs::IsCityChar);
            break;
        case NIFType::Null:
        case NIFType::MMDDYYYY:
        case NIFType::Password:
            break;
    }
}

void NoticeInputField::OnValueChanged(const std::string& _text) {
    if (InputClearNotice && noticePanel) noticePanel->Clear();
    if (Mode == NIFType::CardNumber) {
        UpdateCardNumber(_text);
    } else if (Mode == NIFType::CreditDate) {
        UpdateCardDate7Len(_text);
    }
}

void NoticeInputField::UpdateCardNumber(const std::string& _text) {
    if (_text.empty() || !inputField) return;
    const int length = static_cast<int>(_text.size());
    // Deleting never regroups, so the caret stays where the buyer put it.
    if (lastLength >= length) {
        lastLength = length;
        return;
    }
    const int caret = inputField->caretPosition();
    const int oldLength = length;
    temp_value.clear();
    const std::string digits = WithoutSpaces(_text);
    const size_t groups = (digits.size() + 3) / 4;
    for (size_t i = 0; i < groups; ++i) {
        if (4 * (i + 1) > digits.size()) {
            temp_value += digits.substr(4 * i);
        } else {
            temp_value += digits.substr(4 * i, 4) + " ";
        }
    }
    const std::string grouped = temp_value;  // the nested change handler rewrites temp_value
    inputField->SetText(grouped);
    inputField->SetCaretPosition(caret + static_cast<int>(grouped.size()) - oldLength);
    lastLength = static_cast<int>(inputField->text().size());
}

void NoticeInputField::UpdateCardDate7Len(const std::string& _text) {
    if (!inputField || _text.empty()) return;
    auto set = [this](const std::string& text) {
        inputField->SetText(text);
        inputField->SetCaretPosition(static_cast<int>(inputField->text().size()));
    };
    switch (_text.size()) {
        case 1:
            if (_text == "/") {
                inputField->SetText("");
            } else if (_text[0] >= '2' && _text[0] <= '9') {
                set("0" + _text + "/");
            }
            break;
        case 2:
            if (_text[1] == '/') {
                set(_text[0] != '0' ? "0" + _text : std::string("0"));
            } else if (lastLength == 1) {
                const int month = std::atoi(_text.c_str());
                set(month >= 13 ? _text.substr(0, 1) : _text + "/");
            }
            break;
        case 3:
            if (_text[2] != '/') set(_text.substr(0, 2) + "/" + _text.substr(2, 1));
            break;
        default:
            break;
    }
    lastLength = static_cast<int>(inputField->text().size());
}

bool NoticeInputField::Judge(bool pass, const std::string& message, bool showR) {
    if (noticePanel) {
        if (!pass) {
            noticePanel->SetW(message);
        } else if (showR) {
            noticePanel->SetR("");
        }
    }
    return pass;
}

bool NoticeInputField::CheckCardNumber(bool showR) {
    const std::string digits = ToCardNumber();
    return Judge(digits.size() >= 14 && CreditCard::IsLuhnValid(digits),
                 LanguageHelper::GetString("card_number_wrong",
                                           "Please enter the correct credit card number"),
                 showR);
}

bool NoticeInputField::CheckDateLen7(bool showR) {
    const std::string text = Value();
    const size_t slash = text.find('/');
    if (text.size() < 4 || slash == std::string::npos) return Judge(false, DateWrong());
    if (text.size() != 5 && text.size() != 7)
        return Judge(
            false, LanguageHelper::GetString("card_year_digits", "Please enter 2 or 4 digit year"));
    // A year that is no number at all (nothing after the slash, or a second
    // slash) is a wrong date rather than a wrong year.
    const std::string yearText = text.substr(slash + 1);
    if (!IsDigits(yearText)) return Judge(false, DateWrong());
    int year = std::atoi(yearText.c_str());
    if (year <= 99) year += 2000;
    return Judge(year <= 2099 && year >= CurrentLocalYear(),
                 LanguageHelper::GetString("card_year_wrong", "Please enter the correct year"),
                 showR);
}

bool NoticeInputField::CheckDateLen5(bool showR) {
    const std::string text = Value();
    return Judge(text.size() >= 5 && text.find('/') != std::string::npos, DateWrong(), showR);
}

bool NoticeInputField::CheckCVC(bool showR) {
    return Judge(
        Value().size() >= 3,
        LanguageHelper::GetString("card_cvc_wrong", "Please enter the correct credit card CVC"),
        showR);
}

bool NoticeInputField::CheckFirstName(bool showR) {
    return Judge(
        !Value().empty(),
        LanguageHelper::GetString("card_first_wrong", "Please enter the correct First Name"),
        showR);
}

bool NoticeInputField::CheckLastName(bool showR) {
    return Judge(!Value().empty(),
                 LanguageHelper::GetString("card_last_wrong", "Please enter the correct Last Name"),
                 showR);
}

bool NoticeInputField::CheckEmail(bool showR) {
    return Judge(HelperFuncs::IsEmailString(Value()),
                 LanguageHelper::GetString("card_email_wrong", "Email format is not correct"),
                 showR);
}

bool NoticeInputField::CheckPassword(bool showR) {
    return Judge(Value().size() >= 6,
                 LanguageHelper::GetString("card_password_wrong", "Password format is not correct"),
                 showR);
}

bool NoticeInputField::CheckCountry() {
    return Judge(!Value().empty(), LanguageHelper::GetString("card_country_wrong",
                                                             "Please enter the correct country!"));
}

bool NoticeInputField::CheckCountryCode() {
    return CheckCountry();
}

bool NoticeInputField::CheckCash(double /*limit*/) {
    return Judge(Value().size() >= 2, LanguageHelper::GetString(
                                          "card_amount_wrong", "Please enter the correct amount!"));
}

bool NoticeInputField::CheckCashNoMark(double limit) {
    const std::string text = Value();
    const auto dots = std::count(text.begin(), text.end(), '.');
    const bool pass = !text.empty() && text.front() != '.' && dots <= 1 &&
                      std::strtod(text.c_str(), nullptr) >= limit;
    return Judge(
        pass, LanguageHelper::GetString("card_amount_wrong", "Please enter the correct amount!"));
}

bool NoticeInputField::CheckProvince() {
    return Judge(!Value().empty(),
                 LanguageHelper::GetString("card_province_wrong",
                                           "Please enter the correct province/state!"));
}

bool NoticeInputField::CheckCity() {
    return Judge(!Value().empty(), LanguageHelper::GetString(
                                       "card_city_wrong", "Please enter the correct town/city!"));
}

bool NoticeInputField::CheckAddress() {
    return Judge(!Value().empty(),
                 LanguageHelper::GetString("card_address_wrong", "Please enter correct address!"));
}

bool NoticeInputField::CheckZipCode() {
    return Judge(!Value().empty(),
                 LanguageHelper::GetString("card_zip_wrong", "Please enter the correct zip code!"));
}

bool NoticeInputField::CheckZipCodeUS() {
    return CheckZipCode();
}

bool NoticeInputField::CheckBirthday() {
    return Judge(!Value().empty(), LanguageHelper::GetString("card_birthday_wrong",
                                                             "Please enter correct birthday!"));
}

bool NoticeInputField::CheckInviteCode() {
    return Judge(Value().size() == 6,
                 LanguageHelper::GetString("card_code_wrong", "Code format is not correct"));
}

bool NoticeInputField::CheckPhoneNumber() {
    return Judge(!Value().empty(), LanguageHelper::GetString("card_phone_wrong",
                                                             "Please enter correct phone number!"));
}

bool NoticeInputField::CheckDefault() {
    return Judge(!Value().empty(),
                 LanguageHelper::GetString("card_format_wrong", "Please enter correct format!"));
}

bool NoticeInputField::CheckModeValue() {
    switch (Mode) {
        case NIFType::EnName:
            return CheckFirstName(false);
        case NIFType::Email:
            return CheckEmail(false);
        default:
            return false;
    }
}

std::string NoticeInputField::Value() const {
    return inputField ? inputField->text() : std::string();
}

void NoticeInputField::SetValue(const std::string& s) {
    if (!s.empty()) Value(s);
}

void NoticeInputField::Value(const std::string& s) {
    if (inputField) inputField->SetText(s);
}

int NoticeInputField::LimitLength() const {
    return inputField ? inputField->characterLimit() : 0;
}

void NoticeInputField::LimitLength(int limit) {
    if (inputField) inputField->SetCharacterLimit(limit < 0 ? 0 : limit);
}

bool NoticeInputField::ReadOnly() const {
    return inputField && inputField->readOnly;
}

void NoticeInputField::ReadOnly(bool readOnly) {
    if (inputField) inputField->readOnly = readOnly;
}

void NoticeInputField::SetPlaceholderText(const std::string& _text) {
    SetChildText(transform(), "Placeholder", _text);
}

std::string NoticeInputField::ToCardNumber() const {
    return WithoutSpaces(Value());
}

}  // namespace pipfold
