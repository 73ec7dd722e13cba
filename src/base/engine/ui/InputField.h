#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "base/engine/Ref.h"
#include "base/engine/ui/Selectable.h"
#include "base/engine/ui/Signal.h"
#include "base/engine/ui/Text.h"

namespace engine {

// A single-line text field. A press focuses it; while focused, every key
// press and typed text of the frame is taken in order: text goes in at the
// caret (replacing a selection), Backspace and Delete remove, Left/Right/
// Home/End move the caret (with Shift they select), Ctrl+A selects all,
// Ctrl+C/X/V copy, cut and paste through the clipboard, Return ends the edit.
// Positions and the character limit count characters (code points), not bytes.
class InputField : public Selectable {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    // Asked for every typed character: the text so far, the caret position and
    // the character; return the character to insert (maybe changed) or 0 to drop it.
    std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>
        onValidateInput;
    // Every change of the text, typed or set by code.
    Signal<const std::string&> onValueChanged;
    // The edit ended (Return, or focus lost).
    Signal<const std::string&> onEndEdit;

    // Where the text and the placeholder are shown.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    // Card details and the like: tools that report what a screen shows (drive,
    // tree dumps) give only the length of such a field's text.
    bool keepPrivate = false;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Cut to the character limit; runs onValueChanged when the text changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // Empties the field (and notifies), then zeroes every byte its text and the text it shows
    // took: what was typed must not stay behind in memory the program reuses.
    void WipeText();

    // 0: no limit. Lowering it cuts the text (and notifies).
    [[nodiscard]] int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    [[nodiscard]] int caretPosition() const { return caret_; }
    // Clamped to 0..length; the selection goes.
    void SetCaretPosition(int position);
    // The selected characters, [start, end); empty when both are the caret.
    [[nodiscard]] int selectionStart() const { return std::min(anchor_, caret_); }
    [[nodiscard]] int selectionEnd() const { return std::max(anchor_, caret_); }
    void SelectAll();
    // What Ctrl+C would copy; nothing from a private or password field.
    [[nodiscard]] std::string SelectedText() const;

    [[nodiscard]] bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Inserts typed text as if it came from the keyboard (filters, limit, read-only apply).
    void TypeText(const std::string& utf8);
    void Backspace();
    void DeleteForward();

    // The text as shown (stars for a password).
    [[nodiscard]] std::string displayText() const;

    void OnPointerDown() override;
    void CopyFieldsFrom(const Component& original) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Assign(std::u32string chars, bool notify);
    void OnKey(const struct KeyPress& press);
    void MoveCaret(int to, bool select);
    // Removes the selection; false when there was none.
    bool DeleteSelection();
    [[nodiscard]] bool Accepts(char32_t c, const std::u32string& chars, int at) const;
    void RefreshShown();

    std::string text_;
    int characterLimit_ = 0;
    int caret_ = 0;
    // The other end of the selection; the caret's own place when none.
    int anchor_ = 0;
    bool focused_ = false;
};

}  // namespace engine
