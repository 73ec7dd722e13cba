/*
 * Decides whether an address may be loaded by its text alone: no lookup is made and nothing is
 * decoded. Control characters are ruled out first, then one of two schemes must match, and last a
 * host must seem to follow.
 */
#include "platform/webview/WebUrlPolicy.h"

#include <cctype>
#include <string_view>

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool WebUrlPolicy::IsLoadable(const std::string& url) {
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "http://")) {
        rest = std::string_view(url).substr(7);
    } else if (StartsWithNoCase(url, "https://")) {
        rest = std::string_view(url).substr(8);
    } else {
        return false;
    }
    // "http:///etc/passwd" and "http://?x" name no host.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

}  // namespace platform
