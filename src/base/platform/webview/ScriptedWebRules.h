#pragma once

#include <string>
#include <vector>

namespace platform {

// How a scripted page answers: the first answer whose fragment the script
// contains gives the result and, with `goTo`, moves the page there after the
// result (as a click on a link or a form post would). A script no answer
// matches succeeds with an empty value.
struct ScriptedWebRules {
    struct Answer {
        std::string scriptContains;
        std::string resultCode = "0";
        std::string data;
        std::string goTo;
    };
    std::vector<Answer> answers;
    int statusCode = 200;

    // {"status": 200, "answers": [{"script_contains": S, "result": R, "code": C,
    // "go": URL}, …]}; `error` set (and no rules) when the text is not that.
    static ScriptedWebRules Parse(const std::string& json, std::string& error);
};

}  // namespace platform
