// The `--web-page` rules of the scripted page. A text is refused with a reason
// and no rules, or read into rules that say what the text said: written out
// again they read back the same, and the page status is the one written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "base/platform/webview/ScriptedWebRules.h"

namespace {

using Json = nlohmann::json;
using platform::ScriptedWebRules;

std::string Written(const ScriptedWebRules& rules) {
    Json out = {{"status", rules.statusCode}, {"answers", Json::array()}};
    for (const auto& a : rules.answers) {
        out["answers"].push_back({{"script_contains", a.scriptContains},
                                  {"result", a.data},
                                  {"code", a.resultCode},
                                  {"go", a.goTo}});
    }
    return out.dump();
}

bool Same(const ScriptedWebRules& a, const ScriptedWebRules& b) {
    if (a.statusCode != b.statusCode || a.answers.size() != b.answers.size()) return false;
    for (std::size_t i = 0; i < a.answers.size(); ++i) {
        const auto& x = a.answers[i];
        const auto& y = b.answers[i];
        if (x.scriptContains != y.scriptContains || x.data != y.data ||
            x.resultCode != y.resultCode || x.goTo != y.goTo) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const ScriptedWebRules rules = ScriptedWebRules::Parse(text, error);
    if (!error.empty()) {
        if (!rules.answers.empty() || rules.statusCode != ScriptedWebRules{}.statusCode)
            std::abort();
        return 0;
    }
    // A status that does not fit is refused, never read as another one.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.contains("status") && doc["status"] != rules.statusCode) std::abort();
    std::string again;
    if (!Same(ScriptedWebRules::Parse(Written(rules), again), rules) || !again.empty())
        std::abort();
    return 0;
}
