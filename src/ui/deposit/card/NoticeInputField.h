#pragma once

#include <optional>
#include <string>

#include "base/engine/Ref.h"
#include "ui/deposit/card/BaseCell.h"
#include "ui/deposit/card/NIFType.h"
#include "ui/deposit/card/NoticePanel.h"

namespace engine {
class InputField;
}

namespace pipfold {

// A text field with an input mode and a notice mark: the mode filters what may
// be typed and reshapes card numbers and expiry dates as they are typed; the
// checks judge the text and set the mark.
class NoticeInputField : public BaseCell {
  public:
    using NoticePanel = pipfold::NoticePanel;

    NoticeInputField(engine::Transform* t, const std::string& _title, NIFType _mode);
    ~NoticeInputField() override;
    NoticeInputField(const NoticeInputField&) = delete;
    NoticeInputField& operator=(const NoticeInputField&) = delete;

    void Init(NIFType _mode);
    void InitMode();
    void OnValueChanged(const std::string& _text);
    void UpdateCardNumber(const std::string& _text);
    void UpdateCardDate7Len(const std::string& _text);

    bool CheckCardNumber(bool showR);
    bool CheckDateLen7(bool showR);
    bool CheckDateLen5(bool showR);
    bool CheckCVC(bool showR);
    bool CheckFirstName(bool showR);
    bool CheckLastName(bool showR);
    bool CheckEmail(bool showR);
    bool CheckPassword(bool showR);
    bool CheckCountry();
    bool CheckCountryCode();
    bool CheckCash(double limit);
    bool CheckCashNoMark(double limit);
    bool CheckProvince();
    bool CheckCity();
    bool CheckAddress();
    bool CheckZipCode();
    bool CheckZipCodeUS();
    bool CheckBirthday();
    bool CheckInviteCode();
    bool CheckPhoneNumber();
    bool CheckDefault();
    [[nodiscard]] bool CheckModeValue();

    [[nodiscard]] std::string Value() const;
    // Both writes go through the field's own setter, so the change handler runs.
    void Value(const std::string& s);
    [[nodiscard]] std::string ValueNoNotify() const { return Value(); }
    void ValueNoNotify(const std::string& s) { Value(s); }
    void SetValue(const std::string& s);  // unless `s` is empty
    [[nodiscard]] int LimitLength() const;
    void LimitLength(int limit);  // below 0 becomes 0
    [[nodiscard]] bool ReadOnly() const;
    void ReadOnly(bool readOnly);
    void SetPlaceholderText(const std::string& _text);
    // The text without spaces.
    [[nodiscard]] std::string ToCardNumber() const;
    // Empties the field and zeroes what it held of the buyer's input.
    void Wipe();

    engine::Ref<engine::InputField> inputField;
    std::optional<NoticePanel> noticePanel;  // absent without a "Notice" child
    NIFType Mode = NIFType::Null;
    int lastLength = 0;
    bool InputClearNotice = true;
    std::string temp_value;

  private:
    // A failing check marks the field wrong; a passing one marks it right when asked.
    bool Judge(bool pass, const std::string& message, bool showR = false);
    void Unhook();
    int listener_ = 0;
};

}  // namespace pipfold
