/*
 * Holds the parts of a request that do not depend on the transport: header lookup, the choice of
 * body format and the url-encoded body.
 */
#include "base/platform/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "base/platform/Url.h"

namespace platform {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The cast matters: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Counted in bytes: a value of 256 still goes url-encoded, one of 257 makes the whole form
// multipart.
constexpr std::size_t kLongValue = 256;

}  // namespace

const char* ToString(HttpClientState state) {
    switch (state) {
        case HttpClientState::Initial:
            return "Initial";
        case HttpClientState::Queued:
            return "Queued";
        case HttpClientState::Processing:
            return "Processing";
        case HttpClientState::Finished:
            return "Finished";
        case HttpClientState::Error:
            return "Error";
        case HttpClientState::Aborted:
            return "Aborted";
        case HttpClientState::ConnectionTimedOut:
            return "ConnectionTimedOut";
        case HttpClientState::TimedOut:
            return "TimedOut";
    }
    return "Initial";
}

void HttpRequestSpec::SetHeader(const std::string& name, const std::string& value) {
    for (auto& [n, v] : headers) {
        if (SameName(n, name)) {
            // The name keeps its first spelling and position; only the value changes.
            v = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

// The pointer refers into headers, so appending a header may invalidate it.
const std::string* HttpRequestSpec::FindHeader(std::string_view name) const {
    for (const auto& [n, v] : headers) {
        if (SameName(n, name)) return &v;
    }
    return nullptr;
}

bool NeedsMultipart(const std::vector<HttpFormField>& fields) {
    return std::any_of(fields.begin(), fields.end(), [](const HttpFormField& f) {
        return f.isBinary || f.value.size() > kLongValue;
    });
}

std::string EncodeUrlEncodedForm(const std::vector<HttpFormField>& fields) {
    std::string body;
    for (const auto& f : fields) {
        // Each field writes at least "=", so an empty body means the first field. Fields a=1 and
        // b="x y" give "a=1&b=x%20y".
        if (!body.empty()) body.push_back('&');
        body += EscapeDataString(f.name) + "=" + EscapeDataString(f.value);
    }
    return body;
}

}  // namespace platform
