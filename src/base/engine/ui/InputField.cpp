/*
 * Edits one line of text that is stored as UTF-8 but changed as decoded characters, so positions
 * count code points. Update feeds the frame's key presses to TypeText and OnKey while the field is
 * focused; these build a new character string and hand it to Assign, which stores, shows and
 * announces it. Focus is shared with the EventSystem: focused_ here and its focused() are kept in
 * step by ActivateInputField and DeactivateInputField.
 */
#include "base/engine/ui/InputField.h"

#include <algorithm>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/SecretMemory.h"
#include "base/engine/ui/EventSystem.h"
#include "base/engine/ui/Utf8.h"

namespace engine {

// Caret and anchor are clamped before the comparison, so they fit the text even when it is
// unchanged. Equal text returns without a notification, which also ends the loop of a change
// handler that sets the same text again. The new text is stored and shown before the handler runs.
void InputField::Assign(std::u32string chars, bool notify) {
    if (characterLimit_ > 0 && static_cast<int>(chars.size()) > characterLimit_) {
        chars.resize(static_cast<size_t>(characterLimit_));
    }
    std::string next = Utf8::Encode(chars);
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    anchor_ = std::clamp(anchor_, 0, static_cast<int>(chars.size()));
    if (next == text_) return;
    text_ = std::move(next);
    RefreshShown();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Assign(Utf8::Decode(value), true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Assign(Utf8::Decode(value), false);
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, no limit. Assigning the present text again applies the cut:
    // "hello" with a limit of 3 becomes "hel".
    characterLimit_ = std::max(0, limit);
    Assign(Utf8::Decode(text_), true);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, Utf8::Length(text_));
    anchor_ = caret_;
}

// With `select` the anchor stays behind and the selection grows from it: from caret and anchor 2,
// a step to 3 selects [2, 3).
void InputField::MoveCaret(int to, bool select) {
    caret_ = std::clamp(to, 0, Utf8::Length(text_));
    if (!select) anchor_ = caret_;
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = Utf8::Length(text_);
}

std::string InputField::SelectedText() const {
    if (keepPrivate || contentType == ContentType::Password) return {};
    std::u32string chars = Utf8::Decode(text_);
    // Both ends are held to the length and start to end, so the count below cannot go negative.
    const int end = std::min(selectionEnd(), static_cast<int>(chars.size()));
    const int start = std::min(selectionStart(), end);
    return Utf8::Encode(chars.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

bool InputField::DeleteSelection() {
    if (anchor_ == caret_) return false;
    std::u32string chars = Utf8::Decode(text_);
    const int end = std::min(selectionEnd(), static_cast<int>(chars.size()));
    const int start = std::min(selectionStart(), end);
    chars.erase(chars.begin() + start, chars.begin() + end);
    // Set before Assign, so a change handler sees the caret at the cut. In "abcde" with anchor 4
    // and caret 1, [1, 4) goes, leaving "ae" with the caret at 1.
    caret_ = anchor_ = start;
    Assign(std::move(chars), true);
    return true;
}

// Filters typed and pasted characters one at a time against the text so far; text set by code does
// not pass through here. In a decimal field holding "1.5" a second point is refused.
bool InputField::Accepts(char32_t c, const std::u32string& chars, int at) const {
    auto digit = [](char32_t ch) { return ch >= U'0' && ch <= U'9'; };
    auto letter = [](char32_t ch) {
        return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
    };
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return digit(c) || (c == U'-' && at == 0 && chars.find(U'-') == std::u32string::npos);
        case ContentType::DecimalNumber:
            return digit(c) || (c == U'-' && at == 0 && chars.find(U'-') == std::u32string::npos) ||
                   (c == U'.' && chars.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric:
            return digit(c) || letter(c);
    }
    return true;
}

// An empty string leaves the selection alone, so pasting from an empty clipboard deletes nothing.
void InputField::TypeText(const std::string& utf8) {
    if (readOnly || !IsInteractable()) return;
    // Typing over a selection replaces it.
    if (!utf8.empty()) DeleteSelection();
    for (char32_t c : Utf8::Decode(utf8)) {
        // Line breaks and control characters have no place in a one-line field.
        if (c < 0x20 || c == 0x7F) continue;
        // Decoded afresh for each character, because the change handler run by the previous one
        // may have altered the text.
        std::u32string chars = Utf8::Decode(text_);
        // Drops the rest of the input: with a limit of 4, pasting "xyz" after "abc" gives "abcx".
        // A selection has gone by now, so a full field can still have part of its text replaced.
        if (characterLimit_ > 0 && static_cast<int>(chars.size()) >= characterLimit_) return;
        caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
        if (!Accepts(c, chars, caret_)) continue;
        if (onValidateInput) {
            // The index counts characters while the text is UTF-8 bytes, so a validator must not
            // use it as a byte offset. What it returns is inserted without another pass through
            // Accepts.
            c = onValidateInput(text_, caret_, c);
            if (c == 0) continue;
        }
        chars.insert(chars.begin() + caret_, c);
        // The caret moves first, so a change handler sees where typing goes on.
        ++caret_;
        anchor_ = caret_;
        Assign(std::move(chars), true);
    }
}

void InputField::Backspace() {
    if (readOnly || !IsInteractable()) return;
    if (DeleteSelection()) return;
    if (caret_ <= 0) return;
    std::u32string chars = Utf8::Decode(text_);
    if (caret_ > static_cast<int>(chars.size())) caret_ = static_cast<int>(chars.size());
    if (caret_ == 0) return;
    // The character before the caret goes: in "abc" with the caret at 2 that is index 1, the b,
    // and the caret moves to 1.
    chars.erase(chars.begin() + (caret_ - 1));
    --caret_;
    anchor_ = caret_;
    Assign(std::move(chars), true);
}

void InputField::DeleteForward() {
    if (readOnly || !IsInteractable()) return;
    if (DeleteSelection()) return;
    std::u32string chars = Utf8::Decode(text_);
    if (caret_ >= static_cast<int>(chars.size())) return;
    chars.erase(chars.begin() + caret_);
    Assign(std::move(chars), true);
}

std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text_;
    // One star for each character, not each byte, so the stars line up with caret positions.
    return std::string(static_cast<size_t>(Utf8::Length(text_)), '*');
}

void InputField::WipeText() {
    SetText("");
    SecretMemory::Wipe(text_);
    if (Text* t = textComponent.get()) SecretMemory::Wipe(t->text);
}

void InputField::RefreshShown() {
    if (Text* t = textComponent.get()) {
        t->text = displayText();
        t->richText = false;
        t->keepPrivate = keepPrivate;
    }
    if (Graphic* p = placeholder.get()) {
        GameObject* go = p->gameObject();
        // The placeholder shows only while the text is empty. When it sits on the field's own
        // object it is left alone, as hiding it would switch off the field too.
        if (go != gameObject() && go->activeSelf() != text_.empty()) go->SetActive(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    // Comes before focused_ is set, so the previous field's onEndEdit runs while this one is not
    // yet focused.
    if (auto* es = EventSystem::current()) es->SetFocused(this);
    focused_ = true;
    caret_ = anchor_ = Utf8::Length(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, because SetFocused(nullptr) calls back into this method; the second call then
    // returns at once and onEndEdit runs a single time.
    focused_ = false;
    if (auto* es = EventSystem::current(); es && es->focused() == this) es->SetFocused(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown() {
    ActivateInputField();
}

void InputField::Update() {
    // Repeated every frame, so changes to public fields such as contentType or textComponent show
    // without a call of their own.
    RefreshShown();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    for (const KeyPress& press : Input::keyPresses()) {
        // A key can end the edit halfway through the list: for "a", Return, "b" in one frame only
        // the "a" goes in.
        if (!focused_) break;
        if (press.key == KeyCode::None) {
            TypeText(press.text);
        } else {
            OnKey(press);
        }
    }
}

void InputField::OnKey(const KeyPress& press) {
    const bool select = press.shift;
    const bool selection = anchor_ != caret_;
    switch (press.key) {
        case KeyCode::Backspace:
            Backspace();
            break;
        case KeyCode::Delete:
            DeleteForward();
            break;
        case KeyCode::LeftArrow:
            // Without Shift a selection collapses to its start, as elsewhere.
            MoveCaret(selection && !select ? selectionStart() : caret_ - 1, select);
            break;
        case KeyCode::RightArrow:
            // With a selection of [2, 5) and no Shift the caret lands on 5, not one past it.
            MoveCaret(selection && !select ? selectionEnd() : caret_ + 1, select);
            break;
        case KeyCode::Home:
            MoveCaret(0, select);
            break;
        case KeyCode::End:
            MoveCaret(Utf8::Length(text_), select);
            break;
        case KeyCode::Return:
            DeactivateInputField();
            break;
        default:
            break;
    }
    if (!press.control) return;
    Backend* backend = &gameObject()->engine().backend();
    switch (press.key) {
        case KeyCode::A:
            SelectAll();
            break;
        case KeyCode::C:
        case KeyCode::X: {
            const std::string copied = SelectedText();
            // Private and password fields give an empty string, so this leaves the clipboard as it
            // was and also keeps Ctrl+X from deleting.
            if (copied.empty()) break;
            if (backend) backend->SetClipboardText(copied);
            // A read-only field still copies on Ctrl+X but keeps its text.
            if (press.key == KeyCode::X && !readOnly && IsInteractable()) DeleteSelection();
            break;
        }
        case KeyCode::V:
            // Pasting goes through the typing path, so filters and limit apply and line breaks are
            // dropped.
            if (backend) TypeText(backend->ClipboardText());
            break;
        default:
            break;
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Ends the edit so that the EventSystem does not go on holding a disabled field as focused.
    DeactivateInputField();
}

void InputField::CopyFieldsFrom(const Component& original) {
    Selectable::CopyFieldsFrom(original);
    const auto& o = dynamic_cast<const InputField&>(original);
    onValidateInput = o.onValidateInput;
    contentType = o.contentType;
    readOnly = o.readOnly;
    characterLimit_ = o.characterLimit_;
    // Set directly, so no onValueChanged runs; the copy shows the text at its next Update. Caret
    // and focus are not taken over.
    text_ = o.text_;
}

}  // namespace engine
