/*
 * Turns a JSON text into the rules for scripted pages, strictly: an unknown field or a value of
 * the wrong type rejects the whole text. The rules are built up in a local object, and a failure
 * returns fresh defaults with the reason in `error`, so half-read rules never reach the caller.
 */
#include "base/platform/webview/ScriptedWebRules.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;

ScriptedWebRules ScriptedWebRules::Parse(const std::string& json, std::string& error) {
    ScriptedWebRules rules;
    // With exceptions turned off, a syntax error gives a discarded value, which is tested below.
    Json doc = Json::parse(json, nullptr, false);
    auto fail = [&](const std::string& why) {
        error = why;
        return ScriptedWebRules{};
    };
    if (doc.is_discarded() || !doc.is_object()) return fail("expected a JSON object");
    for (auto& [key, value] : doc.items()) {
        if (key == "status") {
            if (!value.is_number_integer()) return fail("\"status\" is not a whole number");
            // Range-checked before narrowing: a number past an int would come out as
            // another status.
            const auto inRange = [](auto v) { return v >= 100 && v <= 599; };
            // The library stores unsigned and signed numbers apart, so each is compared in its own
            // type; a huge unsigned one read as signed could change its value.
            const bool http = value.is_number_unsigned() ? inRange(value.get<std::uint64_t>())
                                                         : inRange(value.get<std::int64_t>());
            if (!http) return fail("\"status\" is not an HTTP status (100 to 599)");
            rules.statusCode = value.get<int>();
        } else if (key == "answers") {
            if (!value.is_array()) return fail("\"answers\" is not a list");
            for (const Json& a : value) {
                if (!a.is_object()) return fail("an answer is not an object");
                Answer answer;
                for (auto& [field, v] : a.items()) {
                    if (!v.is_string()) return fail("\"" + field + "\" is not a text");
                    const auto& text = v.get_ref<const std::string&>();
                    if (field == "script_contains") {
                        answer.scriptContains = text;
                    } else if (field == "result") {
                        answer.data = text;
                    } else if (field == "code") {
                        answer.resultCode = text;
                    } else if (field == "go") {
                        answer.goTo = text;
                    } else {
                        return fail("unknown answer field \"" + field + "\"");
                    }
                }
                // Fields left out keep their defaults, such as code "0". The list order is kept,
                // as the first match decides.
                rules.answers.push_back(std::move(answer));
            }
        } else {
            return fail("unknown field \"" + key + "\"");
        }
    }
    // Clears what an earlier call may have left, so an empty `error` means success.
    error.clear();
    return rules;
}

}  // namespace platform
