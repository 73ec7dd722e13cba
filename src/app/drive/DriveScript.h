#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/engine/KeyCode.h"

namespace pipfold::app {

// Where a tap or an end of a drag goes: an object by path, or a screen point
// in design pixels (origin bottom-left).
struct DrivePlace {
    std::string path;  // empty for a point
    float x = 0;
    float y = 0;
};

// Something a script checks about the running game.
struct DriveCondition {
    enum class Kind {
        Active,
        Inactive,
        TextEquals,
        TextContains,
        Interactable,
        Pref,
        LogContains,
        // The panels' keyboard focus is shown on the object at `path`.
        Focused
    };
    Kind kind = Kind::Active;
    std::string path;                 // object path, or the preference key
    std::string text;                 // expected text, log fragment or preference string
    bool is = false;                  // the interactable flag wanted
    std::optional<long long> number;  // a preference compared as an integer
};

struct DriveStep {
    enum class Verb {
        Tap,
        Drag,
        Type,
        Key,
        Wait,
        Until,
        Expect,
        Focus,
        Dump,
        Shot,
        WebEval,
        WebUrl
    };
    Verb verb = Verb::Wait;
    std::string path;  // tap, type, dump; the file of a shot
    DrivePlace from;
    DrivePlace to;
    double seconds = 0;  // drag, wait; the timeout of until and of a web wait
    std::string text;    // typed text, script of a web eval, address fragment
    std::string keyName;
    engine::KeyCode key = engine::KeyCode::None;
    // Held down around the key ("Shift+Tab"): modifiers, in the order named.
    std::vector<engine::KeyCode> held;
    bool focused = true;
    DriveCondition condition;
};

struct DriveScript {
    std::vector<DriveStep> steps;
    // Empty when the script is good; else what is wrong and where ("steps[3].drag.seconds: …").
    std::string error;
};

// Reads a script: a JSON array of steps, each an object with one verb. Pure:
// the same text always gives the same steps or the same error.
[[nodiscard]] DriveScript ParseDriveScript(std::string_view text);

// The verb as scripts spell it ("tap", "web", …).
[[nodiscard]] const char* VerbName(DriveStep::Verb verb);

// "Escape", "Return", "Backspace", "A", "7", "F5", … ; none for an unknown name.
[[nodiscard]] std::optional<engine::KeyCode> KeyByName(std::string_view name);

}  // namespace pipfold::app
