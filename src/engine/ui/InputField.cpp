/*
 * Edits one line of text held as UTF-8, with the caret counted in characters. Typing, deleting and
 * setting text all end in Assign, which applies the length limit, updates the shown text and
 * reports changes. While the field has focus, Update feeds it the frame's typed text and keys.
 * Losing focus, by Return, by being disabled or by no longer being interactable, ends the edit and
 * fires onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SecretMemory.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

// The caret is clamped before the early return, so it is put in range even when the text is
// unchanged. The handler runs last, when text, caret and label already agree.
void InputField::Assign(std::u32string chars, bool notify) {
    if (characterLimit_ > 0 && static_cast<int>(chars.size()) > characterLimit_) {
        chars.resize(static_cast<size_t>(characterLimit_));
    }
    std::string next = Utf8::Encode(chars);
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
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
    // Zero means no limit, and negative values count as zero. Text already too long is cut at
    // once: a limit of 3 turns "hello" into "hel" and reports the change.
    characterLimit_ = std::max(0, limit);
    Assign(Utf8::Decode(text_), true);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, Utf8::Length(text_));
}

// Judges typed characters only; SetText does not ask it. In a number field holding "12", a minus
// is accepted at caret 0 and refused at caret 1.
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

void InputField::TypeText(const std::string& utf8) {
    if (readOnly || !IsInteractable()) return;
    for (char32_t c : Utf8::Decode(utf8)) {
        // Line breaks and control characters have no place in a one-line field.
        if (c < 0x20 || c == 0x7F) continue;
        // Decoded afresh for each character, because a change handler may have rewritten the text
        // after the previous one.
        std::u32string chars = Utf8::Decode(text_);
        if (characterLimit_ > 0 && static_cast<int>(chars.size()) >= characterLimit_) return;
        caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
        if (!Accepts(c, chars, caret_)) continue;
        if (onValidateInput) {
            // The callback may swap the character or drop it by returning 0. Its answer is
            // inserted without passing Accepts again.
            c = onValidateInput(text_, caret_, c);
            if (c == 0) continue;
        }
        chars.insert(chars.begin() + caret_, c);
        // The caret moves first, so a change handler sees where typing goes on.
        ++caret_;
        Assign(std::move(chars), true);
    }
}

void InputField::Backspace() {
    if (readOnly || !IsInteractable() || caret_ <= 0) return;
    std::u32string chars = Utf8::Decode(text_);
    // CopyFieldsFrom replaces the text without moving the caret, which can therefore lie past the
    // end.
    if (caret_ > static_cast<int>(chars.size())) caret_ = static_cast<int>(chars.size());
    if (caret_ == 0) return;
    chars.erase(chars.begin() + (caret_ - 1));
    --caret_;
    Assign(std::move(chars), true);
}

void InputField::DeleteForward() {
    if (readOnly || !IsInteractable()) return;
    std::u32string chars = Utf8::Decode(text_);
    if (caret_ >= static_cast<int>(chars.size())) return;
    chars.erase(chars.begin() + caret_);
    Assign(std::move(chars), true);
}

std::string InputField::displayText() const {
    if (contentType != ContentType::Password) return text_;
    // One star per character, not per byte, so an accented letter shows as one.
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
        // Tags the user types must appear as plain characters.
        t->richText = false;
        t->keepPrivate = keepPrivate;
    }
    if (Graphic* p = placeholder.get()) {
        GameObject* go = p->gameObject();
        // Skipped when the placeholder sits on the field's own object, since hiding it would
        // switch off the field too.
        if (go != gameObject() && go->activeSelf() != text_.empty()) go->SetActive(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    if (auto* es = EventSystem::current()) es->SetFocused(this);
    focused_ = true;
    caret_ = Utf8::Length(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so a nested call from the steps below returns at once and onEndEdit fires
    // once per edit.
    focused_ = false;
    if (auto* es = EventSystem::current(); es && es->focused() == this) es->SetFocused(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown() {
    ActivateInputField();
}

void InputField::Update() {
    // Runs without focus too, so a changed content type or copied text reaches the label.
    RefreshShown();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) TypeText(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Delete)) DeleteForward();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(Utf8::Length(text_));
    // Handled last, so text typed in the same frame is part of what onEndEdit receives.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::CopyFieldsFrom(const Component& original) {
    Selectable::CopyFieldsFrom(original);
    const auto& o = dynamic_cast<const InputField&>(original);
    onValidateInput = o.onValidateInput;
    contentType = o.contentType;
    readOnly = o.readOnly;
    characterLimit_ = o.characterLimit_;
    text_ = o.text_;
}

}  // namespace engine
