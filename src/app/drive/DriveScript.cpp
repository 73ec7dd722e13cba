/*
 * Turns the JSON text of a drive script into typed steps, or into a single error that names the
 * field at fault. ParseDriveScript parses the text and hands each array element to Step, which
 * finds the step's one verb and reads its argument with the small readers above it. Each reader is
 * given the value together with its dotted field name and reports a bad value by throwing through
 * Fail, so no error codes are passed back up. ParseDriveScript catches that, empties the step list
 * and keeps the message. Key names are resolved during parsing too, so an unknown key is reported
 * before a step can be played.
 */
#include "app/drive/DriveScript.h"

#include <array>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace pipfold::app {

namespace {

using Json = nlohmann::ordered_json;
using engine::KeyCode;

// A malformed script: the message starts with the field.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Does not return, so callers go straight on to use the value they have just checked, without an
// else branch.
[[noreturn]] void Fail(const std::string& field, const std::string& message) {
    throw ScriptError(field + ": " + message);
}

// Searched from the top with an exact, case-sensitive match, so several spellings may share a code
// ("Enter" and "Return"). The size is written out and must follow the number of rows: with a
// larger size the spare rows would have empty names, and KeyByName("") would find one instead of
// nothing.
constexpr std::array<std::pair<std::string_view, KeyCode>, 26> kNamedKeys = {{
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Enter", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Right", KeyCode::RightArrow},
    {"Left", KeyCode::LeftArrow},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
    {"Esc", KeyCode::Escape},
}};

// The reference points into the parsed document and is good only as long as that lives. An empty
// path is refused because an empty string has its own meaning in the steps: a screen point in
// DrivePlace, and no "into" for a typed text.
const std::string& Path(const Json& j, const std::string& field) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
        Fail(field, "expected an object path");
    }
    return j.get_ref<const std::string&>();
}

// Unlike Path this accepts an empty string, so a script can check that a text equals "". The
// reference points into the document here too.
const std::string& Str(const Json& j, const std::string& field) {
    if (!j.is_string()) Fail(field, "expected a string");
    return j.get_ref<const std::string&>();
}

// `positive` rules out 0 and is set for time-outs; a wait or a drag may last 0 seconds.
double Seconds(const Json& j, const std::string& field, bool positive) {
    if (!j.is_number()) Fail(field, "expected a number of seconds");
    double v = j.get<double>();
    // A day of game time is far beyond any script; a typo in the exponent is more likely.
    bool ok = (positive ? v > 0 : v >= 0) && v <= 86400;
    // The value is quoted as JSON, so a time-out of -1 reads "expected seconds above 0 up to
    // 86400, not -1".
    if (!ok) {
        Fail(field, std::string(positive ? "expected seconds above 0" : "expected seconds from 0") +
                        " up to 86400, not " + j.dump());
    }
    return v;
}

// Fields beyond the ones named are typos the script's author wants to hear about.
void OnlyFields(const Json& obj, const std::string& field,
                std::initializer_list<std::string_view> allowed) {
    // Looks only for names too many; a missing field is the caller's to notice. The ordered JSON
    // type keeps the script's own order, so the first unknown field as written is the one
    // reported.
    for (const auto& [key, value] : obj.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || key == a;
        if (!known) Fail(field + "." + key, "unknown field");
    }
}

// A string is taken as an object path, and anything else has to be an array of exactly two
// numbers. The point is not checked against the screen's size.
DrivePlace Place(const Json& j, const std::string& field) {
    DrivePlace p;
    if (j.is_string()) {
        p.path = Path(j, field);
        return p;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        Fail(field, "expected an object path or [x, y]");
    }
    p.x = j[0].get<float>();
    p.y = j[1].get<float>();
    return p;
}

// The kind is chosen by the order of this chain, not by the order of the fields in the script;
// OnlyFields then refuses what does not belong to that kind. {"focused": "A", "active": "B"} is
// read as an active condition and fails at ".focused". With both "active" and "inactive" the first
// wins and the other is the unknown field.
DriveCondition Condition(const Json& j, const std::string& field) {
    if (!j.is_object()) {
        Fail(field,
             "expected a condition (active, inactive, text, interactable, focused, pref, "
             "log_contains)");
    }
    DriveCondition c;
    if (j.contains("active") || j.contains("inactive")) {
        bool active = j.contains("active");
        c.kind = active ? DriveCondition::Kind::Active : DriveCondition::Kind::Inactive;
        const char* key = active ? "active" : "inactive";
        OnlyFields(j, field, {key});
        c.path = Path(j[key], field + "." + key);
    } else if (j.contains("text")) {
        OnlyFields(j, field, {"text", "equals", "contains"});
        c.path = Path(j["text"], field + ".text");
        bool equals = j.contains("equals");
        // Equal answers mean both fields are there or neither is, so one test refuses both cases.
        if (equals == j.contains("contains")) {
            Fail(field, "\"text\" takes one of \"equals\" and \"contains\"");
        }
        c.kind = equals ? DriveCondition::Kind::TextEquals : DriveCondition::Kind::TextContains;
        const char* key = equals ? "equals" : "contains";
        c.text = Str(j[key], field + "." + key);
    } else if (j.contains("interactable")) {
        OnlyFields(j, field, {"interactable", "is"});
        c.kind = DriveCondition::Kind::Interactable;
        c.path = Path(j["interactable"], field + ".interactable");
        // `j` is const, and operator[] on a const JSON object needs the key to exist, so its
        // presence is tested before it is read.
        if (!j.contains("is")) Fail(field + ".is", "missing");
        if (!j["is"].is_boolean()) Fail(field + ".is", "expected true or false");
        c.is = j["is"].get<bool>();
    } else if (j.contains("focused")) {
        OnlyFields(j, field, {"focused"});
        c.kind = DriveCondition::Kind::Focused;
        c.path = Path(j["focused"], field + ".focused");
    } else if (j.contains("pref")) {
        OnlyFields(j, field, {"pref", "equals"});
        c.kind = DriveCondition::Kind::Pref;
        const Json& key = j["pref"];
        if (!key.is_string() || key.get_ref<const std::string&>().empty()) {
            Fail(field + ".pref", "expected a preference key");
        }
        c.path = key.get<std::string>();
        if (!j.contains("equals")) Fail(field + ".equals", "missing");
        const Json& v = j["equals"];
        // The type in the script selects the comparison: 5 fills `number`, "5" fills `text` and
        // leaves `number` empty. A fraction such as 1.5 is neither and is refused.
        if (v.is_number_integer()) {
            c.number = v.get<long long>();
        } else if (v.is_string()) {
            c.text = v.get<std::string>();
        } else {
            Fail(field + ".equals", "expected an integer or a string");
        }
    } else if (j.contains("log_contains")) {
        OnlyFields(j, field, {"log_contains"});
        c.kind = DriveCondition::Kind::LogContains;
        c.text = Str(j["log_contains"], field + ".log_contains");
        // Every text contains the empty one, so such a condition would check nothing.
        if (c.text.empty()) Fail(field + ".log_contains", "expected a non-empty text");
    } else {
        Fail(field,
             "expected a condition (active, inactive, text, interactable, focused, pref, "
             "log_contains)");
    }
    return c;
}

// A verb added here needs its own branch in Step as well: the last else there takes whatever is
// left as "web".
constexpr std::array<std::string_view, 11> kVerbs = {
    "tap", "drag", "type", "key", "wait", "until", "expect", "focus", "dump", "shot", "web"};

// The short names of the modifiers in a chord; the left key stands for both.
std::string_view ModifierName(std::string_view name) {
    // Other names pass through unchanged, so "RightShift+Tab" can still ask for the right key.
    if (name == "Shift") return "LeftShift";
    if (name == "Ctrl") return "LeftControl";
    if (name == "Alt") return "LeftAlt";
    return name;
}

// Works in two passes: the first goes over all fields to find the single verb and refuse
// strangers, the second reads the verb's argument. Fields of DriveStep that the verb does not use
// keep their defaults.
DriveStep Step(const Json& j, const std::string& field) {
    if (!j.is_object()) Fail(field, "expected an object with one verb");
    std::string verb;
    for (const auto& [key, value] : j.items()) {
        bool isVerb = false;
        for (std::string_view v : kVerbs) isVerb = isVerb || key == v;
        if (!isVerb) {
            // The only field allowed beside a verb, and only beside "until": {"wait": 1,
            // "timeout": 5} fails at ".timeout". A web wait carries its time-out inside its
            // argument instead.
            if (key == "timeout" && j.contains("until")) continue;
            Fail(field + "." + key, "unknown field");
        }
        if (!verb.empty()) {
            Fail(field, "one verb per step, not \"" + verb + "\" and \"" + key + "\"");
        }
        verb = key;
    }
    if (verb.empty()) Fail(field, "expected one verb (tap, drag, type, key, wait, until, ...)");
    const Json& arg = j[verb];
    const std::string at = field + "." + verb;
    DriveStep s;
    if (verb == "tap") {
        s.verb = DriveStep::Verb::Tap;
        s.path = Path(arg, at);
    } else if (verb == "drag") {
        s.verb = DriveStep::Verb::Drag;
        if (!arg.is_object()) Fail(at, "expected {\"from\": …, \"to\": …, \"seconds\": s}");
        OnlyFields(arg, at, {"from", "to", "seconds"});
        if (!arg.contains("from")) Fail(at + ".from", "missing");
        if (!arg.contains("to")) Fail(at + ".to", "missing");
        s.from = Place(arg["from"], at + ".from");
        s.to = Place(arg["to"], at + ".to");
        s.seconds = arg.contains("seconds") ? Seconds(arg["seconds"], at + ".seconds", false) : 0.3;
    } else if (verb == "type") {
        s.verb = DriveStep::Verb::Type;
        if (!arg.is_object()) Fail(at, "expected {\"into\": PATH, \"text\": …}");
        OnlyFields(arg, at, {"into", "text"});
        if (!arg.contains("text")) Fail(at + ".text", "missing");
        // Without "into" the text goes to the field the keys focused.
        if (arg.contains("into")) s.path = Path(arg["into"], at + ".into");
        s.text = Str(arg["text"], at + ".text");
    } else if (verb == "key") {
        s.verb = DriveStep::Verb::Key;
        s.keyName = Str(arg, at);
        // "Shift+Tab": the names before the last are held around it.
        std::string_view rest = s.keyName;
        // For "Ctrl+Shift+A" the first round holds LeftControl and leaves "Shift+A", the second
        // holds LeftShift and leaves "A", the key itself. A plus at the very end separates
        // nothing: "Ctrl+" stays whole and is reported as an unknown key. Held names may be any
        // known key, not just modifiers.
        for (size_t plus = rest.find('+'); plus != std::string_view::npos && plus + 1 < rest.size();
             plus = rest.find('+')) {
            const std::string_view name = rest.substr(0, plus);
            auto held = KeyByName(ModifierName(name));
            if (!held) Fail(at, "unknown key \"" + std::string(name) + "\"");
            s.held.push_back(*held);
            rest.remove_prefix(plus + 1);
        }
        // The last name does not go through ModifierName: alone, a modifier has to be named in
        // full, as "LeftShift".
        auto key = KeyByName(rest);
        if (!key) Fail(at, "unknown key \"" + std::string(rest) + "\"");
        s.key = *key;
    } else if (verb == "wait") {
        s.verb = DriveStep::Verb::Wait;
        s.seconds = Seconds(arg, at, false);
    } else if (verb == "until" || verb == "expect") {
        s.verb = verb == "until" ? DriveStep::Verb::Until : DriveStep::Verb::Expect;
        s.condition = Condition(arg, at);
        // An expect keeps `seconds` at 0; only an until has time to wait.
        if (verb == "until") {
            s.seconds =
                j.contains("timeout") ? Seconds(j["timeout"], field + ".timeout", true) : 10.0;
        }
    } else if (verb == "focus") {
        s.verb = DriveStep::Verb::Focus;
        if (!arg.is_boolean()) Fail(at, "expected true or false");
        s.focused = arg.get<bool>();
    } else if (verb == "dump") {
        s.verb = DriveStep::Verb::Dump;
        s.path = Path(arg, at);
    } else if (verb == "shot") {
        s.verb = DriveStep::Verb::Shot;
        if (!arg.is_string() || arg.get_ref<const std::string&>().empty()) {
            Fail(at, "expected a file name");
        }
        s.path = arg.get<std::string>();
    } else {
        if (!arg.is_object()) Fail(at, "expected {\"eval\": JS} or {\"until_url_contains\": …}");
        // Tested first, so "eval" allows no "timeout" beside it and always gets the fixed 10
        // seconds.
        if (arg.contains("eval")) {
            OnlyFields(arg, at, {"eval"});
            s.verb = DriveStep::Verb::WebEval;
            s.text = Str(arg["eval"], at + ".eval");
            s.seconds = 10;
        } else if (arg.contains("until_url_contains")) {
            OnlyFields(arg, at, {"until_url_contains", "timeout"});
            s.verb = DriveStep::Verb::WebUrl;
            s.text = Str(arg["until_url_contains"], at + ".until_url_contains");
            s.seconds =
                arg.contains("timeout") ? Seconds(arg["timeout"], at + ".timeout", true) : 10.0;
        } else {
            Fail(at, "expected \"eval\" or \"until_url_contains\"");
        }
    }
    return s;
}

}  // namespace

// At most one of `steps` and `error` is filled. An empty array is a good script with no steps.
DriveScript ParseDriveScript(std::string_view text) {
    DriveScript script;
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const std::exception& e) {
        script.error = std::string("script: not JSON: ") + e.what();
        return script;
    }
    if (!doc.is_array()) {
        script.error = "script: expected a JSON array of steps";
        return script;
    }
    try {
        for (size_t i = 0; i < doc.size(); ++i) {
            script.steps.push_back(Step(doc[i], "steps[" + std::to_string(i) + "]"));
        }
    } catch (const ScriptError& e) {
        // Steps before the bad one are already in the list; clearing it keeps a caller from
        // playing half a script. This handler has to stay ahead of the general one, which would
        // catch ScriptError too and put "script: " before the field.
        script.steps.clear();
        script.error = e.what();
    } catch (const std::exception& e) {
        // Whatever the text, an answer and never an escape.
        script.steps.clear();
        script.error = std::string("script: ") + e.what();
    }
    return script;
}

// Both web verbs share one spelling, so the name does not lead back to a single Verb.
const char* VerbName(DriveStep::Verb verb) {
    switch (verb) {
        case DriveStep::Verb::Tap:
            return "tap";
        case DriveStep::Verb::Drag:
            return "drag";
        case DriveStep::Verb::Type:
            return "type";
        case DriveStep::Verb::Key:
            return "key";
        case DriveStep::Verb::Wait:
            return "wait";
        case DriveStep::Verb::Until:
            return "until";
        case DriveStep::Verb::Expect:
            return "expect";
        case DriveStep::Verb::Focus:
            return "focus";
        case DriveStep::Verb::Dump:
            return "dump";
        case DriveStep::Verb::Shot:
            return "shot";
        case DriveStep::Verb::WebEval:
        case DriveStep::Verb::WebUrl:
            return "web";
    }
    return "?";
}

// Tries the table first, then a single letter or digit, then F1 to F12.
std::optional<KeyCode> KeyByName(std::string_view name) {
    for (const auto& [n, k] : kNamedKeys) {
        if (n == name) return k;
    }
    if (name.size() == 1) {
        char c = name[0];
        // Letters are raised to upper case because the cast below uses the character's own code as
        // the KeyCode: "a" and "A" both give 65.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<KeyCode>(c);
    }
    // A lone "F" has already been returned as the letter. At most two digits follow, so `n` stays
    // below 100.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) {
            // Counts on F1 to F12 having consecutive codes: "F5" gives F1 + 4, while "F13" fails
            // the range test and ends as unknown.
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        }
    }
    return std::nullopt;
}

}  // namespace pipfold::app
