#include "ui/deposit/routes/WebViewParams.h"

#include "base/util/HelperFuncs.h"

namespace pipfold {

void WebViewParams::DeBase64JS() {
    if (!javascripts) return;
    for (NetWork::JavaScript& js : *javascripts)
        js.script = HelperFuncs::Base64StringToString(js.script);
}

bool WebViewParams::CheckChargeEnd(const std::string& _target) const {
    if (_target.empty() || !sub_string) return false;
    for (const std::string& marker : *sub_string) {
        // An empty marker would end every page at its first address, before the buyer paid.
        if (!marker.empty() && _target.find(marker) != std::string::npos) return true;
    }
    return false;
}

std::string WebViewParams::CheckEvaluateJavaScript(const std::string& _target) const {
    if (!javascripts) return "";
    for (const NetWork::JavaScript& js : *javascripts) {
        if (_target.find(js.sub_string) != std::string::npos) return js.script;
    }
    return "";
}

std::string WebViewParams::JavaScriptsToString() const {
    std::string out;
    if (!javascripts) return out;
    for (const NetWork::JavaScript& js : *javascripts) {
        out += " <size=36><color=#ff0000ff>sub_string=" + js.sub_string +
               "</color></size>\nscript=" + js.script + "\n";
    }
    return out;
}

}  // namespace pipfold
